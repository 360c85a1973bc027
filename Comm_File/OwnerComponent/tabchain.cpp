#include "tabchain.h"

#include <QWidget>

namespace TabChain {

QList<QWidget *> StopsIn(QWidget *root)
{
    QList<QWidget *> stops;
    for (QWidget *w = root->nextInFocusChain(); w != root; w = w->nextInFocusChain()) {
        // As Tab itself chooses: a widget that hands its focus on is passed over.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && root->isAncestorOf(w))
            stops << w;
    }
    return stops;
}

void PlaceAfter(QWidget *previous, QWidget *built)
{
    for (QWidget *stop : StopsIn(built)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

} // namespace TabChain
