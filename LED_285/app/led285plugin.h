#ifndef LED285PLUGIN_H
#define LED285PLUGIN_H

#include <QObject>

#include "led285classes.h"

// The root object the host loads. Its metadata file is the build's own: moc finds
// led285plugin.json in the build's variant folder, which only that build puts on its include
// path.
class Led285Plugin : public QObject, public LedConsolePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "led285plugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    Led285Plugin();
    ~Led285Plugin() override;

private:
    Led285MachineApp m_app;
};

#endif // LED285PLUGIN_H
