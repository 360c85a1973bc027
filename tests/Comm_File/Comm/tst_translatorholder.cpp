/*
 * Tests a holder of one installed translator per deliverable base name, which maps language index
 * 0, 1 or 2 to that base's English, simplified or traditional Chinese .qm file. init copies the
 * three .qm files into a fresh program folder twice: once under the base name and once under a
 * second name with identical bytes, so two holders translate the same contexts. Translation is
 * observed through one MainWindow text via QCoreApplication::translate. Load always replaces the
 * translator, while Ensure keeps a translator already holding the asked language and only puts it
 * in front again. cleanup releases both holders before the folder goes, because holders outlive
 * each test.
 */
#include <QtTest>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTranslator>

#include "tempprogramfolder.h"
#include "translatorholder.h"

namespace {

// Base name of the holder under test; its files are named "<base>_<language>.qm" under Language,
// e.g. "LED_Console_Chinese.qm".
const QString kBase = QStringLiteral("LED_Console");
// A second deliverable whose translations hold the same contexts, as plug-ins that share page
// classes do.
const QString kOverlapping = QStringLiteral("LED_Overlapping");

// With no translator installed, Qt returns the source text, so this shows which translator, if
// any, currently answers.
QString exitQuestion()
{
    return QCoreApplication::translate("MainWindow", "Exit System?");
}

// Expected rendering for language index 0 (English), 1 (simplified) or 2 (traditional); callers
// pass only those three indices.
QString exitQuestionIn(int language)
{
    static const char *const kTexts[] = {"Exit System?", "退出系统？", "退出系統？"};
    return QString::fromUtf8(kTexts[language]);
}

// The language changes the application hears, which Qt passes on to every window.
class LanguageChangesHeard : public QObject
{
public:
    // The filter is installed on the application object and removed in the destructor, so it
    // watches only while an instance lives.
    LanguageChangesHeard() { QCoreApplication::instance()->installEventFilter(this); }
    ~LanguageChangesHeard() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool heard = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the event sent to the application object itself is counted; events delivered to
        // other objects are ignored.
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            heard = true;
        // Returning false lets every event go on to its target, so the filter only observes.
        return false;
    }
};

} // namespace

