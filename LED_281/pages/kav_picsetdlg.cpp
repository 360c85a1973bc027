/*
 * Shows the per-layer picture settings as a selector strip above a stack that holds one
 * LayerPicSetTabDlg per layer, alongside two hidden page sliders whose changes are only logged.
 * Picking a layer turns the stack to that layer's tab and sends a picture query. A tab's colour
 * change becomes a picture-set request, and the device's picture refresh comes back through
 * FreshUI to the tab with that layer's index. When the page has no layer records, nothing is sent
 * down and the tab shows the values it asked for. A reset, from the selector or the hidden button,
 * passes the edit gate and a confirmation before every tab resets.
 */
#include "kav_picsetdlg.h"
#include "ui_kav_picsetdlg.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>

#include <climits>

#include "custommsgbox.h"
#include "editgate.h"
#include "kavui.h"
#include "ledlog.h"
#include "ledrecords.h"
#include "neoslidercomb.h"
#include "panelstyle.h"
#include "picturelayerselectform.h"
#include "signalsilence.h"

KAV_PicSetDlg::KAV_PicSetDlg(const LedPicturePage &look, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KAV_PicSetDlg)
    , m_layerRecords(look.layerRecords)
{
    KavUi::init();
    ui->setupUi(this);
    InitUI(look);
}

KAV_PicSetDlg::~KAV_PicSetDlg()
{
    // A focused field finishes its edit while it goes; nothing of that may reach the page.
    SignalSilence::ForGood(this);
    delete ui;
}

void KAV_PicSetDlg::InitUI(const LedPicturePage &look)
{
    // Frameless flags make the dialog an ordinary child of the view's page slot.
    setWindowFlags(Qt::FramelessWindowHint);
    // Together with the frameless flag, this lets the page slot's background show through the
    // dialog's own surface.
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(PanelStyle::Font(10));
    // Every layer is reset from the selector.
    ui->pushButton->hide();

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setHandleWidth(1);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: %1 }")
                                  .arg(KavPalette::kSplitter.Css()));
    m_selector = new PictureLayerSelectForm(look, m_splitter);
    m_selector->setFixedHeight(37);
    m_stack = new QStackedWidget(m_splitter);
    m_splitter->addWidget(m_selector);
    m_splitter->addWidget(m_stack);

    // Made and kept hidden; their changes are only logged.
    const struct {
        NeoSliderComb **slider;
        int max;
    } pageSliders[] = {{&m_brightLevel, kBrightLevelMax}, {&m_gamma, kGammaMax}};
    // The count 2 matches the entries of pageSliders; the object names "0" and "1" are read back
    // by SenderNumber for the log lines.
    for (int i = 0; i < 2; ++i) {
        auto *slider = new NeoSliderComb(this, 0);
        PanelStyle::StyleSlider(slider, KavPalette::Family::Led, pageSliders[i].max);
        // Both hidden sliders start at their maximum.
        slider->SetValue(float(pageSliders[i].max), false);
        slider->setObjectName(QString::number(i));
        slider->hide();
        connect(slider, &NeoSliderComb::SliderValueChange, this, &KAV_PicSetDlg::SetSliderValueChange);
        *pageSliders[i].slider = slider;
    }

    // qMax turns a negative layer count into no tabs at all, and then Tab returns null for every
    // index, so clicks and refreshes are dropped.
    for (int i = 0; i < qMax(0, look.layers); ++i) {
        auto *tab = new LayerPicSetTabDlg(this, look.tab);
        // The tab's layer number as its object name, read back by SenderNumber in the tab log
        // lines.
        tab->setObjectName(QString::number(i));
        // The stack index equals the layer index, which On_SigBtnClilcked relies on when it turns
        // the stack to a clicked layer.
        m_stack->insertWidget(i, tab);
        connect(tab, &LayerPicSetTabDlg::SigChangeLayerPicColor, this,
                &KAV_PicSetDlg::On_SigChangeLayerPicColor);
        connect(tab, &LayerPicSetTabDlg::FindSliderValueChange, this,
                &KAV_PicSetDlg::TabSliderValueChange);
        connect(tab, &LayerPicSetTabDlg::ColorTempComboxIndexChange, this,
                &KAV_PicSetDlg::SetComBoxSliderIndexChnage);
        connect(tab, &LayerPicSetTabDlg::ClickColorTempResetBtn, this,
                &KAV_PicSetDlg::ColorTemResetBtn);
        connect(tab, &LayerPicSetTabDlg::ClickResetBtn, this, &KAV_PicSetDlg::LayerPicTabResetBtn);
        m_tabs << tab;
    }
    m_stack->setCurrentIndex(0);
    // A dialog presses its default button on Return: here Return only ends a typed value.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    connect(m_selector, &PictureLayerSelectForm::SigBtnClilcked, this,
            &KAV_PicSetDlg::On_SigBtnClilcked);
    connect(m_selector, &PictureLayerSelectForm::SigResetClear, this,
            &KAV_PicSetDlg::On_SigResetClear);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    SetCaptions();
}

