/*
 * Builds the R9555 title bar by handing the shared MenuTitleBar a fixed Look: a seven-entry button
 * table (label, icon, selected icon, width), a style-sheet builder and a few layout values. The
 * constructor only forwards that Look. No state or call order is involved beyond the base class.
 */
#include "kav_r9555titlebar.h"

#include "kavpalette.h"
#include "panelstyle.h"

namespace {

// The labels are only marked for translation here, under the same context string the Look passes,
// so the table can stay a compile-time constant. PROJECT has no selected icon (nullptr). SAVE/LOAD
// is 160 wide, and every other entry is 136.
const MenuTitleBar::MenuLook kMenus[KAV_R9555TitleBar::kMenuCount] = {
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

// Builds the buttons' sheet from palette colours each time it is called: %1 is the text colour, %2
// is the R9555 accent for a checked button, and %3 dims disabled text. PanelStyle::PressShift() is
// appended after the QPushButton rules.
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

// The start page shows the layers, so LAYER starts checked in its selected look.
const MenuTitleBar::Look kLook = {"KAV_R9555TitleBar", kMenus, KAV_R9555TitleBar::kMenuCount,
                                  34, 11, MenuStyle, 2, true};

} // namespace

KAV_R9555TitleBar::KAV_R9555TitleBar(QWidget *parent, bool bGrandParent)
    : MenuTitleBar(parent, bGrandParent, kLook)
{
}
