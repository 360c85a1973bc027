// The root object of a stub device plug-in. Built once per kav_add_stub_plugin target; the
// target's defines give its identity and its generated stubplugin.json the same name.
#include <QObject>
#include <QtPlugin>

#include "consoleinterface.h"
#include "stubcalllog.h"
#include "stubdevice.h"

#ifndef KAV_STUB_NAME
#error "KAV_STUB_NAME, KAV_STUB_TYPE and KAV_STUB_IDS come from kav_add_stub_plugin"
#endif

namespace {
StubIdentity stubIdentity()
{
    StubIdentity identity;
    identity.name = QStringLiteral(KAV_STUB_NAME);
    identity.machineType = KAV_STUB_TYPE;
    identity.ids = QVector<unsigned int>{KAV_STUB_IDS};
    return identity;
}
} // namespace

class StubDevicePlugin : public QObject, public ConsoleInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "stubplugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    StubDevicePlugin()
        : m_app(stubIdentity())
    {
        log(QStringLiteral("created"));
    }

    ~StubDevicePlugin() override { log(QStringLiteral("destroyed")); }

    QWidget *GetWidget() override
    {
        log(QStringLiteral("GetWidget"));
        return m_app.GetWidget();
    }

    // Asks for the first id it serves (0 when it serves every id), as a real plug-in asks
    // for its own model.
    void CreateMachine(QWidget *parent) override
    {
        log(QStringLiteral("CreateMachine"));
        const StubIdentity &identity = m_app.identity();
        m_app.CreateMachine(identity.machineType, identity.ids.isEmpty() ? 0u : identity.ids.first(),
                            parent);
    }

    void SetLanguage(int lanType) override { m_app.SetLanguage(lanType); }
    QObject *GetObject(unsigned int point) override { return m_app.GetObject(point); }
    const char *GetSignature(unsigned int point) override { return m_app.GetSignature(point); }

private:
    void log(const QString &call) const
    {
        kavtest::logStubCall(m_app.identity().name + QLatin1Char(':') + call);
    }

    StubMachineApp m_app;
};

#include "stubplugin.moc"
