#ifndef DESTINATIONFORM_H
#define DESTINATIONFORM_H

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

#include "discoverytiming.h"
#include "kavtypes.h"

class MachinePageDlg;
class QLabel;
class QPaintEvent;
class QProgressDialog;
class QPushButton;
class QTimer;
class QTranslator;

// The console's left panel: logo, add-device button, the device list with its refresh
// button, and the bottom bar. It searches every local IPv4 address in turn (and USB once) for
// processors, turns the list's inquiry and heart-beat requests into commands, and follows
// the device plug-ins' language. It reaches the communication hub only through its signals
// and slots, which the host wires by connection point.
class DestinationForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr quint16 kDevicePort = 41213;
    static constexpr WORD kUsbVendorId = 0x080A;
    static constexpr WORD kUsbProductId = 0x96FE;
    static constexpr WORD kCmdDiscover = 0x8080;
    static constexpr WORD kCmdInquire = 0x8082;
    static constexpr WORD kCmdUsbDiscover = 0x8084; // selects the USB path; never sent
    static constexpr WORD kCmdHeartBeat = 0x8200;
    static constexpr int kProgressTicks = 100;

    // Where the local addresses come from (the computer's interfaces unless a test says).
    using AddressSource = std::function<QList<QHostAddress>()>;

    explicit DestinationForm(QWidget *parent = nullptr, const DiscoveryTiming &timing = DiscoveryTiming());
    ~DestinationForm() override;

    void startSearch();
    // Appends the usable local IPv4 addresses (dotted text) to `ips`; 127.0.0.1 when none.
    void collectLocalIps(QVector<QString> &ips) const;
    // The same rule over a given address list.
    static QVector<QString> usableIpv4(const QList<QHostAddress> &addresses);
    // Builds a 32-byte request and emits it; see the .cpp for the three paths.
    void sendCmd(BYTE *param, WORD command, int ignored, QString ip);

    void SetAddressSource(AddressSource source);

    // Read-only views for the plug-in object and for tests.
    MachinePageDlg *MachineList() const { return m_machineList; }
    QProgressDialog *SearchProgress(); // made when first asked for
    QPushButton *RefreshButton() const { return m_refreshButton; }
    QPushButton *OperateButton(int index) const;
    const QVector<QString> &LocalIps() const { return m_localIps; }
    int CurrentAddressIndex() const { return m_current; }
    bool Searching() const;
    int ProgressCount() const { return m_progressCount; }
    // The translator the panel installed last (null when none is installed).
    static const QTranslator *InstalledTranslator();
    // Removes and deletes the installed translator (the plug-in is going away).
    static void ReleaseTranslator();
    // The language file for a language number (empty for an unknown number).
    static QString LanguageFile(int language);

signals:
    void sig_HideCheck(bool bHide);
    void SigMachineIpInfo(QString ipAddr, BYTE *macAddr, uint machineType, uint machineId);
    void sigHpsEvent(QString ipAddr);
    void sigInquireMachineData(QString ipAddr);
    void SigSearchMachine();
    void SigSetBroadcastLocalIpPort(QString ip, quint16 port);
    void SigSetUsbBroadcastLocalIpPort(WORD wVID, WORD wPID, bool *is_usb);
    void SigSendCmd(QString destIp, WORD comdtype, BYTE *cmdParam, int is_USB);
    void SigSendCmd(QString destIp, WORD comdtype, BYTE *cmdParam);
    void SigSendBroadcastCmd(WORD Type, BYTE *cmdparam, QString ipAddr);
    void SigSend_USB_BroadcastCmd(WORD CmdId, BYTE *cmdParam, BYTE CmdLen);
    void SigSelectMachine(QString ipAddr);

public slots:
    void On_sigLanguageChange(LANGUAGE_TYPE LanguageType);
    void On_InquireTimer();
    void On_SearchTimeOut();
    void updateProgressDialog();
    void clickOperateBtn();
    void On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, uint machineType, uint machineId);
    void On_sigHpsEvent(QString ipAddr);
    void On_sigInquireMachineData(QString mIpaddr);
    void On_sigReinquireMachineData(QString mIpaddr);
    // The processor the hub names `ipAddr` acknowledged a frame (hub selector 15).
    void On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *cmdParam);
    void On_sigHpsMachineCmd(QString ipAddr);
    void _CaneledDlg();
    void clickFreshBtn();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool searchProgressShown() const;
    void buildUi();
    void bindAddress(bool newSearch);
    void stopSearch();
    void retranslate();
    void sendReinquiries();

    MachinePageDlg *m_machineList = nullptr;
    QLabel *m_logoLabel = nullptr;
    QLabel *m_nameImageLabel = nullptr;
    QWidget *m_listHeader = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_bottomBar = nullptr;
    QProgressDialog *m_searchProgress = nullptr;
    QTimer *m_progressTimer = nullptr;
    int m_progressCount = kProgressTicks;
    QVector<QString> m_localIps;
    int m_current = 0;
    QTimer *m_searchTimer = nullptr;
    QTimer *m_broadcastTimer = nullptr;
    QLabel *m_deleteIconLabel = nullptr;
    QLabel *m_deleteTextLabel = nullptr;
    QLabel *m_listTitle = nullptr;
    QPushButton *m_refreshButton = nullptr;
    AddressSource m_addressSource;
    // The selected devices heard again whose data is asked for again once the hub's word on
    // them is over, by the address they were heard at.
    QStringList m_reinquiries;
    bool m_reinquiriesQueued = false;
    DiscoveryTiming m_timing;
};

#endif // DESTINATIONFORM_H
