#ifndef LED_KAV_INPUTSRCDLG_H
#define LED_KAV_INPUTSRCDLG_H

#include <QString>
#include <QVector>
#include <QWidget>

#include "ledplugininfo.h"

class InputSrcComponent;
class KAV_InputSetDlg;
class QLabel;

namespace Ui {
class KAV_InputSrcDlg;
}

// The processor's inputs as tiles. Beside the layer canvas (LAYER menu, list mode) a column
// of tiles to drag onto the canvas or click to give the selected layer that input; as the
// INPUT page (grid mode) the tiles in rows with the input settings panel at their right.
// The tiles, their rows and the panel are the plug-in's.
class KAV_InputSrcDlg : public QWidget
{
    Q_OBJECT
public:
    KAV_InputSrcDlg(const LedInputPageRules &rules, QWidget *parent);
    ~KAV_InputSrcDlg() override;

    // (0, 1), (0, 21), (3, 3), (3, 4), (3, 22), (3, 6), (3, 2) and the selection (8, any).
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // 1: the list beside the layer canvas (LAYER); 0: the grid with the settings panel
    // (INPUT). The page's layout is rebuilt for the mode.
    void SetDisplayMode(int mode);

    int DisplayMode() const { return m_mode; }
    int TileCount() const { return m_tiles.size(); }
    // Tile idx; null outside the tiles.
    InputSrcComponent *Tile(int idx) const;
    KAV_InputSetDlg *SettingsPanel() const { return m_setDlg; }
    QLabel *TitleBar() const { return m_titleBar; }

signals:
    // A tile was clicked in list mode.
    void SigClickInputSrc(int idx);
    void SigFreshInputSrcUI(unsigned int inputEm);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    // Selects input idx (tile and settings panel) and asks the device side about it: the
    // view's way back to the input the layer shows.
    void Refresh_InputSrcCell(int idx);
    void On_SigClickInputSrcEvent(int idx);
    // A new name lives on its tile alone, until the device's next report of that input.
    void On_SigRenameInputSrc(int, QString) {}
    void On_SigUIRefreshInputSignal(int) {}
    void On_SigUIRefreshInputCfg() {}
    void On_SigClickCellEvent(int idx, int inputType);
    void On_SigFreshInput(unsigned int inputEm, unsigned int Hact, unsigned int Vact,
                          unsigned int Freq, QString inputStr);
    // Selects the tile of the layer's input (none for an input without a tile).
    void On_SigFreshLayer(unsigned int layerId, unsigned int inputEm, bool OnOff, unsigned int Hs,
                          unsigned int Vs, unsigned int Hact, unsigned int Vact, bool zoom_OnOff,
                          unsigned int zoom_Hs, unsigned int zoom_Vs, unsigned int zoom_hact,
                          unsigned int zoom_vact, unsigned int zoom_hOrg, unsigned int zoom_vOrg,
                          QString inputStr, int TestPattern);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void SelectTile(int idx);
    // Asks the device side for input idx: its tile, EDID and crop come back at once.
    void AskInput(int idx);
    // Tile, settings panel and the question for input idx; an input without a tile: none
    // selected, nothing asked.
    void SelectInput(int idx);
    void ClearLayout();

    Ui::KAV_InputSrcDlg *ui;
    const LedInputPageRules m_rules;
    KAV_InputSetDlg *m_setDlg = nullptr;
    QVector<InputSrcComponent *> m_tiles;
    int m_mode = 1;
    QLabel *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
};

#endif // LED_KAV_INPUTSRCDLG_H
