/*
 * Builds the caption page. Typed text or a loaded picture becomes a caption image, shown pixel for
 * pixel in a preview that scrolls sideways. SubtitleSettingForm on the right holds the caption's
 * settings, slot and outputs. The font, colour, centring and size slots update m_canvas and
 * redraw. m_imageMode decides whether the preview holds rendered text or the loaded picture.
 * SendCaption turns the image into a bit plane, asks whether the chosen outputs are in use, then
 * starts the CaptionTransferRun and emits the transfer. FreshUI passes confirmations, completion
 * and failure back to the run. On completion, the settings saved at send time follow to the
 * processor.
 */
#include "kav_subtitleform.h"
#include "ui_kav_subtitleform.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "bitplane.h"
#include "captionparts.h"
#include "captiontransferrun.h"
#include "custommsgbox.h"
#include "kavpalette.h"
#include "kavui.h"
#include "subtitlesettingform.h"
#include "timedprogress.h"

namespace {

using namespace R9555Code;

// Largest caption the settings accept; a picture beyond it is not loaded.
constexpr int kCaptionWidthMax = 16384;
// Both limits bound the canvas size and the pictures On_SigImagePath accepts.
constexpr int kCaptionHeightMax = 256;

QFont PageFont()
{
    QFont f(QString::fromLatin1(KavUi::kFontFamily));
    f.setPointSize(9);
    return f;
}

} // namespace

KAV_SubtitleForm::KAV_SubtitleForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::KAV_SubtitleForm)
    , m_canvas(CaptionDefaults::Font(QStringLiteral("Arial")),
               QSize(kCaptionWidthMax, kCaptionHeightMax))
{
    KavUi::init();
    setObjectName(QStringLiteral("KAV_SubtitleForm"));
    ui->setupUi(this);
    InitUI();
    m_progress = new TimedProgress(this, QStringLiteral("SubtitleProgressDlg"),
                                   KavPalette::Family::R9555);
    // The run drives the progress dialog. When it gives up, CancelTransfer sends the cancel
    // request for the same transfer record.
    m_run = new CaptionTransferRun(m_progress, this);
    connect(m_run, &CaptionTransferRun::GiveUp, this, &KAV_SubtitleForm::CancelTransfer);
}

KAV_SubtitleForm::~KAV_SubtitleForm()
{
    delete ui;
}

void KAV_SubtitleForm::InitUI()
{
    const QFont font = PageFont();
    setFont(font);
    // The caption renders with the defaults the panel restores until it says otherwise.
    const auto header = [&](QLabel *title, QPushButton *button) {
        return CaptionParts::PageHeader(this, title, button, KavPalette::Family::R9555, 45, font);
    };

    auto *left = new QVBoxLayout;
    left->setContentsMargins(16, 0, 16, 16);
    left->setSpacing(10);
    left->addWidget(header(ui->CAPTIONINPUT, ui->pushButton_3));
    ui->lineEdit_Input->setFixedHeight(128);
    // The input uses the canvas font, so the typed text looks like the rendered caption.
    ui->lineEdit_Input->setFont(m_canvas.Font());
    left->addWidget(ui->lineEdit_Input);
    left->addWidget(header(ui->CAPTIONLOCALPREVIEW, ui->pushButton_preview));

    m_previewArea = new QScrollArea(this);
    m_previewArea->setObjectName(QStringLiteral("previewArea"));
    // With resizing off, the inner widget keeps the caption's exact size and the area scrolls
    // rather than squeezing it. The vertical bar stays off because SizePreview fixes the height.
    m_previewArea->setWidgetResizable(false);
    m_previewArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_previewArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_previewArea->setFrameShape(QFrame::NoFrame);
    m_previewArea->setStyleSheet(
        QStringLiteral(
            "QScrollArea{background-color:%1;border:none;}"
            "QScrollBar:horizontal{background:%1;height:10px;margin:0;}"
            "QScrollBar::handle:horizontal{background:%2;min-width:30px;border-radius:4px;}"
            "QScrollBar::handle:horizontal:hover{background:%3;}"
            "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0;}"
            "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:none;}")
            .arg(KavPalette::kPanelBack.Css(), KavPalette::kGroove.Css(),
                 KavPalette::Accent(KavPalette::Family::R9555).Css()));
    m_previewInner = new QWidget;
    m_previewInner->setObjectName(QStringLiteral("previewInner"));
    m_previewInner->setStyleSheet(QStringLiteral("#previewInner{background-color:#16181b;}"));
    m_previewLabel = new QLabel(m_previewInner);
    m_previewLabel->setObjectName(QStringLiteral("label_preview"));
    m_previewArea->setWidget(m_previewInner);
    left->addWidget(m_previewArea);
    left->addStretch(1);

    m_settings = new SubtitleSettingForm(this);
    m_settings->setFixedWidth(300);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(left, 1);
    page->addWidget(m_settings);

    m_settings->ConnectTo(this);
    connect(m_settings, &SubtitleSettingForm::SigSendCaptionData, this,
            &KAV_SubtitleForm::On_SigSendCaptionData);
    connect(m_settings, &SubtitleSettingForm::SigClearCaption, this,
            &KAV_SubtitleForm::On_SigClearCaption);
    connect(m_settings, &SubtitleSettingForm::SigFreshUI, this, &KAV_SubtitleForm::SigFreshUI);

    // RestyleInput runs before the first size call, so the input carries the canvas colours before
    // anything is drawn.
    RetranslateCode();
    RestyleInput();
    // The caption's size until the panel gives one; the preview takes it too.
    On_SigSubtitleWH(CaptionDefaults::kStartWidth, CaptionDefaults::kStartHeight);
}

