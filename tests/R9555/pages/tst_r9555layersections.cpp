// The zoom, splice and picture sections of the layer settings panel, driven through their
// widgets against the real R9555 analyzer: the command bytes that leave and what the forms show
// from the refreshes that come back.

#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTranslator>

#include <cstring>
#include <memory>

#include "kavpalette.h"
#include "pagerig.h"
#include "pages/colortempsetform.h"
#include "pages/imagesetform.h"
#include "pages/layermosiacform.h"
#include "pages/layerzoomdlg.h"
#include "neoslidercomb.h"
#include "pixels.h"
#include "resizeshowcomponent.h"
#include "shots.h"
#include "widgetevents.h"

using namespace R9555Code;

namespace {

const QString kIp = QStringLiteral("10.77.0.9");
constexpr int kLayer = 2;

// Reads a little-endian 16-bit word: the byte at at is the low half and the byte at at + 1 the
// high half. For example, 0x40 then 0x01 gives 0x0140 = 320. The caller must keep at + 1 inside b.
int u16At(const QByteArray &b, int at)
{
    return quint8(b[at]) | (quint8(b[at + 1]) << 8);
}

// A device in function 0 whose layer 2 shows HDMI-1 (input 1) from a 1920 x 1080 source, with
// a zoom window, picture values and four reserved picture bytes of its own.
void fillState(R9555_MData_ST *st)
{
    // The layer's input below is set to this same port code 4.
    st->inputs[1].head.portCode = 4;
    LayerWindow_ST &l = st->mosaic.layers[kLayer];
    l.on = 1;
    l.input = 4;
    // The zoom starts off, so the "switch on" row is the only one whose command sets bit 0x02.
    l.zoomOn = 0;
    // The window 100, 50, 800, 600 is what selectLayer must put in the four zoom edits before any
    // test acts.
    l.zoomX = 100;
    l.zoomY = 50;
    l.zoomWidth = 800;
    l.zoomHeight = 600;
    // The source size is the range that every zoom command carries after the window. Zoom reset
    // turns this range into the full window 0, 0, 1920, 1080.
    l.sourceWidth = 1920;
    l.sourceHeight = 1080;
    l.width = 1920;
    l.height = 1080;
    l.picture.brightness = 40;
    l.picture.contrast = 60;
    // The reserved bytes are distinct and non-zero, so a test can tell them apart from each other
    // and from zeros.
    const BYTE reserved[4] = {0x11, 0x22, 0x33, 0x44};
    std::memcpy(l.picture.reserved, reserved, 4);
    l.picture.red = 200;
    l.picture.green = 100;
    l.picture.blue = 7;
}

// One form wired to a real analyzer as the panel and the view would wire it: its requests go
// to the analyzer, the analyzer's refreshes come straight back to it, the commands are recorded.
template <typename Form>
struct Bench : PageRig<Form> {
    // An alias, so tests write b.form instead of this->page.
    Form &form = this->page;

    Bench()
        : PageRig<Form>(kIp, {})
    {
        // The state is filled after the rig is built and before any selection, so the analyzer's
        // answers to selectLayer already carry these values.
        fillState(&this->state);
    }

    // What the panel does when the operator picks a layer: the forms take it as current and
    // the device model answers the selection with 0/0x105 and 0/0x106.
    void selectLayer(int layer)
    {
        // The form takes the layer first, so the refreshes the selection produces are matched
        // against it rather than ignored as another layer's.
        form.SetCurLayer(layer);
        // FreshUI takes a pointer, so the layer id needs a local to point at.
        int id = layer;
        this->analyzer.FreshUI(ReqLayer, SubSelect, &id);
        // The commands are cleared so each test counts only what its own actions send.
        this->cmds.clear();
    }
};

QLineEdit *edit(QWidget *form, const char *name)
{
    // The form's child is looked up by object name. Q_ASSERT stops only debug builds; a release
    // build would return null.
    auto *e = form->findChild<QLineEdit *>(QLatin1String(name));
    Q_ASSERT(e);
    return e;
}

QPushButton *button(QWidget *form, const char *name)
{
    auto *b = form->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(b);
    return b;
}

using kavtest::typeInto;

// Returns the texts in the order the names are given, so a comparison also checks which edit shows
// which value.
QStringList texts(QWidget *form, const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << form->findChild<QLineEdit *>(n)->text();
    return out;
}

// The zoom window edits, in the order x, y, width, height, which is the same order as the words
// sent at bytes 5 to 12.
const QStringList kZoomEdits = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"};
// The edits that show the source range. The form fills them from refreshes but never sends them.
const QStringList kRangeEdits = {"lineEdit_5", "lineEdit_6"};
// The splice form's six edits. A reset fills them with 0, 0, 1920, 1080, 1920, 1080.
const QStringList kSpliceEdits = {"lineEdit", "lineEdit_2", "lineEdit_3",
                                  "lineEdit_4", "lineEdit_5", "lineEdit_6"};

NeoSliderComb *control(ImageSetForm &form, int idx)
{
    // Picture controls are named by their index, so ImageSetForm::Brightness and the others can be
    // looked up as numbers.
    auto *c = form.findChild<NeoSliderComb *>(QString::number(idx));
    Q_ASSERT(c);
    return c;
}

// The picture fields of one 0x805, in the order brightness, contrast, four reserved bytes,
// red, green, blue.
QList<int> pictureBytes(const QByteArray &b)
{
    QList<int> out;
    // Bytes 4 to 12 inclusive give nine values. Byte 2 of the same command holds the layer.
    for (int i = 4; i <= 12; ++i)
        out << quint8(b[i]);
    return out;
}

} // namespace

