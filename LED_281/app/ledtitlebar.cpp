#include "ledtitlebar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "kavui.h"

namespace {

struct MenuLook {
    const char *text;
    const char *normalIcon;
    const char *selectedIcon;
    int width;
};

// One translation context for every LED plug-in's menu.
const MenuLook kMenus[LedTitleBar::kMenuCount] = {
    {QT_TRANSLATE_NOOP("LedTitleBar", "PROJECT"), ":/res/Image/input_icon.png",
     ":/res/Image/Input_select.png", 136},
    {QT_TRANSLATE_NOOP("LedTitleBar", "PICTURE"), ":/res/Image/logo_icon.png",
     ":/res/Image/logo_select.png", 136},
    {QT_TRANSLATE_NOOP("LedTitleBar", "LAYER"), ":/res/Image/layer_icon.png",
     ":/res/Image/layer_select.png", 136},
    {QT_TRANSLATE_NOOP("LedTitleBar", "INPUT"), ":/res/Image/input_icon.png",
     ":/res/Image/Input_select.png", 136},
    {QT_TRANSLATE_NOOP("LedTitleBar", "SAVE/LOAD"), ":/res/Image/save Load_icon.png",
     ":/res/Image/saveLoad_select.png", 140},
    {QT_TRANSLATE_NOOP("LedTitleBar", "SUBTITLE"), ":/res/Image/subtitles_icon.png",
     ":/res/Image/subtitles_select.png", 136},
    {QT_TRANSLATE_NOOP("LedTitleBar", "MSIC."), ":/res/Image/msic_icon.png",
     ":/res/Image/msic_select.png", 136},
};

constexpr int kMenuHeight = 34;
constexpr int kLayerMenu = 2;
constexpr int kMenuSpacing = 6;
constexpr unsigned int kSelection = 8;
constexpr int kBadgeWidth = 80;

const char kMenuStyle[] =
    "QPushButton{border-image:url(:/res/Image/gray2_box.png);color:#ffffff;border-radius:0px}"
    "QPushButton:checked{    border-image:url(:/res/Image/blue_box.png);}"
    "QPushButton:pressed{padding-left:2px;padding-top:2px;}";

} // namespace

LedTitleBar::LedTitleBar(QWidget *parent, bool bGrandParent, const LedTitleRules &rules)
    : TitleBar(parent, bGrandParent)
    , m_rules(rules)
{
    KavUi::init();
    QFont font(QString::fromLatin1(KavUi::kFontFamily), 10);
    font.setWeight(QFont::Normal);
    auto *menu = new QHBoxLayout;
    menu->setSpacing(kMenuSpacing);
    for (int i = 0; i < kMenuCount; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::number(i));
        button->setFixedSize(kMenus[i].width, kMenuHeight);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setFont(font);
        button->setStyleSheet(QString::fromLatin1(kMenuStyle));
        button->setIcon(QIcon(QString::fromLatin1(kMenus[i].normalIcon)));
        button->setText(MenuText(i));
        connect(button, &QPushButton::clicked, this, &LedTitleBar::clickMenuBtn);
        menu->addWidget(button);
        m_menuButtons[i] = button;
    }
    m_menuButtons[kLayerMenu]->setChecked(true);

    m_badge3D = new QLabel(this);
    m_badge3D->setObjectName(QStringLiteral("Badge3D"));
    m_badge3D->setPixmap(QPixmap(QStringLiteral(":/res/Image/3Dicon.png")));
    m_badge3D->setFixedSize(kBadgeWidth, kMenuHeight);
    m_badge3D->setScaledContents(true);
    m_badge3D->hide();
    menu->addWidget(m_badge3D);
    AddMenuLayout(menu);
}

QString LedTitleBar::MenuText(int menuId)
{
    return QCoreApplication::translate("LedTitleBar", kMenus[menuId].text);
}

QPushButton *LedTitleBar::MenuButton(int menuId) const
{
    return menuId >= 0 && menuId < kMenuCount ? m_menuButtons[menuId] : nullptr;
}

void LedTitleBar::SetMenuEnabled(int menuId, bool bEnabled)
{
    if (QPushButton *button = MenuButton(menuId))
        button->setEnabled(bEnabled);
}

void LedTitleBar::FreshUI(unsigned int Type, unsigned int, void *Data)
{
    if (!Data)
        return;
    if (Type == kSelection) {
        const unsigned int machineId = *static_cast<const unsigned int *>(Data);
        m_menuButtons[kSubtitleMenu]->setVisible(!m_rules.subtitleHiddenIds.contains(machineId));
        // The badge speaks of the selected device only, once it has reported.
        m_badge3D->hide();
    } else if (Type == m_rules.set3DType) {
        m_badge3D->setVisible(static_cast<const Set3D_ST *>(Data)->present == 1);
    }
}

void LedTitleBar::clickMenuBtn()
{
    auto *clicked = qobject_cast<QPushButton *>(sender());
    if (!clicked)
        return;
    bool ok = false;
    const int menuId = clicked->objectName().toInt(&ok);
    if (!ok)
        return;
    for (int i = 0; i < kMenuCount; ++i) {
        m_menuButtons[i]->setIcon(QIcon(QString::fromLatin1(kMenus[i].normalIcon)));
        m_menuButtons[i]->setText(MenuText(i));
    }
    if (menuId >= 0 && menuId < kMenuCount) {
        const MenuLook &look = kMenus[menuId];
        clicked->setIcon(QIcon(QString::fromLatin1(clicked->isChecked() ? look.selectedIcon
                                                                        : look.normalIcon)));
        clicked->setText(MenuText(menuId));
        if (menuId == kLayerMenu)
            clicked->setChecked(true);
    }
    emit Sig_SwitchMenu(menuId);
}

void LedTitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateMenu();
    TitleBar::changeEvent(event);
}

void LedTitleBar::RetranslateMenu()
{
    for (int i = 0; i < kMenuCount; ++i)
        m_menuButtons[i]->setText(MenuText(i));
}
