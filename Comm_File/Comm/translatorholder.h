#ifndef TRANSLATORHOLDER_H
#define TRANSLATORHOLDER_H

#include <QString>

class QTranslator;

// The translator of one deliverable: the host and every plug-in keep exactly one, installed
// on the application and replaced at each language change, so a deliverable's texts never
// stack up and an unloaded plug-in leaves no translator of its own behind.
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
    // Load, unless `language` is the one installed now: its texts stay as they are.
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
