/*
 * Checks that the program's pictures are really in its compiled resources. The scanner helpers
 * walk the source folder fixed at build time and pull each picture name written after the resource
 * prefix out of code, forms and style sheets. Each name is mapped to the first file naming it. The
 * test slots then load every such name, and every file of the picture folder, through the resource
 * system. Qt Test runs initTestCase first, so KavImages::init has registered the set before any
 * slot loads from it.
 */
#include <QtTest>

#include <QDirIterator>
#include <QFont>
#include <QImageReader>
#include <QRegularExpression>

#include "kavimages.h"
#include "kavui.h"

// Every picture a source file names must be in the resource set, so code that names a
// missing picture fails here rather than showing an empty button.
class TestImages : public QObject
{
    Q_OBJECT

    static QString sourceDir() { return QStringLiteral(KAV_SOURCE_DIR); }

    // Picture names under the resource prefix in one text, with the file they came from.
    static QStringList namesIn(const QString &text)
    {
        // The lazy match stops at the first picture ending and never crosses a quote, parenthesis
        // or line break, so a name inside url(...) ends at its closing parenthesis while spaces
        // inside a name are kept.
        static const QRegularExpression re(
            QString::fromLatin1(":/res/") + QString::fromLatin1("Image/([^\"'()\\n]*?\\.(?:png|bmp|jpg|jpeg|gif|svg|ico))"),
            QRegularExpression::CaseInsensitiveOption);
        QStringList names;
        auto it = re.globalMatch(text);
        while (it.hasNext())
            names << it.next().captured(1);
        return names;
    }

    // name -> first source file naming it
    static QMap<QString, QString> namesInSources()
    {
        QMap<QString, QString> found;
        const QDir root(sourceDir());
        QDirIterator it(sourceDir(), {"*.cpp", "*.h", "*.ui", "*.qss", "*.qml"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = root.relativeFilePath(path);
            // Build output and the Git folder are skipped, so files under them add no names.
            if (rel.startsWith("build") || rel.startsWith(".git") || rel.contains("/build/"))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList names = namesIn(QString::fromUtf8(f.readAll()));
            for (const QString &n : names) {
                // A name found again keeps the file that named it first in the iterator's order,
                // and that file is the one quoted in a failure.
                if (!found.contains(n))
                    found.insert(n, rel);
            }
        }
        return found;
    }

private slots:
    void initTestCase() { KavImages::init(); }

    void scannerFindsNamesWithSpacesAndStyleSheets()
    {
        const QString prefix = QString::fromLatin1(":/res/") + "Image/";
        const QString text = "x(\"" + prefix + "gray Dot_icon.png\"); y(\"border-image:url(" + prefix
            + "gray2_box.png);color:red\"); z(\"" + prefix + "\" + name);";
        QCOMPARE(namesIn(text), (QStringList{"gray Dot_icon.png", "gray2_box.png"}));
    }

    void everyNamedPictureLoads()
    {
        const QMap<QString, QString> names = namesInSources();
        // Guards against an empty scan, which would let the loop below pass with nothing checked.
        QVERIFY2(names.size() >= 10, "the scan found almost no pictures: wrong source folder?");
        QStringList missing;
        for (auto it = names.cbegin(); it != names.cend(); ++it) {
            QImageReader reader(QStringLiteral(":/res/Image/") + it.key());
            // Every missing name is gathered before failing, so one run lists them all, each with
            // the file that named it.
            if (reader.read().isNull())
                missing << QString("%1 (named in %2)").arg(it.key(), it.value());
        }
        QVERIFY2(missing.isEmpty(), qPrintable("missing pictures: " + missing.join(", ")));
    }

    void everyFileOfTheSetIsInTheResources()
    {
        const QDir dir(sourceDir() + "/res/Image");
        const QStringList files = dir.entryList(QDir::Files);
        QVERIFY(files.size() >= 80);
        for (const QString &f : files) {
            QVERIFY2(QFile::exists(":/res/Image/" + f), qPrintable(f + " is not in kav_images.qrc"));
            QVERIFY2(!QImage(":/res/Image/" + f).isNull(), qPrintable(f + " does not load"));
        }
    }

    void doubledPicturesHaveTheirLogicalSize()
    {
        const QImage logo(":/res/Image/Logo_icon@2x.png");
        QCOMPARE(logo.size(), QSize(58, 46));
        // The test expects the @2x picture to load with a device pixel ratio of 2 alongside its
        // pixel size.
        QCOMPARE(logo.devicePixelRatio(), 2.0);
        QCOMPARE(QImage(":/res/Image/HDMI.png").size(), QSize(44, 22));
    }

    void initIsIdempotent()
    {
        // Runs the setup again after initTestCase, and KavUi::init twice, to check that repeated
        // setup leaves the resources reachable.
        KavImages::init();
        KavUi::init();
        KavUi::init();
        QVERIFY(QFile::exists(":/res/Image/tips_icon.png"));
    }

    void houseFontMapsToCjkFamilies()
    {
        KavUi::initFonts();
        const QStringList subs = QFont::substitutes(QString::fromLatin1(KavUi::kFontFamily));
        // Qt keeps substitution names in lower case.
        QVERIFY(subs.contains("WenQuanYi Micro Hei", Qt::CaseInsensitive));
        // The count must match the UI's own list, so no substitute is dropped or added on
        // registration.
        QCOMPARE(subs.size(), KavUi::fontSubstitutes().size());
    }
};

// The moc include builds the meta-object for the Q_OBJECT class declared in this source file.
QTEST_MAIN(TestImages)
#include "tst_images.moc"
