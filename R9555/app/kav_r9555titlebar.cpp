#include "kav_r9555titlebar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "kavpalette.h"
#include "kavui.h"
#include "panelstyle.h"

namespace {

struct MenuLook {
    const char *text;
    const char *normalIcon;
    const char *selectedIcon;   // null: the normal icon stays
    int width;
};

const MenuLook kMenus[KAV_R9555TitleBar::kMenuCount] = {
    {QT_TRANSLATE_NOOP("KAV_R9555TitleBar", "PROJECT"), ":/res/Image/logo_icon.png", nullptr, 136},
    {QT_TRANSLATE_NOOP("KAV_R9555TitleBar", "OUTPUT"), ":/res/Image/output_icon.png",
     ":/res/Image/output_select.png", 136},
    {QT_TRANSLATE_NOOP("KAV_R9555TitleBar", "LAYER"), ":/res/Image/layer_icon.png",
     ":/res/Image/layer_select.png", 136},
    {QT_TRANSLATE_NOOP("KAV_R9555TitleBar", "INPUT"), ":/res/Image/input_icon.png",
     ":/res/Image/Input_select.png", 136},
    {QT_TRANSLATE_NOOP("KAV_R9555TitleBar", "SAVE/LOAD"), ":/res/Image/save Load_icon.png",
     ":/res/Image/saveLoad_select.png", 160},
    {QT_TRANSLATE_NOOP("KAV_R9555TitleBar", "SUBTITLE"), ":/res/Image/subtitles_icon.png",
     ":/res/Image/subtitles_select.png", 136},
    {QT_TRANSLATE_NOOP("KAV_R9555TitleBar", "MSIC."), ":/res/Image/msic_icon.png",
     ":/res/Image/msic_select.png", 136},
};

constexpr int kMenuHeight = 34;
constexpr int kLayerMenu = 2;

QString MenuStyle()
{
    using namespace KavPalette;
    return QStringLiteral("QPushButton{background-color:#222528;color:%1;border:none;"
                          "border-radius:2px;}"
                          "QPushButton:checked{background-color:%2;}"
                          "QPushButton:disabled{color:%3;}")
               .arg(kWhite.Css(), Accent(Family::R9555).Css(), kDisabled.Css())
           + PanelStyle::PressShift();
}

} // namespace

KAV_R9555TitleBar::KAV_R9555TitleBar(QWidget *parent, bool bGrandParent)
    : TitleBar(parent, bGrandParent)
{
    KavUi::init();
    QFont font(QString::fromLatin1(KavUi::kFontFamily), 11);
    font.setWeight(QFont::Normal);
    auto *menu = new QHBoxLayout;
    for (int i = 0; i < kMenuCount; ++i) {
        auto *button = new QPushButton(this);
        button->setFixedSize(kMenus[i].width, kMenuHeight);
        button->setStyleSheet(MenuStyle());
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setIcon(QIcon(QString::fromLatin1(kMenus[i].normalIcon)));
        button->setText(MenuText(i));
        if (i == kLayerMenu) {
            // The start page shows the layers, so LAYER starts checked in its selected look.
            button->setChecked(true);
            button->setIcon(QIcon(QString::fromLatin1(kMenus[i].selectedIcon)));
        }
        button->setFont(font);
        menu->addWidget(button);
        menu->setSpacing(6);
        button->setObjectName(QString::number(i));
        connect(button, &QPushButton::clicked, this, &KAV_R9555TitleBar::clickMenuBtn);
        m_menuButtons[i] = button;
    }
    AddMenuLayout(menu);
}

QString KAV_R9555TitleBar::MenuText(int menuId)
{
    return QCoreApplication::translate("KAV_R9555TitleBar", kMenus[menuId].text);
}

void KAV_R9555TitleBar::SetMenuEnabled(int menuId, bool bEnabled)
{
    if (menuId < 0 || menuId >= kMenuCount)
        return;
    m_menuButtons[menuId]->setEnabled(bEnabled);
}

void KAV_R9555TitleBar::clickMenuBtn()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    bool ok = false;
    const int menuId = clicked->objectName().toInt(&ok);
    if (!ok || menuId < 0 || menuId >= kMenuCount)
        return;

    for (int i = 0; i < kMenuCount; ++i) {
        m_menuButtons[i]->setIcon(QIcon(QString::fromLatin1(kMenus[i].normalIcon)));
        m_menuButtons[i]->setText(MenuText(i));
    }
    if (menuId == 0) {
        emit Sig_SwitchMenu(0);
        return;
    }
    const MenuLook &look = kMenus[menuId];
    const char *icon = clicked->isChecked() && look.selectedIcon ? look.selectedIcon
                                                                  : look.normalIcon;
    clicked->setIcon(QIcon(QString::fromLatin1(icon)));
    clicked->setText(MenuText(menuId));
    if (menuId == kLayerMenu)
        clicked->setChecked(true);
    emit Sig_SwitchMenu(menuId);
}

void KAV_R9555TitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateMenu();
    TitleBar::changeEvent(event);
}

void KAV_R9555TitleBar::RetranslateMenu()
{
    for (int i = 0; i < kMenuCount; ++i)
        m_menuButtons[i]->setText(MenuText(i));
}
