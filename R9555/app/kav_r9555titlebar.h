#ifndef KAV_R9555TITLEBAR_H
#define KAV_R9555TITLEBAR_H

#include "titlebar.h"

class QEvent;

// The R9555 page's title bar: the shared bar with seven checkable, mutually exclusive menu
// buttons, object names "0" to "6": PROJECT, OUTPUT, LAYER (checked at start), INPUT,
// SAVE/LOAD, SUBTITLE and "MSIC.".
class KAV_R9555TitleBar : public TitleBar
{
    Q_OBJECT
public:
    static constexpr int kMenuCount = 7;

    KAV_R9555TitleBar(QWidget *parent, bool bGrandParent);

    // Enables or disables menu button menuId; ids outside 0 to 6 are ignored.
    void SetMenuEnabled(int menuId, bool bEnabled) override;

signals:
    void Sig_SwitchMenu(int menuId);

public slots:
    // A menu button was clicked: icons and texts follow the checked button, then the view
    // is asked to switch.
    void clickMenuBtn();

protected:
    void changeEvent(QEvent *event) override;

private:
    static QString MenuText(int menuId);
    void RetranslateMenu();

    QPushButton *m_menuButtons[kMenuCount] = {};
};

#endif // KAV_R9555TITLEBAR_H
