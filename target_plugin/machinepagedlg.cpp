#include "machinepagedlg.h"

#include <algorithm>
#include <array>

#include <QEvent>
#include <QHostAddress>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "custommsgbox.h"
#include "deferredstyles.h"
#include "kavpalette.h"
#include "mactext.h"
#include "machinecell.h"
#include "progressstyle.h"
#include "targetpluginlog.h"
#include "timedprogress.h"

// The progress dialog counts to the shared set-up's maximum: the inquiry's last tick closes it.
static_assert(MachinePageDlg::kInquiryTicks == TimedProgress::kSteps,
              "the inquiry progress counts to the dialog's maximum");

namespace {

const QString kFreeMacText = QStringLiteral("FF-FF-FF-FF-FF-FF");

struct ModelWordEntry {
    unsigned int machineType;
    unsigned int machineId;
    const char *word;
};

// The separators after "LED" differ between models; they are shown as the processors'
// makers name them.
const ModelWordEntry kModelWords[] = {
    {2, 15, "R3555"},
    {11, 3, "LED-C856"},
    {10, 5, "LED-G151"},
    {10, 6, "LED-G152"},
    {10, 7, "LED-G185"},
    {10, 10, "LED-G451"},
    {10, 11, "LED-G452"},
    {10, 12, "LED-G485"},
    {10, 13, "LED-G481"},
    {10, 15, "LED-335DPlus"},
    {10, 16, "LED-305HPlus"},
    {10, 17, "LED-GX81"},
    {10, 18, "LED-G486"},
    {10, 19, "LED-G251"},
    {10, 20, "LED_G252"},
    {10, 21, "LED_G285"},
    {10, 22, "LED_G286"},
    {10, 23, "LED_G281"},
    {10, 24, "LED_G296"},
    {10, 25, "LED-335DPlus-B"},
    {10, 26, "305HPlus-B"},
    {10, 27, "GX81_B"},
    {10, 30, "LED_G256"},
    {10, 31, "LED_G257"},
    {10, 32, "LED_PN75"},
    {10, 33, "LED_PN25"},
    {10, 34, "LED_GX81_C"},
    {10, 36, "LED_G056"},
    {10, 37, "LED_G059"},
    {10, 38, "LED_G057"},
    {10, 39, "LED_G051"},
    {10, 40, "LED_G052"},
    {10, 41, "LED_305PS_C"},
    {10, 44, "LED_PN25"},
};

// A row without an address (its device is moving to a new one) or in conflict (the hub sends
// its device nothing) cannot be inquired.
bool canInquire(const MachineCell *row)
{
    return row->IsUsed() && !row->GetIp().isEmpty() && !row->IsInConflict();
}

QString ScrollStyle()
{
    return QStringLiteral(
               "QScrollArea{border:none;background-color:#16181b;}"
               // The rows' holder: styled from here, it has no sheet of its own to restyle
               // every row with when it is polished early (the area shows it at once).
               "#qt_scrollarea_viewport>QWidget{background-color:#16181b;}"
               "QScrollBar:vertical{background:#16181b;width:6px;margin:0px;border:none;}"
               "QScrollBar::handle:vertical{background:#3a3d42;min-height:20px;border-radius:3px;}"
               "QScrollBar::handle:vertical:hover{background:%1;}"
               "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
               "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"
               "QScrollBar:horizontal{height:0px;}")
        .arg(KavPalette::kConsoleAccent.Css());
}

} // namespace

