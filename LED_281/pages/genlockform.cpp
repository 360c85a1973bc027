/*
 * Builds the genlock section in code: a sync mark, the reference rate line, three exclusive mode
 * buttons and three multiplier radio buttons. It turns clicks into genlock requests. A mode is the
 * button's id in m_modeGroup, and a multiplier is its index into kMultipliers, so the device
 * record and the widgets use the same numbers. A mode click sends that mode with the checked
 * multiplier, and a multiplier click sends the checked mode, both through SigFreshUI. FreshUI sets
 * the widgets from the device's report and rebuilds the texts.
 */
#include "genlockform.h"
#include "ui_genlockform.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "fieldreader.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "signalsilence.h"

namespace {

constexpr KavPalette::Family kFamily = KavPalette::Family::Led;
// The multipliers of the buttons, by index.
constexpr int kMultipliers[GenLockForm::kMultiplierCount] = {1, 2, 4};

} // namespace

GenLockForm::GenLockForm(QWidget *parent)
    : PanelSection(parent, kFamily)
    , ui(new Ui::GenLockForm)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

GenLockForm::~GenLockForm()
{
    delete ui;
}

void GenLockForm::InitUI()
{
    const QFont labelFont = PanelStyle::Font(10);
    const auto makeLabel = [&](const QString &name) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setFont(labelFont);
        label->setStyleSheet(PanelStyle::Caption());
        return label;
    };
    // This uses m_modeGroup, so it may be called only after the group is created below.
    const auto makeModeButton = [&](const QString &name, Mode mode) {
        auto *button = new QPushButton(this);
        button->setObjectName(name);
        button->setFixedSize(80, 26);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        PanelStyle::StyleButton(button, PanelStyle::ToggleButton(kFamily), 9);
        // The mode value becomes the button id, which FreshUI looks up to check the reported mode.
        m_modeGroup->addButton(button, mode);
        WatchFocus(button);
        return button;
    };

    auto *syncRow = new QHBoxLayout;
    m_syncLabel = makeLabel(QStringLiteral("SyncLabel"));
    m_syncIcon = new QLabel(this);
    m_syncIcon->setObjectName(QStringLiteral("SyncIcon"));
    m_syncIcon->setFixedSize(80, 26);
    m_syncIcon->setPixmap(QPixmap(QStringLiteral(":/res/Image/Green16_16.png")));
    m_syncIcon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Hidden until a report gives a nonzero lock status.
    m_syncIcon->hide();
    syncRow->addWidget(m_syncLabel);
    syncRow->addWidget(m_syncIcon);
    syncRow->addStretch();

    m_referenceLine = makeLabel(QStringLiteral("RefRateLabel"));
    m_referenceLine->setFixedSize(880, 26);
    m_outputLine = makeLabel(QStringLiteral("OutRateLabel"));
    m_outputLine->setFixedSize(880, 26);
    // It gets a caption in SetTexts but is never shown in this section.
    m_outputLine->hide();

    // Created before the first makeModeButton call, which adds buttons to it.
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->setExclusive(true);
    m_freeRunButton = makeModeButton(QStringLiteral("FreeRunBtn"), FreeRun);
    m_layerLockButton = makeModeButton(QStringLiteral("LayerLockBtn"), LayerLock);
    m_genLockButton = makeModeButton(QStringLiteral("GenLockBtn"), GenLock);
    connect(m_freeRunButton, &QPushButton::clicked, this, &GenLockForm::OnClickedFreeRunBtn);
    connect(m_layerLockButton, &QPushButton::clicked, this, &GenLockForm::OnClickedLayerlockBtn);
    connect(m_genLockButton, &QPushButton::clicked, this, &GenLockForm::OnClickedGenlcokBtn);

    auto *multiplierRow = new QHBoxLayout;
    m_multiplierLabel = makeLabel(QStringLiteral("FreDoublLabel"));
    m_multiplierLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As tall as the buttons beside it, so its text sits on their line.
    m_multiplierLabel->setFixedHeight(26);
    multiplierRow->addWidget(m_multiplierLabel, 0, Qt::AlignTop);
    for (int i = 0; i < kMultiplierCount; ++i) {
        auto *button = new QRadioButton(this);
        // Each button is named by its index, 0 to 2, the same index that CheckedMultiplier
        // returns.
        button->setObjectName(QString::number(i));
        button->setStyleSheet(PanelStyle::Radio());
        button->setFixedSize(80, 26);
        connect(button, &QRadioButton::clicked, this, &GenLockForm::OnClickedfreDoublBtn);
        WatchFocus(button);
        multiplierRow->addWidget(button, 0, Qt::AlignTop);
        m_multiplierButtons[i] = button;
    }
    // x1 starts checked, so a request made before any report sends multiplier index 0.
    m_multiplierButtons[0]->setChecked(true);
    multiplierRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    // Lined up with the system section above it.
    layout->setContentsMargins(50, 16, 0, 16);
    layout->addLayout(syncRow);
    layout->addWidget(m_referenceLine);
    layout->addWidget(m_outputLine);
    layout->addWidget(m_freeRunButton);
    layout->addSpacing(5);
    layout->addWidget(m_layerLockButton);
    layout->addSpacing(5);
    layout->addWidget(m_genLockButton);
    layout->addSpacing(5);
    layout->addLayout(multiplierRow, 10);
    layout->addStretch();
    SetTexts();
}

