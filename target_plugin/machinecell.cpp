#include "machinecell.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "deferredstyles.h"
#include "kavpalette.h"
#include "kavui.h"
#include "targetpluginlog.h"

namespace {

// The first SetOnline of any row paints, whatever the state: rows start with the on-line
// look of their creation icons until then.
bool g_firstPaint = true;

const char kLabelStyle[] = "border:none;color:rgb(255,255,255);text-align: left";
// Qt's style sheets take an alpha only in rgba(); "rgb(255,255,255,180)" is dropped.
const char kDetailTextStyle[] = "color:rgba(255,255,255,180);";

// The conflict mark: a round "!" in the alarm colour, legible on the selected row's accent too,
// and small: it takes its room from the name. Words are in its tooltip and the details.
constexpr int kConflictMarkSize = 16;

QString conflictMarkStyle()
{
    return QStringLiteral("border:none;border-radius:%1px;background-color:%2;color:%3;")
        .arg(kConflictMarkSize / 2)
        .arg(KavPalette::kAlarm.Css(), KavPalette::kWhite.Css());
}

struct StateLook {
    const char *deviceIcon;
    const char *linkIcon;
    KavPalette::Tone header;
};

// Indexed by selected * 2 + online.
const StateLook kLooks[4] = {
    {":/res/Image/equipmentd_icon@2x.png", ":/res/Image/disconnect_icon@2x.png", KavPalette::kPanelBack},
    {":/res/Image/equipment_icon@2x.png", ":/res/Image/link_icon@2x.png", KavPalette::kPanelBack},
    {":/res/Image/equipment2_icon@2x.png", ":/res/Image/disconnect1_icon@2x.png", KavPalette::kConsoleAccent},
    {":/res/Image/equipmentb_icon@2x.png", ":/res/Image/linkb_icon@2x.png", KavPalette::kConsoleAccent},
};

QFont rowFont()
{
    return QFont(QString::fromLatin1(KavUi::kFontFamily), 9, QFont::Normal);
}

// What fits of a name: rows differ at the end (a model word's number, a MAC's last bytes),
// so a name too long for its room gives up its middle.
QString fittedName(const QLabel &label)
{
    return label.fontMetrics().elidedText(label.text(), Qt::ElideMiddle,
                                          label.contentsRect().width());
}

// The name takes the room the row's fixed parts leave it, however long it is, and shows what
// fits of it; its text stays the whole name.
class NameLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        style()->drawItemText(&painter, contentsRect(),
                              QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), fittedName(*this), foregroundRole());
    }
};

} // namespace

MachineCell::MachineCell(QWidget *parent, const DiscoveryTiming &timing)
    : QWidget(parent)
    , m_timing(timing)
{
    KavUi::init();
    setObjectName(QStringLiteral("MachineCell"));
    buildUi();

    m_details->hide();
    emit sigMachineEquipHide(this, true);

    m_watchdog = new QTimer(this);
    m_watchdog->setInterval(m_timing.watchdogMs);
    connect(m_watchdog, &QTimer::timeout, this, &MachineCell::On_HeartBeatOnLine);
    m_heartBeat = new QTimer(this);
    m_heartBeat->setInterval(m_timing.heartBeatMs);
    connect(m_heartBeat, &QTimer::timeout, this, &MachineCell::On_HpsCmd);
    m_probe = new QTimer(this);
    m_probe->setInterval(m_timing.offlineProbeMs);
    connect(m_probe, &QTimer::timeout, this, &MachineCell::probe);
}

MachineCell::~MachineCell() = default;

