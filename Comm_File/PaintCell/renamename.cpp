/*
 * Walks the name one character at a time, taking a surrogate pair as one. It stops at the first
 * character whose UTF-8 would push the total past maxBytes.
 */
#include "renamename.h"

namespace PaintCellText {

QString boundedName(const QString &name, int maxBytes)
{
    QString out;
    int bytes = 0;
    for (int i = 0; i < name.size(); ++i) {
        // A lone surrogate, with no low half after it, is taken as a single unit.
        const bool pair = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const QString ch = name.mid(i, pair ? 2 : 1);
        const int n = ch.toUtf8().size();
        // With maxBytes 32 and ten three-byte characters already taken, 30 + 3 = 33 > 32 stops at
        // ten; a maxBytes of 0 or below gives an empty name.
        if (bytes + n > maxBytes)
            break;
        bytes += n;
        out += ch;
        if (pair)
            ++i;
    }
    return out;
}

} // namespace PaintCellText
