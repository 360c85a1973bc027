#ifndef KAVTEST_TESTLANGUAGE_H
#define KAVTEST_TESTLANGUAGE_H

// A deliverable's translation of one language installed on the application while it lives, as
// the deliverable's translator holder keeps exactly one, and the delivery of the language
// change that installing and removing it post to the windows; and the table and check of the
// page tests that compare a page built before a language change with one built after it.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMetaType>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <initializer_list>
#include <memory>

#include "shots.h"
#include "widgetdump.h"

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

// The file ending of a language number: "English", "Chinese", "ChineseTrad".
inline QString fileLanguage(int language)
{
    static const char *const kNames[] = {"English", "Chinese", "ChineseTrad"};
    return QLatin1String(kNames[language]);
}

// What `<folder>/<base>_<language>.qm` makes of `source` in `context`: the source text where
// it has no translation, nothing when the file does not load.
inline QString translatedIn(const QString &folder, const QString &base, const QString &language,
                            const char *context, const char *source)
{
    QTranslator translator;
    if (!translator.load(QStringLiteral("%1/%2_%3.qm").arg(folder, base, language)))
        return QString();
    const QString text = translator.translate(context, source);
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

// The texts the labels and buttons under `root` show, hidden ones too.
inline QStringList shownTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>())
        texts << button->text();
    return texts;
}

// One page on its rig, whatever the page's class, built and fed as a test sets it up.
struct BuiltPage {
    virtual ~BuiltPage() = default;
    virtual QWidget *page() = 0;
};

using MakePage = std::function<std::unique_ptr<BuiltPage>()>;

} // namespace TestLanguage

// Declared before the table below uses it as a column type.
Q_DECLARE_METATYPE(TestLanguage::MakePage)

namespace TestLanguage {

// A page of the table: its name in the rows, how it is built, and the patterns of the dump
// lines (widget path and field) the page shows differently by design when built before a
// change.
struct ChangedPage {
    const char *name;
    MakePage make;
    QStringList kept;
};

// The columns and rows of pageBuiltBeforeAChange(): every page of `pages` under every language
// change, the first from no translation installed.
inline void addPageChangeRows(std::initializer_list<ChangedPage> pages)
{
    QTest::addColumn<MakePage>("make");
    QTest::addColumn<QString>("from");   // empty: no translation installed
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("kept");
    const struct {
        const char *from;
        const char *to;
    } changes[] = {{"", "English"}, {"Chinese", "English"}, {"ChineseTrad", "Chinese"},
                   {"English", "ChineseTrad"}};
    for (const ChangedPage &page : pages)
        for (const auto &change : changes)
            QTest::addRow("%s, %s to %s", page.name,
                          *change.from ? change.from : "source texts", change.to)
                << page.make << QString::fromLatin1(change.from)
                << QString::fromLatin1(change.to) << page.kept;
}

// A row of addPageChangeRows(), the translations `<folder>/<base>_<language>.qm`: the page built
// before the change shows what the same page built after it shows, but for the lines `kept`,
// and the change reached it.
inline void pageBuiltBeforeAChange(const QString &folder, const QString &base)
{
    QFETCH(MakePage, make);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, kept);

    auto first = std::make_unique<Installed>(folder, base, from);
    // None: the page is built before any language was set, as the start page is.
    QVERIFY(from.isEmpty() || first->loaded());
    deliverChange();
    std::unique_ptr<BuiltPage> before = make();
    deliverChange();
    const QStringList shownBefore = TestStateDump::widgetState(before->page()).lines;

    first.reset();
    Installed second(folder, base, to);
    QVERIFY(second.loaded());
    deliverChange();
    std::unique_ptr<BuiltPage> after = make();
    deliverChange();

    // A picture for a person to look at: the page built before the change, after it.
    if (!kavtest::shotDir().isEmpty()) {
        const QString name = QString::fromLatin1(QTest::currentDataTag())
                                 .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                          QStringLiteral("_"));
        before->page()->grab().save(QStringLiteral("%1/%2_%3.png")
                                        .arg(kavtest::shotDir(),
                                             QCoreApplication::applicationName(), name));
    }
    // The change reached the page built before it.
    const QStringList shownAfter = TestStateDump::widgetState(before->page()).lines;
    QVERIFY(shownAfter != shownBefore);
    // "first": the page built before the change, "second": the one built after it.
    const QStringList found = TestStateDump::differences(
        shownAfter, TestStateDump::widgetState(after->page()).lines, kept);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

} // namespace TestLanguage

#endif // KAVTEST_TESTLANGUAGE_H