void GenLockForm::SetTexts()
{
    m_freeRunButton->setText(tr("自由滚动"));
    m_layerLockButton->setText(tr("图层1"));
    m_genLockButton->setText(tr("GenLock"));
    m_multiplierLabel->setText(tr("倍频:"));
    for (int i = 0; i < kMultiplierCount; ++i)
        m_multiplierButtons[i]->setText(tr("x ") + QString::number(kMultipliers[i]));
    m_syncLabel->setText(tr("同步标志："));
    // With kNoRate the line shows its caption only; otherwise the reported rate goes through
    // FieldReader::HundredthsText.
    m_referenceLine->setText(
        tr("参考刷新率：")
        + (m_referenceRate == kNoRate ? QString() : FieldReader::HundredthsText(m_referenceRate)));
    m_outputLine->setText(tr("输出刷新率："));
}

void GenLockForm::Retranslate()
{
    // The reference line is rebuilt from the reported rate, so it keeps its value in any
    // language.
    ui->retranslateUi(this);
    SetTexts();
}

void GenLockForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    Q_UNUSED(subType);
    // Other types and a null record are ignored.
    if (Type != LedCode::FreshGenLock || !Data)
        return;
    const auto *g = static_cast<const GenLock_ST *>(Data);
    qCDebug(lcLed) << "MV_FRESH_GENLOCK----------------" << g->B_FreDoubl << g->B_GenLockMode
                   << g->B_GenlockAllStatus << g->W_GenLockVfreq;
    // An unknown mode id has no button, so button() returns null and the mode buttons keep their
    // state.
    if (QAbstractButton *mode = m_modeGroup->button(g->B_GenLockMode)) {
        const SignalSilence silence{mode};
        mode->setChecked(true);
    }
    // A multiplier the section has no button for leaves the buttons as they were.
    if (g->B_FreDoubl >= 0 && g->B_FreDoubl < kMultiplierCount) {
        QRadioButton *multiplier = m_multiplierButtons[g->B_FreDoubl];
        const SignalSilence silence{multiplier};
        multiplier->setChecked(true);
    }
    m_syncIcon->setVisible(g->B_GenlockAllStatus != 0);
    m_referenceRate = g->W_GenLockVfreq;
    SetTexts();
}

int GenLockForm::CheckedMode() const
{
    // The first checked button among free run, genlock and layer lock wins. With none checked, as
    // before any report or click, the answer is FreeRun.
    if (m_freeRunButton->isChecked())
        return FreeRun;
    if (m_genLockButton->isChecked())
        return GenLock;
    if (m_layerLockButton->isChecked())
        return LayerLock;
    return FreeRun;
}

int GenLockForm::CheckedMultiplier() const
{
    for (int i = 0; i < kMultiplierCount; ++i) {
        if (m_multiplierButtons[i]->isChecked())
            return i;
    }
    return 0;
}

void GenLockForm::Send(int mode)
{
    // Only the mode and the multiplier index are set. The record lives on the stack, so receivers
    // must use it during the emit.
    GenLock_ST request;
    request.B_GenLockMode = mode;
    request.B_FreDoubl = CheckedMultiplier();
    emit SigFreshUI(LedCode::ReqGenLock, 0, &request);
}

void GenLockForm::OnClickedFreeRunBtn()
{
    Send(FreeRun);
}

void GenLockForm::OnClickedGenlcokBtn()
{
    Send(GenLock);
}

void GenLockForm::OnClickedLayerlockBtn()
{
    Send(LayerLock);
}

void GenLockForm::OnClickedfreDoublBtn()
{
    // By the time clicked fires, the radio is already checked, so the current mode goes out with
    // the new multiplier.
    Send(CheckedMode());
}