class TestR9555LayerSections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void zoomEditSendsWholeWindow_data();
    void zoomEditSendsWholeWindow();
    void zoomEditsCannotOverflow();
    void zoomResetSendsOnlyTheLayer();
    void zoomRefresh_data();
    void zoomRefresh();
    void zoomEditorReportsItsRectangle();

    void spliceResetAndEditsSendNothing();
    void spliceSyncLockRefresh();

    void pictureChangeSendsWholeRecord_data();
    void pictureChangeSendsWholeRecord();
    void pictureResetButtons_data();
    void pictureResetButtons();
    void pictureRefresh_data();
    void pictureRefresh();
    void pictureReservedBytesFollowTheLayer();
    void pictureValueFieldSaturates();
    void colourSubsectionToggles();

    void colourTemperatureSlidersSendNothing();

    void languageChange();
    void screenshots();

private:
    bool loadLanguage(const QString &lang);
    // Holds the installed translator, so the next loadLanguage can remove it before installing
    // another.
    std::unique_ptr<QTranslator> m_translator;
};

void TestR9555LayerSections::initTestCase()
{
    QVERIFY(loadLanguage(QStringLiteral("English")));
}

bool TestR9555LayerSections::loadLanguage(const QString &lang)
{
    // Only one language's translator is installed at a time, so lookups cannot fall through to the
    // previous language.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::make_unique<QTranslator>();
    // Builds the file name from the directory, the prefix and the language, for example
    // KAV_TEST_QM_DIR/LED_R9555_English.qm. A failed load returns before anything is installed.
    if (!m_translator->load(QStringLiteral(KAV_TEST_QM_DIR "/LED_R9555_") + lang + ".qm"))
        return false;
    if (!QCoreApplication::installTranslator(m_translator.get()))
        return false;
    // The application posts the change to its windows; deliver it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

// ---- zoom -----------------------------------------------------------------------------------

void TestR9555LayerSections::zoomEditSendsWholeWindow_data()
{
    QTest::addColumn<QString>("emptied");      // an edit the operator cleared first
    QTest::addColumn<QString>("editName");     // empty: the zoom switch is clicked instead
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zoomOn");
    QTest::addColumn<QList<int>>("window");    // x, y, width, height sent and echoed

    // Typing into one edit sends the whole window: the other three values keep what the selection
    // showed.
    QTest::newRow("Hpos") << "" << "lineEdit" << "320" << false << QList<int>{320, 50, 800, 600};
    QTest::newRow("Vpos") << "" << "lineEdit_2" << "7" << false << QList<int>{100, 7, 800, 600};
    QTest::newRow("Hact") << "" << "lineEdit_3" << "1920" << false
                          << QList<int>{100, 50, 1920, 600};
    // 9999 is the largest four-digit value the edits accept.
    QTest::newRow("Vact") << "" << "lineEdit_4" << "9999" << false
                          << QList<int>{100, 50, 800, 9999};
    // The cleared height edit travels as 0 once another edit is finished. The clearing alone sent
    // nothing.
    QTest::newRow("Vact emptied, Hpos finished")
        << "lineEdit_4" << "lineEdit" << "100" << false << QList<int>{100, 50, 800, 0};
    // Clicking the switch sends the unchanged window with the zoom bit set.
    QTest::newRow("switch on") << "" << "" << "" << true << QList<int>{100, 50, 800, 600};
}

void TestR9555LayerSections::zoomEditSendsWholeWindow()
{
    QFETCH(QString, emptied);
    QFETCH(QString, editName);
    QFETCH(QString, text);
    QFETCH(bool, zoomOn);
    QFETCH(QList<int>, window);

    Bench<LayerZoomDlg> b;
    b.form.show();
    b.selectLayer(kLayer);
    // Checks the starting point: the selection's refresh has already written the stored window.
    QCOMPARE(texts(&b.form, kZoomEdits), (QStringList{"100", "50", "800", "600"}));
    if (!emptied.isEmpty()) {
        // An empty edit is not a finished number: clearing it sends nothing by itself.
        typeInto(edit(&b.form, emptied.toLatin1().constData()), QString());
        QCOMPARE(b.cmds.count(), 0);
    }

    if (editName.isEmpty())
        QTest::mouseClick(button(&b.form, "ZoomOnoffBtn"), Qt::LeftButton);
    else
        typeInto(edit(&b.form, editName.toLatin1().constData()), text);

    // Exactly one command per finished edit or click.
    QCOMPARE(b.cmds.count(), 1);
    const CmdRecorder::Entry &c = b.cmds.last();
    QCOMPARE(c.command, DWORD(CmdLayer));
    QCOMPARE(c.ip, kIp);
    // Byte 1 always has bit 0x01 set and adds 0x02 when zoom is on. For example, the "switch on"
    // row expects 0x03 and the other rows 0x01.
    QCOMPARE(int(quint8(c.bytes[1])), 0x01 | (zoomOn ? 0x02 : 0));
    QCOMPARE(int(quint8(c.bytes[2])), kLayer);
    // Bytes 5 to 12 are four little-endian words. For example, in the "Hpos" row bytes 5 and 6
    // decode to 320.
    QCOMPARE((QList<int>{u16At(c.bytes, 5), u16At(c.bytes, 7), u16At(c.bytes, 9),
                         u16At(c.bytes, 11)}),
             window);
    // The source range is the stored one: the form never sends it.
    QCOMPARE(u16At(c.bytes, 13), 1920);
    QCOMPARE(u16At(c.bytes, 15), 1080);

    // The echo rewrote the form with what the model stored.
    QStringList shown;
    for (int v : window)
        shown << QString::number(v);
    // The edits now show the window that was sent, including the 0 for a cleared height.
    QCOMPARE(texts(&b.form, kZoomEdits), shown);
    QCOMPARE(button(&b.form, "ZoomOnoffBtn")->isChecked(), zoomOn);
}

void TestR9555LayerSections::zoomEditsCannotOverflow()
{
    Bench<LayerZoomDlg> b;
    b.form.show();
    b.selectLayer(kLayer);

    // The operator cannot type past 9999 or a sign.
    QLineEdit *hact = edit(&b.form, "lineEdit_3");
    // The validator keeps four digits, so "123456" stops at "1234".
    typeInto(hact, QStringLiteral("123456"));
    QCOMPARE(hact->text(), QStringLiteral("1234"));
    // A minus sign is rejected, and only the digit 5 gets in.
    typeInto(hact, QStringLiteral("-5"));
    QCOMPARE(hact->text(), QStringLiteral("5"));

    // Text put in from outside the validator saturates instead of wrapping.
    edit(&b.form, "lineEdit")->setText(QStringLiteral("70000"));
    edit(&b.form, "lineEdit_2")->setText(QStringLiteral("-3"));
    // Anything recorded before this line is dropped, so the count below is for SendLayerZoom
    // alone.
    b.cmds.clear();
    b.form.SendLayerZoom();
    QCOMPARE(b.cmds.count(), 1);
    // 70000 does not fit a word and goes out as 0xFFFF rather than 70000 - 65536 = 4464. The -3 in
    // the next word goes out as 0.
    QCOMPARE(u16At(b.cmds.last().bytes, 5), 0xFFFF);
    QCOMPARE(u16At(b.cmds.last().bytes, 7), 0);
}

void TestR9555LayerSections::zoomResetSendsOnlyTheLayer()
{
    Bench<LayerZoomDlg> b;
    b.form.show();
    b.selectLayer(kLayer);
    // Edits the operator left unfinished do not travel with the reset.
    edit(&b.form, "lineEdit")->setText(QStringLiteral("9"));
    edit(&b.form, "lineEdit_3")->setText(QStringLiteral("77"));

    QSignalSpy requests(&b.form, &LayerZoomDlg::SigFreshUI);
    QTest::mouseClick(button(&b.form, "pushButton"), Qt::LeftButton);

    QCOMPARE(requests.count(), 1);
    // The second argument of the request is the sub-code, so this checks that the reset went out
    // as a zoom-reset request.
    QCOMPARE(requests[0][1].toUInt(), unsigned(SubZoomReset));
    QCOMPARE(b.cmds.count(), 1);
    const QByteArray &bytes = b.cmds.last().bytes;
    QCOMPARE(b.cmds.last().command, DWORD(CmdLayer));
    QCOMPARE(int(quint8(bytes[2])), kLayer);
    // The reset window is the full source range: origin 0, 0 and size 1920 x 1080.
    QCOMPARE((QList<int>{u16At(bytes, 5), u16At(bytes, 7), u16At(bytes, 9), u16At(bytes, 11)}),
             (QList<int>{0, 0, 1920, 1080}));
    // The echo of the reset rewrote the window edits, replacing the unfinished 9 and 77.
    QCOMPARE(texts(&b.form, kZoomEdits), (QStringList{"0", "0", "1920", "1080"}));
    QCOMPARE(texts(&b.form, kRangeEdits), (QStringList{"1920", "1080"}));
}

void TestR9555LayerSections::zoomRefresh_data()
{
    QTest::addColumn<int>("layerId");
    QTest::addColumn<int>("zoomX");
    QTest::addColumn<QStringList>("shown");     // four window edits after the refresh
    QTest::addColumn<bool>("checked");

    const QStringList before = {"100", "50", "800", "600"};
    // A refresh for the current layer replaces all four window edits and checks the switch.
    QTest::newRow("current layer") << kLayer << 12 << QStringList{"12", "3", "640", "480"} << true;
    // A refresh for another layer changes nothing: the edits keep the selection's values and the
    // switch stays off.
    QTest::newRow("other layer") << kLayer + 1 << 12 << before << false;
    // 10000 does not fit the four-digit edit, so x keeps 100 while y, width and height still take
    // the refresh.
    QTest::newRow("value beyond the edit") << kLayer << 10000
                                           << QStringList{"100", "3", "640", "480"} << true;
}

void TestR9555LayerSections::zoomRefresh()
{
    QFETCH(int, layerId);
    QFETCH(int, zoomX);
    QFETCH(QStringList, shown);
    QFETCH(bool, checked);

    Bench<LayerZoomDlg> b;
    b.form.show();
    b.selectLayer(kLayer);
    QSignalSpy requests(&b.form, &LayerZoomDlg::SigFreshUI);
    QSignalSpy clicks(button(&b.form, "ZoomOnoffBtn"), &QPushButton::clicked);

    LayerInfo info;
    info.layerId = layerId;
    info.layer.zoomOn = 1;
    info.layer.zoomX = WORD(zoomX);
    info.layer.zoomY = 3;
    info.layer.zoomWidth = 640;
    info.layer.zoomHeight = 480;
    info.layer.sourceWidth = 720;
    info.layer.sourceHeight = 576;
    // The refresh is handed straight to the form, not through the analyzer, so no command can come
    // from the model side.
    b.form.FreshUI(FreshLayer, FreshLayerInfo, &info);

    QCOMPARE(texts(&b.form, kZoomEdits), shown);
    QCOMPARE(button(&b.form, "ZoomOnoffBtn")->isChecked(), checked);
    // The range edits follow the refresh only for the current layer; otherwise they keep the
    // stored 1920 x 1080.
    QCOMPARE(texts(&b.form, kRangeEdits),
             layerId == kLayer ? (QStringList{"720", "576"}) : (QStringList{"1920", "1080"}));
    // Neither the edits nor the switch answer a refresh.
    QCOMPARE(requests.count(), 0);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(b.cmds.count(), 0);
}

void TestR9555LayerSections::zoomEditorReportsItsRectangle()
{
    Bench<LayerZoomDlg> b;
    // The form is never shown here, so the editor stays hidden while its signals are still
    // checked.
    b.selectLayer(kLayer);
    ResizeShowComponent *editor = b.form.ZoomEditor();
    QVERIFY(editor);
    QVERIFY(!editor->isVisibleTo(&b.form));

    // The widget is one tenth of the 1920 x 1080 base, so the 960 x 540 frame is drawn as 96 x 54
    // at the origin.
    editor->resize(192, 108);
    editor->SetBaseRealRc(QRect(0, 0, 1920, 1080));
    editor->SetRealRc(QRect(0, 0, 960, 540));
    QSignalSpy zooms(&b.form, &LayerZoomDlg::SigChangeLayerZoom);
    QSignalSpy requests(&b.form, &LayerZoomDlg::SigFreshUI);

    // Drag the frame by its inside 10 pixels right and 5 down.
    kavtest::press(editor, QPoint(40, 30));
    kavtest::move(editor, QPoint(50, 35));
    kavtest::release(editor, QPoint(50, 35));

    // The editor reports while dragging and again at release, so at least two reports arrive.
    QVERIFY(zooms.count() >= 2);
    const QList<QVariant> last = zooms.last();
    QCOMPARE(last[0].toInt(), kLayer);
    QCOMPARE(last[1].toRect(), QRect(100, 50, 960, 540));
    QCOMPARE(last[2].toUInt(), 1920u);   // the source range the echo put in the hidden edits
    QCOMPARE(last[3].toUInt(), 1080u);
    QCOMPARE(last[4].toBool(), true);
    // The first report carries false and the last one true, so the flag tells interim reports from
    // the final one.
    QCOMPARE(zooms.first()[4].toBool(), false);
    // The editor's reports are not requests.
    QCOMPARE(requests.count(), 0);
    QCOMPARE(b.cmds.count(), 0);
}

// ---- splice ---------------------------------------------------------------------------------

void TestR9555LayerSections::spliceResetAndEditsSendNothing()
{
    // A bare form with no analyzer behind it. Its edits start empty because nothing has refreshed
    // it.
    LayerMosiacForm form;
    form.show();
    QSignalSpy requests(&form, &LayerMosiacForm::SigFreshUI);
    QCOMPARE(texts(&form, kSpliceEdits), (QStringList{"", "", "", "", "", ""}));

    // The reset fills the edits locally; the spy below shows no request left.
    QTest::mouseClick(button(&form, "ResetBtn"), Qt::LeftButton);
    QCOMPARE(texts(&form, kSpliceEdits),
             (QStringList{"0", "0", "1920", "1080", "1920", "1080"}));

    typeInto(edit(&form, "lineEdit_5"), QStringLiteral("1234567"));
    // The splice edits keep five digits, so "1234567" stops at "12345".
    QCOMPARE(edit(&form, "lineEdit_5")->text(), QStringLiteral("12345"));
    QTest::mouseClick(button(&form, "MosiacOnoffBtn"), Qt::LeftButton);
    QTest::mouseClick(button(&form, "LockOnoffBtn"), Qt::LeftButton);
    // The switch and the lock toggle locally, and nothing is requested.
    QVERIFY(button(&form, "MosiacOnoffBtn")->isChecked());
    QCOMPARE(requests.count(), 0);
}

void TestR9555LayerSections::spliceSyncLockRefresh()
{
    LayerMosiacForm form;
    QPushButton *lock = button(&form, "LockOnoffBtn");
    QSignalSpy clicks(lock, &QPushButton::clicked);
    QSignalSpy toggles(lock, &QPushButton::toggled);

    unsigned char on = 0x80;
    // A non-zero byte, 0x80 here, checks the lock button.
    form.On_SigFreshSyncLockUI(&on);
    QVERIFY(lock->isChecked());
    // A null pointer leaves the button as it was.
    form.On_SigFreshSyncLockUI(nullptr);
    QVERIFY(lock->isChecked());
    unsigned char off = 0;
    form.On_SigFreshSyncLockUI(&off);
    QVERIFY(!lock->isChecked());
    // The refresh sets the button without emitting clicked or toggled, so it cannot echo back as
    // an operator action.
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(toggles.count(), 0);
}

// ---- picture --------------------------------------------------------------------------------

void TestR9555LayerSections::pictureChangeSendsWholeRecord_data()
{
    QTest::addColumn<int>("controlIdx");
    QTest::addColumn<bool>("bySlider");   // a key on the slider, else a typed value
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("picture");

    // The stored picture is 40, 60, reserved 11 22 33 44, 200, 100, 7.
    QTest::newRow("brightness slider")
        << int(ImageSetForm::Brightness) << true << ""
        << QList<int>{41, 60, 0x11, 0x22, 0x33, 0x44, 200, 100, 7};
    QTest::newRow("contrast typed")
        << int(ImageSetForm::Contrast) << false << "100"
        << QList<int>{40, 100, 0x11, 0x22, 0x33, 0x44, 200, 100, 7};
    QTest::newRow("red typed")
        << int(ImageSetForm::Red) << false << "255"
        << QList<int>{40, 60, 0x11, 0x22, 0x33, 0x44, 255, 100, 7};
    QTest::newRow("green slider")
        << int(ImageSetForm::Green) << true << ""
        << QList<int>{40, 60, 0x11, 0x22, 0x33, 0x44, 200, 101, 7};
    QTest::newRow("blue typed zero")
        << int(ImageSetForm::Blue) << false << "0"
        << QList<int>{40, 60, 0x11, 0x22, 0x33, 0x44, 200, 100, 0};
}

void TestR9555LayerSections::pictureChangeSendsWholeRecord()
{
    QFETCH(int, controlIdx);
    QFETCH(bool, bySlider);
    QFETCH(QString, typed);
    QFETCH(QList<int>, picture);

    Bench<ImageSetForm> b;
    b.form.show();
    // Opens the colour sub-section so the red, green and blue controls are shown;
    // colourSubsectionToggles shows they start hidden.
    b.form.OnClickedColorHideBtn(true);
    b.selectLayer(kLayer);
    QSignalSpy requests(&b.form, &ImageSetForm::SigFreshUI);

    NeoSliderComb *c = control(b.form, controlIdx);
    if (bySlider)
        QTest::keyClick(c->Slider(), Qt::Key_Right);
    else
        typeInto(c->Edit(), typed);

    // One change gives one request to the model and one command from it.
    QCOMPARE(requests.count(), 1);
    QCOMPARE(b.cmds.count(), 1);
    QCOMPARE(b.cmds.last().command, DWORD(CmdLayerPicture));
    QCOMPARE(int(quint8(b.cmds.last().bytes[2])), kLayer);
    QCOMPARE(pictureBytes(b.cmds.last().bytes), picture);
    // The model keeps the record whole, reserved bytes included.
    const LayerPicture_ST &stored = b.state.mosaic.layers[kLayer].picture;
    // The stored record matches the bytes sent, field for field.
    QCOMPARE((QList<int>{stored.brightness, stored.contrast, stored.reserved[0], stored.reserved[1],
                         stored.reserved[2], stored.reserved[3], stored.red, stored.green,
                         stored.blue}),
             picture);
}

void TestR9555LayerSections::pictureResetButtons_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QList<int>>("picture");

    // The picture reset sets brightness and contrast to 50 and leaves the colour values alone.
    QTest::newRow("picture reset") << "ResetBtn"
                                   << QList<int>{50, 50, 0x11, 0x22, 0x33, 0x44, 200, 100, 7};
    // The colour reset sets red, green and blue to 128 and leaves brightness and contrast alone.
    QTest::newRow("colour reset") << "ColorResetBtn"
                                  << QList<int>{40, 60, 0x11, 0x22, 0x33, 0x44, 128, 128, 128};
}

