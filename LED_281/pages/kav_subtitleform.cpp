/*
 * Turns a typed caption, or a loaded picture, into the caption the processor shows. Every change
 * of text, font, colours, size or alignment redraws it into m_image and the local preview. A send
 * checks that a processor is selected and lets the settings panel send its data first. It then
 * makes a bit plane of m_image against the background colour and emits one transfer request; the
 * run object follows the caption news that FreshUI passes on. Every request leaves through
 * SigFreshUI, and some come back answered in place in the record they pass.
 */
#include "kav_subtitleform.h"
#include "ui_kav_subtitleform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "bitplane.h"
#include "captionparts.h"
#include "captiontransferrun.h"
#include "custommsgbox.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledlog.h"
#include "panelstyle.h"
#include "subtitlesettingform.h"
#include "timedprogress.h"

namespace {

using KavPalette::Family;

constexpr int kPanelWidth = 220;
constexpr int kHeaderHeight = 40;
constexpr int kPoints = 10;
constexpr int kInputHeight = 128;
constexpr int kPreviewHeight = 128;

} // namespace

// The canvas height is at least 1: a rules.maxHeight of 0 gives a canvas
// SubtitleSettingForm::kMaxWidth wide and 1 high.
KAV_SubtitleForm::KAV_SubtitleForm(QWidget *parent, const LedCaptionRules &rules)
    : QWidget(parent)
    , ui(new Ui::KAV_SubtitleForm)
    , m_canvas(CaptionDefaults::Font(SubtitleSettingForm::kFontFamily),
               QSize(SubtitleSettingForm::kMaxWidth, std::max(rules.maxHeight, 1)))
{
    KavUi::init();
    setObjectName(QStringLiteral("KAV_SubtitleForm"));
    ui->setupUi(this);
    // The panel is built before InitUI, which lays it out and connects it to the page. The
    // progress and the run come after, so that the run's GiveUp cancels through CancelTransfer
    // with the current m_transfer.
    m_settings = new SubtitleSettingForm(this, rules);
    InitUI();
    m_progress = new TimedProgress(this, QStringLiteral("SubtitleProgressDlg"), Family::Led);
    m_run = new CaptionTransferRun(m_progress, this);
    connect(m_run, &CaptionTransferRun::GiveUp, this, &KAV_SubtitleForm::CancelTransfer);
}

KAV_SubtitleForm::~KAV_SubtitleForm()
{
    delete ui;
}

void KAV_SubtitleForm::InitUI()
{
    const QFont font = PanelStyle::Font(kPoints);
    setFont(font);

    auto *left = new QVBoxLayout;
    left->setContentsMargins(16, 0, 16, 16);
    left->setSpacing(10);
    left->addWidget(CaptionParts::PageHeader(this, ui->CAPTIONINPUT, ui->pushButton_3, Family::Led,
                                             kHeaderHeight, font));
    ui->lineEdit_Input->setFixedHeight(kInputHeight);
    // The input uses the canvas font, so the typed text looks like the drawn caption.
    ui->lineEdit_Input->setFont(m_canvas.Font());
    left->addWidget(ui->lineEdit_Input);
    left->addWidget(CaptionParts::PageHeader(this, ui->CAPTIONLOCALPREVIEW, ui->pushButton_preview,
                                             Family::Led, kHeaderHeight, font));
    ui->label_preview->setFixedHeight(kPreviewHeight);
    ui->label_preview->setMinimumWidth(1);
    // The preview draws into the label, which is fixed to kPreviewHeight.
    m_preview = new CaptionPreview(ui->label_preview);
    ui->label_preview->setStyleSheet(QStringLiteral("QLabel{background-color:%1;}")
                                         .arg(KavPalette::kPanelBack.Css()));
    left->addWidget(ui->label_preview);
    left->addStretch(1);

    m_settings->setFixedWidth(kPanelWidth);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(left, 1);
    page->addWidget(m_settings);

    m_settings->ConnectTo(this);
    connect(m_settings, &SubtitleSettingForm::SigSendCaptionData, this,
            &KAV_SubtitleForm::On_SigSendCaptionData);

    RetranslateCode();
    // Passing the canvas's own colours back styles the input and draws the first preview before
    // any change arrives.
    On_SigColor(m_canvas.TextColour(), m_canvas.BackgroundColour());
}

void KAV_SubtitleForm::RetranslateCode()
{
    ui->CAPTIONINPUT->setText(CaptionTexts::InputHeader());
    ui->CAPTIONLOCALPREVIEW->setText(CaptionTexts::PreviewHeader());
}

void KAV_SubtitleForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        RetranslateCode();
    }
    QWidget::changeEvent(event);
}

void KAV_SubtitleForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), KavPalette::kBar.Color());
}

void KAV_SubtitleForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // The panel sees every refresh, even ones the page ignores; caption news without Data stops
    // here.
    m_settings->FreshUI(Type, subType, Data);
    if (Type != LedCode::FreshCaption || !Data)
        return;
    if (subType == LedCode::FreshCaptionSent) {
        const auto &chunks = *static_cast<const CaptionChunks_ST *>(Data);
        m_run->Confirmed(chunks.confirmed, chunks.total);
    } else if (subType == LedCode::FreshCaptionDone) {
        m_run->Done();
    } else if (subType == LedCode::FreshCaptionFailed) {
        m_run->Failed();
    }
}

// ---- drawing -----------------------------------------------------------------------------

// Every change draws the text again, a loaded picture included: the caption is what was made
// last.
void KAV_SubtitleForm::DrawCaptionImage()
{
    // A null render leaves m_image and the preview as they were, so the last good caption stays.
    const QImage image = m_canvas.Render(ui->lineEdit_Input->text());
    if (image.isNull())
        return;
    m_image = image;
    m_preview->Show(m_image);
}

