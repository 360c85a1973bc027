#include "destinationform.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkInterface>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include "deferredstyles.h"
#include "kavui.h"
#include "machinepagedlg.h"
#include "progressstyle.h"
#include "targetpluginlog.h"
#include "timedprogress.h"
#include "translatorholder.h"
#include "wirebytes.h"

// The progress dialog counts to the shared set-up's maximum: the search's last tick closes it.
static_assert(DestinationForm::kProgressTicks == TimedProgress::kSteps,
              "the search progress counts to the dialog's maximum");

namespace {

// The plug-in's translation, one translator for the whole plug-in.
TranslatorHolder &Translation()
{
    return TranslatorHolder::Of(QStringLiteral("LED_Destination"));
}

QFont panelFont()
{
    return QFont(QString::fromLatin1(KavUi::kFontFamily), 11, QFont::Normal);
}

// The four numbers of a dotted IPv4 text; false unless there are exactly four, each 0..255.
bool splitIpv4(const QString &ip, std::array<BYTE, 4> *out)
{
    const QStringList parts = ip.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int v = parts[i].toInt(&ok, 10);
        if (!ok || v < 0 || v > 255)
            return false;
        (*out)[std::size_t(i)] = BYTE(v);
    }
    return true;
}

} // namespace

DestinationForm::DestinationForm(QWidget *parent, const DiscoveryTiming &timing)
    : QWidget(parent)
    , m_timing(timing)
{
    KavUi::init();
    setObjectName(QStringLiteral("DestinationForm"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    buildUi();

    connect(m_machineList, &MachinePageDlg::sigInquireMachineData, this, &DestinationForm::On_sigInquireMachineData);
    connect(m_machineList, &MachinePageDlg::sigReinquireMachineData, this,
            &DestinationForm::On_sigReinquireMachineData);
    connect(m_machineList, &MachinePageDlg::sigHpsMachineCmd, this, &DestinationForm::On_sigHpsMachineCmd);
    connect(this, &DestinationForm::SigMachineIpInfo, m_machineList, &MachinePageDlg::On_SigMachineIpInfo);
    connect(this, &DestinationForm::sigHpsEvent, m_machineList, &MachinePageDlg::On_sigHpsEvent);
    // Made before the host wires the device plug-ins: the list is emptied first.
    connect(this, &DestinationForm::SigSearchMachine, m_machineList, &MachinePageDlg::On_SigSearchMachine);

    m_searchTimer = new QTimer(this);
    m_searchTimer->setInterval(m_timing.searchAddressMs);
    connect(m_searchTimer, &QTimer::timeout, this, &DestinationForm::On_SearchTimeOut);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(m_timing.searchProgressTickMs);
    connect(m_progressTimer, &QTimer::timeout, this, &DestinationForm::updateProgressDialog);
    // One timer for the delayed broadcast, so a restarted search never leaves one behind.
    m_broadcastTimer = new QTimer(this);
    m_broadcastTimer->setSingleShot(true);
    connect(m_broadcastTimer, &QTimer::timeout, this, &DestinationForm::On_InquireTimer);
}

DestinationForm::~DestinationForm() = default;

void DestinationForm::buildUi()
{
    const QFont font = panelFont();
    // The host moves the panel into its place after building it: its parts get their sheets
    // when it is first polished, so the move does not restyle them.
    auto *styles = new DeferredStyles(this);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    styles->Set(line, QStringLiteral("background-color:#292a2c;"));

    auto *topBox = new QHBoxLayout();
    topBox->setContentsMargins(15, 15, 10, 20);
    topBox->setSpacing(9);
    m_logoLabel = new QLabel(this);
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/res/Image/Logo_icon@2x.png")));
    m_logoLabel->setFixedSize(29, 23);
    m_nameImageLabel = new QLabel(this);
    m_nameImageLabel->setPixmap(QPixmap(QStringLiteral(":/res/Image/Name_icon@2x.png")));
    m_nameImageLabel->setFixedSize(145, 12);
    m_nameImageLabel->hide();
    topBox->addWidget(m_logoLabel);
    topBox->addWidget(m_nameImageLabel);
    topBox->addStretch(1);

    auto *header = new QFrame(this);
    m_listHeader = header;
    auto *headerBox = new QHBoxLayout(header);
    headerBox->setContentsMargins(16, 15, 5, 15);
    auto *listIcon = new QLabel(header);
    listIcon->setPixmap(QPixmap(QStringLiteral(":/res/Image/equipment  List_icon@2x.png")));
    m_listTitle = new QLabel(header);
    m_listTitle->setObjectName(QStringLiteral("EQUIPMENTLIST"));
    m_listTitle->setFont(font);
    styles->Set(m_listTitle, QStringLiteral("color:#ffffff"));
    m_refreshButton = new QPushButton(header);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    m_refreshButton->setFixedSize(16, 16);
    styles->Set(m_refreshButton, QStringLiteral(
        "QPushButton{border:none;border-image:url(:/res/Image/refresh_icon.png);}"
        "QPushButton:hover{border-image:url(:/res/Image/Fresh_Hove.png);}"));
    connect(m_refreshButton, &QPushButton::clicked, this, &DestinationForm::clickFreshBtn);
    headerBox->addWidget(listIcon);
    headerBox->addSpacing(5);
    headerBox->addWidget(m_listTitle);
    headerBox->addStretch(1);
    headerBox->addWidget(m_refreshButton);

    m_addButton = new QPushButton(this);
    m_addButton->setObjectName(QStringLiteral("0"));
    m_addButton->setFixedSize(188, 30);
    m_addButton->setFont(font);
    m_addButton->setIcon(QIcon(QStringLiteral(":/res/Image/add Equipment_icon@2x.png")));
    styles->Set(m_addButton, QStringLiteral(
        "QPushButton{border:none;color:#828384;border-image:url(:/res/Image/AddEquBtnBkg.png);}"));
    connect(m_addButton, &QPushButton::clicked, this, &DestinationForm::clickOperateBtn);

    m_bottomBar = new QPushButton(this);
    m_bottomBar->setObjectName(QStringLiteral("1"));
    m_bottomBar->setFixedSize(220, 48);
    styles->Set(m_bottomBar, QStringLiteral("QPushButton{border:none;background-color:#0d0d0d;}"));
    auto *barBox = new QHBoxLayout(m_bottomBar);
    barBox->setContentsMargins(15, 16, 10, 16);
    m_deleteTextLabel = new QLabel(m_bottomBar);
    m_deleteTextLabel->setFont(font);
    styles->Set(m_deleteTextLabel, QStringLiteral("color:#828384;"));
    m_deleteIconLabel = new QLabel(m_bottomBar);
    m_deleteIconLabel->setPixmap(QPixmap(QStringLiteral(":/res/Image/delete Blue_icon@2x.png")));
    barBox->addWidget(m_deleteTextLabel);
    barBox->addStretch(1);
    barBox->addWidget(m_deleteIconLabel);
    connect(m_bottomBar, &QPushButton::clicked, this, &DestinationForm::clickOperateBtn);

    m_machineList = new MachinePageDlg(this, m_timing);

    auto *panelBox = new QVBoxLayout(this);
    panelBox->setContentsMargins(0, 0, 0, 0);
    panelBox->addLayout(topBox);
    panelBox->addWidget(m_addButton, 0, Qt::AlignHCenter);
    panelBox->addSpacing(15);
    panelBox->addWidget(line);
    panelBox->addWidget(header);
    panelBox->addWidget(m_machineList);
    panelBox->addWidget(m_bottomBar, 0, Qt::AlignLeft);

    retranslate();
}

// Made when a search first shows it: a progress dialog is a window of its own with a sheet of
// its own, and no search runs before the operator asks for one.
QProgressDialog *DestinationForm::SearchProgress()
{
    if (!m_searchProgress) {
        m_searchProgress = new QProgressDialog(this);
        DiscoveryUi::setUpProgress(m_searchProgress, tr("Search Machine..."), tr("Cancel"), 397, 207);
        connect(m_searchProgress, &QProgressDialog::canceled, this, &DestinationForm::_CaneledDlg);
    }
    return m_searchProgress;
}

bool DestinationForm::searchProgressShown() const
{
    return m_searchProgress && !m_searchProgress->isHidden();
}

QPushButton *DestinationForm::OperateButton(int index) const
{
    return index == 0 ? m_addButton : index == 1 ? m_bottomBar : nullptr;
}

bool DestinationForm::Searching() const
{
    return m_searchTimer->isActive();
}

void DestinationForm::SetAddressSource(AddressSource source)
{
    m_addressSource = std::move(source);
}

QVector<QString> DestinationForm::usableIpv4(const QList<QHostAddress> &addresses)
{
    QVector<QString> out;
    for (const QHostAddress &a : addresses) {
        // IPv4 proper: an IPv4-mapped IPv6 address has an IPv4 value too, but its text does
        // not name an IPv4 socket address.
        if (a.protocol() != QAbstractSocket::IPv4Protocol || a == QHostAddress(QHostAddress::LocalHost)
            || a.toIPv4Address() == 0)
            continue;
        const QString text = a.toString();
        std::array<BYTE, 4> bytes;
        if (splitIpv4(text, &bytes))
            out.append(text);
    }
    if (out.isEmpty())
        out.append(QHostAddress(QHostAddress::LocalHost).toString());
    return out;
}

void DestinationForm::collectLocalIps(QVector<QString> &ips) const
{
    const QList<QHostAddress> all = m_addressSource ? m_addressSource() : QNetworkInterface::allAddresses();
    ips += usableIpv4(all);
}

void DestinationForm::startSearch()
{
    m_localIps.clear();
    collectLocalIps(m_localIps);
    if (m_localIps.isEmpty())
        return;
    m_current = 0;
    bindAddress(true);

    bool isUsb = false;
    emit SigSetUsbBroadcastLocalIpPort(kUsbVendorId, kUsbProductId, &isUsb);
    qCDebug(lcTargetPlugin) << "USB device opened:" << isUsb;
    std::array<BYTE, 4> address;
    if (isUsb && m_current < m_localIps.size() && splitIpv4(m_localIps[m_current], &address))
        sendCmd(address.data(), kCmdUsbDiscover, 0, QString());
}

// Binds the hub's socket to the current address (a new search also empties the lists); the
// broadcast follows after a delay, the next address after the search period.
void DestinationForm::bindAddress(bool newSearch)
{
    qCDebug(lcTargetPlugin).noquote() << QStringLiteral("search on %1").arg(m_localIps[m_current]);
    emit SigSetBroadcastLocalIpPort(m_localIps[m_current], kDevicePort);
    if (newSearch)
        emit SigSearchMachine();
    m_broadcastTimer->start(m_timing.broadcastDelayMs);
    m_searchTimer->start(m_timing.searchAddressMs);
    m_progressCount = 0;
    QProgressDialog *progress = SearchProgress();
    if (progress->wasCanceled())
        progress->reset(); // the progress of the next address shows again
    progress->setValue(0);
    m_progressTimer->start(m_timing.searchProgressTickMs);
}

void DestinationForm::stopSearch()
{
    m_searchTimer->stop();
    m_progressTimer->stop();
    if (searchProgressShown()) {
        m_progressCount = kProgressTicks;
        m_searchProgress->setValue(kProgressTicks);
    }
}

void DestinationForm::On_InquireTimer()
{
    if (m_current < 0 || m_current >= m_localIps.size())
        return;
    std::array<BYTE, 4> address;
    if (!splitIpv4(m_localIps[m_current], &address))
        return;
    sendCmd(address.data(), kCmdDiscover, 0, QString());
}

void DestinationForm::On_SearchTimeOut()
{
    ++m_current;
    if (m_current >= m_localIps.size()) {
        qCDebug(lcTargetPlugin) << "search over: every address tried";
        stopSearch();
        return;
    }
    bindAddress(false);
}

void DestinationForm::updateProgressDialog()
{
    ++m_progressCount;
    if (m_progressCount >= kProgressTicks) {
        m_progressTimer->stop();
        if (searchProgressShown()) {
            m_progressCount = kProgressTicks;
            m_searchProgress->setValue(kProgressTicks);
        }
        return;
    }
    QProgressDialog *progress = SearchProgress();
    if (progress->wasCanceled())
        progress->hide();
    else
        progress->setValue(m_progressCount);
}

void DestinationForm::_CaneledDlg()
{
    m_progressCount = kProgressTicks;
    SearchProgress()->setValue(kProgressTicks);
}

void DestinationForm::clickFreshBtn()
{
    startSearch();
}

void DestinationForm::clickOperateBtn()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    if (button->objectName().toInt() != 1)
        return; // the add-device button has no action
    const bool checked = button->isChecked();
    m_addButton->setHidden(checked);
    m_machineList->setHidden(checked);
    emit sig_HideCheck(checked);
}

void DestinationForm::On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, uint machineType, uint machineId)
{
    // A processor on the network ends the search; one found over USB does not, nor one the
    // hub lists without having heard from it.
    if (!ipAddr.isEmpty() && ipAddr != QLatin1String("USB") && machineType != kMachineTypeUnheard) {
        if (Searching())
            qCDebug(lcTargetPlugin).noquote() << QStringLiteral("search over: %1 answered").arg(ipAddr);
        stopSearch();
    }
    emit SigMachineIpInfo(ipAddr, macAddr, machineType, machineId);
}