MachinePageDlg::MachinePageDlg(QWidget *parent, const DiscoveryTiming &timing)
    : QWidget(parent)
    , m_timing(timing)
{
    setObjectName(QStringLiteral("MachinePageDlg"));
    resize(400, 300);
    setWindowTitle(tr("Form"));

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setAlignment(Qt::AlignTop);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheets wait for the first polish, in the panel's place (the host moves the panel).
    auto *styles = new DeferredStyles(this);
    styles->Set(m_scrollArea, ScrollStyle());

    // Given to the scroll area before its rows are made: the area restyles whatever it is
    // given, the rows would be restyled every one.
    m_content = new QWidget(m_scrollArea->viewport());
    m_rowLayout = new QVBoxLayout(m_content);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea->setWidget(m_content);
    styles->Repolish(m_content);
    // The rows are as wide as the visible area: the scroll bar, once there are more rows than
    // fit, takes its width from the area, not from the rows' ends (the link icon).
    m_scrollArea->viewport()->installEventFilter(this);

    m_rows.reserve(kRowCount);
    for (int i = 0; i < kRowCount; ++i) {
        auto *row = new MachineCell(m_content, m_timing);
        row->setAttribute(Qt::WA_DeleteOnClose);
        row->setMaximumHeight(130);
        row->setMinimumHeight(60);
        row->SetIp(QStringLiteral("192.168.1.26"));
        row->SetOnline(false);
        m_rows.append(row);
        row->setFixedHeight(48);
        m_rowLayout->addWidget(row, 0, Qt::AlignTop);
        freeRow(row);
        connect(row, &MachineCell::sigClickMachineCell, this, &MachinePageDlg::On_sigClickMachineCell);
        connect(row, &MachineCell::sigMachineOnOffLine, this, &MachinePageDlg::On_sigMachineOnOffLine);
        connect(row, &MachineCell::sigMachineEquipHide, this, &MachinePageDlg::On_sigMachineEquipHide);
        connect(row, &MachineCell::sigMachineHpsCmd, this, &MachinePageDlg::On_sigMachineHpsCmd);
    }
    m_rowLayout->addStretch(1);
    // Measured by hand: a size hint would polish the rows before the panel is in its place.
    sizeContent();

    auto *ownLayout = new QVBoxLayout(this);
    ownLayout->setContentsMargins(0, 0, 0, 0);
    ownLayout->addWidget(m_scrollArea);

    m_inquiryTimer = new QTimer(this);
    m_inquiryTimer->setInterval(m_timing.inquiryTickMs);
    connect(m_inquiryTimer, &QTimer::timeout, this, &MachinePageDlg::updateProgressDialog);
}

MachinePageDlg::~MachinePageDlg() = default;

QString MachinePageDlg::ModelWord(unsigned int machineType, unsigned int machineId)
{
    for (const ModelWordEntry &e : kModelWords) {
        if (e.machineType == machineType && e.machineId == machineId)
            return QString::fromLatin1(e.word);
    }
    return QString();
}

QString MachinePageDlg::GetSelectedMachineIp() const
{
    for (MachineCell *row : m_rows) {
        if (!row->isHidden() && row->IsSelected())
            return row->GetIp();
    }
    return QString();
}

// Made when an inquiry first shows it, as the search panel's progress is.
QProgressDialog *MachinePageDlg::InquiryProgress()
{
    if (!m_inquiryProgress) {
        m_inquiryProgress = new QProgressDialog(this);
        DiscoveryUi::setUpProgress(m_inquiryProgress, tr("Reset Factory..."), tr("Cancel"), 320, 140);
        connect(m_inquiryProgress, &QProgressDialog::canceled, this,
                &MachinePageDlg::cancelInquiry);
    }
    return m_inquiryProgress;
}

bool MachinePageDlg::InquiryRunning() const
{
    return m_inquiryTimer->isActive();
}

int MachinePageDlg::indexOfUsedMac(const QString &mac) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->IsUsed() && m_rows[i]->GetMac() == mac)
            return i;
    }
    return -1;
}

// A free row shows nothing and does nothing: no heart-beat goes to the address it showed.
void MachinePageDlg::freeRow(MachineCell *row)
{
    row->hide();
    row->EndConflict();
    row->SetUsed(false);
    row->SetMac(kFreeMacText);
    row->SetSelected(false);
    row->SetOnline(false);
    row->StartStopTimers(false);
}

