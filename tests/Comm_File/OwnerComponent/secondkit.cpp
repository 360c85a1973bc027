// A library of its own with its own copy of the message box kit, as every plug-in carries one:
// what it tells goes through its copy's code, whatever the test's copy holds.
#include <QString>
#include <QWidget>

#include "custommsgbox.h"

extern "C" Q_DECL_EXPORT void kavSecondKitTellLater(QWidget *parent, const QString *text)
{
    CustomMsgBox::TellLater(parent, *text);
}
