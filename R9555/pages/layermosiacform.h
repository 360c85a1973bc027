#ifndef LAYERMOSIACFORM_H
#define LAYERMOSIACFORM_H

#include "panelsection.h"

namespace Ui {
class LayerMosiacForm;
}

// The splice section of the layer settings panel: a sync-lock switch, a splice switch and six
// window fields. The R9555 has no splice request, so the form sends nothing; its reset only
// rewrites its own fields.
class LayerMosiacForm : public PanelSection
{
    Q_OBJECT
public:
    explicit LayerMosiacForm(QWidget *parent = nullptr);
    ~LayerMosiacForm() override;

    void SetCurLayer(int layer);
    int CurLayer() const { return m_curLayer; }

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void On_SigFreshLayerMosiacUI(void *Data);
    // Data: one byte, non-zero when the sync lock is on.
    void On_SigFreshSyncLockUI(void *Data);
    void on_lineEdit_editingFinished();
    void on_lineEdit_2_editingFinished();
    void on_lineEdit_3_editingFinished();
    void on_lineEdit_4_editingFinished();
    void on_lineEdit_5_editingFinished();
    void on_lineEdit_6_editingFinished();
    void on_LockOnoffBtn_clicked(bool checked);
    void on_MosiacOnoffBtn_clicked(bool checked);
    void on_ResetBtn_clicked();

protected:
    void Retranslate() override;

private:
    void InitUI();
    void setLockCaption();

    Ui::LayerMosiacForm *ui = nullptr;
    int m_curLayer = 0;
};

#endif // LAYERMOSIACFORM_H
