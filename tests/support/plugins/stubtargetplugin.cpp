// A stand-in for the discovery plug-in TargetPlugin, for the host's wiring tests: the same
// connection points with the same signal and slot texts, a panel widget for the left panel,
// and a log entry ("TargetPlugin:<call>", stubcalllog.h) for every call it receives. Tests
// make it emit through QMetaObject::invokeMethod on the object of a point, e.g.
//     invokeMethod(plugin->GetObject(16), "SigSelectMachine", Q_ARG(QString, ip)).
// It also leaves a widget of its own class parented straight to the host's window, as a
// plug-in's dialog would be, so the host's shutdown is tested against one.
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtPlugin>

#include "consoleinterface.h"
#include "kavtypes.h"
#include "stubcalllog.h"

namespace {
// Every log line of this file goes through here, so each one carries the same prefix.
void logCall(const QString &call)
{
    kavtest::logStubCall(QStringLiteral("TargetPlugin:") + call);
}
} // namespace

// The object behind points 12 and 30 to 33, kept separate from the panel: its slots only log their
// arguments, and tests emit its naming signal through invokeMethod.
class StubTargetDeviceList : public QObject
{
    Q_OBJECT
signals:
    void sigMachineNamed(QString macText, QString name);

public slots:
    void On_SigUIRefreshRequstCmdEnd(QString ip) { logCall(QStringLiteral("On_SigUIRefreshRequstCmdEnd(%1)").arg(ip)); }
    // The MAC pointer is ignored; only the conflicting address and then the claimed one are
    // logged.
    void On_SigAddressConflict(QString ip, BYTE *, QString claimedIp)
    {
        logCall(QStringLiteral("On_SigAddressConflict(%1,%2)").arg(ip, claimedIp));
    }
    void On_SigAddressClaimed(QString ip, BYTE *mac)
    {
        // Logs only the MAC's last byte in decimal, or -1 for a null MAC, so mac[5] = 0x2A logs
        // "On_SigAddressClaimed(ip,42)".
        logCall(QStringLiteral("On_SigAddressClaimed(%1,%2)").arg(ip).arg(mac ? mac[5] : -1));
    }
    void On_SigListFull(int refused) { logCall(QStringLiteral("On_SigListFull(%1)").arg(refused)); }
};

class StubTargetPanel : public QWidget
{
    Q_OBJECT
public:
    // The device list starts without a parent and is parented to the panel at once, so it is
    // deleted with the panel; as a plain QObject it stays out of the layout, which holds just the
    // label.
    explicit StubTargetPanel(QWidget *parent)
        : QWidget(parent)
        , deviceList(new StubTargetDeviceList)
    {
        deviceList->setParent(this);
        setObjectName(QStringLiteral("TargetPlugin"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("TargetPlugin"), this));
    }

    StubTargetDeviceList *deviceList;

signals:
    // The two overloads differ only by the trailing is_USB, and points 1 and 2 pick each one by
    // its full signature text.
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data);
    void SigSendCmd(QString ipAddr, WORD cmdType, BYTE *data, int is_USB);
    void sig_HideCheck(bool bHide);
    void SigSetBroadcastLocalIpPort(const QString ip, const quint16 port);
    void SigSetUsbBroadcastLocalIpPort(WORD wVID, WORD wPID, bool *is_usb);
    void SigSendBroadcastCmd(WORD Type, BYTE *cmdparam, QString ipAddr);
    void SigSend_USB_BroadcastCmd(WORD CmdId, BYTE *cmdParam, BYTE CmdLen);
    void SigSelectMachine(QString ipAddr);
    void SigSearchMachine();

public slots:
    void On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, unsigned int machineType,
                             unsigned int machineId)
    {
        Q_UNUSED(macAddr);
        logCall(QStringLiteral("On_SigMachineIpInfo(%1,%2,%3)").arg(ipAddr).arg(machineType).arg(machineId));
    }
    void On_sigHpsEvent(QString ipAddr) { logCall(QStringLiteral("On_sigHpsEvent(%1)").arg(ipAddr)); }
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
    {
        logCall(QStringLiteral("On_sigLanguageChange(%1)").arg(int(LanguageType)));
    }
    // The command word is logged as four zero-padded hex digits, so cmdType 1298 logs "0x0512".
    void On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *)
    {
        logCall(QStringLiteral("On_SigCmdAcknowledged(%1,0x%2)")
                    .arg(ipAddr)
                    .arg(cmdType, 4, 16, QLatin1Char('0')));
    }
};