void MachinePageDlg::On_SigMachineIpInfo(QString ipAddr, BYTE *macAddr, uint machineType, uint machineId)
{
    if (ipAddr.isEmpty() && !macAddr)
        return; // the hub's word for an empty device list
    if (!macAddr) {
        qCDebug(lcTargetPlugin).noquote() << QStringLiteral("announcement of %1 without a MAC ignored").arg(ipAddr);
        return;
    }
    const BYTE *m = macAddr;
    qCDebug(lcTargetPlugin).noquote() << QString::asprintf("IPAddr:%s,MACAddr:%2X-%2X-%2X-%2X-%2X-%2X",
                                                           ipAddr.toLocal8Bit().constData(), m[0], m[1], m[2],
                                                           m[3], m[4], m[5]);
    const QString macText = MacText(m);

    // Where the hub lists a device it has not heard from: the row follows it there, off line,
    // and asks nothing while it has no address. No row is made for it.
    if (machineType == kMachineTypeUnheard) {
        const int index = indexOfUsedMac(macText);
        if (index >= 0) {
            MachineCell *row = m_rows[index];
            qCDebug(lcTargetPlugin).noquote()
                << QStringLiteral("row %1 (%2) off line at %3")
                       .arg(row->GetName(), macText, ipAddr.isEmpty() ? QStringLiteral("no address") : ipAddr);
            row->EndConflict();
            row->SetIp(ipAddr);
            row->SetOnline(false);
        }
        return;
    }
    if (ipAddr.isEmpty())
        return; // a device heard from is somewhere

    // A listed device announced again was heard from: it answered a search, announced itself
    // or confirmed a new address. Announced, it alone answers there: a conflict has ended.
    QVector<MachineCell *> known;
    for (MachineCell *row : qAsConst(m_rows)) {
        if (row->IsUsed() && row->GetMac() == macText) {
            row->EndConflict();
            row->SetIp(ipAddr);
            known << row;
        }
    }
    for (MachineCell *row : qAsConst(known))
        heardFrom(row, ipAddr);
    const bool matched = !known.isEmpty();

    if (!matched) {
        int index = -1;
        for (int i = 0; i < m_rows.size() && index < 0; ++i) {
            if (!m_rows[i]->IsUsed())
                index = i;
        }
        if (index < 0) {
            noRowFor(ipAddr, macText);
        } else {
            MachineCell *row = m_rows[index];
            row->SetUsed(true);
            row->SetIp(ipAddr);
            row->SetMac(macText);
            const QString word = ModelWord(machineType, machineId);
            row->SetName(word.isNull() ? macText : QString::asprintf("%s-%d", word.toLatin1().constData(), index + 1));
            // Named first: going on line is logged by the row's name.
            row->SetOnline(true);
            emit sigMachineNamed(macText, row->GetName());
            row->show();
            row->update();
            qCDebug(lcTargetPlugin).noquote()
                << QStringLiteral("row %1: %2 %3 %4").arg(index).arg(row->GetName(), ipAddr, macText);
            if (index == 0) {
                emit sigInquireMachineData(row->GetIp());
                startInquiry(macText);
                // The receivers may have run a nested event loop: select the row only if it
                // still shows this device.
                if (row->IsUsed() && row->GetMac() == macText) {
                    row->SetSelected(true);
                    row->StartStopTimers(true);
                }
            }
        }
    }
    sizeContent();
}

void MachinePageDlg::On_sigClickMachineCell(MachineCell *MCell)
{
    if (!MCell || !m_rows.contains(MCell) || !canInquire(MCell))
        return;
    const QString mac = MCell->GetMac();
    if (!CustomMsgBox::Ask(this, tr("Inquire The Machine Data?")))
        return;
    // The question ran an event loop: the device may have moved to another row or gone.
    int index = indexOfUsedMac(mac);
    if (index >= 0 && m_rows[index]->IsInConflict()) {
        // The operator asked for it and waits: what was confirmed is not dropped untold. The
        // console sends it nothing while the conflict lasts, so it is selected only when asked
        // again.
        qCDebug(lcTargetPlugin).noquote()
            << QStringLiteral("%1 went into an address conflict while its inquiry was asked: "
                              "not inquired")
                   .arg(m_rows[index]->GetName());
        CustomMsgBox::Tell(this, tr("%1 is in an address conflict: the console sends it nothing "
                                    "until one address alone answers. Select it again then.")
                                     .arg(m_rows[index]->GetName()));
        return;
    }
    if (index < 0 || !canInquire(m_rows[index]))
        return;
    emit sigInquireMachineData(m_rows[index]->GetIp());
    startInquiry(mac);
    index = indexOfUsedMac(mac);
    if (index < 0)
        return;
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->SetSelected(i == index);
}

void MachinePageDlg::On_sigMachineEquipHide(MachineCell *MCell, bool bChecked)
{
    if (!MCell || !m_rows.contains(MCell))
        return;
    if (bChecked) {
        MCell->setMinimumHeight(52);
        MCell->setFixedHeight(52);
    } else {
        MCell->setFixedHeight(120);
        MCell->setMinimumHeight(120);
    }
    sizeContent();
}

void MachinePageDlg::On_sigMachineOnOffLine(bool bOnLine)
{
    emit sigMachineOnOffLine(bOnLine);
}

void MachinePageDlg::On_sigMachineHpsCmd(QString ip)
{
    emit sigHpsMachineCmd(ip);
}

