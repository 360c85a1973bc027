// The LED plug-ins' texts: the device side's texts under the one context lupdate can see, and
// every text a plug-in shares with another plug-in translated alike (the application searches
// all installed translations as one list, so two renderings of one text would leave the
// operator with whichever plug-in loaded last).
#include <QtTest>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// Root that every .ts path below is joined to; KAV_SOURCE_DIR comes from the build.
const QString kSources = QStringLiteral(KAV_SOURCE_DIR);

// (context, source) -> translation of one .ts file; unfinished ones map to a null text.
QMap<QPair<QString, QString>, QString> readTs(const QString &path)
{
    // A translation is keyed by the most recent <name> and <source> read before it, so each
    // context's name has to come before its messages; a repeated key keeps the last translation. A
    // file that cannot be opened gives an empty map.
    QMap<QPair<QString, QString>, QString> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute is read before readElementText(), because that call moves the reader
            // past the element's end.
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString text = xml.readElementText();
            // Because unfinished entries become a null text, two plug-ins that both leave a shared
            // text unfinished count as alike.
            out.insert({context, source}, unfinished ? QString() : text);
        }
    }
    return out;
}

} // namespace

class TestLedTranslations : public QObject
{
    Q_OBJECT
private slots:
    void deviceTextsHaveOneContext()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ts = dir.filePath(QStringLiteral("device.ts"));
        QProcess lupdate;
        lupdate.start(QStringLiteral(KAV_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       kSources + QStringLiteral("/LED_281/device"), QStringLiteral("-ts"), ts});
        // Fails if lupdate does not start or does not finish within 60 seconds.
        QVERIFY(lupdate.waitForFinished(60000));
        QCOMPARE(lupdate.exitCode(), 0);
        const auto found = readTs(ts);
        QStringList contexts;
        // Each message adds its context once. Since QMap keys are sorted, removeDuplicates()
        // leaves the distinct contexts in sorted order.
        for (const auto &key : found.keys())
            contexts << key.first;
        contexts.removeDuplicates();
        // Exactly one context is allowed for the whole device directory.
        QCOMPARE(contexts, QStringList{"Analyze_LED_Mdata"});
        for (const char *text : {"loading preset fail -%1", "Could not open file", "update data..."})
            QVERIFY2(found.contains({QStringLiteral("Analyze_LED_Mdata"), QLatin1String(text)}), text);
    }

    void sharedTextsTranslateAlike_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Each %1 is filled with the language name, for example LED_281_Chinese.ts.
        const QStringList files{QStringLiteral("R9555/translations/LED_R9555_%1.ts"),
                                QStringLiteral("LED_281/translations/LED_281_%1.ts"),
                                QStringLiteral("LED_152s/translations/LED_152s_%1.ts"),
                                QStringLiteral("LED_285/translations/LED_285_%1.ts")};
        for (const char *language : {"English", "Chinese", "ChineseTrad"}) {
            const QString l = QLatin1String(language);
            for (int i = 0; i < files.size(); ++i) {
                // Starting j at i + 1 yields each unordered pair once: 4 files give 6 pairs per
                // language, so 18 rows across the 3 languages.
                for (int j = i + 1; j < files.size(); ++j) {
                    const QString first = files[i].arg(l);
                    const QString second = files[j].arg(l);
                    // The row name uses each path's first directory, for example "R9555, LED_281:
                    // English".
                    const QString row = QStringLiteral("%1, %2: %3")
                                            .arg(first.section(QLatin1Char('/'), 0, 0),
                                                 second.section(QLatin1Char('/'), 0, 0), l);
                    QTest::newRow(qPrintable(row)) << first << second;
                }
            }
        }
    }

    void sharedTextsTranslateAlike()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const auto one = readTs(kSources + QLatin1Char('/') + first);
        const auto other = readTs(kSources + QLatin1Char('/') + second);
        // An empty map means the file is missing, unreadable or has no translations, and any of
        // these would make the comparison below pass vacuously.
        QVERIFY(!one.isEmpty() && !other.isEmpty());
        int shared = 0;
        // Only keys present in both files are compared. A text that exists in just one plug-in is
        // never checked.
        for (auto it = other.cbegin(); it != other.cend(); ++it) {
            if (!one.contains(it.key()))
                continue;
            ++shared;
            // On failure the message names the context and source and shows both renderings.
            QVERIFY2(one.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1 \"%2\": \"%3\" and \"%4\"")
                                    .arg(it.key().first, it.key().second, one.value(it.key()), it.value())));
        }
        // The shared widgets' texts at least.
        QVERIFY(shared > 0);
    }
};

QTEST_GUILESS_MAIN(TestLedTranslations)
#include "tst_ledtranslations.moc"
