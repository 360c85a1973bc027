#ifndef KAVPALETTE_H
#define KAVPALETTE_H

#include <QColor>
#include <QString>

// The console's colours by name. Every page paints with them, in code (QColor) and in style
// sheets (Css()), so a colour changes in one place and two pages never drift to two shades of
// "the same" orange. Header-only on purpose: the image generator draws the pictures with the
// same names and links no widgets.
//
// The two device families share the dark look but not the accent: the R9555 pages mark focus,
// choices and hover in orange, the LED pages in blue. Whatever a family marks goes through
// Accent(family); the other names are the same for both.
namespace KavPalette {

// One colour: constexpr, so the names cost nothing and can stand in tables.
struct Tone {
    int r;
    int g;
    int b;
    int a = 255;

    QColor Color() const { return QColor(r, g, b, a); }
    // The same colour with another alpha, for a translucent band of it.
    constexpr Tone Alpha(int alpha) const { return Tone{r, g, b, alpha}; }
    // As a style sheet writes it: "#rrggbb", or "rgba(r,g,b,a)" with an alpha, since Qt's
    // style sheets drop the alpha of rgb() and would paint a translucent band opaque.
    QString Css() const
    {
        if (a == 255)
            return QColor(r, g, b).name();
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(r).arg(g).arg(b).arg(a);
    }
    constexpr bool operator==(const Tone &o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

enum class Family { R9555, Led };

// Marks: focus frames, focused fields, chosen and hovered buttons, selected tiles and cards.
constexpr Tone kR9555Accent{211, 124, 2};   // #d37c02
constexpr Tone kLedAccent{1, 121, 255};     // #0179ff
constexpr Tone Accent(Family family)
{
    return family == Family::Led ? kLedAccent : kR9555Accent;
}
// The console's own marks, whatever device is shown: the message box's title strip, the
// selected device row, the chosen title-bar page.
constexpr Tone kConsoleAccent = kR9555Accent;

// Text.
constexpr Tone kWhite{255, 255, 255};
constexpr Tone kText{242, 242, 242};          // captions and button texts, #f2f2f2
constexpr Tone kQuietText{235, 235, 235};     // toggles and card texts at rest
constexpr Tone kHotText{239, 156, 0};         // toggles and card texts checked or hovered
constexpr Tone kDimText{255, 255, 255, 180};  // secondary lines (signal, canvas size)
constexpr Tone kGreyText{163, 163, 163};      // grey card buttons
constexpr Tone kDisabled{128, 128, 128};      // disabled texts and borders, #808080
constexpr Tone kReadOnlyText{226, 226, 226};  // fields that only show, #e2e2e2
constexpr Tone kMutedText{107, 109, 112};     // disabled fields of the output sections
constexpr Tone kSoftText{204, 204, 204};      // slider captions

// Surfaces, darkest first.
constexpr Tone kSplitter{13, 13, 13};         // #0d0d0d
constexpr Tone kDeepBack{14, 14, 15};         // behind a scrolled page's bars, #0e0e0f
constexpr Tone kPageBack{18, 18, 18};         // behind the pages' own widgets
constexpr Tone kDarkLine{12, 15, 19};         // the line under a panel's title, #0c0f13
constexpr Tone kBar{22, 23, 26};              // title bars, closed section headers, #16171a
constexpr Tone kPanelBack{22, 24, 27};        // settings panels, #16181b
constexpr Tone kSurface{24, 26, 29};          // cards, dialogs, list titles, #181a1d
constexpr Tone kField{25, 28, 31};            // editable fields, #191c1f
constexpr Tone kControl{32, 34, 38};          // raised buttons, #202226
constexpr Tone kFieldBorder{38, 39, 42};      // field edges, #26272a
constexpr Tone kButtonFace{38, 41, 46};       // mode buttons, #26292e
constexpr Tone kButtonEdge{51, 54, 59};       // mode buttons' edges, #33363b
constexpr Tone kGroove{58, 61, 66};           // slider grooves, scroll handles, #3a3d42
constexpr Tone kGreyBorder{66, 67, 70};       // grey buttons' edges, #424346

// Translucent bands over a surface.
constexpr Tone kSectionOpen{54, 59, 66, 77};  // an open section's header
constexpr Tone kRule{54, 59, 66, 76};         // separator lines and page header bands

// Other marks.
constexpr Tone kDialogEdge{175, 175, 175};    // the edge of a progress dialog, #afafaf
constexpr Tone kBlue{1, 153, 231};            // selected text, the caption fields' focus, #0199e7
// What is wrong with a device: the off-line link, the mark of a device two hosts answer for.
constexpr Tone kAlarm{228, 72, 60};           // #e4483c

} // namespace KavPalette

#endif // KAVPALETTE_H
