/*
 * Tests a helper that writes and reads small XML parameter files inside a temporary program
 * folder. Reading is a forward-only scan: each find moves past what it found, so earlier elements
 * are not found again, and a child lookup goes on past its parent's end. The tests expect the
 * target file to keep its old contents unless a whole document was written. This holds for a write
 * that fails, is abandoned before its end, or is cut short by a size limit, and each failure is
 * reported by the return value. Each OpenRead starts over on the new file; a failed one leaves
 * nothing readable.
 */
#include <QtTest>

#include "filesizelimit.h"
#include "tempprogramfolder.h"
#include "xmlparamfile.h"

class TestXmlParamFile : public QObject
{
    Q_OBJECT
private slots:
    void writesAndReadsBack()
    {
        TempProgramFolder dir;
        const QString path = dir.filePath("param.xml");
        XmlParamFile xml;
        // Besides the named element, the written document holds a Parameters element whose paraN
        // children hold N, as the checks on para2 and para3 show.
        QVERIFY(xml.WriteParameterFile(path, "Root", "Name", "R9555 wall"));
        const QByteArray bytes = dir.read("param.xml");
        QVERIFY(bytes.startsWith("<?xml"));
        QVERIFY(bytes.contains("<Root>"));
        QVERIFY(bytes.contains("<para3>3</para3>"));

        QVERIFY(xml.OpenRead(path));
        QString text;
        QVERIFY(xml.ReadElementText("Name", &text));
        QCOMPARE(text, QString("R9555 wall"));
        // The child is searched for after Parameters is found, so para2 must follow it.
        QVERIFY(xml.ReadChildElementText("Parameters", "para2", &text));
        QCOMPARE(text, QString("2"));
        QVERIFY(!xml.FindElement("para1"));   // already passed
    }

    void childIsFoundPastItsParentsEnd()
    {
        TempProgramFolder dir;
        // Here c is a sibling that comes after p has closed, not a child of p.
        QVERIFY(dir.write("a.xml", "<r><p><x>1</x></p><c>late</c></r>"));
        XmlParamFile xml;
        QVERIFY(xml.OpenRead(dir.filePath("a.xml")));
        QString text;
        // The search for the child does not stop at p's end tag, so it finds the later sibling.
        QVERIFY(xml.ReadChildElementText("p", "c", &text));
        QCOMPARE(text, QString("late"));
    }

    void secondOpenReadStartsOver()
    {
        TempProgramFolder dir;
        QVERIFY(dir.write("a.xml", "<r><n>first</n></r>"));
        QVERIFY(dir.write("b.xml", "<r><n>second</n></r>"));
        XmlParamFile xml;
        QString text;
        QVERIFY(xml.OpenRead(dir.filePath("a.xml")));
        // This read moves past n in a.xml; the next OpenRead must reset that position.
        QVERIFY(xml.ReadElementText("n", &text));
        QVERIFY(xml.OpenRead(dir.filePath("b.xml")));
        QVERIFY(xml.ReadElementText("n", &text));
        QCOMPARE(text, QString("second"));
    }

    void failedOpenLeavesNoDanglingReader()
    {
        TempProgramFolder dir;
        QVERIFY(dir.write("a.xml", "<r><n>first</n></r>"));
        XmlParamFile xml;
        QVERIFY(xml.OpenRead(dir.filePath("a.xml")));
        // The failed open also closes a.xml, so the read below fails instead of continuing in the
        // first file.
        QVERIFY(!xml.OpenRead(dir.filePath("missing.xml")));
        QString text;
        QVERIFY(!xml.ReadElementText("n", &text));   // the closed file is not read
    }

    void failedWriteIsReported()
    {
        TempProgramFolder dir;
        XmlParamFile xml;
        // Missing folders are not created, so both the one-shot write and OpenWrite must fail and
        // no file may appear.
        const QString path = dir.filePath("no/such/folder/p.xml");
        QVERIFY(!xml.WriteParameterFile(path, "Root", "Name", "x"));
        QVERIFY(!xml.OpenWrite(path));
        QVERIFY(!QFile::exists(path));
    }

    void unfinishedWriteLeavesOldFile()
    {
        TempProgramFolder dir;
        QVERIFY(dir.write("p.xml", "old"));
        {
            XmlParamFile xml;
            QVERIFY(xml.OpenWrite(dir.filePath("p.xml")));
            xml.BeginDocument("Root");
            xml.WriteTextElement("a", "b");
            // Closing without ending the document drops the partial write, and the object's
            // destruction at the end of the block keeps it dropped.
            xml.CloseFile();   // abandoned
        }
        QCOMPARE(dir.read("p.xml"), QByteArray("old"));
    }

    // A disk that takes only part of the document: the write is reported failed and the old
    // file stays.
    void writeCutShortLeavesOldFile()
    {
        TempProgramFolder dir;
        QVERIFY(dir.write("p.xml", "old"));
        {
            FileSizeLimit full;
            // ok() confirms the limit took effect; the limit lasts only for this block.
            QVERIFY(full.ok());
            XmlParamFile xml;
            QVERIFY(!xml.WriteParameterFile(dir.filePath("p.xml"), "Root", "Name", "x"));
        }
        QCOMPARE(dir.read("p.xml"), QByteArray("old"));
    }

    // With no file open, BeginDocument still proceeds, EndDocument reports failure because nothing
    // was written, and CloseFile is then called with nothing open.
    void endDocumentWithoutFileOnlyEnds()
    {
        XmlParamFile xml;
        xml.BeginDocument("Root");
        QVERIFY(!xml.EndDocument());
        xml.CloseFile();
    }
};

// The GUI-less main is enough because the helper works on files only.
QTEST_GUILESS_MAIN(TestXmlParamFile)
#include "tst_xmlparamfile.moc"
