#ifndef FONTFILE_H
#define FONTFILE_H

#include <QString>

namespace KavUi {

// Registers the font file at the application's folder path followed by fontFileName (no
// separator is added, so the name starts with "/") and returns its first family; empty when
// the file cannot be read or holds no font.
QString loadFontFamilyFromAppFile(const QString &fontFileName);

} // namespace KavUi

#endif // FONTFILE_H
