/*
 * Sets the processor's output format and colour range with two combos. Only an operator choice
 * (activated) reaches Send, which emits ReqOutput/SubOutputFormat with both current indexes as the
 * two bytes. FreshUI and FillCombos move the combos with their signals silenced, and Retranslate
 * refills the texts without losing the selection.
 */
#include "outputformatsetform.h"
#include "ui_outputformatsetform.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QVBoxLayout>

#include "r9555records.h"
#include "signalsilence.h"

using namespace R9555Code;

OutputFormatSetForm::OutputFormatSetForm(QWidget *parent)
    : PanelSection(parent), ui(new Ui::OutputFormatSetForm)
{
    ui->setupUi(this);
    InitUI();
}

OutputFormatSetForm::~OutputFormatSetForm()
{
    delete ui;
}

void OutputFormatSetForm::InitUI()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(12);
    const std::pair<QLabel *, QComboBox *> rows[] = {{ui->label, ui->formatCBOX},
                                                     {ui->label_2, ui->rgbCBOX}};
    PanelRow::Look rowLook;
    rowLook.spacing = 20;
    for (const auto &r : rows) {
        r.first->setFont(PanelStyle::Font(9));
        r.first->setStyleSheet(PanelStyle::Caption());
        r.first->setMinimumWidth(60);
        PanelStyle::StyleCombo(r.second, KavPalette::Family::R9555);
        r.second->setFixedSize(110, 26);
        WatchFocus({r.second, r.second->view()});
        column->addLayout(PanelRow::Make(r.first, r.second, rowLook));
    }
    column->addStretch(1);

    // Only the operator's choices leave the section; a refresh moves the combos silently.
    connect(ui->formatCBOX, QOverload<int>::of(&QComboBox::activated), this,
            &OutputFormatSetForm::SetFormatComboxIndexChange);
    connect(ui->rgbCBOX, QOverload<int>::of(&QComboBox::activated), this,
            &OutputFormatSetForm::SetRGBComboxIndexChange);
    FillCombos();
}

void OutputFormatSetForm::FillCombos()
{
    const SignalSilence silence{ui->formatCBOX, ui->rgbCBOX};
    // The indexes are saved before clear(); qMax turns the -1 of a combo that is still empty, as
    // on the first call from InitUI, into 0.
    const int format = qMax(0, ui->formatCBOX->currentIndex());
    const int range = qMax(0, ui->rgbCBOX->currentIndex());
    ui->formatCBOX->clear();
    // The item order matches the wire values 0 and 1, which Send takes straight from the index.
    ui->formatCBOX->addItem(tr("DVI"), 0);
    ui->formatCBOX->addItem(tr("HDMI"), 1);
    ui->rgbCBOX->clear();
    ui->rgbCBOX->addItem(tr("FULL"), 0);
    ui->rgbCBOX->addItem(tr("LIMITED"), 1);
    ui->formatCBOX->setCurrentIndex(format);
    ui->rgbCBOX->setCurrentIndex(range);
}

void OutputFormatSetForm::Send(int format, int range)
{
    // Anything outside 0..1, for example a -1 index, is dropped without a request.
    if (format < 0 || format > 1 || range < 0 || range > 1)
        return;
    OutputFormatInfo info;
    info.outputFormat = static_cast<BYTE>(format);
    info.colourRange = static_cast<BYTE>(range);
    emit SigFreshUI(ReqOutput, SubOutputFormat, &info);
}

void OutputFormatSetForm::SetFormatComboxIndexChange(int Id)
{
    // The other setting is read from its combo, so each request carries both values.
    Send(Id, ui->rgbCBOX->currentIndex());
}

void OutputFormatSetForm::SetRGBComboxIndexChange(int Id)
{
    Send(ui->formatCBOX->currentIndex(), Id);
}

void OutputFormatSetForm::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    if (Type != FreshOutput || subType != FreshGlobe || !Data)
        return;
    const auto *globe = static_cast<const GlobeSystemData_ST *>(Data);
    const SignalSilence silence{ui->formatCBOX, ui->rgbCBOX};
    // A value above 1 has no item and leaves that combo at its current choice.
    if (globe->outputFormat <= 1)
        ui->formatCBOX->setCurrentIndex(globe->outputFormat);
    if (globe->colourRange <= 1)
        ui->rgbCBOX->setCurrentIndex(globe->colourRange);
}

void OutputFormatSetForm::Retranslate()
{
    ui->retranslateUi(this);
    // The combos are refilled so their item texts follow the new language.
    FillCombos();
}
