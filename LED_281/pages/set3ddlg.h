#ifndef LED_SET3DDLG_H
#define LED_SET3DDLG_H

#include "ledrecords.h"
#include "panelsection.h"

class NeoSliderComb;
struct LedPluginInfo;

namespace Ui {
class Set3DDlg;
}

// The 3D section of an LED "MSIC." page: 3D output on or off, the 3D sync mode and the delay
// level. It keeps the processor's whole 3D record: a report replaces it, and each change the
// operator makes sends it back whole with that one field changed.
class Set3DDlg : public PanelSection
{
    Q_OBJECT
public:
    static constexpr int kModeCount = 2;
    static constexpr int kDelayMax = 1000;

    // The record as it stands before any report: all zero.
    explicit Set3DDlg(const LedPluginInfo &info, QWidget *parent = nullptr);
    ~Set3DDlg() override;

    // Refresh entry: the plug-in's 3D report; others change nothing.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    const Set3D_ST &Record() const { return m_record; }

    // The switch, clicked by the operator (connected by hand: the form's automatic wiring
    // would take the name for one of its widgets).
    void on_clicked(bool onoff);

signals:
    void SigFreshUI(unsigned int Type, unsigned int subType, void *Data);

public slots:
    void SetSliderValueChange(float Value);
    void SetDirectComboxIndexChange(int id);

protected:
    void Retranslate() override;

private:
    void InitUI();
    void SetTexts();
    void Send();

    Ui::Set3DDlg *ui;
    const unsigned int m_freshType;
    NeoSliderComb *m_delay = nullptr;
    Set3D_ST m_record;
};

#endif // LED_SET3DDLG_H
