#ifndef LED152SPLUGIN_H
#define LED152SPLUGIN_H

#include <QObject>

#include "led152sclasses.h"

// The LED_152S plug-in's root object, which the host loads.
class Led152sPlugin : public QObject, public LedConsolePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "led152splugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    Led152sPlugin();
    ~Led152sPlugin() override;

private:
    Led152sMachineApp m_app;
};

#endif // LED152SPLUGIN_H