void MachineCell::buildUi()
{
    const QFont font = rowFont();
    setFont(font);
    m_styles = new DeferredStyles(this);

    auto *rowLayout = new QHBoxLayout(this);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    m_styles->Set(frame, QStringLiteral(
        "background-color:#16181b;border-width: 1px;border-style: solid;border-color: #15171a"));
    rowLayout->addWidget(frame);

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 1);

    m_headerBar = new QLabel(frame);
    m_styles->Set(m_headerBar, QString::fromLatin1(kLabelStyle));
    auto *headerLayout = new QHBoxLayout(m_headerBar);
    headerLayout->setContentsMargins(9, 0, 5, 5);
    // The spaces are the ones set below: what the style would add between the parts is the
    // name's, which a long one (a MAC, a long model word beside the conflict mark) needs.
    headerLayout->setSpacing(0);

    m_expandButton = new QPushButton(m_headerBar);
    m_expandButton->setCheckable(true);
    m_expandButton->setChecked(false);
    m_expandButton->setFixedSize(16, 16);
    QIcon arrow;
    arrow.addPixmap(QPixmap(QStringLiteral(":/res/Image/Equilateral Triangle_icon.png")), QIcon::Normal, QIcon::Off);
    arrow.addPixmap(QPixmap(QStringLiteral(":/res/Image/nabla_icon.png")), QIcon::Normal, QIcon::On);
    m_expandButton->setIcon(arrow);
    m_expandButton->setIconSize(QSize(16, 16));
    m_styles->Set(m_expandButton, QStringLiteral(
        "QPushButton{border:none;background:transparent;}"
        "QPushButton:hover{color:rgb(239, 156, 0);}"));
    connect(m_expandButton, &QPushButton::clicked, this,
            static_cast<void (MachineCell::*)(bool)>(&MachineCell::OnClickedHideBtn));

    m_deviceIconLabel = new QLabel(m_headerBar);
    m_deviceIconLabel->setFixedSize(20, 20);
    m_deviceIconLabel->setScaledContents(true);
    m_deviceIcon = QStringLiteral(":/res/Image/equipment_icon@2x.png");
    m_deviceIconLabel->setPixmap(QPixmap(m_deviceIcon));
    m_styles->Set(m_deviceIconLabel, QString::fromLatin1(kLabelStyle));

    m_nameLabel = new NameLabel(QStringLiteral("LED-C856-1"), m_headerBar);
    m_nameLabel->setFont(font);
    m_nameLabel->setMinimumWidth(1);
    m_styles->Set(m_nameLabel, QString::fromLatin1(kLabelStyle));

    m_linkIconLabel = new QLabel(m_headerBar);
    m_linkIconLabel->setFixedSize(18, 18);
    m_linkIconLabel->setScaledContents(true);
    m_styles->Set(m_linkIconLabel, QString::fromLatin1(kLabelStyle));

    headerLayout->addWidget(m_expandButton);
    headerLayout->addSpacing(10);
    headerLayout->addWidget(m_deviceIconLabel);
    headerLayout->addSpacing(10);
    m_conflictMark = new QLabel(QStringLiteral("!"), m_headerBar);
    m_conflictMark->setFixedSize(kConflictMarkSize, kConflictMarkSize);
    m_conflictMark->setAlignment(Qt::AlignCenter);
    m_conflictMark->setFont(QFont(QString::fromLatin1(KavUi::kFontFamily), 9, QFont::Bold));
    m_styles->Set(m_conflictMark, conflictMarkStyle());
    m_conflictMark->hide();

    headerLayout->addWidget(m_nameLabel);
    headerLayout->addSpacing(4);
    headerLayout->addWidget(m_conflictMark);
    headerLayout->addSpacing(4);
    headerLayout->addWidget(m_linkIconLabel);

    m_details = new QLabel(frame);
    m_details->setFixedHeight(60);
    m_styles->Set(m_details, QString::fromLatin1(kLabelStyle));
    auto *detailsLayout = new QHBoxLayout(m_details);
    detailsLayout->setContentsMargins(20, 0, 0, 0);
    m_separator = new QLabel(m_details);
    m_separator->setPixmap(QPixmap(QStringLiteral(":/res/Image/gray_line@2x.png")));
    m_separator->setScaledContents(true);
    m_separator->setFixedSize(8, 52);
    auto *textColumn = new QVBoxLayout();
    textColumn->setContentsMargins(0, 0, 0, 0);
    m_ipLabel = new QLabel(m_details);
    m_ipLabel->setFixedHeight(20);
    m_ipLabel->setFont(font);
    m_styles->Set(m_ipLabel, QString::fromLatin1(kDetailTextStyle));
    m_macLabel = new QLabel(m_details);
    m_macLabel->setFixedHeight(15);
    m_macLabel->setFont(font);
    m_styles->Set(m_macLabel, QString::fromLatin1(kDetailTextStyle));
    textColumn->addSpacing(8);
    textColumn->addWidget(m_ipLabel);
    textColumn->addSpacing(8);
    textColumn->addWidget(m_macLabel);
    detailsLayout->addWidget(m_separator);
    detailsLayout->addLayout(textColumn);

    // The header takes the height the details leave, so the selection colour fills the row.
    frameLayout->addWidget(m_headerBar);
    frameLayout->addWidget(m_details, 0, Qt::AlignTop);
}