void TestR9555LayerSections::pictureResetButtons()
{
    QFETCH(QString, buttonName);
    QFETCH(QList<int>, picture);

    Bench<ImageSetForm> b;
    b.form.show();
    b.form.OnClickedColorHideBtn(true);
    b.selectLayer(kLayer);
    QSignalSpy requests(&b.form, &ImageSetForm::SigFreshUI);

    QTest::mouseClick(button(&b.form, buttonName.toLatin1().constData()), Qt::LeftButton);

    QCOMPARE(requests.count(), 1);
    QCOMPARE(b.cmds.count(), 1);
    QCOMPARE(pictureBytes(b.cmds.last().bytes), picture);
    // The controls show the values that were reset, not the old 40 and 200.
    QCOMPARE(control(b.form, ImageSetForm::Brightness)->GetValue(), float(picture[0]));
    QCOMPARE(control(b.form, ImageSetForm::Red)->GetValue(), float(picture[6]));
}

void TestR9555LayerSections::pictureRefresh_data()
{
    QTest::addColumn<int>("layerId");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("red");
    QTest::addColumn<QList<int>>("shown");   // brightness, contrast, red, green, blue

    const QList<int> before = {40, 60, 200, 100, 7};
    // A refresh for the current layer sets all five controls.
    QTest::newRow("current layer") << kLayer << 90 << 30 << QList<int>{90, 10, 30, 20, 255};
    // A refresh for another layer is ignored.
    QTest::newRow("other layer") << kLayer + 1 << 90 << 30 << before;
    // A brightness of 101 is out of range, so brightness keeps 40 while the in-range fields are
    // still taken.
    QTest::newRow("brightness beyond 100") << kLayer << 101 << 30
                                           << QList<int>{40, 10, 30, 20, 255};
    // A red of 256 is out of range, so red keeps 200 while brightness 90 is still taken.
    QTest::newRow("red beyond 255") << kLayer << 90 << 256 << QList<int>{90, 10, 200, 20, 255};
}

