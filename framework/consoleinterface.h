#ifndef CONSOLEINTERFACE_H
#define CONSOLEINTERFACE_H

#include <QtPlugin>

class QObject;
class QWidget;

#define ConsoleInterface_iid "io.qt.dynamicconsoleplugin"

// The root object of every plug-in library implements this. The host never includes a
// plug-in's headers: it builds the plug-in's page through CreateMachine, embeds GetWidget,
// and wires signals and slots by connection point (see connectionpoints.h).
//
// Calling order: CreateMachine once; then GetWidget, GetObject and GetSignature as often as
// needed; SetLanguage any time after CreateMachine. Before CreateMachine every call is
// harmless: GetWidget, GetObject and GetSignature return null and SetLanguage does nothing.
class ConsoleInterface
{
public:
    virtual ~ConsoleInterface() = default;

    // The root widget of the plug-in's page; null before CreateMachine.
    virtual QWidget *GetWidget() = 0;
    // Builds the plug-in's user interface; `parent` becomes the parent of its root widget.
    virtual void CreateMachine(QWidget *parent) = 0;
    // 0, 1, 2: switch to that language and announce it through point 14;
    // 3: re-announce the current language without reloading.
    virtual void SetLanguage(int lanType) = 0;
    // The object that owns a connection point, or null when the plug-in has no such point.
    virtual QObject *GetObject(unsigned int point) = 0;
    // The SIGNAL()/SLOT() text of a point ("2..." signal, "1..." slot), or null.
    virtual const char *GetSignature(unsigned int point) = 0;
};

Q_DECLARE_INTERFACE(ConsoleInterface, ConsoleInterface_iid)

#endif // CONSOLEINTERFACE_H