class TestTranslatorHolder : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before each test function, so a test that deletes a .qm file leaves the
    // next one with a full set.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        for (const char *language : {"English", "Chinese", "ChineseTrad"}) {
            const QString name = QStringLiteral("%1_%2.qm").arg(kBase, QLatin1String(language));
            // KAV_TEST_QM_DIR is a compile-time string literal, joined to the "/" literal before
            // the file name is appended.
            QFile qm(QStringLiteral(KAV_TEST_QM_DIR "/") + name);
            QVERIFY(qm.open(QIODevice::ReadOnly));
            const QByteArray bytes = qm.readAll();
            QVERIFY(m_folder->write(QStringLiteral("Language/") + name, bytes));
            // The same bytes go out under the second base name, so its translator answers the same
            // MainWindow context with the same texts.
            QVERIFY(m_folder->write(QStringLiteral("Language/%1_%2.qm")
                                        .arg(kOverlapping, QLatin1String(language)),
                                    bytes));
        }
    }

    // Holders are shared per base name and outlive each test, so they are released here; otherwise
    // a translator would stay installed into the next test.
    void cleanup()
    {
        TranslatorHolder::Of(kBase).Release();
        TranslatorHolder::Of(kOverlapping).Release();
        m_folder.reset();
    }

    void files_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << 0 << "/Language/LED_Console_English.qm";
        QTest::newRow("Chinese") << 1 << "/Language/LED_Console_Chinese.qm";
        QTest::newRow("traditional Chinese") << 2 << "/Language/LED_Console_ChineseTrad.qm";
        // Indices 3 and -1 have no file, so the empty column means FileFor must return a null
        // QString.
        QTest::newRow("re-announcement number") << 3 << "";
        QTest::newRow("negative") << -1 << "";
    }

    void files()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        // The expected path is the temporary folder's path plus the relative name, e.g.
        // "<folder>/Language/LED_Console_Chinese.qm".
        QCOMPARE(TranslatorHolder::FileFor(kBase, language),
                 file.isEmpty() ? QString() : m_folder->path() + file);
    }

    void oneTranslatorAtATime()
    {
        TranslatorHolder &holder = TranslatorHolder::Of(kBase);
        QVERIFY(holder.Load(1));
        // QPointer clears itself when the translator is deleted, which lets the test tell deletion
        // apart from mere uninstalling.
        QPointer<const QTranslator> chinese = holder.Installed();
        QCOMPARE(exitQuestion(), QString::fromUtf8("退出系统？"));

        QVERIFY(holder.Load(2));
        // Loading language 2 deleted the simplified translator rather than leaving it installed
        // behind the new one.
        QVERIFY(!chinese);
        QCOMPARE(holder.Language(), 2);
        QCOMPARE(exitQuestion(), QString::fromUtf8("退出系統？"));

        holder.Release();
        // Release both uninstalls and drops the translator, so the source text answers again.
        QVERIFY(!holder.Installed());
        QCOMPARE(exitQuestion(), QStringLiteral("Exit System?"));
    }

    void ensureKeepsTheInstalledLanguage()
    {
        TranslatorHolder &holder = TranslatorHolder::Of(kBase);
        QVERIFY(holder.Ensure(1));
        // Watched, not compared by address: the allocator may hand a new translator the
        // address of the one just deleted.
        QPointer<const QTranslator> first = holder.Installed();
        QVERIFY(first);
        // Ensure with the language already held neither deletes nor replaces the translator.
        QVERIFY(holder.Ensure(1));
        QVERIFY(first);
        QCOMPARE(holder.Installed(), first.data());
        // Load with the same language still builds a new translator and deletes the old one.
        QVERIFY(holder.Load(1));
        QVERIFY(!first);
        QVERIFY(holder.Installed());
        // Ensure with a different language loads that language, as Load would.
        QVERIFY(holder.Ensure(0));
        QCOMPARE(holder.Language(), 0);
    }

    void ensurePutsTheTranslationInFront_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::newRow("simplified before traditional") << 1 << 2;
        QTest::newRow("traditional before simplified") << 2 << 1;
        QTest::newRow("English before traditional") << 0 << 2;
    }

    // Two deliverables translate the same texts: the one installed last answers, until the
    // other puts its translation in front again without reading its file.
    void ensurePutsTheTranslationInFront()
    {
        QFETCH(int, own);
        QFETCH(int, other);
        TranslatorHolder &mine = TranslatorHolder::Of(kBase);
        TranslatorHolder &theirs = TranslatorHolder::Of(kOverlapping);
        QVERIFY(mine.Load(own));
        QPointer<const QTranslator> loaded = mine.Installed();
        // Qt asks the most recently installed translator first, so the second holder's language
        // now answers.
        QVERIFY(theirs.Load(other));
        QCOMPARE(exitQuestion(), exitQuestionIn(other));
        // A reload would fail now.
        QVERIFY(QFile::remove(mine.File(own)));
        // Listening starts only here, so the LanguageChange events caused by the two Loads above
        // are not counted.
        LanguageChangesHeard changes;

        // The same translator object is installed again: it is still alive at the same address,
        // the language is unchanged, and installing it sent a LanguageChange.
        QVERIFY(mine.Ensure(own));
        QVERIFY(loaded);
        QCOMPARE(mine.Installed(), loaded.data());
        QCOMPARE(mine.Language(), own);
        QCOMPARE(exitQuestion(), exitQuestionIn(own));
        QVERIFY(changes.heard);

        // Each Ensure moves its own translation in front, so the answer alternates with the
        // caller.
        QVERIFY(theirs.Ensure(other));
        QCOMPARE(exitQuestion(), exitQuestionIn(other));
        QVERIFY(mine.Ensure(own));
        QCOMPARE(exitQuestion(), exitQuestionIn(own));
        // Taken out in turn: the other answers, then the texts as they stand.
        mine.Release();
        // Releasing the front translator lets the one installed behind it answer again.
        QCOMPARE(exitQuestion(), exitQuestionIn(other));
        theirs.Release();
        QCOMPARE(exitQuestion(), QStringLiteral("Exit System?"));
    }

    void languageWithoutFileLeavesNone_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("removeFile");
        QTest::newRow("file missing") << 2 << true;
        QTest::newRow("no such language") << 5 << false;
    }

    // A failed Load leaves no translator and language -1, instead of keeping the language that was
    // loaded before.
    void languageWithoutFileLeavesNone()
    {
        QFETCH(int, language);
        QFETCH(bool, removeFile);
        TranslatorHolder &holder = TranslatorHolder::Of(kBase);
        QVERIFY(holder.Load(1));
        if (removeFile)
            QVERIFY(QFile::remove(TranslatorHolder::FileFor(kBase, language)));
        QVERIFY(!holder.Load(language));
        QVERIFY(!holder.Installed());
        QCOMPARE(holder.Language(), -1);
        QCOMPARE(exitQuestion(), QStringLiteral("Exit System?"));
    }

    void oneHolderPerBaseName()
    {
        // Of returns the same holder for the same base name, creates a separate one for another
        // name, and keeps the name it was asked for.
        QCOMPARE(&TranslatorHolder::Of(kBase), &TranslatorHolder::Of(kBase));
        QVERIFY(&TranslatorHolder::Of(kBase) != &TranslatorHolder::Of(QStringLiteral("LED_281")));
        QCOMPARE(TranslatorHolder::Of(QStringLiteral("LED_281")).BaseName(), QStringLiteral("LED_281"));
    }

private:
    std::unique_ptr<TempProgramFolder> m_folder;
};

// The GUI-less main creates a QCoreApplication, which translate and the event filter need.
QTEST_GUILESS_MAIN(TestTranslatorHolder)
#include "tst_translatorholder.moc"
