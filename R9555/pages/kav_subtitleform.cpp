#include "kav_subtitleform.h"
#include "ui_kav_subtitleform.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextOption>
#include <QVBoxLayout>

#include "bitplane.h"
#include "custommsgbox.h"
#include "kavpalette.h"
#include "kavui.h"
#include "r9555log.h"
#include "sectionheader.h"
#include "subtitlesettingform.h"

namespace {

using namespace R9555Code;

// Largest caption the settings accept; a picture beyond it is not loaded.
constexpr int kCaptionWidthMax = 16384;
constexpr int kCaptionHeightMax = 256;

QString ButtonStyle()
{
    using namespace KavPalette;
    return QStringLiteral("QPushButton{background-color:%1;color:%2;border:1px solid %3;"
                          "border-radius:2px;padding:0 10px;}"
                          "QPushButton:hover{background-color:%3;}"
                          "QPushButton:pressed{padding-left:12px;padding-top:2px;}")
        .arg(kBar.Css(), kText.Css(), Accent(Family::R9555).Css());
}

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
{
    KavUi::init();
    setObjectName(QStringLiteral("KAV_SubtitleForm"));
    ui->setupUi(this);
    InitUI();
    m_progress = new TimedProgress(this, QStringLiteral("SubtitleProgressDlg"),
                                   KavPalette::Family::R9555);
    connect(m_progress, &TimedProgress::Finished, this, &KAV_SubtitleForm::OnProgressFinished);
}

KAV_SubtitleForm::~KAV_SubtitleForm()
{
    delete ui;
}

void KAV_SubtitleForm::InitUI()
{
    const QFont font = PageFont();
    setFont(font);
    // The defaults the panel restores; the caption renders with them until it says otherwise.
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSize(72);
    m_font.setWeight(75);
    m_color = QColor(255, 255, 0);
    m_bkgColor = QColor(0, 0, 0);

    const auto header = [&](QLabel *title, QPushButton *button) {
        title->setFont(font);
        button->setFont(font);
        button->setMinimumWidth(90);
        button->setFixedHeight(26);
        button->setStyleSheet(ButtonStyle());
        return GroupTitle::Make(this, QStringLiteral(":/res/Image/subtitles_icon.png"), title, 45,
                                button);
    };

    auto *left = new QVBoxLayout;
    left->setContentsMargins(16, 0, 16, 16);
    left->setSpacing(10);
    left->addWidget(header(ui->CAPTIONINPUT, ui->pushButton_3));
    ui->lineEdit_Input->setFixedHeight(128);
    ui->lineEdit_Input->setFont(m_font);
    left->addWidget(ui->lineEdit_Input);
    left->addWidget(header(ui->CAPTIONLOCALPREVIEW, ui->pushButton_preview));

    m_previewArea = new QScrollArea(this);
    m_previewArea->setObjectName(QStringLiteral("previewArea"));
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

    connect(m_settings, &SubtitleSettingForm::SigFont, this, &KAV_SubtitleForm::On_SigFont);
    connect(m_settings, &SubtitleSettingForm::SigColor, this, &KAV_SubtitleForm::On_SigColor);
    connect(m_settings, &SubtitleSettingForm::SigCenter, this, &KAV_SubtitleForm::On_SigCenter);
    connect(m_settings, &SubtitleSettingForm::SigSubtitleWH, this,
            &KAV_SubtitleForm::On_SigSubtitleWH);
    connect(m_settings, &SubtitleSettingForm::SigFreshsubtitleId, this,
            &KAV_SubtitleForm::On_SigFreshsubtitleId);
    connect(m_settings, &SubtitleSettingForm::SigSendCaptionData, this,
            &KAV_SubtitleForm::On_SigSendCaptionData);
    connect(m_settings, &SubtitleSettingForm::SigClearCaption, this,
            &KAV_SubtitleForm::On_SigClearCaption);
    connect(m_settings, &SubtitleSettingForm::SigImagePath, this,
            &KAV_SubtitleForm::On_SigImagePath);
    connect(m_settings, &SubtitleSettingForm::SigFreshUI, this, &KAV_SubtitleForm::SigFreshUI);

    RetranslateCode();
    RestyleInput();
    On_SigSubtitleWH(m_width, m_height);
}

void KAV_SubtitleForm::RetranslateCode()
{
    ui->CAPTIONINPUT->setText(tr("字幕输入"));
    ui->CAPTIONLOCALPREVIEW->setText(tr("本地预览"));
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
    m_settings->FreshUI(Type, subType, Data);
    if (Type == FreshCaption && subType == FreshCaptionDone)
        EndProgress();
}

// ---- rendering -------------------------------------------------------------------------

void KAV_SubtitleForm::DrawCaptionImage()
{
    if (m_imageMode)
        return;
    // A caption without a size renders at the processor's usual one and keeps it.
    if (m_width <= 0 || m_height <= 0) {
        if (m_width <= 0)
            m_width = 1920;
        if (m_height <= 0)
            m_height = 128;
        SizePreview();
    }

    QImage image(m_width, m_height, QImage::Format_ARGB32);
    if (image.isNull()) {
        qCWarning(lcR9555) << "caption image not made:" << m_width << "x" << m_height;
        return;
    }
    image.fill(m_bkgColor);
    QPainter painter(&image);
    painter.setPen(QPen(m_color, 1));
    painter.setFont(m_font);
    // A caption wider than the image loses characters from its end until it fits.
    QString text = ui->lineEdit_Input->text();
    const QFontMetrics metrics(m_font);
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > m_width)
        text.chop(1);
    painter.drawText(QRectF(0, 0, m_width, m_height), text, QTextOption(m_align));
    painter.end();
    m_image = image;
    ShowPreview();
}

