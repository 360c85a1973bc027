#ifndef LED_KAV_PRESETDLG_H
#define LED_KAV_PRESETDLG_H

#include <QString>
#include <QWidget>

#include "ledrecords.h"
#include "presetboard.h"

class PresetCell;
struct LedPluginInfo;

namespace Ui {
class KAV_PresetDlg;
}

// The SAVE/LOAD page of the LED plug-ins: the processor's presets as cards (as many as the
// plug-in's descriptor gives the selected model) and "Clear list". A card's saved mark follows
// the processor's preset flags; its restore button shows when the preset's file exists for the
// current project on the PC. Every operation leaves as one request (9, 0) that the device side
// carries out inside the emission, and ends with the processor's flags taking the marks back
// from the page's provisional ones. A load is followed by an inquiry of the whole
// configuration once the processor has had time to load it.
class KAV_PresetDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kInquireDelayMs = 2000;

    explicit KAV_PresetDlg(QWidget *parent);
    ~KAV_PresetDlg() override;

    // Refresh entry: the preset flags (Type 1), the selection (8, 0, machine id) and the
    // current project (15, 16).
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Shows each card's restore button when the preset's file exists for `project` under the
    // model folder `tag`; with no project, no card has a file to restore from.
    void Freshrestore(QString project, int mode, QString tag);

    // The descriptor the folder tags and card counts come from. The page keeps the built-in
    // counts and the folder "NULL" without one. Until a selection it shows the descriptor's
    // own count of cards.
    void SetPluginInfo(const LedPluginInfo *info);
    // The folder tag of a machine id, from the descriptor; empty for an id without one.
    QString GetModelTag(unsigned int machineId) const;
    // The wait between a load and the inquiry that follows it (kInquireDelayMs unless set).
    void SetInquireDelay(int ms) { m_inquireDelayMs = ms; }

    // Read-only views.
    PresetCell *Cell(int presetId) const;
    QString CurrentProject() const { return m_projectName; }
    QString ModelTag() const { return m_modelTag; }

signals:
    void SigSaveLoadPreset(int presetId, int type);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigOperate(int prtId, int BtnOp);
    void On_SigPresetInfo(bool *presetValid);
    void OnClickedClearListBtn();
    void On_InquireTimer();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void OnSelection(unsigned int machineId);
    void SendPresetOp(int presetId, int operation);
    // Shows the first `cards` cards; flags and preset files are read for those alone.
    void ShowCards(int cards);

    Ui::KAV_PresetDlg *ui = nullptr;
    PresetBoard m_board;
    const LedPluginInfo *m_info = nullptr;
    QString m_projectName;
    int m_mode = 0;
    QString m_modelTag;
    int m_cards = Led::kMaxPresets;
    int m_inquireDelayMs = kInquireDelayMs;
    // Set while a request runs: a message box the device side raises runs the event loop, and
    // a second operation must not start inside the first.
    bool m_busy = false;
};

#endif // LED_KAV_PRESETDLG_H