void MachineCell::SetIp(QString ip)
{
    m_ip = std::move(ip);
    showAddresses();
    updateProbe();
}

void MachineCell::SetUsed(bool used)
{
    m_used = used;
    updateProbe();
}

void MachineCell::showIpText()
{
    switch (m_kind) {
    case KindNetwork:
        m_ipLabel->setText(m_inConflict && !m_conflictIp.isEmpty()
                               ? QStringLiteral("%1 / %2").arg(m_ip, m_conflictIp)
                               : m_ip);
        break;
    case KindSerial:
        m_ipLabel->setText(QStringLiteral("COM:%1").arg(m_ip));
        break;
    default:
        m_ipLabel->setText(QString());
        break;
    }
}

void MachineCell::SetMac(QString mac)
{
    m_mac = std::move(mac);
    m_macLabel->setText(m_mac);
}

void MachineCell::SetName(QString name)
{
    m_name = std::move(name);
    m_nameLabel->setText(m_name);
    if (m_inConflict)
        showAddresses();
}

void MachineCell::SetKind(int kind)
{
    m_kind = kind;
    if (kind == KindNetwork)
        m_headerBar->show();
    else if (kind == KindSerial)
        m_headerBar->hide();
}

void MachineCell::SetSelected(bool selected)
{
    m_selected = selected;
    paintState();
    update();
}

void MachineCell::SetOnline(bool online)
{
    m_online = online;
    if (online)
        m_missedWatchdogs = 0; // heard from: the next silence is counted from here
    m_watchdog->start(m_timing.watchdogMs);
    updateProbe();
    if (!g_firstPaint && online == m_paintedOnline)
        return;
    m_paintedOnline = online;
    g_firstPaint = false;
    if (online)
        m_heartBeat->start(m_timing.heartBeatMs);
    else
        m_heartBeat->stop();
    paintState();
    // A free row's look says nothing of a device; a used one is named as the list shows it,
    // or by its MAC before it has a name.
    if (m_used) {
        qCDebug(lcTargetPlugin).noquote()
            << QStringLiteral("row %1 (%2) %3")
                   .arg(m_name.isEmpty() ? m_mac : m_name, m_ip,
                        online ? QStringLiteral("on line") : QStringLiteral("off line"));
    }
    if (m_selected)
        emit sigMachineOnOffLine(m_online);
    update();
}

void MachineCell::StartStopTimers(bool start)
{
    if (start) {
        m_watchdog->start(m_timing.watchdogMs);
        m_heartBeat->start(m_timing.heartBeatMs);
        updateProbe();
    } else {
        m_watchdog->stop();
        m_heartBeat->stop();
        m_probe->stop();
    }
}

void MachineCell::SetConflict(QString otherIp)
{
    m_inConflict = true;
    m_conflictIp = std::move(otherIp);
    m_conflictHost.clear();
    m_claimed = false;
    SetOnline(false);
    showAddresses();
}

void MachineCell::SetShared(QString otherHost)
{
    m_inConflict = true;
    m_conflictIp.clear();
    m_conflictHost = std::move(otherHost);
    m_claimed = false;
    SetOnline(false);
    showAddresses();
}

void MachineCell::SetClaimed()
{
    // Its device is still reached between the claims: the row keeps its state and hears signs
    // of life; only the mark and its tooltip say that others claim the address.
    m_claimed = true;
    showAddresses();
}

void MachineCell::EndConflict()
{
    if (!m_inConflict && !m_claimed)
        return;
    m_inConflict = false;
    m_conflictIp.clear();
    m_conflictHost.clear();
    m_claimed = false;
    showAddresses();
}

