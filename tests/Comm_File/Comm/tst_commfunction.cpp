/*
 * Checks getDataMap, which reads the plugSet and lanType keys of a config file into a map of text
 * values. The rows fix how it treats spacing, line ends, repeated keys, a missing file and lines
 * it does not know.
 */
#include <QtTest>

#include "commfunction.h"
#include "tempprogramfolder.h"

using Map = QMap<QString, QVariant>;
Q_DECLARE_METATYPE(Map)

class TestCommFunction : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and switches off default debug output, keeping the test log
    // to results.
    void init() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }

    void readsKeys_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Map>("expected");
        QTest::newRow("plug-in name") << QByteArray("plugSet=R9555Plugin\n")
                                      << Map{{"plugSet", "R9555Plugin"}};
        QTest::newRow("both keys on their lines") << QByteArray("lanType=1\nplugSet=281Plugin\n")
                                                  << Map{{"lanType", "1"}, {"plugSet", "281Plugin"}};
        QTest::newRow("spaces around the sign keep the whole line")
            << QByteArray("plugSet = 281Plugin\n") << Map{{"plugSet", "plugSet = 281Plugin"}};
        // Both keys are found in this one line, with the values shown; the row holds that result
        // as it stands.
        QTest::newRow("one line holding both keys")
            << QByteArray("plugSet=XlanType=2\n") << Map{{"plugSet", "XlanType=2"}, {"lanType", "X2"}};
        // A repeated key keeps its last value.
        QTest::newRow("last lanType wins") << QByteArray("lanType=1\nlanType=2\n")
                                           << Map{{"lanType", "2"}};
        // The carriage return does not become part of the value.
        QTest::newRow("windows line ends") << QByteArray("lanType=2\r\nplugSet=256Plugin\r\n")
                                           << Map{{"lanType", "2"}, {"plugSet", "256Plugin"}};
        QTest::newRow("no final line end") << QByteArray("lanType=0") << Map{{"lanType", "0"}};
        QTest::newRow("other lines ignored") << QByteArray("# note\nfoo=bar\n\n") << Map{};
        QTest::newRow("empty file") << QByteArray() << Map{};
        // Values are stored as strings and are never converted to numbers.
        QTest::newRow("value not a number is kept as text") << QByteArray("lanType=abc\n")
                                                            << Map{{"lanType", "abc"}};
    }

    void readsKeys()
    {
        QFETCH(QByteArray, content);
        QFETCH(Map, expected);
        TempProgramFolder dir;
        QVERIFY(dir.write("config.ini", content));
        // Each row's content is written into a fresh program folder, then read back through the
        // full path.
        QCOMPARE(getDataMap(dir.filePath("config.ini")), expected);
    }

    void missingFileCreatesNothing()
    {
        TempProgramFolder dir;
        const QString path = dir.filePath("config.ini");
        // A missing file gives an empty map, and the read does not create it.
        QVERIFY(getDataMap(path).isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void readOnlyFileIsRead()
    {
        TempProgramFolder dir;
        QVERIFY(dir.write("config.ini", "plugSet=285Plugin\n"));
        const QString path = dir.filePath("config.ini");
        // With write permission removed the file is still read, so getDataMap needs only read
        // access.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QCOMPARE(getDataMap(path), (Map{{"plugSet", "285Plugin"}}));
    }
};

QTEST_GUILESS_MAIN(TestCommFunction)
#include "tst_commfunction.moc"
