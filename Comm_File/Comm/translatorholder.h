#ifndef TRANSLATORHOLDER_H
#define TRANSLATORHOLDER_H

#include <QString>

class QTranslator;

// The translator of one deliverable: the host and every plug-in keep exactly one, installed
// on the application and replaced at each language change, so a deliverable's texts never
// stack up and an unloaded plug-in leaves no translator of its own behind.
//
// The translators of all deliverables sit in one application-wide list, the one installed last
// answering first, and the plug-ins share page classes and so translation contexts: the texts
// of a shared page come from whichever plug-in installed last, whatever language its own
// plug-in holds. The plug-in whose page comes to the front therefore puts its translator first
// again (Ensure), and the pages follow the language change Qt sends for it.
//
// The file of a language is <program folder>/Language/<base>_English.qm, _Chinese.qm or
// _ChineseTrad.qm for 0, 1 and 2; other numbers have no file. Main thread only.
class TranslatorHolder
{
public:
    explicit TranslatorHolder(const QString &baseName);
    // Removes and deletes the installed translator.
    ~TranslatorHolder();

    TranslatorHolder(const TranslatorHolder &) = delete;
    TranslatorHolder &operator=(const TranslatorHolder &) = delete;

    // The holder of `baseName` in this deliverable, made on first use. Each deliverable links
    // its own copy of this code, so each has its own holders.
    static TranslatorHolder &Of(const QString &baseName);

    // The translation file of `baseName` for a language; empty outside 0 to 2.
    static QString FileFor(const QString &baseName, int language);
    QString File(int language) const { return FileFor(m_baseName, language); }

    // Takes the installed translator out, then loads the file of `language` and installs it
    // when it loads. False, with none installed, when the file is missing or unreadable.
    bool Load(int language);
    // Load, unless `language` is the one installed now: then the same translator, not read
    // again, is taken out and installed anew, so that it answers before every other
    // deliverable's. Either way the widgets are sent a language change.
    bool Ensure(int language);
    // Removes and deletes the installed translator, if any.
    void Release();

    // The installed translator, or null.
    const QTranslator *Installed() const { return m_translator; }
    // The language of the installed translator; -1 when none is installed.
    int Language() const { return m_translator ? m_language : -1; }
    QString BaseName() const { return m_baseName; }

private:
    QString m_baseName;
    QTranslator *m_translator = nullptr;
    int m_language = -1;
};

#endif // TRANSLATORHOLDER_H
