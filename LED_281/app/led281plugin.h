#ifndef LED281PLUGIN_H
#define LED281PLUGIN_H

#include <QObject>

#include "led281classes.h"

// The LED_281 plug-in's root object, which the host loads.
class Led281Plugin : public QObject, public LedConsolePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "led281plugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    Led281Plugin();
    ~Led281Plugin() override;

private:
    Led281MachineApp m_app;
};

#endif // LED281PLUGIN_H