void KAV_PicSetDlg::SetCaptions()
{
    m_brightLevel->SetLabelText(tr("BrightLevel"));
    m_gamma->SetLabelText(tr("Gamma"));
}

LayerPicSetTabDlg *KAV_PicSetDlg::Tab(int layer) const
{
    // With four tabs, layers 0 to 3 find their tab, while -1 or 4 give null.
    return layer >= 0 && layer < m_tabs.size() ? m_tabs.at(layer) : nullptr;
}

NeoSliderComb *KAV_PicSetDlg::PageSlider(int idx) const
{
    return idx == 0 ? m_brightLevel : idx == 1 ? m_gamma : nullptr;
}

void KAV_PicSetDlg::FreshUI(unsigned int Type, unsigned int subType, void *Data)
{
    // Only a layer-picture refresh that carries data is handled here; every other refresh is
    // ignored.
    if (Type != LedCode::FreshLayer || subType != LedCode::FreshLayerPicture || !Data)
        return;
    // An input's picture: no layer tab shows it.
    if (!m_layerRecords)
        return;
    const auto *info = static_cast<const LayerPicInfo *>(Data);
    // A layer without a tab has nothing to show it.
    if (LayerPicSetTabDlg *tab = Tab(info->layerId))
        tab->FreshUI(Type, subType, Data);
    else
        qCWarning(lcLed, "KAV_PicSetDlg: picture of layer %d has no tab, ignored", info->layerId);
}

void KAV_PicSetDlg::On_SigBtnClilcked(int idx)
{
    // A layer without a tab turns nothing and asks nothing.
    if (!Tab(idx))
        return;
    m_stack->setCurrentIndex(idx);
    // The device side reads a picture record's layer; the rest of it is not read.
    LayerPicInfo query;
    // Only the layer is filled in; the rest of the record stays as default-constructed.
    query.layerId = idx;
    emit SigFreshUI(LedCode::ReqLayerPicture, LedCode::ReqPictureQuery, &query);
}

void KAV_PicSetDlg::On_SigChangeLayerPicColor(unsigned int layerId, unsigned int Brightness,
                                              unsigned int Contrast, unsigned int RGain,
                                              unsigned int GGain, unsigned int BGain,
                                              unsigned int Saturation, unsigned int ColorTemp)
{
    LayerPicInfo info;
    info.layerId = int(layerId);
    info.pic.Brightness = BYTE(Brightness);
    info.pic.Contrast = BYTE(Contrast);
    info.pic.Saturation = BYTE(Saturation);
    info.pic.RGain = BYTE(RGain);
    info.pic.GGain = BYTE(GGain);
    info.pic.BGain = BYTE(BGain);
    info.pic.ColorTemp = BYTE(ColorTemp);
    // With layer records the values leave as a set request, and the device's answer later reaches
    // the tab through FreshUI.
    if (!m_layerRecords) {
        // The device side would take a layer record for an input's and rewrite that input's
        // picture: nothing goes down. The tab shows what it asked for, in the colour
        // temperature it keeps chosen, as no answer will.
        LayerPicSetTabDlg *tab = layerId <= unsigned(INT_MAX) ? Tab(int(layerId)) : nullptr;
        if (!tab)
            return;
        // The colour temperature the tab shows comes from its combo box index, not from the value
        // that was passed in.
        info.pic.ColorTemp = BYTE(tab->ColorTempBox()->currentIndex());
        qCDebug(lcLed, "KAV_PicSetDlg: picture of layer %u kept on the page", layerId);
        tab->ShowPicture(info.pic);
        return;
    }
    emit SigFreshUI(LedCode::ReqLayerPicture, LedCode::ReqPictureSet, &info);
}