void KAV_SubtitleForm::RetranslateCode()
{
    // These titles come from CaptionTexts rather than the generated form, so changeEvent sets them
    // again after retranslateUi.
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

void KAV_SubtitleForm::ShowTips(const QString &text)
{
    CustomMsgBox::Tell(this, text);
}

void KAV_SubtitleForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // The settings form sees every refresh, even one of another Type or with null Data. Only
    // caption refreshes with Data go further.
    m_settings->FreshUI(Type, subType, Data);
    if (Type != FreshCaption || !Data)
        return;
    if (subType == FreshCaptionSent) {
        const auto &blocks = *static_cast<const CaptionBlocksInfo *>(Data);
        // The run is told how many of the caption's blocks the processor has confirmed out of the
        // total.
        m_run->Confirmed(blocks.confirmed, blocks.total);
    } else if (subType == FreshCaptionDone) {
        // For a finished transfer, Data is read as the QString naming the processor that took it.
        OnTransferDone(*static_cast<const QString *>(Data));
    } else if (subType == FreshCaptionFailed) {
        m_run->Failed();
    }
}

// ---- rendering -------------------------------------------------------------------------

void KAV_SubtitleForm::DrawCaptionImage()
{
    // In image mode, typed-text rendering is skipped so the loaded picture is not replaced.
    if (m_imageMode)
        return;
    const QSize before = m_canvas.Size();
    const QImage image = m_canvas.Render(ui->lineEdit_Input->text());
    // Rendering can change the canvas size, so the preview is resized before the new image is
    // shown. A null image keeps the previous image and preview.
    if (m_canvas.Size() != before)
        SizePreview();
    if (image.isNull())
        return;
    m_image = image;
    ShowPreview();
}

void KAV_SubtitleForm::ShowPreview()
{
    CaptionParts::ShowScaled(m_previewLabel, m_image);
}

