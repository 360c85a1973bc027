/*
 * Builds the genlock section. It has a reference-rate line, an output-rate line, a free-run
 * button, a three-column grid with one button per input and a genlock button. All the buttons are
 * checkable and auto-exclusive. A click emits a select request through SendMode with a mode and an
 * input index. FreshUI stores the output rate or the genlock state, checks the button matching the
 * reported mode with its signals blocked, and calls SetTexts, which rebuilds every caption and
 * line from the stored values.
 */
#include "genlockform.h"
#include "ui_genlockform.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "panelstyle.h"
#include "r9555log.h"

namespace {

QString ButtonStyle()
{
    using namespace KavPalette;
    // Hover and checked share the accent colour, so the selected button looks the same as a
    // hovered one. The press-shift rules are appended after these.
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;}"
                          "QPushButton:hover{background-color:%3;}"
                          "QPushButton:checked{background-color:%3;}")
               .arg(kControl.Css(), kText.Css(), Accent(Family::R9555).Css())
           + PanelStyle::PressShift();
}

} // namespace

GenLockForm::GenLockForm(QWidget *parent)
    : QWidget(parent)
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
    const QString family = QString::fromLatin1(KavUi::kFontFamily);
    const QFont lineFont(family, 10, QFont::Normal);
    const QFont buttonFont(family, 9, QFont::Normal);

    const auto makeLine = [&](const QString &name, const QString &text) {
        auto *line = new QLabel(text, this);
        line->setObjectName(name);
        // The lines are 880 pixels wide, so a long translated label stays on one line.
        line->setFixedSize(880, 26);
        line->setFont(lineFont);
        line->setStyleSheet(QStringLiteral("color:%1;").arg(KavPalette::kText.Css()));
        return line;
    };
    // All eight share this widget as parent and are auto-exclusive: one checked at a time.
    const auto makeButton = [&](const QString &name, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setFixedSize(80, 26);
        button->setFont(buttonFont);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setStyleSheet(ButtonStyle());
        return button;
    };

    m_referenceLine = makeLine(QStringLiteral("RefRateLabel"), QString());
    m_outputLine = makeLine(QStringLiteral("OutRateLabel"), QString());
    m_freeRunButton = makeButton(QStringLiteral("FreeRunBtn"), QString());
    m_genLockButton = makeButton(QStringLiteral("GenLockBtn"), QString());

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Input i goes to row i / 3 and column i % 3. For example, input 4 lands in row 1, column 1.
    for (int i = 0; i < R9555::kInputCount; ++i) {
        // The object name is the input index; OnClickedInputBtn reads it back to know which input
        // was clicked.
        m_inputButtons[i] = makeButton(QString::number(i), QString());
        grid->addWidget(m_inputButtons[i], i / 3, i % 3, Qt::AlignLeft);
        connect(m_inputButtons[i], &QPushButton::clicked, this, &GenLockForm::OnClickedInputBtn);
    }

    // The three columns keep their buttons' width; the space beyond them stays free.
    grid->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    // Lined up with the system section above it.
    layout->setContentsMargins(50, 16, 0, 16);
    layout->addWidget(m_referenceLine);
    layout->addWidget(m_outputLine);
    layout->addWidget(m_freeRunButton);
    layout->addSpacing(5);
    layout->addLayout(grid);
    layout->addSpacing(5);
    layout->addWidget(m_genLockButton);
    layout->addStretch();

    connect(m_freeRunButton, &QPushButton::clicked, this, &GenLockForm::OnClickedFreeRunBtn);
    connect(m_genLockButton, &QPushButton::clicked, this, &GenLockForm::OnClickedGenlcokBtn);
    SetTexts();
}

void GenLockForm::SetTexts()
{
    m_freeRunButton->setText(tr("自由滚动"));
    m_genLockButton->setText(tr("GenLock"));
    for (int i = 0; i < R9555::kInputCount; ++i)
        m_inputButtons[i]->setText(tr("Input:") + QString::number(i + 1));
    // The reference shows None in free run, the reported rate once there is one, and nothing
    // before any report.
    QString reference;
    if (m_referenceNone)
        reference = tr("None");
    else if (m_referenceRate != kNoRate)
        reference = FieldReader::HundredthsText(m_referenceRate);
    m_referenceLine->setText(tr("参考刷新率：") + reference);
    // The output line stays empty until an output-resolution refresh has supplied a rate.
    const QString output =
        m_outputRate == kNoRate ? QString() : FieldReader::HundredthsText(m_outputRate);
    m_outputLine->setText(tr("输出刷新率：") + output);
}

void GenLockForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (!Data)
        return;
    // The output rate comes from the current resolution's F field and is formatted in hundredths,
    // like the reference rate.
    if (Type == R9555Code::FreshOutput && subType == R9555Code::FreshOutputReso) {
        const auto *reso = static_cast<const OutputResoInfo *>(Data);
        m_outputRate = reso->timing.F;
        SetTexts();
        return;
    }
    if (Type != R9555Code::FreshGenLock)
        return;

    const auto *info = static_cast<const GenLockInfo *>(Data);
    // The reference rate is a 16-bit word of the processor; anything else is not a rate.
    if (info->inputIndex < 0 || info->inputIndex >= R9555::kInputCount || info->frequency < 0
        || info->frequency > 0xFFFF) {
        qCDebug(lcR9555) << "GenLockForm: genlock refresh ignored, input" << info->inputIndex
                         << "rate" << info->frequency;
        return;
    }
    // The button to check is chosen by the reported mode. For InputLock the index was
    // range-checked above, so the array access stays in bounds.
    QPushButton *checked = nullptr;
    switch (info->mode) {
    case FreeRun:
        checked = m_freeRunButton;
        break;
    case InputLock:
        checked = m_inputButtons[info->inputIndex];
        break;
    case GenLock:
        checked = m_genLockButton;
        break;
    default:
        qCDebug(lcR9555) << "GenLockForm: genlock mode" << info->mode << "unknown";
        return;
    }
    // The blocker stops the programmatic check from emitting toggled on that button.
    // Auto-exclusivity still unchecks whichever button was checked before.
    const QSignalBlocker blocker(checked);
    checked->setChecked(true);
    // In free run the frequency is stored but not shown, because m_referenceNone takes priority in
    // SetTexts.
    m_referenceNone = info->mode == FreeRun;
    m_referenceRate = info->frequency;
    SetTexts();
}

void GenLockForm::SendMode(int inputIndex, int mode)
{
    GenLockSetInfo request;
    request.inputIndex = inputIndex;
    request.mode = mode;
    emit SigFreshUI(R9555Code::ReqGenLock, R9555Code::SubSelect, &request);
}

void GenLockForm::OnClickedFreeRunBtn()
{
    // Modes that name no input send input index 0.
    SendMode(0, FreeRun);
}

void GenLockForm::OnClickedGenlcokBtn()
{
    SendMode(0, GenLock);
}

void GenLockForm::OnClickedInputBtn()
{
    // The slot is shared by every input button, so the sender identifies the one that was clicked;
    // a call from outside a signal has no sender and returns here.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    const int index = button->objectName().toInt(&ok);
    // A sender whose name is not an input index in range is rejected.
    if (!ok || index < 0 || index >= R9555::kInputCount)
        return;
    qCDebug(lcR9555, "index:%d", index);
    SendMode(index, InputLock);
}

void GenLockForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The lines are rebuilt from the reported values, so they survive any translation.
        ui->retranslateUi(this);
        SetTexts();
    }
    QWidget::changeEvent(event);
}
