#ifndef PRESETCELL_H
#define PRESETCELL_H

#include <QString>
#include <QWidget>

#include "kavpalette.h"

class QFrame;
class QLabel;
class QPushButton;

// The card of one preset slot: "Preset <n>", a saved mark, delete, save, load and restore.
// It holds no preset data: every button leaves as SigOperate(slot index, operation) with
// operation 0 save, 1 load, 2 restore, 3 delete. Hover and the restore button take the
// accent of the device family whose page shows the card.
class PresetCell : public QWidget
{
    Q_OBJECT
public:
    explicit PresetCell(QWidget *parent = nullptr,
                        KavPalette::Family family = KavPalette::Family::R9555);
    ~PresetCell() override;

    void SetIndex(int idx);
    void SetSaved(bool bSaved);
    // Grey (true) or the normal orange (false) saved mark.
    void SetGraySavedIcon(bool bGray);
    void SetRestoreBtnVisible(bool bVisible);
    static QString LoadFontFamily(QString fileName);

    // Read-only views.
    int Index() const { return m_index; }
    bool IsSaved() const { return m_saved; }
    bool IsGraySavedIcon() const { return m_gray; }
    QLabel *TitleLabel() const { return m_title; }
    QLabel *SavedIconLabel() const { return m_savedIcon; }
    QPushButton *OperationButton(int operation) const;

signals:
    void SigOperate(int prtId, int operateOpt);

public slots:
    void clickOpBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QFrame *m_card = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_savedIcon = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_delete = nullptr;
    int m_index = 0;
    bool m_saved = false;
    bool m_gray = false;
};

#endif // PRESETCELL_H