void MachinePageDlg::On_sigHpsEvent(QString ip)
{
    for (MachineCell *row : qAsConst(m_rows)) {
        if (row->IsUsed() && !ip.isEmpty() && row->GetIp() == ip)
            heardFrom(row, ip);
    }
}

// A selected device that comes back after going off line is inquired again. It is still the
// selected one everywhere, and the operator may be typing on its page: no progress takes the
// keyboard and nothing selects it again. A row in conflict hears from one of two hosts, and
// stays as it is until the hub announces its device again.
void MachinePageDlg::heardFrom(MachineCell *row, const QString &ip)
{
    if (row->IsInConflict())
        return;
    if (row->IsSelected() && !row->IsOnline())
        emit sigReinquireMachineData(ip);
    // The receivers may have run a nested event loop: the row may show another device now.
    if (row->IsUsed() && row->GetIp() == ip)
        row->SetOnline(true);
}

void MachinePageDlg::On_SigSearchMachine()
{
    for (MachineCell *row : qAsConst(m_rows))
        freeRow(row);
    // A new search finds its own: what the last one found without a row is told by it, or not
    // at all once it is over.
    m_rowless.clear();
    m_rowlessTold = false;
    m_toldConflicts.clear();
    sizeContent();
    update();
}

// Started inside the hub's announcement or after the operator's question. Reset first: a
// window-modal dialog already shown runs the pending events at every value it is given, and
// no reply may be taken in inside the hub's own emission. A new inquiry, a cancelled one's
// too, shows its progress again.
void MachinePageDlg::startInquiry(const QString &mac)
{
    m_inquiryMac = mac;
    QProgressDialog *progress = InquiryProgress();
    progress->setLabelText(tr("Inquire Machine Data."));
    progress->reset();
    m_inquiryCount = 0;
    progress->setValue(0);
    m_inquiryTimer->start(m_timing.inquiryTickMs);
}

// The dialog closes without the value that would run the pending events (see startInquiry):
// an inquiry ends inside the hub's emission too.
void MachinePageDlg::endInquiry()
{
    m_inquiryTimer->stop();
    m_inquiryCount = kInquiryTicks;
    if (m_inquiryProgress)
        m_inquiryProgress->reset();
}

// The operator cancelled the inquiry's progress: it tells nothing more of itself, neither a
// time-out nor its end. The processor's answers still reach the pages as they come.
void MachinePageDlg::cancelInquiry()
{
    if (!InquiryRunning())
        return;
    qCDebug(lcTargetPlugin) << "inquiry progress cancelled";
    endInquiry();
}

void MachinePageDlg::updateProgressDialog()
{
    if (!InquiryRunning())
        return;
    QProgressDialog *progress = InquiryProgress();
    // Cancelled by the button (canceled) or by code (cancel(), which tells nothing).
    if (progress->wasCanceled()) {
        cancelInquiry();
        return;
    }
    ++m_inquiryCount;
    if (m_inquiryCount < kInquiryTicks) {
        // A window-modal dialog runs the pending events here: nothing of this list is used
        // after it.
        progress->setValue(m_inquiryCount);
        return;
    }
    endInquiry();
    qCDebug(lcTargetPlugin) << "inquiry timed out";
    // Not from the timer's tick, and not while the operator's hands are busy: the message box
    // kit shows it once both hold.
    CustomMsgBox::TellLater(this, tr("Inquire Machine Data Timeout."));
}

void MachinePageDlg::On_SigUIRefreshRequstCmdEnd(QString ip)
{
    if (!InquiryRunning())
        return;
    // Another processor's end (the answer to an inquiry of its own) says nothing of this one.
    const int index = indexOfUsedMac(m_inquiryMac);
    if (index < 0 || ip.isEmpty() || m_rows[index]->GetIp() != ip)
        return;
    qCDebug(lcTargetPlugin) << "inquiry ended";
    endInquiry();
}

