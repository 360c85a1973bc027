#include "consoleconfig.h"

#include <QSaveFile>

#include "commfunction.h"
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qCDebug(lcHost) << "__________________Open ini Failed";
        return false;
    }
    const QByteArray lines = "lanType=" + QByteArray::number(lanType) + "\n"
        + "plugSet=R9555Plugin\n";
    if (file.write(lines) != lines.size() || !file.commit()) {
        qCDebug(lcHost) << "__________________Open ini Failed" << file.errorString();
        return false;
    }
    return true;
}

QString TranslationFile(int lanType)
{
    return TranslatorHolder::FileFor(QLatin1String(kTranslationBase), lanType);
}

} // namespace ConsoleConfig
