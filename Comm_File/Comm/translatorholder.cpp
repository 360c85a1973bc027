#include "translatorholder.h"

#include <QCoreApplication>
#include <QTranslator>

#include <map>
#include <memory>

#include "programfolder.h"

TranslatorHolder::TranslatorHolder(const QString &baseName)
    : m_baseName(baseName)
{
}

TranslatorHolder::~TranslatorHolder()
{
    Release();
}

TranslatorHolder &TranslatorHolder::Of(const QString &baseName)
{
    // Destroyed when the deliverable goes (program exit, or the plug-in's library unloaded),
    // which takes its translator out of the application first.
    static std::map<QString, std::unique_ptr<TranslatorHolder>> holders;
    std::unique_ptr<TranslatorHolder> &holder = holders[baseName];
    if (!holder)
        holder = std::make_unique<TranslatorHolder>(baseName);
    return *holder;
}

QString TranslatorHolder::FileFor(const QString &baseName, int language)
{
    static const char *const kEndings[] = {"_English.qm", "_Chinese.qm", "_ChineseTrad.qm"};
    if (language < 0 || language > 2)
        return QString();
    return ProgramFolder::path() + QStringLiteral("/Language/") + baseName
        + QLatin1String(kEndings[language]);
}

bool TranslatorHolder::Load(int language)
{
    Release();
    const QString file = File(language);
    if (file.isEmpty())
        return false;
    auto *translator = new QTranslator;
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    m_translator = translator;
    m_language = language;
    QCoreApplication::installTranslator(translator);
    return true;
}

bool TranslatorHolder::Ensure(int language)
{
    if (!m_translator || m_language != language)
        return Load(language);
    // Installing puts a translator first; one installed already keeps its place unless it is
    // taken out before.
    QCoreApplication::removeTranslator(m_translator);
    QCoreApplication::installTranslator(m_translator);
    return true;
}

void TranslatorHolder::Release()
{
    if (!m_translator)
        return;
    // At program exit the application may be gone already; it holds nothing then.
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
    m_translator = nullptr;
    m_language = -1;
}