void TestR9555LayerSections::pictureRefresh()
{
    QFETCH(int, layerId);
    QFETCH(int, brightness);
    QFETCH(int, red);
    QFETCH(QList<int>, shown);

    Bench<ImageSetForm> b;
    b.form.show();
    b.selectLayer(kLayer);
    QSignalSpy requests(&b.form, &ImageSetForm::SigFreshUI);

    LayerPictureInfo info;
    info.layerId = layerId;
    info.picture.brightness = BYTE(brightness);
    info.picture.contrast = 10;
    info.picture.red = WORD(red);
    info.picture.green = 20;
    info.picture.blue = 255;
    b.form.FreshUI(FreshLayer, FreshLayerPicture, &info);

    QList<int> values;
    for (int i = 0; i < ImageSetForm::ControlCount; ++i) {
        values << int(control(b.form, i)->GetValue());
        // Each slider moved with its value field.
        QCOMPARE(control(b.form, i)->Slider()->value(), values.last());
    }
    QCOMPARE(values, shown);
    QCOMPARE(requests.count(), 0);
    QCOMPARE(b.cmds.count(), 0);
}

void TestR9555LayerSections::pictureReservedBytesFollowTheLayer()
{
    Bench<ImageSetForm> b;
    b.form.show();
    // These values sit in the model for layers 5 and 6. Only layer 5 is ever reported, so only it
    // can show them.
    b.state.mosaic.layers[5].picture.reserved[0] = 0x99;
    b.state.mosaic.layers[6].picture.reserved[3] = 0x66;
    // Takes the four reserved bytes from the last command, at positions 2 to 5 of the picture
    // fields.
    auto reservedSent = [&] { return pictureBytes(b.cmds.last().bytes).mid(2, 4); };

    // Before any report for its layer the form sends zeros, not whatever the model holds.
    b.form.SetCurLayer(6);
    b.form.on_ResetBtn_clicked();
    QCOMPARE(b.cmds.count(), 1);
    QCOMPARE(reservedSent(), (QList<int>{0, 0, 0, 0}));

    // After a report, the reported bytes; each layer keeps its own.
    b.selectLayer(kLayer);
    b.form.on_ResetBtn_clicked();
    QCOMPARE(reservedSent(), (QList<int>{0x11, 0x22, 0x33, 0x44}));
    b.selectLayer(5);
    b.form.on_ResetBtn_clicked();
    QCOMPARE(reservedSent(), (QList<int>{0x99, 0, 0, 0}));
    // The current layer goes back to 2 without a new report, and the form still holds layer 2's
    // bytes from before.
    b.form.SetCurLayer(kLayer);
    b.form.on_ResetBtn_clicked();
    QCOMPARE(reservedSent(), (QList<int>{0x11, 0x22, 0x33, 0x44}));

    // A layer outside the device's eight: the model refuses the request.
    b.cmds.clear();
    b.form.SetCurLayer(8);
    b.form.on_ResetBtn_clicked();
    QCOMPARE(b.cmds.count(), 0);
}

