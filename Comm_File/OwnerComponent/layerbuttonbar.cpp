/*
 * Builds a fixed-size grey bar that holds one numbered, checkable, auto-exclusive button per
 * layer, each followed by a separator, and lets pages find the buttons by index or by sender.
 * Button, Separator and IndexOf read two vectors filled in construction order, so index i, object
 * name i and text i+1 all name the same layer. Check drives the selection, including clearing it.
 */
#include "layerbuttonbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

#include "kavui.h"
#include "panelstyle.h"

LayerButtonBar::LayerButtonBar(QWidget *parent, KavPalette::Family family, int count,
                               const Look &look)
    : QLabel(parent)
{
    KavUi::init();
    setFixedSize(look.size);
    setStyleSheet(QStringLiteral("QLabel{border-image:url(:/res/Image/greyLong_icon.png);}"));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    const QString buttonSheet = PanelStyle::LayerButton(family);
    // Every button has this bar as its parent, which is what binds them into one auto-exclusive
    // group.
    for (int i = 0; i < count; ++i) {
        auto *button = new QPushButton(QString::number(i + 1), this);
        button->setObjectName(QString::number(i));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFixedSize(30, 28);
        PanelStyle::StyleButton(button, buttonSheet, look.points);
        m_row->addWidget(button);
        m_buttons << button;

        auto *separator = new QFrame(this);
        separator->setFixedSize(1, 13);
        separator->setStyleSheet(
            QStringLiteral("QFrame{background-image:url(:/res/Image/huiGang_icon.png);}"));
        m_row->addWidget(separator);
        m_separators << separator;
    }
}

QPushButton *LayerButtonBar::Button(int idx) const
{
    return idx >= 0 && idx < m_buttons.size() ? m_buttons.at(idx) : nullptr;
}

QFrame *LayerButtonBar::Separator(int idx) const
{
    return idx >= 0 && idx < m_separators.size() ? m_separators.at(idx) : nullptr;
}

int LayerButtonBar::IndexOf(const QObject *button) const
{
    for (const QPushButton *b : m_buttons) {
        if (b == button) {
            bool ok = false;
            // The layer is read from the object name, so a button renamed after construction reads
            // as -1.
            const int index = b->objectName().toInt(&ok);
            return ok ? index : -1;
        }
    }
    return -1;
}

void LayerButtonBar::Check(int idx)
{
    if (QPushButton *b = Button(idx)) {
        b->setChecked(true);
        return;
    }
    // Exclusive buttons keep one checked: each lets go of its check on its own.
    for (QPushButton *b : qAsConst(m_buttons)) {
        if (!b->isChecked())
            continue;
        // With exclusivity on, setChecked(false) would not take on the checked button; switching
        // it off for the one call lets the uncheck go through, so an index such as -1 leaves no
        // layer checked.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}