// A widget of the plug-in's own class that the host's window holds directly.
class StubTargetDialog : public QWidget
{
    Q_OBJECT
public:
    // Starts hidden so it never shows under the host's window; its destructor's log line tells
    // tests when the host's shutdown disposed of it.
    explicit StubTargetDialog(QWidget *parent) : QWidget(parent) { hide(); }
    ~StubTargetDialog() override { logCall(QStringLiteral("dialog destroyed")); }
};

class StubTargetPlugin : public QObject, public ConsoleInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "io.qt.dynamicconsoleplugin" FILE "stubtargetplugin.json")
    Q_INTERFACES(ConsoleInterface)

public:
    StubTargetPlugin() { logCall(QStringLiteral("created")); }
    ~StubTargetPlugin() override { logCall(QStringLiteral("destroyed")); }

    // Null before CreateMachine, and null again once the host deletes the stacked widget, since
    // m_root is a QPointer.
    QWidget *GetWidget() override
    {
        logCall(QStringLiteral("GetWidget"));
        return m_root;
    }

    // Builds only once: while m_root lives, later calls just log. The dialog is parented to
    // `parent`, not to m_root, so it is freed with the host's window, and each build adds one
    // more.
    void CreateMachine(QWidget *parent) override
    {
        logCall(QStringLiteral("CreateMachine"));
        if (m_root)
            return;
        m_root = new QStackedWidget(parent);
        m_panel = new StubTargetPanel(m_root);
        m_root->addWidget(m_panel);
        new StubTargetDialog(parent);
    }

    void SetLanguage(int lanType) override
    {
        logCall(QStringLiteral("SetLanguage(%1)").arg(lanType));
    }

    // Points 12 and 30 to 33 give the device list and the other listed points give the panel; any
    // other point, and every point before the panel exists or after it is deleted, gives null.
    QObject *GetObject(unsigned int point) override
    {
        if (!m_panel)
            return nullptr;
        switch (point) {
        case 12: case 30: case 31: case 32: case 33: return m_panel->deviceList;
        case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10: case 11: case 14:
        case 16: case 27: case 37:
            return m_panel;
        default: return nullptr;
        }
    }

    // The discovery plug-in's texts, spacing included.
    const char *GetSignature(unsigned int point) override
    {
        // Uses the same guard and point set as GetObject. A leading '2' marks a signal and '1' a
        // slot, the codes that Qt's SIGNAL and SLOT macros prepend, and the spacing is left
        // unnormalised.
        if (!m_panel)
            return nullptr;
        switch (point) {
        case 1: return "2SigSendCmd(QString ,WORD ,BYTE* )";
        case 2: return "2SigSendCmd(QString ,WORD ,BYTE* ,int )";
        case 4: return "2sig_HideCheck(bool)";
        case 5: return "1On_SigMachineIpInfo(QString , BYTE *, unsigned int , unsigned int )";
        case 6: return "1On_sigHpsEvent(QString)";
        case 8: return "2SigSetBroadcastLocalIpPort(const QString , const quint16 )";
        case 9: return "2SigSetUsbBroadcastLocalIpPort(WORD , WORD ,bool * )";
        case 10: return "2SigSendBroadcastCmd(WORD , BYTE *, QString )";
        case 11: return "2SigSend_USB_BroadcastCmd(WORD , BYTE * , BYTE )";
        case 12: return "1On_SigUIRefreshRequstCmdEnd(QString)";
        case 30: return "1On_SigAddressConflict(QString,BYTE*,QString)";
        case 31: return "1On_SigAddressClaimed(QString,BYTE*)";
        case 32: return "1On_SigListFull(int)";
        case 33: return "2sigMachineNamed(QString,QString)";
        case 37: return "1On_SigCmdAcknowledged(QString,DWORD,BYTE*)";
        case 14: return "1On_sigLanguageChange(LANGUAGE_TYPE)";
        case 16: return "2SigSelectMachine(QString )";
        case 27: return "2SigSearchMachine( )";
        default: return nullptr;
        }
    }

private:
    // These guarded pointers turn null when the host deletes the widgets, so GetObject and
    // GetSignature return null and CreateMachine builds again instead of using freed memory.
    QPointer<QStackedWidget> m_root;
    QPointer<StubTargetPanel> m_panel;
};

#include "stubtargetplugin.moc"
