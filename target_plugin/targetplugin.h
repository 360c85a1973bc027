#ifndef TARGETPLUGIN_H
#define TARGETPLUGIN_H

#include <QObject>
#include <QPointer>

#include "consoleinterface.h"

class DestinationForm;
class QStackedWidget;

// The discovery plug-in's root object: its only page is the search panel, which the host
// puts in its left panel and wires by connection point (targetpoints.h).
class TargetPlugin : public QObject, public ConsoleInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "targetplugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    TargetPlugin();
    ~TargetPlugin() override;

    QWidget *GetWidget() override;
    void CreateMachine(QWidget *parent) override;
    void SetLanguage(int lanType) override;
    QObject *GetObject(unsigned int point) override;
    const char *GetSignature(unsigned int point) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The host owns the page once it is embedded; the pointers only follow it.
    QPointer<QStackedWidget> m_root;
    QPointer<DestinationForm> m_panel;
};

#endif // TARGETPLUGIN_H
