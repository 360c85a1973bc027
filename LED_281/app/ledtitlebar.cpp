/*
 * Builds an LED plug-in's title bar on the shared menu bar from one fixed look: seven menu
 * entries, their height and a style sheet with a disabled state. The constructor may add a hidden
 * 3D badge at the end of the menu row. FreshUI then follows the device side. A selection sets the
 * SUBTITLE button's visibility and hides the badge, and the descriptor's 3D report shows or hides
 * the badge.
 */
#include "ledtitlebar.h"

#include "kavpalette.h"
#include "panelstyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// One translation context for every LED plug-in's menu.
const MenuTitleBar::MenuLook kMenus[LedTitleBar::kMenuCount] = {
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

// Used for both the menu row and the badge's height, so the badge fits the row exactly.
constexpr int kMenuHeight = 34;
constexpr int kBadgeWidth = 80;

// A disabled menu (SUBTITLE for some devices) is greyed as in the other title bars: white on
// the box it would look usable and do nothing.
QString MenuStyle()
{
    // %1 is the normal text colour and %2 the disabled one. The shared press shift is appended
    // after the menu's own rules.
    return QStringLiteral("QPushButton{border-image:url(:/res/Image/gray2_box.png);color:%1;"
                          "border-radius:0px}"
                          "QPushButton:checked{border-image:url(:/res/Image/blue_box.png);}"
                          "QPushButton:disabled{color:%2;}")
               .arg(KavPalette::kWhite.Css(), KavPalette::kDisabled.Css())
           + PanelStyle::PressShift();
}

// LAYER starts checked in its plain look.
const MenuTitleBar::Look kLook = {"LedTitleBar", kMenus, LedTitleBar::kMenuCount, kMenuHeight,
                                  10, MenuStyle, 2, false};

} // namespace

// The rules are held by reference, so the descriptor must outlive the bar.
LedTitleBar::LedTitleBar(QWidget *parent, bool bGrandParent, const LedTitleRules &rules)
    : MenuTitleBar(parent, bGrandParent, kLook)
    , m_rules(rules)
{
    // Without a badge m_badge3D stays null, and FreshUI skips every badge step.
    if (!m_rules.badge3D)
        return;
    m_badge3D = new QLabel(this);
    m_badge3D->setObjectName(QStringLiteral("Badge3D"));
    m_badge3D->setPixmap(QPixmap(QStringLiteral(":/res/Image/3Dicon.png")));
    m_badge3D->setFixedSize(kBadgeWidth, kMenuHeight);
    m_badge3D->setScaledContents(true);
    // Starts hidden; only a 3D report from the selected device shows it.
    m_badge3D->hide();
    // Appended after the seven buttons, so it sits at the right end of the row.
    MenuRow()->addWidget(m_badge3D);
}

void LedTitleBar::FreshUI(unsigned int Type, unsigned int, void *Data)
{
    // A null Data is ignored for every Type, so neither branch dereferences it.
    if (!Data)
        return;
    if (Type == Led::kSelectionType) {
        // For a selection, Data holds the machine id as an unsigned int.
        const unsigned int machineId = *static_cast<const unsigned int *>(Data);
        // A listed id hides SUBTITLE, and any other id shows it again. Each selection therefore
        // undoes the previous one's choice.
        MenuButton(kSubtitleMenu)->setVisible(!m_rules.subtitleHiddenIds.contains(machineId));
        // The badge speaks of the selected device only, once it has reported.
        if (m_badge3D)
            m_badge3D->hide();
    } else if (m_badge3D && Type == m_rules.set3DType) {
        // Checked after the selection branch, so a 3D code equal to the selection type would never
        // reach here. Only present == 1 shows the badge; any other value hides it.
        m_badge3D->setVisible(static_cast<const Set3D_ST *>(Data)->present == 1);
    }
}
