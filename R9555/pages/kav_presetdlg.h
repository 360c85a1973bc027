#ifndef KAV_PRESETDLG_H
#define KAV_PRESETDLG_H

#include <QString>
#include <QWidget>

#include "presetboard.h"
#include "timedprogress.h"

class PresetCell;
class QLabel;
class QProgressDialog;
class QPushButton;
class QTimer;

namespace Ui {
class KAV_PresetDlg;
}

// The SAVE/LOAD page: twenty preset cards and "Clear list". A card shows whether the
// processor holds its preset (the saved mark) and whether the current project holds its file
// on the PC (the restore button). Every operation leaves as one request 0x20A/0x300 that the
// device side carries out inside the emission.
class KAV_PresetDlg : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPresetCount = 20;
    // The system mode before the processor has reported one: the device side then keeps to
    // the function the processor runs.
    static constexpr int kModeUnknown = -1;
    static constexpr int kProgressSteps = TimedProgress::kSteps;
    static constexpr int kRestoreTickMs = 55;
    static constexpr int kInquireDelayMs = 2000;

    explicit KAV_PresetDlg(QWidget *parent = nullptr);
    ~KAV_PresetDlg() override;

    // Refresh entry for Types 1 (preset flags), 7 (the system function) and 13 (project
    // information). The system mode, which names the folder of the preset files, is the
    // function of the last project information or of a later system function refresh.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Shows each card's restore button when the preset file of the given project exists.
    void Freshrestore(QString project, int mode, QString folder);
    void ShowProgress(QString text, bool start, int intervalMs);

    // Read-only views.
    PresetCell *Cell(int presetId) const;
    int SystemMode() const { return m_systemMode; }
    QString CurrentProject() const { return m_projectName; }
    QProgressDialog *ProgressDialog() const { return m_progress->Dialog(); }
    QTimer *ProgressTimer() const { return m_progress->Timer(); }
    // The preset file of preset `presetId` for the given project, mode and device folder; an
    // empty text when there is none to look for (no project, a refused name, an id out of range).
    static QString PresetFilePath(const QString &project, int mode, const QString &folder,
                                  int presetId);

signals:
    void SigSaveLoadPreset(int presetId, int type);
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigOperate(int prtId, int BtnOp);
    void On_SigPresetInfo(bool *presetValid);
    void OnClickedClearListBtn();
    void On_InquireTimer();
    void updateProgressDialog();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();
    void SendPresetOp(int presetId, int operation);

    Ui::KAV_PresetDlg *ui = nullptr;
    PresetBoard m_board;
    PresetCell *m_cells[kPresetCount] = {};
    QString m_projectName;
    int m_systemMode = kModeUnknown;
    QString m_deviceFolder;
    TimedProgress *m_progress = nullptr;
    // Set while a request runs: a restore's device load processes events, and a second
    // operation must not start inside it.
    bool m_busy = false;
};

#endif // KAV_PRESETDLG_H