void KAV_SubtitleForm::ShowPreview()
{
    if (m_image.isNull()) {
        m_previewLabel->clear();
        return;
    }
    m_previewLabel->setPixmap(QPixmap::fromImage(
        m_image.scaled(m_previewLabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void KAV_SubtitleForm::RestyleInput()
{
    ui->lineEdit_Input->setStyleSheet(
        QString::asprintf("QLineEdit{background-color:rgba(%d,%d,%d,%d);",
                          m_bkgColor.red(), m_bkgColor.green(), m_bkgColor.blue(),
                          m_bkgColor.alpha())
        + QString::asprintf("color: rgba(%d,%d,%d,%d);", m_color.red(), m_color.green(),
                            m_color.blue(), m_color.alpha())
        + QStringLiteral("border:1px solid %1;}QLineEdit:focus{border:1px solid %2;}")
              .arg(KavPalette::kFieldBorder.Css(), KavPalette::kBlue.Css()));
}

void KAV_SubtitleForm::On_SigFont(QFont font)
{
    m_font = font;
    ui->lineEdit_Input->setFont(m_font);
    DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigColor(QColor color, QColor bkgcolor)
{
    // A colour the panel has not set yet keeps the page's.
    if (color.isValid())
        m_color = color;
    if (bkgcolor.isValid())
        m_bkgColor = bkgcolor;
    RestyleInput();
    DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigCenter(bool bCenter)
{
    const int textWidth = QFontMetrics(m_font).horizontalAdvance(ui->lineEdit_Input->text());
    if (textWidth >= m_width || !bCenter)
        m_align = Qt::AlignLeft;
    else
        m_align = Qt::AlignHCenter | Qt::AlignVCenter;
    ui->lineEdit_Input->setAlignment(m_align);
    DrawCaptionImage();
}

// The preview shows the caption pixel for pixel and scrolls sideways.
void KAV_SubtitleForm::SizePreview()
{
    m_previewLabel->setFixedSize(m_width, m_height);
    m_previewInner->setGeometry(0, 0, m_width, m_height);
    m_previewArea->setFixedHeight(m_height + m_previewArea->horizontalScrollBar()->sizeHint().height());
}

void KAV_SubtitleForm::On_SigSubtitleWH(int W, int H)
{
    m_width = qBound(0, W, kCaptionWidthMax);
    m_height = qBound(0, H, kCaptionHeightMax);
    SizePreview();
    if (m_imageMode)
        ShowPreview();
    else
        DrawCaptionImage();
}

void KAV_SubtitleForm::On_SigImagePath(QString imagePath)
{
    QImageReader reader(imagePath);
    const QSize size = reader.size();
    QImage picture;
    if (!size.isValid() || (size.width() <= kCaptionWidthMax && size.height() <= kCaptionHeightMax))
        picture = reader.read();
    if (picture.isNull() || picture.width() > kCaptionWidthMax
        || picture.height() > kCaptionHeightMax) {
        qCWarning(lcR9555) << "caption picture not loaded:" << imagePath << reader.errorString();
        ShowTips(tr("The picture could not be read."));
        return;
    }
    // Every picture is read in one 32-bit format, whatever its file stored.
    m_image = picture.convertToFormat(QImage::Format_ARGB32);
    m_imageMode = true;
    ShowPreview();
}

void KAV_SubtitleForm::on_lineEdit_Input_textChanged(QString arg1)
{
    Q_UNUSED(arg1);
    m_imageMode = false;
    DrawCaptionImage();
}

// ---- requests --------------------------------------------------------------------------

void KAV_SubtitleForm::On_SigFreshsubtitleId(int id)
{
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
    m_imageMode = false;
    ui->lineEdit_Input->setText(tr("WELCOME"));
    m_settings->RestoreDefaults();
    SendCaption();
}

void KAV_SubtitleForm::SendCaption()
{
    // The processor takes one caption at a time; a second one would mix its blocks in.
    if (m_sending) {
        ShowTips(tr("A caption is still being sent. Wait until the processor has confirmed it."));
        return;
    }
    const int mask = m_settings->OutputMask();
    if (mask == 0) {
        ShowTips(tr("Please Select A Output Window"));
        return;
    }

    m_invert = m_settings->Invert();
    m_bitPlane = m_imageMode
        ? BitPlane::FromLuma(m_image, m_invert ? BitPlane::Polarity::LitIsZero
                                               : BitPlane::Polarity::LitIsOne)
        : BitPlane::FromBackground(m_image, m_bkgColor, BitPlane::Polarity::LitIsOne);

    const int slot = m_settings->CaptionSlot();
    CaptionOutputQuery query;
    query.index = slot;
    query.outputs = mask;
    query.result = 0;
    emit SigFreshUI(ReqCaption, SubCaptionOutputs, &query);
    if (query.result != 0) {
        if (!CustomMsgBox::Ask(this, tr("The output is being used in another caption. Continuing "
                                        "will overwrite the caption on this output")))
            return;
    }

    m_transfer = CaptionTransfer();
    m_transfer.captionId = slot;
    m_transfer.bitmap = reinterpret_cast<const BYTE *>(m_bitPlane.constData());
    m_transfer.width = m_image.width();
    m_transfer.height = m_image.height();
    m_transfer.totalLength = m_bitPlane.size();
    m_transfer.offset = 0;
    m_transfer.outputMask = mask;
    if (m_transfer.width <= 0 || m_transfer.height <= 0 || m_transfer.totalLength <= 0) {
        ShowTips(tr("Set Caption HSize and VSize"));
        return;
    }
    m_sending = true;
    emit SigFreshUI(ReqCaption, SubCaptionSend, &m_transfer);
    if (m_sending)
        m_progress->Start(tr("Send caption data..."), kProgressTickMs);
}

// ---- progress --------------------------------------------------------------------------

void KAV_SubtitleForm::EndProgress()
{
    m_sending = false;
    m_progress->Confirm();
}

// Cancel only hides the dialog; the blocks go on until the processor confirms the last one or
// the ticks run out.
void KAV_SubtitleForm::updateProgressDialog()
{
    m_progress->Tick();
}

void KAV_SubtitleForm::OnProgressFinished(bool confirmed)
{
    const bool unconfirmed = !confirmed && m_sending;
    m_sending = false;
    if (unconfirmed) {
        qCWarning(lcR9555) << "caption transfer not confirmed by the processor";
        ShowTips(tr("The processor did not confirm the caption."));
    }
}
