#ifndef LED_LAYERSETDLG_H
#define LED_LAYERSETDLG_H

#include <QWidget>

#include "ledplugininfo.h"

class LayerCfgDlg;
class LayerMosiacForm;
class LayerZoomDlg;
class QLabel;
class layertestPatterndlg;
class SectionHeader;

namespace Ui {
class LayerSetDlg;
}

// The settings panel at the right of the LED LAYER page: under a title bar, four sections that
// open and close (configuration, zoom, mosaic, test pattern), each a header above its panel.
// The plug-in's rules say which sections it offers; the configuration section is always
// there. The panel gives its sections the current layer and passes their requests on.
class LayerSetDlg : public QWidget
{
    Q_OBJECT
public:
    // The machine id the page and the panel assume until a device is selected.
    static constexpr unsigned int kStartMachineId = 15;

    enum Section { Configuration, Zoom, Mosaic, TestPattern, SectionCount };

    LayerSetDlg(const LedLayerPageRules &rules, QWidget *parent);
    ~LayerSetDlg() override;

    LayerCfgDlg *GetLayerCfgDlg() const { return m_cfgDlg; }
    LayerZoomDlg *GetLayerZoomDlg() const { return m_zoomDlg; }
    LayerMosiacForm *GetLayerMosiacForm() const { return m_mosiacForm; }
    layertestPatterndlg *GetTestPatternDlg() const { return m_testPatternDlg; }
    // The headers, in the order configuration, zoom, mosaic, test pattern.
    SectionHeader *Header(int section) const;
    // The section's panel.
    QWidget *Panel(int section) const;
    unsigned int MachineId() const { return m_machineId; }
    // Refresh entry: the input the layer shows (3, 0), for the configuration section; nothing
    // else reaches the panel this way.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigClickLayerCell(int idx);
    void On_SigFreshMachineUI(void *Data);
    void OnClickedCfgHideBtn(bool bChecked);
    void OnClickedZoomHideBtn(bool bChecked);
    void OnClickedMosiacHideBtn(bool bChecked);
    void OnClickedTestPatternHideBtn(bool bChecked);

protected:
    void changeEvent(QEvent *event) override;

private:
    void InitUI();
    void retranslateTexts();
    // Shows or hides a whole section; shown, its panel follows its toggle.
    void SetSectionShown(int section, bool shown);
    // Shows the mosaic section open, or hides it.
    void OfferMosaic(bool offered);

    Ui::LayerSetDlg *ui;
    const LedLayerPageRules m_rules;
    LayerCfgDlg *m_cfgDlg = nullptr;
    LayerZoomDlg *m_zoomDlg = nullptr;
    LayerMosiacForm *m_mosiacForm = nullptr;
    layertestPatterndlg *m_testPatternDlg = nullptr;
    SectionHeader *m_headers[SectionCount] = {};
    QWidget *m_panels[SectionCount] = {};
    QLabel *m_title = nullptr;
    unsigned int m_machineId = kStartMachineId;
};

#endif // LED_LAYERSETDLG_H
