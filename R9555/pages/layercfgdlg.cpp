#include "layercfgdlg.h"
#include "ui_layercfgdlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QPainter>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "kavui.h"
#include "layersectionstyle.h"
#include "r9555log.h"
#include "r9555records.h"

namespace {

const char kEditStyle[] =
    "QLineEdit{background-color:#191c1f;color:#ffffff;border:1px solid #26272a;}"
    "QLineEdit:disabled{color:#808080;}";
const char kCaptionStyle[] = "QLabel{color:#f2f2f2;background:transparent;}";
const char kResetStyle[] =
    "QPushButton{background-color:#16171A;color:#f2f2f2;border:1px solid #D37C02;}"
    "QPushButton:hover{background-color:#D37C02;}"
    "QPushButton:pressed{padding-top:2px;}";
const char kSwitchStyle[] =
    "QPushButton{border:none;background:transparent;"
    "border-image:url(:/res/Image/whiteSwitch_icon.png);}"
    "QPushButton:checked{border-image:url(:/res/Image/blueSwitch_icon.png);}";

bool inEditRange(int v)
{
    return v >= 0 && v <= LayerCfgDlg::kMaxValue;
}

void setItemEnabled(QComboBox *box, int index, bool bEnabled)
{
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    if (!model || index < 0 || index >= model->rowCount())
        return;
    if (QStandardItem *item = model->item(index))
        item->setFlags(bEnabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags);
}

} // namespace

LayerCfgDlg::LayerCfgDlg(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LayerCfgDlg)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI();
}

LayerCfgDlg::~LayerCfgDlg()
{
    delete ui;
}

void LayerCfgDlg::InitUI()
{
    ui->ResetBtn->setIcon(QIcon(QStringLiteral(":/res/Image/reset_icon.png")));
    ui->ResetBtn->setFont(LayerSectionStyle::font(9));
    ui->ResetBtn->setStyleSheet(QString::fromLatin1(kResetStyle));
    ui->LayerOnoffBtn->setStyleSheet(QString::fromLatin1(kSwitchStyle));
    ui->LayerLabel->setText(tr("图层"));
    // The switch pictures are 80 x 24: at the form's height of 16 they need 54 pixels of
    // width to keep their proportions.
    ui->LayerOnoffBtn->setFixedSize(54, 16);
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4})
        e->setFixedSize(80, 26);
    ui->ResetBtn->setFixedSize(80, 26);

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(8);
    const struct {
        QLabel *caption;
        QWidget *field;
    } rows[] = {{ui->LayerLabel, ui->LayerOnoffBtn},
                {ui->HposLabel, ui->lineEdit},
                {ui->VposLabel, ui->lineEdit_2},
                {ui->HactLabel, ui->lineEdit_3},
                {ui->VactLabel, ui->lineEdit_4}};
    bool first = true;
    for (const auto &row : rows) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(5, first ? 5 : 0, 14, 0);
        line->setSpacing(50);
        row.caption->setFont(LayerSectionStyle::font(9));
        row.caption->setStyleSheet(QString::fromLatin1(kCaptionStyle));
        line->addWidget(row.caption);
        // The fields keep their size and line up at the right, under one another.
        line->addStretch();
        line->addWidget(row.field);
        form->addLayout(line);
        first = false;
    }
    auto *resetRow = new QHBoxLayout;
    resetRow->setContentsMargins(0, 0, 0, 0);
    resetRow->addStretch();
    resetRow->addWidget(ui->ResetBtn, 0, Qt::AlignRight);
    // The reset button lines up with the edits above it.
    resetRow->addSpacing(14);
    form->addLayout(resetRow);

    auto *validator = new QIntValidator(0, kMaxValue, this);
    for (QLineEdit *e : {ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4}) {
        e->setFont(LayerSectionStyle::font(10));
        e->setStyleSheet(QString::fromLatin1(kEditStyle));
        e->setValidator(validator);
        // Five digits is all the validator lets through.
        e->setMaxLength(5);
        e->installEventFilter(this);
    }
    ui->ResetBtn->installEventFilter(this);
    ui->LayerOnoffBtn->installEventFilter(this);

    ui->LogoLabel->hide();
    ui->InputLabel->hide();
    ui->LogoCBOX->hide();
    ui->InputSrcCBOX->hide();
    ui->LOGOOnoffBtn->hide();
    ui->groupBox->hide();
}

void LayerCfgDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != R9555Code::FreshLayer || subType != R9555Code::FreshLayerInfo || !Data)
        return;
    const auto *info = static_cast<const LayerInfo *>(Data);
    if (info->layerId != m_curLayer)
        return;
    const LayerWindow_ST &w = info->layer;
    // A window that the edits could not hold is no window this form can show.
    if (!inEditRange(w.x) || !inEditRange(w.y) || !inEditRange(w.width)
        || !inEditRange(w.height)) {
        qCWarning(lcR9555, "LayerCfgDlg: layer %d window %d,%d %dx%d out of range, ignored",
                  info->layerId, w.x, w.y, w.width, w.height);
        return;
    }
    // Showing the echo is no edit of the operator's: nothing may leave from here.
    const QSignalBlocker b1(ui->lineEdit), b2(ui->lineEdit_2), b3(ui->lineEdit_3),
        b4(ui->lineEdit_4), b5(ui->LayerOnoffBtn);
    ui->lineEdit->setText(QString::number(w.x));
    ui->lineEdit_2->setText(QString::number(w.y));
    ui->lineEdit_3->setText(QString::number(w.width));
    ui->lineEdit_4->setText(QString::number(w.height));
    ui->LayerOnoffBtn->setChecked(w.on != 0);
}

int LayerCfgDlg::EditValue(const QLineEdit *edit)
{
    bool ok = false;
    const qlonglong v = edit->text().toLongLong(&ok);
    if (!ok || v < 0)
        return 0;
    return v > kMaxValue ? kMaxValue : int(v);
}

void LayerCfgDlg::SendLayerPos()
{
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.x = EditValue(ui->lineEdit);
    info.layer.y = EditValue(ui->lineEdit_2);
    info.layer.width = EditValue(ui->lineEdit_3);
    info.layer.height = EditValue(ui->lineEdit_4);
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerWindow, &info);
}

void LayerCfgDlg::SetSizeEditsEnabled(bool bEnabled)
{
    ui->lineEdit_3->setEnabled(bEnabled);
    ui->lineEdit_4->setEnabled(bEnabled);
}

void LayerCfgDlg::SetInputItemEnabled(int index, bool bEnabled)
{
    setItemEnabled(ui->InputSrcCBOX, index, bEnabled);
}

void LayerCfgDlg::SetLogoItemEnabled(int index, bool bEnabled)
{
    setItemEnabled(ui->LogoCBOX, index, bEnabled);
}

void LayerCfgDlg::On_SigUIRefreshLayerData(int idx)
{
    Q_UNUSED(idx);
}

void LayerCfgDlg::SetComboxIndexChange(int Id)
{
    Q_UNUSED(Id);
}

void LayerCfgDlg::SetLogoComboxIndexChange(int Id)
{
    Q_UNUSED(Id);
}

void LayerCfgDlg::on_LOGOOnoffBtn_clicked(bool checked)
{
    SetSizeEditsEnabled(!checked);
}

void LayerCfgDlg::on_ResetBtn_clicked()
{
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.x = 0;
    info.layer.y = 0;
    info.layer.width = 1920;
    info.layer.height = 1080;
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerWindow, &info);
}

void LayerCfgDlg::on_lineEdit_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_lineEdit_2_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_lineEdit_3_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_lineEdit_4_editingFinished()
{
    SendLayerPos();
}

void LayerCfgDlg::on_LayerOnoffBtn_clicked(bool checked)
{
    LayerInfo info;
    info.layerId = m_curLayer;
    info.layer.on = checked ? 1 : 0;
    emit SigFreshUI(R9555Code::ReqLayer, R9555Code::SubLayerOnOff, &info);
}

bool LayerCfgDlg::eventFilter(QObject *watched, QEvent *event)
{
    LayerSectionStyle::trackFocus(event, &m_focus, this);
    return QWidget::eventFilter(watched, event);
}

void LayerCfgDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void LayerCfgDlg::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_focus)
        return;
    QPainter p(this);
    p.setPen(QPen(QColor(211, 124, 2), 1, Qt::SolidLine));
    p.drawRect(rect().adjusted(0, 0, -5, -1));
}