void DestinationForm::On_sigHpsEvent(QString ipAddr)
{
    emit sigHpsEvent(ipAddr);
}

// The device plug-ins switch to the device before its inquiry is queued.
void DestinationForm::On_sigInquireMachineData(QString mIpaddr)
{
    emit SigSelectMachine(mIpaddr);
    sendCmd(nullptr, kCmdInquire, 0, mIpaddr);
}

// The device is selected already, everywhere: only its data is asked for again, once the hub
// has said all it says of what it heard. What it heard may be the device taking in an inquiry
// (one its plug-in asked while the device was silent, after a change was given up): that answer
// covers whatever the device did while it was away, and a second would bring the whole report
// again.
void DestinationForm::On_sigReinquireMachineData(QString mIpaddr)
{
    if (!m_reinquiries.contains(mIpaddr))
        m_reinquiries << mIpaddr;
    if (!m_reinquiriesQueued) {
        m_reinquiriesQueued = true;
        QMetaObject::invokeMethod(this, &DestinationForm::sendReinquiries, Qt::QueuedConnection);
    }
}

void DestinationForm::On_SigCmdAcknowledged(QString ipAddr, DWORD cmdType, BYTE *cmdParam)
{
    Q_UNUSED(cmdParam)
    if (cmdType == kCmdInquire)
        m_reinquiries.removeAll(ipAddr);
}

