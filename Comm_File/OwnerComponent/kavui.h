#ifndef KAVUI_H
#define KAVUI_H

#include <QString>

// Look-and-feel set-up shared by every deliverable with a user interface.
namespace KavUi {

// The family every page asks for. Installed on Windows; elsewhere initFonts() maps it.
inline const char kFontFamily[] = "Microsoft YaHei UI";

// Maps kFontFamily (and its plain sibling "Microsoft YaHei") onto installed families that
// carry the CJK glyphs, so Chinese texts render where the Windows font is missing. Only
// takes effect where the family itself is not installed. Idempotent.
void initFonts();

// The substitutes initFonts() installs, in order of preference.
QStringList fontSubstitutes();

// initFonts() plus the picture resources (KavImages::init()) and the watch of the fields the
// operator types in (OperatorHands::WatchFields(), once the application exists). The shared
// widgets call it from their constructors, so a deliverable that uses them needs nothing more;
// the host calls it once at start-up for its own pages as well.
void init();

} // namespace KavUi

#endif // KAVUI_H
