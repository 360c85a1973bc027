#ifndef KAV_R9555PLUGIN_H
#define KAV_R9555PLUGIN_H

#include <QObject>

#include "consoleinterface.h"
#include "kav_r9555machineapp.h"

// The R9555 plug-in's root object, which the host loads: it holds the application and, for
// as long as it lives, the crash-dump handler.
class KAV_R9555Plugin : public QObject, public ConsoleInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "kav_r9555plugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    KAV_R9555Plugin();
    // Takes the crash-dump handler out before the application and its pages go, so a fault
    // while the library is being unloaded never runs this library's handler.
    ~KAV_R9555Plugin() override;

    QWidget *GetWidget() override;
    // Builds the R9555 set (machine type 2, id 15).
    void CreateMachine(QWidget *parent) override;
    void SetLanguage(int lanType) override;
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;

private:
    KAV_R9555MachineApp m_app;
};

#endif // KAV_R9555PLUGIN_H
