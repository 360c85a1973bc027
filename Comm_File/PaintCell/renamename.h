#ifndef RENAMENAME_H
#define RENAMENAME_H

#include <QString>

namespace PaintCellText {

// Device name blocks hold 32 bytes: the longest prefix of `name` whose UTF-8 fits, never
// cutting a character in two.
QString boundedName(const QString &name, int maxBytes = 32);

} // namespace PaintCellText

#endif // RENAMENAME_H
