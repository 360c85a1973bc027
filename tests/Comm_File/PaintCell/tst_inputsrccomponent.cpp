/*
 * Qt Test cases for InputSrcComponent, a tile that shows a port with a number, a signal timing, a
 * port icon, a status dot and a rename editor. The file also tests the helpers the tile relies on:
 * DragPayload's encoding and reading of drag fields, and PaintCellText::boundedName. For its
 * lifetime, DragCatcher hooks DragPayload's runner so that each started drag is recorded (its
 * formats, payload and allowed actions) instead of being run. Language tests install a translation
 * from the test's translation directory with TestLanguage::Installed and then deliver the change
 * by hand. Input is simulated with kavtest's press, move, release and double-click helpers at
 * points inside the tile frame.
 */
#include <QtTest>

#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <memory>

#include "dragpayload.h"
#include "inputsrccomponent.h"
#include "operatorhands.h"
#include "owndrag.h"
#include "pixels.h"
#include "renamename.h"
#include "testlanguage.h"
#include "widgetevents.h"

namespace {

// A plug-in's translation that holds the tile's texts.
const QString kTranslation = QStringLiteral("LED_281");

// Records the drags the widgets start instead of running them.
struct DragCatcher {
    // Formats of every caught drag, appended in order, so one drag with one format gives a
    // one-entry list.
    QStringList formats;
    QList<QByteArray> payloads;
    QList<Qt::DropActions> actions;
    DragCatcher()
    {
        DragPayload::setRunner([this](QDrag &drag, Qt::DropActions a) {
            formats << drag.mimeData()->formats();
            // Only the data of the first format is kept.
            payloads << drag.mimeData()->data(drag.mimeData()->formats().value(0));
            actions << a;
            // LinkAction is handed back as the drag's result, without any event loop running.
            return Qt::LinkAction;
        });
    }
    ~DragCatcher() { DragPayload::setRunner({}); }
};

// Centre of the tile frame in the coordinates of the frame's parent, used as the press point.
QPoint inFrame(InputSrcComponent &t)
{
    return t.TileFrame()->geometry().center();
}

} // namespace