// Only to the device still selected there: one the operator left meanwhile is of no interest,
// and one that moved meanwhile is no longer at that address.
void DestinationForm::sendReinquiries()
{
    m_reinquiriesQueued = false;
    const QStringList due = std::exchange(m_reinquiries, QStringList());
    for (const QString &ip : due) {
        if (m_machineList->GetSelectedMachineIp() == ip)
            sendCmd(nullptr, kCmdInquire, 0, ip);
    }
}

void DestinationForm::On_sigHpsMachineCmd(QString ipAddr)
{
    sendCmd(nullptr, kCmdHeartBeat, 0, ipAddr);
}

// 0x8080: discovery broadcast, [0] 0xFF and [1..4] the four bytes at `param`;
// 0x8084: the same block as a USB discovery request (sent as 0x8080);
// anything else: a plain command to one device, `param` unread. The rest is 0x55.
// A null `ip` means the selected device.
void DestinationForm::sendCmd(BYTE *param, WORD command, int ignored, QString ip)
{
    Q_UNUSED(ignored)
    Wire::Params block = Wire::Filled();
    const QString destination = ip.isNull() ? m_machineList->GetSelectedMachineIp() : ip;
    switch (command) {
    case kCmdDiscover:
    case kCmdUsbDiscover:
        if (!param)
            return;
        block[0] = 0xFF;
        std::copy(param, param + 4, block.begin() + 1);
        if (command == kCmdDiscover)
            emit SigSendBroadcastCmd(kCmdDiscover, block.data(), destination);
        else
            emit SigSend_USB_BroadcastCmd(kCmdDiscover, block.data(), BYTE(Wire::kParamLen));
        return;
    default:
        if (destination.isEmpty()) {
            qCDebug(lcTargetPlugin) << "command" << Qt::hex << command << "dropped: no device to send it to";
            return;
        }
        emit SigSendCmd(destination, command, block.data());
        return;
    }
}

QString DestinationForm::LanguageFile(int language)
{
    return Translation().File(language);
}

const QTranslator *DestinationForm::InstalledTranslator()
{
    return Translation().Installed();
}

void DestinationForm::ReleaseTranslator()
{
    Translation().Release();
}

void DestinationForm::On_sigLanguageChange(LANGUAGE_TYPE LanguageType)
{
    if (!Translation().Load(int(LanguageType)))
        qCDebug(lcTargetPlugin).noquote() << QStringLiteral("no translation for language %1").arg(int(LanguageType));
    retranslate();
}

void DestinationForm::retranslate()
{
    setWindowTitle(tr("Form"));
    if (m_searchProgress) {
        m_searchProgress->setLabelText(tr("Search Machine..."));
        m_searchProgress->setCancelButtonText(tr("Cancel"));
    }
    if (auto *title = findChild<QLabel *>(QStringLiteral("EQUIPMENTLIST")))
        title->setText(tr("设备列表"));
    m_addButton->setText(tr("添加设备"));
    m_deleteTextLabel->setText(tr("删除"));
}

void DestinationForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(22, 24, 27));
}