void TestR9555LayerSections::pictureValueFieldSaturates()
{
    Bench<ImageSetForm> b;
    b.form.show();
    b.selectLayer(kLayer);

    // The operator cannot type beyond the control's range.
    QLineEdit *blueField = control(b.form, ImageSetForm::Blue)->Edit();
    // The field stops at the control's maximum, so the typed "2555" ends up as 255. It is still
    // sent once.
    typeInto(blueField, QStringLiteral("2555"));
    QCOMPARE(b.cmds.count(), 1);
    // Index 8 of the picture fields is blue.
    QCOMPARE(pictureBytes(b.cmds.last().bytes)[8], 255);

    // A field left holding a number from elsewhere goes out at its end of the range.
    control(b.form, ImageSetForm::Brightness)->Edit()->setText(QStringLiteral("1000"));
    control(b.form, ImageSetForm::Red)->Edit()->setText(QStringLiteral("-20"));
    // The Left key takes contrast from 60 to 59 and sends the whole record. The brightness of 1000
    // goes out as 100 and the red of -20 as 0.
    QTest::keyClick(control(b.form, ImageSetForm::Contrast)->Slider(), Qt::Key_Left);
    QCOMPARE(b.cmds.count(), 2);
    const QList<int> sent = pictureBytes(b.cmds.last().bytes);
    QCOMPARE(sent[0], 100);
    QCOMPARE(sent[1], 59);
    QCOMPARE(sent[6], 0);
}

