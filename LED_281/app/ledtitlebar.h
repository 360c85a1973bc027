#ifndef LEDTITLEBAR_H
#define LEDTITLEBAR_H

#include "ledplugininfo.h"
#include "menutitlebar.h"

class QLabel;

// The bar above an LED plug-in's pages: the shared menu bar with seven buttons (object names
// "0" to "6": PROJECT, PICTURE, LAYER checked at start, INPUT, SAVE/LOAD, SUBTITLE, "MSIC.")
// and, where the descriptor asks for one, a 3D badge.
//
// It follows the selected device: SUBTITLE is not shown for the ids the descriptor names and
// shown again for any other; the badge is hidden at each selection and shown while that
// device reports 3D present (1).
class LedTitleBar : public MenuTitleBar
{
    Q_OBJECT
public:
    static constexpr int kMenuCount = 7;
    static constexpr int kSubtitleMenu = 5;

    LedTitleBar(QWidget *parent, bool bGrandParent, const LedTitleRules &rules);

    // Type 8: Data is the selected machine id (unsigned int); the descriptor's 3D code: Data is
    // the device's Set3D_ST (ignored without a badge). Anything else is ignored.
    void FreshUI(unsigned int Type, unsigned int subType, void *Data);

    // Null when the descriptor asks for no badge.
    QLabel *Badge3D() const { return m_badge3D; }

private:
    const LedTitleRules &m_rules;
    QLabel *m_badge3D = nullptr;
};

#endif // LEDTITLEBAR_H
