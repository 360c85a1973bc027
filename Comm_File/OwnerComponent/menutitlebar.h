#ifndef MENUTITLEBAR_H
#define MENUTITLEBAR_H

#include <QVector>

#include "titlebar.h"

class QEvent;
class QHBoxLayout;

// A device page's title bar with a row of checkable, mutually exclusive menu buttons, object
// names "0", "1", ... in menu order. A click gives every button its plain icon and text again,
// the clicked one its selected icon while checked, and asks the page to switch.
class MenuTitleBar : public TitleBar
{
    Q_OBJECT
public:
    struct MenuLook {
        const char *text;          // translated under the bar's context
        const char *normalIcon;
        const char *selectedIcon;  // null: the normal icon stays
        int width;
    };
    struct Look {
        const char *context;       // translation context of the menu texts
        const MenuLook *menus;
        int count;
        int height;
        int fontPoints;
        QString (*styleSheet)();   // the buttons' look, built from the palette
        int startMenu;             // checked at start, and kept checked when clicked again
        bool startSelectedIcon;    // whether the start button shows its selected icon at once
    };

    MenuTitleBar(QWidget *parent, bool bGrandParent, const Look &look);

    // Enables or disables menu button menuId; ids outside the menu are ignored.
    void SetMenuEnabled(int menuId, bool bEnabled) override;
    QPushButton *MenuButton(int menuId) const;

signals:
    void Sig_SwitchMenu(int menuId);

public slots:
    void clickMenuBtn();

protected:
    void changeEvent(QEvent *event) override;
    // The row the buttons are in; a bar may add its own widgets after them.
    QHBoxLayout *MenuRow() const { return m_menuRow; }

private:
    QString MenuText(int menuId) const;

    Look m_look;
    QVector<QPushButton *> m_buttons;
    QHBoxLayout *m_menuRow = nullptr;
};

#endif // MENUTITLEBAR_H