void MachinePageDlg::On_SigAddressConflict(QString ip, BYTE *macAddr, QString claimedIp)
{
    if (!macAddr)
        return;
    const QString macText = MacText(macAddr);
    const int index = indexOfUsedMac(macText);
    const QString device = index >= 0 ? m_rows[index]->GetName() : macText;
    // The third argument says what else answers: a second address of the device, the other hosts
    // at its address (by MAC, ", " between), or nothing when no free address was found for it.
    Conflict conflict{Conflict::TwoAddresses, macText, device, ip, claimedIp};
    QStringList hosts;
    for (const QString &host : claimedIp.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        std::array<BYTE, 6> otherMac{};
        if (!ParseMacText(host, &otherMac)) {
            hosts.clear();
            break;
        }
        const int other = indexOfUsedMac(host);
        hosts << (other >= 0 ? m_rows[other]->GetName() : host);
    }
    if (claimedIp.isEmpty()) {
        conflict.kind = Conflict::NoFreeAddress;
    } else if (!hosts.isEmpty()) {
        conflict.kind = Conflict::SharedAddress;
        conflict.other = hosts.join(QStringLiteral(", "));
    }
    qCDebug(lcTargetPlugin).noquote()
        << (conflict.kind == Conflict::TwoAddresses
                ? QStringLiteral("address conflict: %1 answers at %2 and at %3")
                      .arg(device, ip, claimedIp)
                : conflict.kind == Conflict::SharedAddress
                ? QStringLiteral("address conflict: %1 and %2 answer at %3")
                      .arg(device, conflict.other, ip)
                : QStringLiteral("no free address for %1, which answers at %2").arg(device, ip));
    if (index >= 0 && conflict.kind != Conflict::NoFreeAddress) {
        MachineCell *row = m_rows[index];
        if (conflict.kind == Conflict::TwoAddresses) {
            if (!ip.isEmpty())
                row->SetIp(ip);
            row->SetConflict(claimedIp);
        } else {
            row->SetShared(conflict.other);
        }
        // Its inquiry cannot end: the hub gives up what it holds for the device. The operator
        // hears of the conflict instead of a time-out, and the device is inquired again once
        // it alone answers.
        if (InquiryRunning() && m_inquiryMac == macText)
            endInquiry();
    }
    tell(conflict);
}

void MachinePageDlg::On_SigAddressClaimed(QString ip, BYTE *macAddr)
{
    if (!macAddr)
        return;
    const QString macText = MacText(macAddr);
    const int index = indexOfUsedMac(macText);
    const QString device = index >= 0 ? m_rows[index]->GetName() : macText;
    qCDebug(lcTargetPlugin).noquote()
        << QStringLiteral("address claimed: hosts that never answer claim %1, where %2 is")
               .arg(ip, device);
    if (index >= 0) {
        m_rows[index]->SetClaimed();
        // As in every conflict: the hub holds what goes to the device, its inquiry cannot end.
        if (InquiryRunning() && m_inquiryMac == macText)
            endInquiry();
    }
    tell(Conflict{Conflict::Claimed, macText, device, ip, QString()});
}

void MachinePageDlg::On_SigListFull(int refused)
{
    if (refused <= 0)
        return;
    qCDebug(lcTargetPlugin).noquote()
        << QStringLiteral("list full: %1 processors answered the search without a place")
               .arg(refused);
    // Said once a search: the last search's count is the one that holds.
    m_untoldRefused = refused;
    tellLater();
}

// Rows are freed only by a search, so a processor turned away stays without a row until the
// next one.
void MachinePageDlg::noRowFor(const QString &ip, const QString &macText)
{
    qCDebug(lcTargetPlugin).noquote()
        << QStringLiteral("device %1 (%2) not listed: all %3 rows are taken")
               .arg(ip, macText)
               .arg(kRowCount);
    if (m_rowlessTold)
        return;
    const bool known = m_rowless.contains(macText);
    m_rowless.insert(macText, ip);
    if (!known)
        tellLater();
}

void MachinePageDlg::tell(const Conflict &conflict)
{
    if (m_toldConflicts.contains(conflict))
        return;
    auto same = std::find_if(m_untoldConflicts.begin(), m_untoldConflicts.end(),
                             [&conflict](const Conflict &c) {
                                 return c.mac == conflict.mac && c.kind == conflict.kind;
                             });
    if (same != m_untoldConflicts.end())
        *same = conflict;
    else
        m_untoldConflicts.append(conflict);
    tellLater();
}

// One box for all that is found until it opens; it is written then, in the language the console
// speaks at that moment.
void MachinePageDlg::tellLater()
{
    if (!m_conflictBoxWaiting) {
        m_conflictBoxWaiting = true;
        CustomMsgBox::TellLater(this, [this] { return takeConflictText(); });
    }
}

