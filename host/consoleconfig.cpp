/*
 * Turns config.ini into start-up settings and back. Read takes the file's key map and fills blank
 * entries with defaults. LanguageNumber folds any text or number into the supported language
 * range. Write restates both lines through FileStore. TranslationFile passes the language number
 * to TranslatorHolder.
 */
#include "consoleconfig.h"

#include "commfunction.h"
#include "filestore.h"
#include "hostlog.h"
#include "kavtypes.h"
#include "programfolder.h"
#include "translatorholder.h"

namespace ConsoleConfig {

QString FilePath()
{
    return ProgramFolder::path() + QStringLiteral("/config.ini");
}

Settings Read()
{
    const QString path = FilePath();
    const QMap<QString, QVariant> map = getDataMap(path);
    Settings settings;
    settings.plugSet = map.value(QStringLiteral("plugSet")).toString();
    settings.lanType = map.value(QStringLiteral("lanType")).toString();
    qCDebug(lcHost) << "plugSetStr" << settings.plugSet << path;
    if (settings.plugSet.isEmpty())
        settings.plugSet = QStringLiteral("R9555Plugin");
    if (settings.lanType.isEmpty())
        settings.lanType = QStringLiteral("0");
    return settings;
}

int LanguageNumber(const QString &text)
{
    bool ok = false;
    // A failed parse, such as "abc" or "", gives English. "7" parses, but the range check still
    // turns it into English.
    const int number = text.toInt(&ok, 10);
    return ok ? LanguageNumber(number) : int(LANGUAGE_ENGLISH);
}

int LanguageNumber(int number)
{
    return number >= LANGUAGE_ENGLISH && number <= LANGUAGE_CHINESE_TRAD ? number
                                                                         : int(LANGUAGE_ENGLISH);
}

bool Write(int lanType)
{
    const QString path = FilePath();
    qCDebug(lcHost) << "filePath" << path;
#ifdef Q_OS_WIN
    // Lines end in CRLF on Windows and LF elsewhere. The plug-in name written is fixed, whatever
    // Read found.
    const QByteArray end = "\r\n";
#else
    const QByteArray end = "\n";
#endif
    const QByteArray lines = "lanType=" + QByteArray::number(lanType) + end
        + "plugSet=R9555Plugin" + end;
    QString error;
    // A failed write is only logged, and the caller gets false.
    if (!FileStore::WriteIfChanged(path, lines, &error)) {
        qCDebug(lcHost) << "__________________Open ini Failed" << error;
        return false;
    }
    return true;
}

QString TranslationFile(int lanType)
{
    return TranslatorHolder::FileFor(QLatin1String(kTranslationBase), lanType);
}

} // namespace ConsoleConfig