void KAV_PicSetDlg::On_SigLayerPicColor(unsigned int layerId, bool OnOff, unsigned int PresetId,
                                        unsigned int KeyHR, unsigned int KeyHG,
                                        unsigned int KeyHB, unsigned int KeyLR,
                                        unsigned int KeyLG, unsigned int KeyLB,
                                        unsigned int Brightness, unsigned int Contrast,
                                        unsigned int RGain, unsigned int GGain,
                                        unsigned int BGain, unsigned int RGBRange,
                                        unsigned int ColorTemp)
{
    // An id above INT_MAX would turn negative when cast to int, so it is rejected before the cast.
    LayerPicSetTabDlg *tab = layerId <= unsigned(INT_MAX) ? Tab(int(layerId)) : nullptr;
    if (!tab)
        return;
    LayerPic_ST pic;
    pic.OnOff = BYTE(OnOff);
    pic.PresetId = BYTE(PresetId);
    pic.KeyHR = BYTE(KeyHR);
    pic.KeyHG = BYTE(KeyHG);
    pic.KeyHB = BYTE(KeyHB);
    pic.KeyLR = BYTE(KeyLR);
    pic.KeyLG = BYTE(KeyLG);
    pic.KeyLB = BYTE(KeyLB);
    pic.Brightness = BYTE(Brightness);
    pic.Contrast = BYTE(Contrast);
    pic.RGain = BYTE(RGain);
    pic.GGain = BYTE(GGain);
    pic.BGain = BYTE(BGain);
    pic.RGBRange = BYTE(RGBRange);
    // A colour temperature above 255 is shown as 255 instead of wrapping; for example, 300 becomes
    // 0xFF.
    pic.ColorTemp = ColorTemp <= 0xFF ? BYTE(ColorTemp) : 0xFF;
    // These values carry no saturation: the tab keeps the one it shows.
    pic.Saturation = BYTE(tab->Slider(LayerPicSetTabDlg::Saturation)->Slider()->value());
    tab->ShowPicture(pic);
}

void KAV_PicSetDlg::On_SigResetClear()
{
    // The selector's reset and the hidden button both take the same path, with the same two
    // questions.
    ResetAllLayers();
}

void KAV_PicSetDlg::on_pushButton_clicked()
{
    ResetAllLayers();
}

void KAV_PicSetDlg::ResetAllLayers()
{
    // Nothing of a processor whose settings the console does not hold is reset: it says so
    // before the question.
    if (!EditGate::Ask(this) || !CustomMsgBox::Ask(this, tr("Reset All Layers Parameters?")))
        return;
    // Each tab resets through its own reset button handler, as if that button had been pressed.
    for (LayerPicSetTabDlg *tab : qAsConst(m_tabs))
        tab->on_Reset_Btn_clicked();
    // The hidden bright-level slider goes back to its maximum, where InitUI started it.
    m_brightLevel->SetValue(kBrightLevelMax, false);
}

int KAV_PicSetDlg::SenderNumber() const
{
    // Called directly rather than from a signal, there is no sender and the result is -1; an
    // object name that is not a number gives 0.
    return sender() ? sender()->objectName().toInt() : -1;
}

void KAV_PicSetDlg::SetSliderValueChange(float Value)
{
    qCDebug(lcLed, "SliderValueChange:%d Value:%f", SenderNumber(), double(Value));
}

void KAV_PicSetDlg::TabSliderValueChange(float Value, LayerPicSetTabDlg::PicSlider Index)
{
    qCDebug(lcLed, "tableIndex:%d SliderValueChange:%d Value:%f", SenderNumber(), int(Index),
            double(Value));
}

void KAV_PicSetDlg::SetComBoxSliderIndexChnage(int Id)
{
    qCDebug(lcLed, "tableIndex:%d ComBoxSliderIndex:%d", SenderNumber(), Id);
}

void KAV_PicSetDlg::ColorTemResetBtn()
{
    qCDebug(lcLed, "ColorTemResetBtn:%d", SenderNumber());
}

void KAV_PicSetDlg::LayerPicTabResetBtn()
{
    qCDebug(lcLed, "LayerPicTabResetBtn:%d", SenderNumber());
}

// Both refresh slots are empty: these requests change nothing on this page.
void KAV_PicSetDlg::On_SigUIRefreshAllCfg() {}

void KAV_PicSetDlg::On_SigUIRefreshLayerData(int idx)
{
    Q_UNUSED(idx);
}

void KAV_PicSetDlg::keyPressEvent(QKeyEvent *event)
{
    // A dialog closes on Escape; this one is a page of the view.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event without passing it to QDialog keeps the dialog from rejecting and
        // hiding itself.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void KAV_PicSetDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The hidden sliders' captions are set in code, so they are set again after the form
        // retranslates.
        SetCaptions();
    }
    QDialog::changeEvent(event);
}