// The address line, and in conflict the mark and the tooltip that say what else answers.
void MachineCell::showAddresses()
{
    m_conflictMark->setVisible(m_inConflict || m_claimed);
    if (!m_inConflict && m_claimed) {
        setToolTip(tr("Another host claims this address, %1, without ever answering the console. "
                      "While the console asks who answers there, it sends %2 nothing.")
                       .arg(m_ip, m_name));
    } else if (m_inConflict && !m_conflictHost.isEmpty()) {
        setToolTip(
            tr("Another host, %1, answers at %2 too. The console sends %3 nothing until one host "
               "alone answers there.")
                .arg(m_conflictHost, m_ip, m_name));
    } else if (m_inConflict) {
        setToolTip(tr("Two hosts answer for %1, at %2 and at %3. The console sends it nothing until one "
                      "address alone answers.")
                       .arg(m_name, m_ip, m_conflictIp));
    } else {
        setToolTip(QString());
    }
    showIpText();
}

// Never for a free or hidden row, nor one whose device has no known address: the probe goes
// where the row's heart-beat went.
bool MachineCell::wantsProbe() const
{
    return !m_online && m_used && !isHidden() && !m_ip.isEmpty();
}

void MachineCell::updateProbe()
{
    if (!wantsProbe())
        m_probe->stop();
    else if (!m_probe->isActive())
        m_probe->start(m_timing.offlineProbeMs);
}

// A heart-beat like any other: an answer puts the row back on line (the list hears it).
void MachineCell::probe()
{
    if (wantsProbe())
        emit sigMachineHpsCmd(m_ip);
    else
        m_probe->stop();
}

void MachineCell::paintState()
{
    const StateLook &look = kLooks[(m_selected ? 2 : 0) + (m_online ? 1 : 0)];
    m_deviceIcon = QString::fromLatin1(look.deviceIcon);
    m_linkIcon = QString::fromLatin1(look.linkIcon);
    m_deviceIconLabel->setPixmap(QPixmap(m_deviceIcon));
    m_linkIconLabel->setPixmap(QPixmap(m_linkIcon));
    m_styles->Set(m_headerBar, QStringLiteral("background-color:%1;").arg(look.header.Css()));
}

void MachineCell::On_HeartBeatOnLine()
{
    ++m_missedWatchdogs;
    if (m_missedWatchdogs > 1) {
        m_missedWatchdogs = 0;
        SetOnline(false);
        update();
    }
}

void MachineCell::On_HpsCmd()
{
    // Without an address the request would go to whatever device is selected.
    if (!m_ip.isEmpty())
        emit sigMachineHpsCmd(m_ip);
}

void MachineCell::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_inConflict)
        showAddresses();
    QWidget::changeEvent(event);
}

void MachineCell::OnClickedHideBtn(bool bChecked)
{
    const bool hide = !bChecked;
    m_details->setHidden(hide);
    emit sigMachineEquipHide(this, hide);
}

void MachineCell::OnClickedHideBtn()
{
    OnClickedHideBtn(false);
}

void MachineCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit sigClickMachineCell(this);
    event->accept();
}

QString MachineCell::HeaderStyle() const
{
    return m_styles->Sheet(m_headerBar);
}

QString MachineCell::NameText() const
{
    return m_nameLabel->text();
}

QString MachineCell::ShownName() const
{
    return fittedName(*m_nameLabel);
}

QString MachineCell::IpText() const
{
    return m_ipLabel->text();
}

QString MachineCell::MacText() const
{
    return m_macLabel->text();
}

bool MachineCell::DetailsHidden() const
{
    return m_details->isHidden();
}

bool MachineCell::ConflictMarkShown() const
{
    return !m_conflictMark->isHidden();
}

bool MachineCell::HeaderHidden() const
{
    return m_headerBar->isHidden();
}

bool MachineCell::HeartBeatActive() const
{
    return m_heartBeat->isActive();
}

bool MachineCell::WatchdogActive() const
{
    return m_watchdog->isActive();
}

bool MachineCell::ProbeActive() const
{
    return m_probe->isActive();
}

void MachineCell::ResetFirstPaint()
{
    g_firstPaint = true;
}
