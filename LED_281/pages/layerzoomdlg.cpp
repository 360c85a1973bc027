/*
 * Edits one layer's zoom window with four numbers for the window's position and size, two for the
 * input's full size, and an on/off switch. Any finished edit sends the window together with the
 * full size as one layer-zoom request. Reset sends the whole input, and the switch sends a request
 * of its own. A device refresh for the current layer fills the fields under a signal guard and,
 * unless it answers a window drawn in the preview, moves the hidden preview too; m_previewFollows
 * links On_SigRealSize to that next refresh.
 */
#include "layerzoomdlg.h"
#include "ui_layerzoomdlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "editcommit.h"
#include "fieldreader.h"
#include "kavpalette.h"
#include "kavui.h"
#include "ledrecords.h"
#include "panelstyle.h"
#include "resizeshowcomponent.h"
#include "signalsilence.h"

LayerZoomDlg::LayerZoomDlg(bool rangeRows, QWidget *parent)
    : PanelSection(parent, KavPalette::Family::Led)
    , ui(new Ui::LayerZoomDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI(rangeRows);
}

LayerZoomDlg::~LayerZoomDlg()
{
    delete ui;
}

void LayerZoomDlg::InitUI(bool rangeRows)
{
    // The preview is created hidden, but it still receives every refresh, and windows drawn in it
    // still reach SigChangeLayerZoom.
    m_preview = new ResizeShowComponent(this);
    connect(m_preview, &ResizeShowComponent::SigRealSize, this, &LayerZoomDlg::On_SigRealSize);
    m_preview->hide();

    // No background of its own: the panel's shows through.
    SetFrameInsets(2, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(6);

    PanelRow::NumberLook look;
    look.max = kMaxValue;
    // The field keeps to the right edge; the gap shrinks so the rows fit a narrow panel too.
    look.row.spacing = 10;
    AddNumberRows(column, {{ui->label_2, ui->lineEdit}, {ui->label_3, ui->lineEdit_2},
                           {ui->label_4, ui->lineEdit_3}, {ui->label_5, ui->lineEdit_4}},
                  look);
    // Without range rows the range fields still exist, hidden, so SendZoom and the refresh read
    // and write them as usual.
    if (rangeRows) {
        AddNumberRows(column, {{ui->label_6, ui->lineEdit_5}, {ui->label_7, ui->lineEdit_6}},
                      look);
    } else {
        // Not placed: the values stay in the hidden fields for the requests and refreshes.
        for (QWidget *w : {static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->label_7),
                           static_cast<QWidget *>(ui->lineEdit_5),
                           static_cast<QWidget *>(ui->lineEdit_6)})
            w->hide();
    }
    // One validator for the six edits.
    auto *validator = new QIntValidator(0, kMaxValue, this);
    // Four characters and the validator's range together hold each edit to 0..9999.
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4,
                         ui->lineEdit_5, ui->lineEdit_6}) {
        e->setValidator(validator);
        e->setMaxLength(4);
    }

    ui->ZoomOnoffBtn->setText(QString());
    ui->ZoomOnoffBtn->setStyleSheet(PanelStyle::Switch());
    ui->ZoomOnoffBtn->setFixedSize(80, 24);
    PanelStyle::StyleButton(ui->pushButton, PanelStyle::ToggleButton(KavPalette::Family::Led));
    ui->pushButton->setFixedSize(100, 26);
    ui->pushButton->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    auto *last = new QHBoxLayout;
    last->setContentsMargins(5, 0, 14, 0);
    last->addWidget(ui->ZoomOnoffBtn);
    last->addStretch(1);
    last->addWidget(ui->pushButton);
    column->addLayout(last);
    column->addStretch();
    WatchFocus({ui->ZoomOnoffBtn, ui->pushButton});

    // These two buttons stay hidden, and their click slots do nothing.
    ui->pushButton_2->hide();
    ui->pushButton_3->hide();

    // Each edit's commit is routed to its own slot, and all six slots send the same full request.
    EditCommit::Route(ui->lineEdit, this, &LayerZoomDlg::on_lineEdit_editingFinished);
    EditCommit::Route(ui->lineEdit_2, this, &LayerZoomDlg::on_lineEdit_2_editingFinished);
    EditCommit::Route(ui->lineEdit_3, this, &LayerZoomDlg::on_lineEdit_3_editingFinished);
    EditCommit::Route(ui->lineEdit_4, this, &LayerZoomDlg::on_lineEdit_4_editingFinished);
    EditCommit::Route(ui->lineEdit_5, this, &LayerZoomDlg::on_lineEdit_5_editingFinished);
    EditCommit::Route(ui->lineEdit_6, this, &LayerZoomDlg::on_lineEdit_6_editingFinished);
}