class TestInputSrcComponent : public QObject
{
    Q_OBJECT
private slots:
    void signalText_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<float>("rate");
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dot");
        // Grey dot when there is no signal and green otherwise; a zero width or a negative height
        // counts as no signal.
        const QString grey = ":/res/Image/gray Dot_icon.png", green = ":/res/Image/green_icon.png";
        QTest::newRow("no width") << 0 << 1080 << 60.0f << false << "NO SIGNAL" << grey;
        QTest::newRow("negative height") << 1920 << -1 << 60.0f << false << "NO SIGNAL" << grey;
        // 59.94 keeps its fraction, while 60.0 prints as 60.
        QTest::newRow("fractional rate") << 1920 << 1080 << 59.94f << false << "1920 X 1080 59.94Hz" << green;
        QTest::newRow("whole rate") << 1920 << 1080 << 60.0f << false << "1920 X 1080 60Hz" << green;
        // With a rate of 0 the Hz part is left out, but the trailing space stays.
        QTest::newRow("no rate") << 1280 << 720 << 0.0f << false << "1280 X 720 " << green;
        // Interlaced rows show double the height: 240 gives "480 i" and 540 gives "1080 i".
        // 2000000000 gives "4000000000 i", a value past the int range, so the doubling must not be
        // done in a 32-bit int.
        QTest::newRow("interlaced") << 720 << 240 << 60.0f << true << "480 i" << green;
        QTest::newRow("interlaced 1080") << 1920 << 540 << 50.0f << true << "1080 i" << green;
        QTest::newRow("huge interlaced") << 1 << 2000000000 << 50.0f << true << "4000000000 i" << green;
    }

    void signalText()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(float, rate);
        QFETCH(bool, interlaced);
        QFETCH(QString, text);
        QFETCH(QString, dot);
        InputSrcComponent tile;
        tile.SetSignalInfo(w, h, rate, interlaced);
        QCOMPARE(tile.SignalLabel()->text(), text);
        QCOMPARE(tile.SignalDotPath(), dot);
    }

    void signalTextFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("interlaced");
        QTest::addColumn<QStringList>("languages");   // installed in turn, the first before
        QTest::addColumn<QString>("timing");          // empty: the tile has no signal
        const QStringList all{"Chinese", "ChineseTrad", "English"};
        QTest::newRow("no signal") << 0 << 1080 << false << all << QString();
        QTest::newRow("no signal, traditional first") << 1920 << -1 << false
                                                       << QStringList{"ChineseTrad", "Chinese"} << QString();
        QTest::newRow("progressive timing") << 1920 << 1080 << false << all << "1920 X 1080 60Hz";
        QTest::newRow("interlaced timing") << 1920 << 540 << true << all << "1080 i";
    }

    // A tile told its signal before a language change shows what a tile told after it shows:
    // "NO SIGNAL" in the new language, a timing as it was.
    void signalTextFollowsTheLanguage()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, interlaced);
        QFETCH(QStringList, languages);
        QFETCH(QString, timing);
        InputSrcComponent before;
        // Installed holds a translation for its lifetime; the unique_ptr lets the loop drop one
        // translation before installing the next.
        auto language = std::make_unique<TestLanguage::Installed>(QStringLiteral(KAV_TEST_QM_DIR),
                                                                  kTranslation, languages.first());
        QVERIFY(language->loaded());
        // The change is delivered by hand after each install, so the tile that already exists is
        // told of it.
        TestLanguage::deliverChange();
        // The signal is set after the first language is in place, so the loop checks only how the
        // text follows later changes.
        before.SetSignalInfo(w, h, 60.0f, interlaced);
        for (const QString &next : languages.mid(1)) {
            const QString shownBefore = before.SignalLabel()->text();
            // The old translation is removed before the new one is installed.
            language.reset();
            language = std::make_unique<TestLanguage::Installed>(QStringLiteral(KAV_TEST_QM_DIR),
                                                                 kTranslation, next);
            QVERIFY(language->loaded());
            TestLanguage::deliverChange();
            // A tile built after the change is the reference that the older tile must match.
            InputSrcComponent after;
            after.SetSignalInfo(w, h, 60.0f, interlaced);
            QCOMPARE(before.SignalLabel()->text(), after.SignalLabel()->text());
            // With no signal the text must change at each step, so each pair of languages listed
            // in turn must translate NO SIGNAL differently; a timing must stay exactly as it was.
            if (timing.isEmpty())
                QVERIFY2(before.SignalLabel()->text() != shownBefore, qPrintable(next));
            else
                QCOMPARE(before.SignalLabel()->text(), timing);
            QCOMPARE(before.SignalDotPath(), after.SignalDotPath());
        }
    }

    void dragPayload_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("format");
        QTest::newRow("input tile") << true << "INFO";
        QTest::newRow("output tile") << false << "OUTINFO";
    }

    void dragPayload()
    {
        QFETCH(bool, input);
        QFETCH(QString, format);
        DragCatcher drags;
        InputSrcComponent tile;
        tile.resize(300, 70);
        // mbInputSrc chooses the drag format: INFO for an input tile, OUTINFO for an output tile.
        tile.mbInputSrc = input;
        tile.SetIndex(0);
        tile.SetInputType(9);
        tile.SetDragMode(true);
        QCOMPARE(tile.NumberLabel()->text(), QString("1"));
        QSignalSpy clicks(&tile, &InputSrcComponent::SigClickInputSrcEvent);
        const QPoint p = inFrame(tile);
        kavtest::press(&tile, p);
        // The move goes one pixel past the start distance, so it starts a drag.
        kavtest::move(&tile, p + QPoint(QApplication::startDragDistance() + 1, 0));
        kavtest::release(&tile, p);
        QCOMPARE(drags.formats, QStringList{format});
        // The payload is two little-endian 32-bit fields, index 0 and then input type 9. The drag
        // allows only LinkAction, and no click is reported.
        QCOMPARE(drags.payloads.value(0), QByteArray::fromHex("0000000009000000"));
        QCOMPARE(drags.actions.value(0), Qt::DropActions(Qt::LinkAction));
        QCOMPARE(clicks.count(), 0);
    }

    // The platform that runs a drag may free it before the drag returns (X11's owns its drag
    // and frees it once the drop is done, from whatever loop runs then): the tile leaves it
    // alone afterwards. Under the sanitizer a touch is a use after free.
    void dragLeftToThePlatformThatFreedIt()
    {
        // Created before the tile, so it is destroyed after the tile and the runner stays
        // installed while the tile lives.
        kavtest::FreedDragRunner platform;
        InputSrcComponent tile;
        tile.resize(300, 70);
        tile.SetDragMode(true);
        const QPoint p = inFrame(tile);
        kavtest::press(&tile, p);
        kavtest::move(&tile, p + QPoint(QApplication::startDragDistance() + 1, 0));
        kavtest::release(&tile, p);
        QVERIFY(platform.ranOnceAndWentFrom(tile));
    }

    void clicks_data()
    {
        QTest::addColumn<bool>("dragMode");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("moveFar");
        QTest::addColumn<int>("clicks");
        // Without drag mode, even a 30-pixel move still reports a click. In drag mode, a press and
        // release in place clicks, while a selected tile reports no click.
        QTest::newRow("grid mode: drag distance still clicks") << false << false << true << 1;
        QTest::newRow("plain click") << true << false << false << 1;
        QTest::newRow("selected tile") << true << true << false << 0;
    }

    void clicks()
    {
        QFETCH(bool, dragMode);
        QFETCH(bool, selected);
        QFETCH(bool, moveFar);
        QFETCH(int, clicks);
        DragCatcher drags;
        InputSrcComponent tile;
        tile.resize(300, 70);
        tile.SetIndex(3);
        tile.SetDragMode(dragMode);
        tile.SetSelected(selected);
        QSignalSpy spy(&tile, &InputSrcComponent::SigClickInputSrcEvent);
        const QPoint p = inFrame(tile);
        kavtest::press(&tile, p);
        if (moveFar)
            kavtest::move(&tile, p + QPoint(30, 0));
        kavtest::release(&tile, p);
        // None of these rows starts a drag: grid mode never drags, and the other rows never move.
        QVERIFY(drags.payloads.isEmpty());
        QCOMPARE(spy.count(), clicks);
        if (clicks)
            QCOMPARE(spy.at(0).at(0).toInt(), 3);
    }

    void looksFollowSelectionAndEnable()
    {
        InputSrcComponent tile;
        tile.resize(300, 70);
        tile.show();
        // PortIconPath is empty until SetNormalIcon is called; setting the select icon changes
        // nothing until the tile is selected.
        QVERIFY(tile.PortIconPath().isEmpty());   // nothing shown before a call sets an icon
        tile.SetNormalIcon(":/res/Image/DP.png");
        QCOMPARE(tile.PortIconPath(), QString(":/res/Image/DP.png"));
        tile.SetSelectIcon(":/res/Image/DP_Select.png");
        QCOMPARE(tile.PortIconPath(), QString(":/res/Image/DP.png"));
        tile.SetSelected(true);
        QCOMPARE(tile.PortIconPath(), QString(":/res/Image/DP_Select.png"));
        // The tile as drawn: orange while selected, grey while disabled, whatever else holds.
        QCOMPARE(kavtest::mostlyShown(tile.TileFrame()), QColor(211, 124, 2));
        tile.SetEnable(false);
        // Disabled draws grey over the orange selection and keeps the select icon. Enabling again
        // after deselecting restores the normal icon.
        QCOMPARE(kavtest::mostlyShown(tile.TileFrame()), QColor(128, 128, 128));
        QCOMPARE(tile.PortIconPath(), QString(":/res/Image/DP_Select.png"));
        tile.SetSelected(false);
        QCOMPARE(kavtest::mostlyShown(tile.TileFrame()), QColor(128, 128, 128));
        tile.SetEnable(true);
        QCOMPARE(tile.PortIconPath(), QString(":/res/Image/DP.png"));
    }

    void renameReportsOnceAndBoundsTheName()
    {
        InputSrcComponent tile;
        tile.resize(300, 70);
        tile.show();
        // The label is given a known geometry and is shown, because a hidden label opens no
        // editor.
        tile.RenameLabel()->setGeometry(60, 5, 150, 24);
        tile.SetRenameText("HDMI-1");
        tile.RenameLabel()->show();
        QSignalSpy spy(&tile, &InputSrcComponent::SigRenameInputSrc);
        kavtest::doubleClick(&tile, tile.RenameArea().center());
        QLineEdit *editor = tile.RenameEditor();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->text(), QString("HDMI-1"));
        // The editor covers exactly the rename area.
        QCOMPARE(editor->geometry(), tile.RenameArea());
        // 40 characters are cut to 32, both in the signal and in the label.
        editor->setText(QString(40, QChar('x')));
        emit editor->editingFinished();
        emit editor->editingFinished();   // focus loss after hiding
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString(32, QChar('x')));
        QCOMPARE(tile.RenameLabel()->text(), QString(32, QChar('x')));
        QVERIFY(!editor->isVisible());
    }

    // The keyboard lent while a name is being typed (a box or a progress taking it, a menu
    // opening) renames nothing: the name stays being typed, and Return sends it once, when the
    // tile's window has the keyboard again.
    void renameGoesOnWhenTheKeyboardComesBack_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("another window takes the keyboard") << false;
        QTest::newRow("a menu opens") << true;
    }

    void renameGoesOnWhenTheKeyboardComesBack()
    {
        QFETCH(bool, menu);
        OperatorHands::WatchFields();
        InputSrcComponent tile;
        tile.resize(300, 70);
        tile.show();
        tile.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tile));
        tile.RenameLabel()->setGeometry(60, 5, 150, 24);
        tile.SetRenameText("HDMI-1");
        tile.RenameLabel()->show();
        QSignalSpy spy(&tile, &InputSrcComponent::SigRenameInputSrc);
        kavtest::doubleClick(&tile, tile.RenameArea().center());
        QLineEdit *editor = tile.RenameEditor();
        QVERIFY(editor && editor->hasFocus());
        QTest::keyClicks(editor, QStringLiteral("Stage"));
        if (menu) {
            // A popup menu borrows the keyboard and is closed again at once, so this row checks
            // that opening a menu alone does not finish the rename.
            QMenu items(&tile);
            items.addAction(QStringLiteral("an item"));
            items.popup(tile.mapToGlobal(QPoint(10, 10)));
            QTRY_VERIFY_WITH_TIMEOUT(items.isVisible(), 5000);
            items.close();
        } else {
            QWidget other;
            other.setWindowFlag(Qt::Dialog);
            other.show();
            other.activateWindow();
            // Waits up to five seconds for the dialog to take focus from the editor.
            QTRY_VERIFY_WITH_TIMEOUT(!editor->hasFocus(), 5000);
        }
        QCOMPARE(spy.count(), 0);
        QVERIFY(editor->isVisible());
        tile.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), 5000);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), QString("Stage"));
        // Return finishes the rename once with the typed text and hides the editor.
        QVERIFY(!editor->isVisible());
    }

    void hiddenRenameLabelOpensNoEditor()
    {
        InputSrcComponent tile;
        tile.resize(300, 70);
        // Drag mode with no shown rename label: the double click must leave RenameEditor returning
        // null.
        tile.SetDragMode(true);
        kavtest::doubleClick(&tile, tile.RenameArea().center());
        QVERIFY(!tile.RenameEditor());
    }

    void boundedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("bounded");
        QTest::newRow("short") << "Camera" << "Camera";
        // 33 ASCII characters are cut to 32.
        QTest::newRow("ascii cut") << QString(33, 'a') << QString(32, 'a');
        // three bytes each in UTF-8: ten fit (30 bytes), the eleventh would not
        QTest::newRow("chinese") << QString(12, QChar(0x4E2D)) << QString(10, QChar(0x4E2D));
    }

    void boundedName()
    {
        QFETCH(QString, name);
        QFETCH(QString, bounded);
        QCOMPARE(PaintCellText::boundedName(name), bounded);
    }

    void payloadFieldsAreReadOnlyWhenPresent()
    {
        QVector<qint32> f;
        // A tile payload gives its two fields in order, and asking it for four fails.
        QVERIFY(DragPayload::readFields(DragPayload::tile(4, 7), 2, &f));
        QCOMPARE(f, (QVector<qint32>{4, 7}));
        QVERIFY(!DragPayload::readFields(DragPayload::tile(4, 7), 4, &f));
        // A row payload is five little-endian 32-bit fields in order: the index, the second word,
        // the two flags as 0 or 1, and the drag value, here -1 as ffffffff.
        QCOMPARE(DragPayload::row(1, 2, true, true, -1),
                 QByteArray::fromHex("0100000002000000010000000100000" "0ffffffff"));
    }
};

QTEST_MAIN(TestInputSrcComponent)
#include "tst_inputsrccomponent.moc"