void TestR9555LayerSections::colourSubsectionToggles()
{
    // A bare form. The colour sub-section starts closed.
    ImageSetForm form;
    form.show();
    QPushButton *hide = button(&form, "ColorHideBtn");
    const QList<QWidget *> colour = {control(form, ImageSetForm::Red),
                                     control(form, ImageSetForm::Green),
                                     control(form, ImageSetForm::Blue),
                                     button(&form, "ColorResetBtn")};
    auto shown = [&] {
        QList<bool> out;
        for (QWidget *w : colour)
            out << w->isVisible();
        return out;
    };
    QCOMPARE(shown(), (QList<bool>{false, false, false, false}));

    // The header's band as drawn: the translucent open band over the form, the dark bar closed.
    QWidget *header = hide->parentWidget();
    // The sample point sits in the middle of the header, two pixels below its top edge.
    const QPoint inBand(header->width() / 2, 2);
    // The form's colour just left of the header, used as the background the open band is blended
    // over.
    const QColor behind = kavtest::shownColour(&form, QPoint(1, header->y() + 2));

    QTest::mouseClick(hide, Qt::LeftButton);
    QCOMPARE(shown(), (QList<bool>{true, true, true, true}));
    // When open, the band is the translucent open colour over the form, so the blend is compared.
    QVERIFY(kavtest::sameColour(kavtest::shownColour(header, inBand),
                                kavtest::blend(KavPalette::kSectionOpen.Color(), behind)));

    QTest::mouseClick(hide, Qt::LeftButton);
    QCOMPARE(shown(), (QList<bool>{false, false, false, false}));
    // When closed, the band is the dark bar colour exactly, with a tolerance of 0.
    QVERIFY(kavtest::sameColour(kavtest::shownColour(header, inBand), KavPalette::kBar.Color(), 0));
    // Brightness and contrast stay whatever the sub-section does.
    QVERIFY(control(form, ImageSetForm::Brightness)->isVisible());
}