void LayerZoomDlg::On_SigFreshLayerZoom(unsigned int layerId, bool zoom_OnOff,
                                        unsigned int zoom_Hs, unsigned int zoom_Vs,
                                        unsigned int zoom_hact, unsigned int zoom_vact,
                                        unsigned int zoom_hOrg, unsigned int zoom_vOrg)
{
    // Refreshes for other layers are dropped before anything changes.
    if (int(layerId) != m_curLayer)
        return;
    {
        // What the device reports is no edit of the operator's: nothing may leave here.
        const SignalSilence silence{ui->lineEdit,   ui->lineEdit_2, ui->lineEdit_3,
                                    ui->lineEdit_4, ui->lineEdit_5, ui->lineEdit_6,
                                    ui->ZoomOnoffBtn};
        ui->ZoomOnoffBtn->setChecked(zoom_OnOff);
        EditCommit::Show(ui->lineEdit, QString::number(zoom_Hs));
        EditCommit::Show(ui->lineEdit_2, QString::number(zoom_Vs));
        EditCommit::Show(ui->lineEdit_3, QString::number(zoom_hact));
        EditCommit::Show(ui->lineEdit_4, QString::number(zoom_vact));
        EditCommit::Show(ui->lineEdit_5, QString::number(zoom_hOrg));
        EditCommit::Show(ui->lineEdit_6, QString::number(zoom_vOrg));
    }
    // A refresh that follows a drawn window only sets the fields and re-arms the flag, so the next
    // refresh moves the preview again.
    if (!m_previewFollows) {
        // The answer to a window drawn in the preview: the preview already shows it.
        m_previewFollows = true;
        return;
    }
    const SignalSilence silence{m_preview};
    // The base is the input's full size from the range values, and the window sits inside it: Hs
    // 100, Vs 50, hact 640 and vact 360 draw a 640 by 360 window at (100, 50).
    m_preview->SetBaseRealRc(QRect(0, 0, int(zoom_hOrg), int(zoom_vOrg)));
    m_preview->SetRealRc(QRect(int(zoom_Hs), int(zoom_Vs), int(zoom_hact), int(zoom_vact)));
    m_preview->SetMinRealSize(kMinPreviewSize, kMinPreviewSize);
}

void LayerZoomDlg::SendZoom(const QRect &zoom)
{
    LayerInfo_ST info;
    info.layerId = m_curLayer;
    // Each window value is clamped into a WORD, so -5 becomes 0 and 70000 becomes 65535.
    const auto word = [](int v) { return WORD(qBound(0, v, 0xFFFF)); };
    info.zoom_Hs = word(zoom.left());
    info.zoom_Vs = word(zoom.top());
    // The rectangle's width and height carry hact and vact, while its left and top carry Hs and
    // Vs.
    info.zoom_hact = word(zoom.width());
    info.zoom_vact = word(zoom.height());
    // The range values are always read from their edits, whether those are shown or hidden.
    info.zoom_hOrg = FieldReader::Word(ui->lineEdit_5);
    info.zoom_vOrg = FieldReader::Word(ui->lineEdit_6);
    emit SigFreshUI(LedCode::ReqLayer, LedCode::ReqLayerZoom, &info);
}

void LayerZoomDlg::SendZoomFromEdits()
{
    // Read saturating: text put in by code or half typed never reaches the record wrapped.
    SendZoom(QRect(FieldReader::Word(ui->lineEdit), FieldReader::Word(ui->lineEdit_2),
                   FieldReader::Word(ui->lineEdit_3), FieldReader::Word(ui->lineEdit_4)));
}

void LayerZoomDlg::on_lineEdit_editingFinished()
{
    SendZoomFromEdits();
}

void LayerZoomDlg::on_lineEdit_2_editingFinished()
{
    SendZoomFromEdits();
}

void LayerZoomDlg::on_lineEdit_3_editingFinished()
{
    SendZoomFromEdits();
}

void LayerZoomDlg::on_lineEdit_4_editingFinished()
{
    SendZoomFromEdits();
}

void LayerZoomDlg::on_lineEdit_5_editingFinished()
{
    SendZoomFromEdits();
}

void LayerZoomDlg::on_lineEdit_6_editingFinished()
{
    SendZoomFromEdits();
}

// Reset sends a window at the origin the size of the input range; range fields of 1920 and 1080
// send (0, 0, 1920, 1080).
void LayerZoomDlg::on_pushButton_clicked()
{
    // The layer shows its whole input.
    SendZoom(QRect(0, 0, FieldReader::Word(ui->lineEdit_5), FieldReader::Word(ui->lineEdit_6)));
}

void LayerZoomDlg::on_ZoomOnoffBtn_clicked(bool checked)
{
    LayerInfo_ST info;
    info.layerId = m_curLayer;
    // The on/off request fills only the layer and the switch; the zoom values are not set here.
    info.zoom_OnOff = checked ? 1 : 0;
    emit SigFreshUI(LedCode::ReqLayer, LedCode::ReqLayerZoomOnOff, &info);
}

void LayerZoomDlg::On_SigRealSize(QRect RealRc, bool bSendCMD)
{
    // Clearing the flag makes the next refresh for this layer leave the preview as drawn.
    m_previewFollows = false;
    // The drawn window and bSendCMD are passed on unchanged, together with the range fields.
    emit SigChangeLayerZoom(m_curLayer, RealRc, FieldReader::Word(ui->lineEdit_5),
                            FieldReader::Word(ui->lineEdit_6), bSendCMD);
}

void LayerZoomDlg::On_SigUIRefreshLayerZoomData(int idx)
{
    Q_UNUSED(idx);
}

void LayerZoomDlg::on_pushButton_2_clicked() {}

void LayerZoomDlg::on_pushButton_3_clicked() {}

void LayerZoomDlg::closeEvent(QCloseEvent *event)
{
    // DlgClose goes out before the base class handles the close.
    emit DlgClose();
    PanelSection::closeEvent(event);
}

void LayerZoomDlg::Retranslate()
{
    ui->retranslateUi(this);
    // The switch's text is cleared again after retranslateUi, as in InitUI.
    ui->ZoomOnoffBtn->setText(QString());
}
