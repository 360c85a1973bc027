#include "layerzoomdlg.h"
#include "ui_layerzoomdlg.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "layersectionstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "resizeshowcomponent.h"

namespace {

// The zoom window lies inside the input picture, whose sides stay below 10000 pixels.
constexpr int kZoomMax = 9999;

// The edit's whole number, 0 when the text is not one; saturated to the 16-bit field, since
// text put in by code is not checked by the validator.
WORD editToWord(const QLineEdit *edit)
{
    bool ok = false;
    const qlonglong v = edit->text().trimmed().toLongLong(&ok);
    if (!ok || v <= 0)
        return 0;
    return WORD(std::min<qlonglong>(v, 0xFFFF));
}

} // namespace

LayerZoomDlg::LayerZoomDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LayerZoomDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerZoomDlg::~LayerZoomDlg()
{
    delete ui;
}

void LayerZoomDlg::InitUI()
{
    m_resizeShow = new ResizeShowComponent(this);
    connect(m_resizeShow, &ResizeShowComponent::SigRealSize, this, &LayerZoomDlg::On_SigRealSize);
    m_resizeShow->hide();

    const QFont font10 = LayerSectionStyle::font(10);
    const QFont font9 = LayerSectionStyle::font(9);

    ui->ZoomOnoffBtn->setFixedSize(80, 24);
    ui->ZoomOnoffBtn->setStyleSheet(LayerSectionStyle::switchStyle());
    ui->pushButton->setFixedSize(80, 26);
    ui->pushButton->setFont(font10);
    ui->pushButton->setStyleSheet(LayerSectionStyle::darkButtonStyle());
    ui->pushButton->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));

    QLabel *captions[] = {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6};
    QLineEdit *edits[] = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3,
                          ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    auto *validator = new QIntValidator(0, kZoomMax, this);
    for (QLabel *caption : captions) {
        caption->setFont(font9);
        caption->setStyleSheet(LayerSectionStyle::captionStyle());
        caption->setFixedWidth(60);
    }
    for (QLineEdit *edit : edits) {
        edit->setFont(font10);
        edit->setStyleSheet(LayerSectionStyle::lineEditStyle());
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(validator);
        edit->installEventFilter(this);
    }

    auto *column = new QVBoxLayout(this);
    for (int i = 0; i < 4; ++i) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(5, 0, 0, 0);
        row->addWidget(captions[i]);
        row->addSpacing(50);
        row->addWidget(edits[i]);
        row->addStretch();
        column->addLayout(row);
    }
    auto *last = new QHBoxLayout;
    last->setContentsMargins(0, 0, 0, 0);
    last->addWidget(ui->ZoomOnoffBtn, 0, Qt::AlignLeft);
    last->addStretch();
    last->addWidget(ui->pushButton, 0, Qt::AlignRight);
    column->addLayout(last);

    // The source range is only shown, never edited.
    ui->label_5->hide();
    ui->label_6->hide();
    ui->lineEdit_5->hide();
    ui->lineEdit_6->hide();

    ui->ZoomOnoffBtn->installEventFilter(this);
    ui->pushButton->installEventFilter(this);
}

void LayerZoomDlg::SetCurLayer(int layer)
{
    m_curLayer = layer;
}

void LayerZoomDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != R9555Code::FreshLayer || subType != R9555Code::FreshLayerInfo || !Data)
        return;
    const auto *info = static_cast<const LayerInfo *>(Data);
    if (info->layerId != m_curLayer)
        return;

    const LayerWindow_ST &layer = info->layer;
    const WORD values[] = {layer.zoomX, layer.zoomY, layer.zoomWidth, layer.zoomHeight,
                           layer.sourceWidth, layer.sourceHeight};
    QLineEdit *edits[] = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3,
                          ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    {
        const QSignalBlocker blockButton(ui->ZoomOnoffBtn);
        ui->ZoomOnoffBtn->setChecked(layer.zoomOn != 0);
    }
    for (int i = 0; i < 6; ++i) {
        // A value the edit could not hold would be sent back cut short: keep the old one.
        if (values[i] > kZoomMax) {
            qCWarning(lcR9555, "LayerZoomDlg: zoom value %d out of range, ignored", values[i]);
            continue;
        }
        const QSignalBlocker blockEdit(edits[i]);
        edits[i]->setText(QString::number(values[i]));
    }
}

void LayerZoomDlg::SendLayerZoom()
{
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.zoomOn = ui->ZoomOnoffBtn->isChecked() ? 1 : 0;
    info.layer.zoomX = editToWord(ui->lineEdit);
    info.layer.zoomY = editToWord(ui->lineEdit_2);
    info.layer.zoomWidth = editToWord(ui->lineEdit_3);
    info.layer.zoomHeight = editToWord(ui->lineEdit_4);
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerZoom, &info);
}

void LayerZoomDlg::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    emit SigChangeLayerZoom(m_curLayer, RealRc, editToWord(ui->lineEdit_5),
                            editToWord(ui->lineEdit_6), bSendCMD);
}

void LayerZoomDlg::on_lineEdit_editingFinished() { SendLayerZoom(); }
void LayerZoomDlg::on_lineEdit_2_editingFinished() { SendLayerZoom(); }
void LayerZoomDlg::on_lineEdit_3_editingFinished() { SendLayerZoom(); }
void LayerZoomDlg::on_lineEdit_4_editingFinished() { SendLayerZoom(); }
void LayerZoomDlg::on_lineEdit_5_editingFinished() {}
void LayerZoomDlg::on_lineEdit_6_editingFinished() {}

void LayerZoomDlg::on_ZoomOnoffBtn_clicked(bool checked)
{
    Q_UNUSED(checked);
    SendLayerZoom();
}

void LayerZoomDlg::on_pushButton_clicked()
{
    LayerInfo info;
    info.layerId = m_curLayer;
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubZoomReset, &info);
}

void LayerZoomDlg::closeEvent(QCloseEvent *event)
{
    emit DlgClose();
    QWidget::closeEvent(event);
}

void LayerZoomDlg::resizeEvent(QResizeEvent *event)
{
    event->ignore();
}

bool LayerZoomDlg::eventFilter(QObject *watched, QEvent *event)
{
    LayerSectionStyle::trackFocus(event, &m_bFocus, this);
    return QWidget::eventFilter(watched, event);
}

void LayerZoomDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void LayerZoomDlg::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_bFocus)
        LayerSectionStyle::drawFocusFrame(this, 5, 1);
}
