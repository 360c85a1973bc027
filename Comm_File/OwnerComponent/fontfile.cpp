/*
 * Loads a font file from beside the executable into Qt's application fonts and returns its first
 * family name, or an empty string when the file won't open or holds no font.
 */
#include "fontfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>

namespace KavUi {

QString loadFontFamilyFromAppFile(const QString &fontFileName)
{
    QFile file(QCoreApplication::applicationDirPath() + fontFileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    file.close();
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace KavUi