QString MachinePageDlg::takeConflictText()
{
    m_conflictBoxWaiting = false;
    const int rowless = m_rowlessTold ? 0 : int(m_rowless.size());
    if (m_untoldConflicts.isEmpty() && m_untoldRefused == 0 && rowless == 0)
        return QString();
    QStringList parts;
    const auto section = [this, &parts](Conflict::Kind kind, const QString &header) {
        QStringList lines;
        for (const Conflict &c : qAsConst(m_untoldConflicts)) {
            if (c.kind != kind)
                continue;
            if (kind == Conflict::TwoAddresses)
                lines << tr("%1: %2 and %3").arg(c.device, c.ip, c.other);
            else if (kind == Conflict::SharedAddress)
                lines << tr("%1: %2 and %3").arg(c.ip, c.device, c.other);
            else // a host no free address was found for, or a device whose address is claimed
                lines << tr("%1 at %2").arg(c.device, c.ip);
        }
        if (!lines.isEmpty())
            parts << header + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    };
    section(Conflict::TwoAddresses,
            tr("Address conflict: two hosts answer for each device below, one at each of its two "
               "addresses. The console sends such a device nothing until one address alone "
               "answers."));
    section(Conflict::SharedAddress,
            tr("Two hosts answer at each address below: the device listed there and another. The "
               "console sends nothing to such an address until one of them alone answers."));
    section(Conflict::NoFreeAddress,
            tr("No free address was found to move each host below to: it stays at the address "
               "shown, beside the device there."));
    section(Conflict::Claimed,
            tr("Hosts that never answer the console keep claiming the address of each device "
               "below. While the console asks who answers there, it sends such a device nothing."));
    if (m_untoldRefused > 0) {
        parts << tr("The console's device list is full: %n more device(s) answered this search "
                    "and found no place in it. The console does not control them.",
                    nullptr, m_untoldRefused);
    }
    if (rowless > 0) {
        parts << tr("The device list shows at most %1 devices: %n more device(s) answered this "
                    "search without a row in it, and cannot be selected.",
                    nullptr, rowless)
                         .arg(kRowCount)
                + QLatin1Char('\n') + rowlessAddresses();
        m_rowlessTold = true;
    }
    // Remembered for the search, a few per row at most.
    m_toldConflicts << m_untoldConflicts;
    if (m_toldConflicts.size() > 4 * kRowCount)
        m_toldConflicts.remove(0, m_toldConflicts.size() - 4 * kRowCount);
    m_untoldConflicts.clear();
    m_untoldRefused = 0;
    return parts.join(QStringLiteral("\n\n"));
}

// The addresses of the processors without a row, lowest first as numbers (the rows hold the
// lowest), the first kRowlessNamed of them and an ellipsis for the rest.
QString MachinePageDlg::rowlessAddresses() const
{
    QStringList addresses = m_rowless.values();
    const auto number = [](const QString &ip) {
        bool ok = false;
        const quint32 a = QHostAddress(ip).toIPv4Address(&ok);
        return ok ? qint64(a) : -1;
    };
    std::sort(addresses.begin(), addresses.end(), [&number](const QString &a, const QString &b) {
        const qint64 x = number(a);
        const qint64 y = number(b);
        return x != y ? x < y : a < b;
    });
    addresses.removeDuplicates();
    const bool more = addresses.size() > kRowlessNamed;
    addresses = addresses.mid(0, kRowlessNamed);
    if (more)
        addresses << QString(QChar(0x2026));
    return addresses.join(QStringLiteral(", "));
}

void MachinePageDlg::OnClickedConfirmBtn()
{
}

void MachinePageDlg::On_SigStartStopOnlineTimer(bool bStart)
{
    for (MachineCell *row : qAsConst(m_rows)) {
        if (row->IsSelected())
            row->StartStopTimers(bStart);
    }
}

// The content widget holds the shown rows one under the other, as wide as the visible area.
void MachinePageDlg::sizeContent()
{
    const int spacing = qMax(0, m_rowLayout->spacing());
    int height = 0;
    for (MachineCell *row : qAsConst(m_rows)) {
        if (!row->isHidden())
            height += row->height() + spacing;
    }
    m_content->setGeometry(0, 0, m_scrollArea->viewport()->width(), height);
}

void MachinePageDlg::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    sizeContent();
}

bool MachinePageDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_scrollArea->viewport()
        && m_content->width() != m_scrollArea->viewport()->width())
        sizeContent();
    return QWidget::eventFilter(watched, event);
}

void MachinePageDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Form"));
        if (m_inquiryProgress)
            m_inquiryProgress->setCancelButtonText(tr("Cancel"));
    }
    QWidget::changeEvent(event);
}