void KAV_SubtitleForm::RestyleInput()
{
    ui->lineEdit_Input->setStyleSheet(m_canvas.InputStyle());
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
    RestyleInput();
    DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigCenter(bool bCenter)
{
    // Centre takes the text and the flag; its result becomes the input's alignment, so the input
    // matches the caption.
    ui->lineEdit_Input->setAlignment(m_canvas.Centre(ui->lineEdit_Input->text(), bCenter));
    DrawCaptionImage();
}

// The preview shows the caption pixel for pixel and scrolls sideways.
void KAV_SubtitleForm::SizePreview()
{
    const QSize size = m_canvas.Size();
    m_previewLabel->setFixedSize(size);
    m_previewInner->setGeometry(QRect(QPoint(0, 0), size));
    // The area is as tall as the caption plus the horizontal bar's hint, so the bar never covers
    // the picture. For example, a 64-pixel caption with a 10-pixel hint gives 74.
    m_previewArea->setFixedHeight(size.height()
                                  + m_previewArea->horizontalScrollBar()->sizeHint().height());
}

void KAV_SubtitleForm::On_SigSubtitleWH(int W, int H)
{
    m_canvas.SetSize(W, H);
    SizePreview();
    // In image mode the picture is shown again rather than re-rendered, so a size change does not
    // discard it.
    if (m_imageMode)
        ShowPreview();
    else
        DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigImagePath(QString imagePath)
{
    QImage picture;
    // A picture that cannot be read, or that exceeds 16384 by 256, is refused with a tip. The
    // previous image and mode stay as they were.
    if (CaptionPicture::Load(imagePath, QSize(kCaptionWidthMax, kCaptionHeightMax), &picture)
        != CaptionPicture::Result::Ok) {
        ShowTips(CaptionTexts::PageUnreadable());
        return;
    }
    m_image = picture;
    m_imageMode = true;
    ShowPreview();
}

void KAV_SubtitleForm::on_lineEdit_Input_textChanged(QString arg1)
{
    Q_UNUSED(arg1);
    // Any edit of the text, setText included, returns the page to text mode and redraws.
    m_imageMode = false;
    DrawCaptionImage();
}

// ---- requests --------------------------------------------------------------------------

void KAV_SubtitleForm::On_SigFreshsubtitleId(int id)
{
    // id is the slot's own parameter, so the pointer is valid only during the emission.
    emit SigFreshUI(ReqCaption, SubCaptionSelect, &id);
}

void KAV_SubtitleForm::On_SigSendCaptionData(CaptionSettingInfo data)
{
    emit SigFreshUI(ReqCaption, SubCaptionSet, &data);
}

void KAV_SubtitleForm::On_SigClearCaption(int idx)
{
    emit SigFreshUI(ReqCaption, SubCaptionClear, &idx);
}

void KAV_SubtitleForm::on_pushButton_preview_clicked()
{
    SendCaption();
}

void KAV_SubtitleForm::on_pushButton_3_clicked()
{
    // Image mode is cleared here too, because setText emits no textChanged when the text is
    // already the welcome text.
    m_imageMode = false;
    ui->lineEdit_Input->setText(CaptionTexts::Welcome());
    m_settings->RestoreDefaults();
    SendCaption();
}

void KAV_SubtitleForm::SendCaption()
{
    // The processor takes one caption at a time; a second one would mix its blocks in.
    if (m_run->IsRunning()) {
        ShowTips(tr("A caption is still being sent. Wait until the processor has confirmed it."));
        return;
    }
    const int mask = m_settings->OutputMask();
    // A mask of 0 means no output window is selected.
    if (mask == 0) {
        ShowTips(tr("Please Select A Output Window"));
        return;
    }

    m_invert = m_settings->Invert();
    // Invert chooses the polarity only for a loaded picture, which is split by luma. Rendered text
    // is split against the canvas background colour and always uses LitIsOne.
    m_bitPlane = m_imageMode
        ? BitPlane::FromLuma(m_image, m_invert ? BitPlane::Polarity::LitIsZero
                                               : BitPlane::Polarity::LitIsOne)
        : BitPlane::FromBackground(m_image, m_canvas.BackgroundColour(),
                                   BitPlane::Polarity::LitIsOne);

    const int slot = m_settings->CaptionSlot();
    CaptionOutputQuery query;
    query.index = slot;
    query.outputs = mask;
    query.result = 0;
    // The receiver fills query.result during the emission. A non-zero result means another caption
    // uses one of these outputs, and the operator must agree to overwrite it.
    emit SigFreshUI(ReqCaption, SubCaptionOutputs, &query);
    if (query.result != 0) {
        if (!CustomMsgBox::Ask(this, tr("The output is being used in another caption. Continuing "
                                        "will overwrite the caption on this output")))
            return;
    }

    m_transfer = CaptionTransfer();
    m_transfer.captionId = slot;
    // The record points into m_bitPlane. Both are members, so the data stays valid after the
    // emission while the run goes on.
    m_transfer.bitmap = reinterpret_cast<const BYTE *>(m_bitPlane.constData());
    m_transfer.width = m_image.width();
    m_transfer.height = m_image.height();
    m_transfer.totalLength = m_bitPlane.size();
    m_transfer.offset = 0;
    m_transfer.outputMask = mask;
    // An empty image or bit plane stops the send before the run starts, so no progress is shown.
    if (m_transfer.width <= 0 || m_transfer.height <= 0 || m_transfer.totalLength <= 0) {
        ShowTips(CaptionTexts::NoSize());
        return;
    }
    // The settings are copied now, so edits made during the transfer do not change what follows
    // the caption.
    m_transferSettings = m_settings->Settings();
    // The run starts before the emission, so confirmations that arrive inside it find the run
    // already running.
    m_run->Start();
    emit SigFreshUI(ReqCaption, SubCaptionSend, &m_transfer);
}

// ---- progress --------------------------------------------------------------------------

// The processor took the last block: the settings the caption was sent with follow it, once,
// to that processor, named in the request whichever processor is selected when it arrives.
void KAV_SubtitleForm::OnTransferDone(const QString &ip)
{
    // A completion when no run is active is dropped, such as one that arrives after the run gave
    // up.
    if (!m_run->IsRunning())
        return;
    m_run->Done();
    CaptionSettingInfo settings = m_transferSettings;
    // The settings go to the processor named in the refresh, not to whichever one is selected now.
    settings.ip = ip;
    m_settings->SendCaptionData(settings);
}

void KAV_SubtitleForm::updateProgressDialog()
{
    m_progress->Tick();
}

void KAV_SubtitleForm::CancelTransfer()
{
    emit SigFreshUI(ReqCaption, SubCaptionCancel, &m_transfer);
}
