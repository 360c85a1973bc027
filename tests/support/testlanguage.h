#ifndef KAVTEST_TESTLANGUAGE_H
#define KAVTEST_TESTLANGUAGE_H

// A deliverable's translation of one language installed on the application while it lives, as
// the deliverable's translator holder keeps exactly one, and the delivery of the language
// change that installing and removing it post to the windows.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTranslator>

namespace TestLanguage {

// Delivers the posted language change, then lets the new texts' sizes reach the layouts as the
// event loop would.
inline void deliverChange()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// `<folder>/<base>_<language>.qm` installed from construction to destruction.
class Installed
{
public:
    Installed(const QString &folder, const QString &base, const QString &language)
    {
        m_loaded = m_translator.load(QStringLiteral("%1/%2_%3.qm").arg(folder, base, language));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~Installed() { QCoreApplication::removeTranslator(&m_translator); }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace TestLanguage

#endif // KAVTEST_TESTLANGUAGE_H
