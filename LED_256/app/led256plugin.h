#ifndef LED256PLUGIN_H
#define LED256PLUGIN_H

#include <QObject>

#include "led256classes.h"

// The LED_256 plug-in's root object, which the host loads.
class Led256Plugin : public QObject, public LedConsolePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "led256plugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    Led256Plugin();
    ~Led256Plugin() override;

private:
    Led256MachineApp m_app;
};

#endif // LED256PLUGIN_H