void KAV_SubtitleForm::On_SigFont(QFont font)
{
    m_canvas.SetFont(font);
    ui->lineEdit_Input->setFont(font);
    DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigColor(QColor color, QColor bkgcolor)
{
    m_canvas.SetColours(color, bkgcolor);
    ui->lineEdit_Input->setStyleSheet(m_canvas.InputStyle());
    DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigCenter(bool bCenter)
{
    // The canvas works out the alignment from the text and the flag, and the drawing follows it.
    ui->lineEdit_Input->setAlignment(m_canvas.Centre(ui->lineEdit_Input->text(), bCenter));
    DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigSubtitleWH(int W, int H)
{
    m_canvas.SetSize(W, H);
    DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigImagePath(QString imagePath)
{
    QImage picture;
    // A picture that fails to load leaves m_image and the preview unchanged. A loaded one replaces
    // m_image without drawing text, until the next change draws the text again.
    if (CaptionPicture::Load(imagePath, m_canvas.MaxSize(), &picture)
        != CaptionPicture::Result::Ok) {
        CustomMsgBox::Tell(this, CaptionTexts::PageUnreadable());
        return;
    }
    m_image = picture;
    m_preview->Show(m_image);
}

void KAV_SubtitleForm::on_lineEdit_Input_textChanged(QString arg1)
{
    Q_UNUSED(arg1);
    DrawCaptionImage();
}

// ---- requests ----------------------------------------------------------------------------

bool KAV_SubtitleForm::DeviceSelected()
{
    bool known = false;
    // known stays false unless a receiver sets it during the emission, so with nothing connected
    // the page acts as if no processor were selected.
    emit SigFreshUI(LedCode::ReqProject, LedCode::ReqProjectDeviceKnown, &known);
    return known;
}

void KAV_SubtitleForm::On_SigFreshsubtitleId(int id)
{
    // Without a processor nothing switches: the choice only moves the buttons.
    if (!DeviceSelected())
        return;
    // The dialog of a transfer under way stays the transfer's.
    if (!m_run->IsRunning())
        m_progress->Start(tr("Switch Caption..."), kSwitchTickMs);
    emit SigFreshUI(LedCode::ReqCaption, LedCode::ReqCaptionSwitch, &id);
}

void KAV_SubtitleForm::On_SigSendCaptionData(CaptionInfo data)
{
    // A copy is kept because the device side may rewrite the record in place. If any of the six
    // fields differs, the operator is told the values that went. For example, if Width 300 was
    // typed and it went as 256, the message lists Width 256.
    const CaptionInfo typed = data;
    emit SigFreshUI(LedCode::ReqCaption, LedCode::ReqCaptionSet, &data);
    // The device side fits the caption to the output and to what the processor holds, in the
    // record, and the fields show the values that went: the operator hears why they moved.
    if (data.HS == typed.HS && data.VS == typed.VS && data.Width == typed.Width
        && data.Height == typed.Height && data.W == typed.W && data.H == typed.H)
        return;
    CustomMsgBox::Tell(this, tr("The caption did not fit what the processor shows. It went as "
                                "HS %1, VS %2, Width %3, Height %4, W %5, H %6.")
                                 .arg(data.HS)
                                 .arg(data.VS)
                                 .arg(data.Width)
                                 .arg(data.Height)
                                 .arg(data.W)
                                 .arg(data.H));
}

void KAV_SubtitleForm::on_pushButton_preview_clicked()
{
    SendCaption();
}

void KAV_SubtitleForm::on_pushButton_3_clicked()
{
    ui->lineEdit_Input->setText(CaptionTexts::Welcome());
    m_settings->RestoreDefaults();
    SendCaption();
}

void KAV_SubtitleForm::SendCaption()
{
    if (!DeviceSelected()) {
        CustomMsgBox::Tell(this, tr("Please select a device first."));
        return;
    }
    // The settings go first; sizes the processor cannot show stop the send here.
    if (!m_settings->SendCaptionData())
        return;
    // An empty plane, as from a null m_image, stops the send with the no-size message before any
    // transfer starts.
    m_bitPlane = BitPlane::FromBackground(m_image, m_canvas.BackgroundColour(),
                                          BitPlane::Polarity::LitIsZero);
    if (m_bitPlane.isEmpty()) {
        CustomMsgBox::Tell(this, CaptionTexts::NoSize());
        return;
    }
    // A transfer still running (started where no dialog showed it) is replaced: the device
    // side that runs it stops.
    if (m_run->IsRunning())
        CancelTransfer();
    // The record is rebuilt for each send and kept as a member, because the device side holds a
    // pointer to it. Its bitmap points into m_bitPlane, and CancelTransfer later passes the same
    // record.
    m_transfer = CaptionTransfer_ST();
    m_transfer.slot = m_settings->CaptionSlot();
    m_transfer.bitmap = reinterpret_cast<const BYTE *>(m_bitPlane.constData());
    m_transfer.length = m_bitPlane.size();
    // The settings sent above reach the processor before the first chunk does.
    m_run->Start(1);
    emit SigFreshUI(LedCode::ReqCaption, LedCode::ReqCaptionTransfer, &m_transfer);
}

void KAV_SubtitleForm::CancelTransfer()
{
    // The same record as the running send goes out, so the device side can tell which transfer to
    // stop.
    emit SigFreshUI(LedCode::ReqCaption, LedCode::ReqCaptionCancel, &m_transfer);
}

void KAV_SubtitleForm::updateProgressDialog()
{
    // Each call moves the progress one tick, with no check of which kind of progress is showing.
    m_progress->Tick();
}