// ---- colour temperature ---------------------------------------------------------------------

void TestR9555LayerSections::colourTemperatureSlidersSendNothing()
{
    ColorTempSetForm form;
    QSignalSpy focus(&form, &ColorTempSetForm::SigFocus);
    for (int i = 0; i < 3; ++i) {
        // The colour temperature sliders are named 0, 1 and 2. The check below shows there is no
        // fourth one.
        NeoSliderComb *s = form.findChild<NeoSliderComb *>(QString::number(i));
        QVERIFY(s);
        QCOMPARE(s->Slider()->maximum(), 100);
        // End takes each slider to its maximum of 100, and the value field follows.
        QTest::keyClick(s->Slider(), Qt::Key_End);
        QCOMPARE(s->GetValue(), 100.0f);
    }
    QVERIFY(!form.findChild<NeoSliderComb *>(QStringLiteral("3")));
    // Moving the sliders emits no SigFocus.
    QCOMPARE(focus.count(), 0);
}

// ---- texts ----------------------------------------------------------------------------------

void TestR9555LayerSections::languageChange()
{
    // The forms are built before the language switch, so each of them must retranslate while it
    // already exists.
    LayerZoomDlg zoom;
    LayerMosiacForm splice;
    ImageSetForm picture;
    auto caption = [](QWidget *form, const char *name) {
        return form->findChild<QLabel *>(QLatin1String(name))->text();
    };

    QCOMPARE(caption(&splice, "label_7"), QStringLiteral("Sync Lock"));
    // loadLanguage delivers the LanguageChange at once, so the captions below are already
    // switched.
    QVERIFY(loadLanguage(QStringLiteral("Chinese")));
    QCOMPARE(caption(&zoom, "label"), QStringLiteral("水平位置"));
    QCOMPARE(button(&zoom, "pushButton")->text(), QStringLiteral("复位"));
    // The sync-lock caption is set in code and survives the form's retranslation.
    QCOMPARE(caption(&splice, "label_7"), QStringLiteral("同步锁定"));
    QCOMPARE(control(picture, ImageSetForm::Contrast)->Label()->text(), QStringLiteral("对比度"));
    QCOMPARE(caption(&picture, "COLORLABEL"), QStringLiteral("色温"));

    QVERIFY(loadLanguage(QStringLiteral("English")));
    QCOMPARE(caption(&splice, "label_7"), QStringLiteral("Sync Lock"));
    QCOMPARE(control(picture, ImageSetForm::Blue)->Label()->text(), QStringLiteral("Blue"));
    QCOMPARE(caption(&picture, "COLORLABEL"), QStringLiteral("Color Temperature"));
}

