/*
 * Runs the zoom section for one layer at a time: a switch, four edits for the zoom window, a reset
 * button and two hidden edits for the source range. A refresh goes from FreshUI to the static
 * Take, which picks out the LayerInfo of the given layer, and then to Fill, which writes only the
 * values Take accepted. Take needs no form, so a holder can gather the same Filled record before
 * the form exists and call Fill later. Every operator change is sent through SendLayerZoom or the
 * reset request, both tagged with m_curLayer, so SetCurLayer decides which layer the refreshes and
 * requests belong to.
 */
#include "layerzoomdlg.h"
#include "ui_layerzoomdlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavui.h"
#include "panelstyle.h"
#include "r9555log.h"
#include "r9555records.h"
#include "resizeshowcomponent.h"

namespace {

// The zoom window lies inside the input picture, whose sides stay below 10000 pixels.
constexpr int kZoomMax = 9999;

} // namespace

LayerZoomDlg::LayerZoomDlg(QWidget *parent)
    : PanelSection(parent)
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
    // The rectangle editor stays hidden here; its SigRealSize reaches On_SigRealSize, which turns
    // each drag into SigChangeLayerZoom.
    m_resizeShow = new ResizeShowComponent(this);
    connect(m_resizeShow, &ResizeShowComponent::SigRealSize, this, &LayerZoomDlg::On_SigRealSize);
    m_resizeShow->hide();

    const QFont font10 = PanelStyle::Font(10);
    const QFont font9 = PanelStyle::Font(9);
    const PanelStyle::FieldLook fieldLook{KavPalette::kWhite, KavPalette::kReadOnlyText, false};

    ui->ZoomOnoffBtn->setFixedSize(80, 24);
    ui->ZoomOnoffBtn->setStyleSheet(PanelStyle::Switch());
    ui->pushButton->setFixedSize(80, 26);
    ui->pushButton->setFont(font10);
    ui->pushButton->setStyleSheet(PanelStyle::QuietButton(KavPalette::Family::R9555));
    ui->pushButton->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));

    QLabel *captions[] = {ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6};
    QLineEdit *edits[] = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3,
                          ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    // One validator, owned by the form, serves all six edits and accepts whole numbers from 0 to
    // kZoomMax.
    auto *validator = new QIntValidator(0, kZoomMax, this);
    for (QLabel *caption : captions) {
        caption->setFont(font9);
        caption->setStyleSheet(PanelStyle::Caption());
        caption->setFixedWidth(60);
    }
    for (QLineEdit *edit : edits) {
        edit->setFont(font10);
        edit->setStyleSheet(PanelStyle::Field(KavPalette::Family::R9555, fieldLook));
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(validator);
        WatchFocus(edit);
    }
    // Only the four visible window edits are routed to a commit handler; the two source range
    // edits never send anything.
    EditCommit::Route(ui->lineEdit, this, &LayerZoomDlg::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &LayerZoomDlg::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &LayerZoomDlg::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &LayerZoomDlg::on_lineEdit_4_editingFinished);

    auto *column = new QVBoxLayout(this);
    PanelRow::Look rowLook;
    rowLook.place = PanelRow::Look::AfterLabel;
    rowLook.margins = QMargins(5, 0, 0, 0);
    rowLook.spacing = -1;
    rowLook.gap = 50;
    for (int i = 0; i < 4; ++i)
        column->addLayout(PanelRow::Make(captions[i], edits[i], rowLook));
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

    WatchFocus({ui->ZoomOnoffBtn, ui->pushButton});
}

void LayerZoomDlg::SetCurLayer(int layer)
{
    m_curLayer = layer;
}

void LayerZoomDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // A new record for each refresh: Fill skips the slots Take left empty, so those controls keep
    // their text.
    Filled filled;
    if (Take(filled, m_curLayer, Type, subType, Data))
        Fill(filled);
}

bool LayerZoomDlg::Take(Filled &filled, int layer, unsigned int Type, unsigned int subType,
                        const void *Data)
{
    // Any other type or subtype, or a null pointer, is not for this form; a LayerInfo of another
    // layer is ignored as well.
    if (Type != R9555Code::FreshLayer || subType != R9555Code::FreshLayerInfo || !Data)
        return false;
    const auto *info = static_cast<const LayerInfo *>(Data);
    if (info->layerId != layer)
        return false;

    const LayerWindow_ST &window = info->layer;
    const WORD values[] = {window.zoomX, window.zoomY, window.zoomWidth, window.zoomHeight,
                           window.sourceWidth, window.sourceHeight};
    filled.zoomOn = window.zoomOn != 0;
    // Example: a zoomWidth of 12000 is over kZoomMax, so values[2] is not set; a new record then
    // leaves the width edit as it was, and a record kept across refreshes keeps its earlier width.
    for (int i = 0; i < 6; ++i) {
        // A value the edit could not hold would be sent back cut short: keep the old one.
        if (values[i] > kZoomMax) {
            qCWarning(lcR9555, "LayerZoomDlg: zoom value %d out of range, ignored", values[i]);
            continue;
        }
        filled.values[i] = values[i];
    }
    return true;
}

void LayerZoomDlg::Fill(const Filled &filled)
{
    QLineEdit *edits[] = {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3,
                          ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6};
    // An empty optional means the refresh did not supply that value, and the control is left
    // untouched.
    if (filled.zoomOn) {
        // The blockers keep the programmatic change from reaching the controls' own signals, so a
        // refresh is not read as an operator edit.
        const QSignalBlocker blockButton(ui->ZoomOnoffBtn);
        ui->ZoomOnoffBtn->setChecked(*filled.zoomOn);
    }
    for (int i = 0; i < 6; ++i) {
        if (!filled.values[i])
            continue;
        const QSignalBlocker blockEdit(edits[i]);
        EditCommit::Show(edits[i], QString::number(*filled.values[i]));
    }
}

void LayerZoomDlg::SendLayerZoom()
{
    // Only the on flag and the four window values are filled in. The record is a local, so
    // receivers must use the pointer before the emit returns.
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.zoomOn = ui->ZoomOnoffBtn->isChecked() ? 1 : 0;
    info.layer.zoomX = FieldReader::Word(ui->lineEdit);
    info.layer.zoomY = FieldReader::Word(ui->lineEdit_2);
    info.layer.zoomWidth = FieldReader::Word(ui->lineEdit_3);
    info.layer.zoomHeight = FieldReader::Word(ui->lineEdit_4);
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerZoom, &info);
}

void LayerZoomDlg::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    // The dragged rectangle is passed on with the two hidden source range edits as zoom_hOrg and
    // zoom_vOrg, read through FieldReader::Word.
    emit SigChangeLayerZoom(m_curLayer, RealRc, FieldReader::Word(ui->lineEdit_5),
                            FieldReader::Word(ui->lineEdit_6), bSendCMD);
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
    // The reset request carries only the layer id; the rest of the LayerInfo keeps its defaults.
    LayerInfo info;
    info.layerId = m_curLayer;
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubZoomReset, &info);
}

void LayerZoomDlg::closeEvent(QCloseEvent *event)
{
    emit DlgClose();
    PanelSection::closeEvent(event);
}

void LayerZoomDlg::resizeEvent(QResizeEvent *event)
{
    // The event is only marked ignored; PanelSection's resize handling is not called.
    event->ignore();
}

void LayerZoomDlg::Retranslate()
{
    ui->retranslateUi(this);
}
