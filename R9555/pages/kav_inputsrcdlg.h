#ifndef KAV_INPUTSRCDLG_H
#define KAV_INPUTSRCDLG_H

#include <QString>
#include <QWidget>

#include <optional>

#include "r9555records.h"

class InputSrcComponent;
class KAV_InputSetDlg;
class QLabel;

namespace Ui {
class KAV_InputSrcDlg;
}

// The list of the six video inputs. Beside the layer canvas (LAYER menu, list mode) it is a
// column of tiles to drag onto the canvas or click to route an input to the selected layer;
// as the INPUT page (grid mode) it shows the tiles in two rows of three with the input
// settings panel at their right.
class KAV_InputSrcDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTileCount = 6;

    explicit KAV_InputSrcDlg(QWidget *parent = nullptr);
    ~KAV_InputSrcDlg() override;

    // Refresh entry for Types 0 and 3.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // 0 grid with the settings panel (INPUT), 1 list beside the layer canvas (LAYER).
    void SetDisplayMode(int mode);

    int DisplayMode() const { return m_displayMode; }
    // Tile of input idx (0 to 5), null for other values.
    InputSrcComponent *Tile(int idx) const;
    // The settings panel, built when the INPUT page is first shown or when asked for here.
    KAV_InputSetDlg *SettingsPanel();

signals:
    // In list mode, the input the operator clicked.
    void SigClickInputSrc(int idx);
    void SigFreshInputSrcUI(unsigned int inputEm);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigClickInputSrcEvent(int idx);
    void On_SigRenameInputSrc(int idx, QString Str);
    void On_SigUIRefreshInputSignal(int id);
    void On_SigUIRefreshInputCfg();
    void On_SigClickCellEvent(int idx, int inputType);
    void On_SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                          unsigned int Freq, QString inputStr);
    void On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                          unsigned int Vs, unsigned int Hact, unsigned int Vact, bool zoom_OnOff,
                          unsigned int zoom_Hs, unsigned int zoom_Vs, unsigned int zoom_hact,
                          unsigned int zoom_vact, unsigned int zoom_hOrg, unsigned int zoom_vOrg,
                          QString inputStr);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUI();
    void SelectTile(int idx);
    void ShowInputOnPanel(int idx);
    void KeepForPanel(const InputCfgInfo &rec);
    void PlacePanelInTabChain();

    Ui::KAV_InputSrcDlg *ui;
    KAV_InputSetDlg *m_setDlg = nullptr;
    // Until the panel is built, what it would show: the input it has, the last settings that
    // came for the input it had then, and the last of those with a colour range it shows.
    int m_panelInput = 0;
    std::optional<InputCfgInfo> m_panelSettings;
    std::optional<InputCfgInfo> m_panelColourRange;
    InputSrcComponent *m_tiles[kTileCount] = {};
    int m_displayMode = 0;
    QLabel *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
};

#endif // KAV_INPUTSRCDLG_H
