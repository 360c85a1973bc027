/*
 * Builds a title bar whose menu row holds one checkable, auto-exclusive button per entry of the
 * Look's menu table, and turns their clicks into Sig_SwitchMenu with the button's index. m_look
 * holds the table by pointer, so the table must outlive the bar. clickMenuBtn and changeEvent read
 * it again to restore icons and translated texts.
 */
#include "menutitlebar.h"

#include "deferredstyles.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "kavui.h"

namespace {
constexpr int kMenuSpacing = 6;
}

MenuTitleBar::MenuTitleBar(QWidget *parent, bool bGrandParent, const Look &look)
    : TitleBar(parent, bGrandParent)
    , m_look(look)
{
    KavUi::init();
    QFont font(QString::fromLatin1(KavUi::kFontFamily), look.fontPoints);
    font.setWeight(QFont::Normal);
    m_menuRow = new QHBoxLayout;
    m_menuRow->setSpacing(kMenuSpacing);
    // look.count must not exceed the entries in look.menus, because the table is indexed without a
    // check here and in every later lookup.
    for (int i = 0; i < look.count; ++i) {
        const MenuLook &menu = look.menus[i];
        auto *button = new QPushButton(this);
        button->setObjectName(QString::number(i));
        button->setFixedSize(menu.width, look.height);
        Styles()->Set(button, look.styleSheet());
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFont(font);
        button->setIcon(QIcon(QString::fromLatin1(menu.normalIcon)));
        button->setText(MenuText(i));
        if (i == look.startMenu) {
            button->setChecked(true);
            if (look.startSelectedIcon && menu.selectedIcon)
                button->setIcon(QIcon(QString::fromLatin1(menu.selectedIcon)));
        }
        connect(button, &QPushButton::clicked, this, &MenuTitleBar::clickMenuBtn);
        m_menuRow->addWidget(button);
        m_buttons << button;
    }
    AddMenuLayout(m_menuRow);
}

QString MenuTitleBar::MenuText(int menuId) const
{
    return QCoreApplication::translate(m_look.context, m_look.menus[menuId].text);
}

QPushButton *MenuTitleBar::MenuButton(int menuId) const
{
    // QVector::value returns the given null for any id outside the buttons, and SetMenuEnabled
    // relies on that.
    return m_buttons.value(menuId, nullptr);
}

void MenuTitleBar::SetMenuEnabled(int menuId, bool bEnabled)
{
    if (QPushButton *button = MenuButton(menuId))
        button->setEnabled(bEnabled);
}

void MenuTitleBar::clickMenuBtn()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    bool ok = false;
    const int menuId = clicked->objectName().toInt(&ok);
    // The id comes from the object name set in construction; anything that does not parse or falls
    // outside the buttons is ignored.
    if (!ok || menuId < 0 || menuId >= m_buttons.size())
        return;
    // Every button first gets its plain icon and text back, so only the clicked one can end with
    // the selected icon.
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setIcon(QIcon(QString::fromLatin1(m_look.menus[i].normalIcon)));
        m_buttons[i]->setText(MenuText(i));
    }
    const MenuLook &menu = m_look.menus[menuId];
    if (clicked->isChecked() && menu.selectedIcon)
        clicked->setIcon(QIcon(QString::fromLatin1(menu.selectedIcon)));
    if (menuId == m_look.startMenu)
        clicked->setChecked(true);
    emit Sig_SwitchMenu(menuId);
}

void MenuTitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // After a language switch the texts are translated again under the bar's context.
        for (int i = 0; i < m_buttons.size(); ++i)
            m_buttons[i]->setText(MenuText(i));
    }
    TitleBar::changeEvent(event);
}