// Renders each form in both languages with plausible values, for a person to look at.
void TestR9555LayerSections::screenshots()
{
    KAV_SHOT_DIR_OR_SKIP(dir);
    for (const QString &lang : {QStringLiteral("English"), QStringLiteral("Chinese")}) {
        QVERIFY(loadLanguage(lang));
        // WA_StyledBackground lets a plain widget paint its style-sheet background, so the
        // pictures show the dark panel colour.
        auto styled = [](QWidget *w, int width, int height) {
            w->setStyleSheet(QStringLiteral("background-color:#16181b;"));
            w->setAttribute(Qt::WA_StyledBackground);
            w->resize(width, height);
            w->show();
        };
        Bench<LayerZoomDlg> zoom;
        styled(&zoom.form, 288, 245);
        zoom.selectLayer(kLayer);
        // The zoom switch is clicked so the picture shows zoom on.
        QTest::mouseClick(button(&zoom.form, "ZoomOnoffBtn"), Qt::LeftButton);

        LayerMosiacForm splice;
        styled(&splice, 288, 245);
        QTest::mouseClick(button(&splice, "ResetBtn"), Qt::LeftButton);

        Bench<ImageSetForm> picture;
        styled(&picture.form, 288, 490);
        picture.form.OnClickedColorHideBtn(true);
        // The slot was called directly and not through a click, so the header button is checked by
        // hand to match the open sub-section.
        button(&picture.form, "ColorHideBtn")->setChecked(true);
        picture.selectLayer(kLayer);

        // A second picture form is left with its colour sub-section closed, for comparison.
        Bench<ImageSetForm> closed;
        styled(&closed.form, 288, 490);
        closed.selectLayer(kLayer);

        ColorTempSetForm temp;
        styled(&temp, 288, 220);

        const QList<QPair<QString, QWidget *>> forms = {{"zoom", &zoom.form},
                                                        {"splice", &splice},
                                                        {"picture", &picture.form},
                                                        {"pictureclosed", &closed.form},
                                                        {"colourtemp", &temp}};
        for (const auto &f : forms) {
            // Saves, for example, dir/layersection_zoom_English.png, one file for each form and
            // language.
            QVERIFY(f.second->grab().save(
                QStringLiteral("%1/layersection_%2_%3.png").arg(dir, f.first, lang)));
        }
    }
    // Leaves the English translator installed, as initTestCase did.
    QVERIFY(loadLanguage(QStringLiteral("English")));
}

QTEST_MAIN(TestR9555LayerSections)
#include "tst_r9555layersections.moc"
