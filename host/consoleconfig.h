#ifndef CONSOLECONFIG_H
#define CONSOLECONFIG_H

#include <QString>

// config.ini in the program folder: a "lanType=" line (language number) and a "plugSet="
// line (the plug-in whose page shows first), and the host's own translation files beside it.
namespace ConsoleConfig {

// What start-up takes from the file, with the defaults applied: "R9555Plugin" for an absent
// or empty plug-in name, "0" for an absent or empty language text.
struct Settings {
    QString plugSet;
    QString lanType;
};

QString FilePath();
Settings Read();

// The language number a text or a number stands for. Anything but 0, 1 or 2 (letters,
// blanks, other numbers) means English, so a damaged file never leaves the console without
// a language or passes a plug-in a number it does not know.
int LanguageNumber(const QString &text);
int LanguageNumber(int number);

// States the file's two lines, "lanType=<n>" and "plugSet=R9555Plugin" (the page shown first
// at the next start is always the R9555 plug-in's): written whole or not at all, and only when
// the file does not hold them already.
bool Write(int lanType);

// The base name of the host's translation files.
inline const char kTranslationBase[] = "LED_Console";

// The host's translation file for a language number: "<folder>/Language/LED_Console_English.qm",
// "_Chinese.qm", "_ChineseTrad.qm"; empty for any other number.
QString TranslationFile(int lanType);

} // namespace ConsoleConfig

#endif // CONSOLECONFIG_H
