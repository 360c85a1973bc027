#include "operatorhands.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariant>

namespace {

// On the application: how many drags run. On a field: whether the operator types in it.
const char kDragsProperty[] = "kavDragsRunning";
const char kTypingProperty[] = "kavTyping";

int dragsRunning()
{
    return qApp ? qApp->property(kDragsProperty).toInt() : 0;
}

void setDragsRunning(int n)
{
    if (qApp)
        qApp->setProperty(kDragsProperty, n);
}

bool typedIn(const QLineEdit *edit)
{
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly())
        return false;
    const QVariant said = edit->property(kTypingProperty);
    return !said.isValid() || said.toBool();
}

} // namespace

namespace OperatorHands {

const char *Holding()
{
    if (!qApp)
        return nullptr;
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return "a mouse button held";
    if (dragsRunning() > 0)
        return "a drag";
    if (QApplication::activePopupWidget())
        return "a menu";
    if (QApplication::activeModalWidget())
        return "a modal window";
    if (const auto *edit = qobject_cast<const QLineEdit *>(QApplication::focusWidget())) {
        if (typedIn(edit))
            return "a field being typed in";
    }
    return nullptr;
}

DragScope::DragScope()
{
    setDragsRunning(dragsRunning() + 1);
}

DragScope::~DragScope()
{
    setDragsRunning(qMax(0, dragsRunning() - 1));
}

void SetTyping(QLineEdit *edit, bool typing)
{
    if (edit)
        edit->setProperty(kTypingProperty, typing);
}

} // namespace OperatorHands
