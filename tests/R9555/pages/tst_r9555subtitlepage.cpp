// The caption page and its settings panel against the real device side: what the operator
// does, and the exact commands and long frames that leave for the processor.

#include <QtTest>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtEndian>

#include <functional>

#include "bytes.h"
#include "captiontransferrun.h"
#include "eventually.h"
#include "pagerig.h"
#include "pages/kav_subtitleform.h"
#include "pages/subtitlesettingform.h"
#include "shots.h"
#include "timedprogress.h"
#include "widgetevents.h"

using namespace R9555Code;

namespace {

const QString kIp = QStringLiteral("192.168.0.10");
const QString kNoOutput = QStringLiteral("Tips|Please Select A Output Window");
const QString kInUse = QStringLiteral(
    "Tips|The output is being used in another caption. Continuing will overwrite the caption "
    "on this output");
const QString kBusy = QStringLiteral(
    "Tips|A caption is still being sent. Wait until the processor has confirmed it.");
const QString kUnreadable = QStringLiteral("Tips|The picture could not be read.");
const QString kNotConfirmed = QStringLiteral("Tips|The processor did not confirm the caption.");

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// The caption page as the view feeds it (Types 4 and 8), wired to the real device side in
// the caption function.
struct Rig : PageRig<KAV_SubtitleForm> {
    QTemporaryDir dir;

    explicit Rig(bool device = true)
        : PageRig(kIp, {FreshCaption, FreshMessage}, Show::AtPageSize)
    {
        deviceSelected = device;
        state.GlobeSystemData.FPGA_FUNC_POS_INFO.CurrentFpgaFuncPos = R9555::FPGA_FM_MULTI_LAYER;
        state.multiLayer.timing.H = 1080;
    }

    SubtitleSettingForm *panel() const { return page.findChild<SubtitleSettingForm *>(); }
    QPushButton *button(const char *group, int n) const
    {
        QWidget *box = panel()->findChild<QWidget *>(QLatin1String(group));
        return box ? box->findChild<QPushButton *>(QString::number(n)) : nullptr;
    }
    QPushButton *captionButton(int n) const { return button("captionButtons", n); }
    QPushButton *outputButton(int n) const { return button("outputButtons", n); }
    template<class T>
    T *panelChild(const char *name) const { return panel()->findChild<T *>(QLatin1String(name)); }
    template<class T>
    T *pageChild(const char *name) const { return page.findChild<T *>(QLatin1String(name)); }
    QLineEdit *edit(const char *name) const { return panelChild<QLineEdit>(name); }
    QComboBox *speed() const { return panelChild<QComboBox>("comboBox_speed"); }
    // A preset restore without a current project: the device side's "Could not open file".
    void fileError()
    {
        PresetOpInfo op;
        op.operation = PresetOpInfo::Restore;
        analyzer.FreshUI(ReqPreset, SubSelect, &op);
    }
    QComboBox *direction() const { return panelChild<QComboBox>("comboBox_direct"); }

    void type(QLineEdit *e, const QString &text) { kavtest::typeInto(e, text); }
    // A radio button takes clicks on its indicator and text only: click near its left end.
    void click(QAbstractButton *b)
    {
        const QPoint at = qobject_cast<QRadioButton *>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
    }
    void send() { click(pageChild<QPushButton>("pushButton_preview")); }
    QVector<CmdRecorder::Entry> longFrames() const { return cmds.withCommand(CmdLongData); }
    // The processor's 0x911 for a block it received: the block's head.
    void answerBlock(const CmdRecorder::Entry &block) { reply(RepLongAck, block.bytes.left(Wire::kParamLen)); }
    void answerLastBlock() { answerBlock(longFrames().last()); }
    // The operator presses Cancel on the progress.
    void cancelProgress()
    {
        QPushButton *cancel = progress()->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
    }
    QString picture(const QString &name, const QImage &image)
    {
        const QString path = dir.filePath(name);
        return image.save(path, "BMP") ? path : QString();
    }
    QString pictureFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            return QString();
        return path;
    }
    QProgressDialog *progress() const { return pageChild<QProgressDialog>("SubtitleProgressDlg"); }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(&page, "updateProgressDialog", Qt::DirectConnection);
    }
};

// 16 x 2 in black with the top-left and the bottom-right pixel white.
QImage cornerPicture()
{
    QImage image(16, 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(0, 0, qRgb(255, 255, 255));
    image.setPixel(15, 1, qRgb(255, 255, 255));
    return image;
}

// A long frame 0x403 of one block that is the whole caption.
QByteArray oneBlockFrame(int slot, int width, int height, QByteArray outputs, const QByteArray &plane)
{
    QByteArray f = TestBytes::Filled(TestBytes::kLongPayload);
    f[0] = char(slot);
    f[1] = char(width & 0xFF);
    f[2] = char(width >> 8);
    f[3] = char(height & 0xFF);
    f[4] = char(height >> 8);
    f.replace(5, 4, QByteArray(4, '\0'));
    f[9] = char(plane.size() & 0xFF);
    f[10] = char(plane.size() >> 8);
    f[11] = 1;
    f.replace(12, 4, outputs);
    f.replace(114, plane.size(), plane);
    return f;
}

} // namespace

using Setup = std::function<void(Rig &)>;
Q_DECLARE_METATYPE(Setup)

class TestR9555SubtitlePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        // The progress moves only when the test ticks it: the clock is the test's.
        TimedProgress::SetTickOverride(3600 * 1000);
    }

    void oneBlockCaption_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QByteArray>("plane");

        QTest::newRow("picture") << Setup([](Rig &r) {
            r.panel()->ChoosePicture(r.picture(QStringLiteral("c.bmp"), cornerPicture()));
        }) << 16 << 2 << bytes({0x01, 0x00, 0x00, 0x80});
        QTest::newRow("picture inverted") << Setup([](Rig &r) {
            r.click(r.panelChild<QRadioButton>("radioButton_invert"));
            r.panel()->ChoosePicture(r.picture(QStringLiteral("c.bmp"), cornerPicture()));
        }) << 16 << 2 << bytes({0xFE, 0xFF, 0xFF, 0x7F});
        QTest::newRow("picture with a palette") << Setup([](Rig &r) {
            r.panel()->ChoosePicture(r.picture(QStringLiteral("c.bmp"),
                                               cornerPicture().convertToFormat(QImage::Format_Indexed8)));
        }) << 16 << 2 << bytes({0x01, 0x00, 0x00, 0x80});
        // No text: the whole caption is background, and background is 1.
        QTest::newRow("empty text") << Setup([](Rig &r) {
            r.type(r.edit("lineEdit_5"), QStringLiteral("32"));
            r.type(r.edit("lineEdit_6"), QStringLiteral("2"));
        }) << 32 << 2 << QByteArray(8, char(0xFF));
    }

    void oneBlockCaption()
    {
        QFETCH(Setup, setup);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QByteArray, plane);

        Rig rig;
        rig.click(rig.captionButton(2));
        rig.click(rig.outputButton(1));
        rig.click(rig.outputButton(3));
        setup(rig);
        QVERIFY(rig.asked.isEmpty());
        rig.send();

        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.cmds.count(), 1);
        const CmdRecorder::Entry &e = rig.cmds.last();
        QCOMPARE(e.command, DWORD(CmdLongData));
        QCOMPARE(e.index, 0);
        QCOMPARE(e.ip, kIp);
        QCOMPARE(e.bytes, oneBlockFrame(2, width, height, bytes({0, 1, 0, 1}), plane));
        QVERIFY(rig.progress()->isVisible());

        // The processor confirms the block: the progress closes and the settings go out.
        rig.answerLastBlock();
        QVERIFY(!rig.progress()->isVisible());
        QCOMPARE(rig.cmds.count(), 2);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdCaptionSet));
        QCOMPARE(int(rig.cmds.last().bytes[0]), 2);
        QVERIFY(rig.asked.isEmpty());
    }

    void defaultsThenApply()
    {
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.click(rig.pageChild<QPushButton>("pushButton_3"));

        QCOMPARE(rig.pageChild<QLineEdit>("lineEdit_Input")->text(), QStringLiteral("WELCOME"));
        QCOMPARE(rig.edit("lineEdit_5")->text(), QStringLiteral("1920"));
        QCOMPARE(rig.edit("lineEdit_6")->text(), QStringLiteral("128"));
        QCOMPARE(rig.edit("lineEdit_4")->text(), QStringLiteral("128"));
        // 1920 x 128 pixels: 30720 bytes, the first of 30 blocks.
        QCOMPARE(rig.cmds.count(), 1);
        const QByteArray &frame = rig.cmds.last().bytes;
        QCOMPARE(frame.left(16), bytes({0, 0x80, 0x07, 128, 0, 0, 0, 0, 0, 0, 0x04, 0, 1, 0, 0, 0}));

        rig.click(rig.panelChild<QPushButton>("pushButton_apply"));
        QCOMPARE(rig.cmds.count(), 2);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdCaptionSet));
        QCOMPARE(rig.cmds.last().bytes,
                 TestBytes::Head({0, 1, 0, 0,             // slot, switched on, left, still
                                  0, 255, 255, 0,         // opaque yellow text
                                  0, 0, 0, 0,             // opaque black background
                                  0x80, 0x07,             // area width 1920
                                  0, 0, 0, 0, 0, 0}));    // at 0, 0
        QVERIFY(rig.asked.isEmpty());
    }

    void sendRefused_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("frames");

        const Setup output0 = [](Rig &r) { r.click(r.outputButton(0)); };
        const Setup inUse = [](Rig &r) {
            r.state.GlobeSystemData.captionAreas[1].outputFlags[0] = 1;
            r.click(r.outputButton(0));
        };
        QTest::newRow("no output") << Setup([](Rig &) {}) << int(QDialogButtonBox::Ok)
                                   << QStringList{kNoOutput} << 0;
        QTest::newRow("output of another caption, cancelled")
            << inUse << int(QDialogButtonBox::Cancel) << QStringList{kInUse} << 0;
        QTest::newRow("output of another caption, box closed")
            << inUse << int(QDialogButtonBox::NoButton) << QStringList{kInUse} << 0;
        QTest::newRow("output of another caption, overwritten")
            << inUse << int(QDialogButtonBox::Ok) << QStringList{kInUse} << 1;
        QTest::newRow("the same output of this caption") << Setup([](Rig &r) {
            r.state.GlobeSystemData.captionAreas[0].outputFlags[0] = 1;
            r.click(r.outputButton(0));
        }) << int(QDialogButtonBox::Ok) << QStringList{} << 1;
        QTest::newRow("a second send before the confirmation") << Setup([](Rig &r) {
            r.click(r.outputButton(0));
            r.send();
        }) << int(QDialogButtonBox::Ok) << QStringList{kBusy} << 1;
        QTest::newRow("fewer than eight pixels") << Setup([](Rig &r) {
            r.click(r.outputButton(0));
            r.type(r.edit("lineEdit_5"), QStringLiteral("4"));
            r.type(r.edit("lineEdit_6"), QStringLiteral("1"));
        }) << int(QDialogButtonBox::Ok) << QStringList{QStringLiteral("Tips|Set Caption HSize and VSize")}
           << 0;
    }

    void sendRefused()
    {
        QFETCH(Setup, setup);
        QFETCH(int, answer);
        QFETCH(QStringList, asked);
        QFETCH(int, frames);

        Rig rig;
        rig.type(rig.edit("lineEdit_5"), QStringLiteral("64"));
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("8"));
        setup(rig);
        rig.answer = QDialogButtonBox::StandardButton(answer);
        rig.send();
        QCOMPARE(rig.asked, asked);
        QCOMPARE(rig.longFrames().size(), frames);
    }

    // The page may rebuild its plane at once: a second caption after the confirmation goes
    // out whole, and the first one's later blocks came from the device side's copy.
    void nextSendAfterTheConfirmation()
    {
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.type(rig.edit("lineEdit_5"), QStringLiteral("1024"));
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("16"));
        rig.send();
        QCOMPARE(rig.longFrames().size(), 1);     // 2048 bytes: two blocks
        rig.answerLastBlock();
        QCOMPARE(rig.longFrames().size(), 2);
        QCOMPARE(rig.longFrames().last().bytes.mid(114, 1024), QByteArray(1024, char(0xFF)));
        rig.answerLastBlock();
        QVERIFY(!rig.progress()->isVisible());

        rig.type(rig.edit("lineEdit_5"), QStringLiteral("32"));
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("2"));
        rig.send();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.longFrames().size(), 3);
        QCOMPARE(rig.longFrames().last().bytes,
                 oneBlockFrame(0, 32, 2, bytes({1, 0, 0, 0}), QByteArray(8, char(0xFF))));
    }

    void pictureRefused_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: a picture 18 pixels wide
        QTest::addColumn<QString>("message");
        QTest::newRow("not a picture") << QByteArray("BM this is no bitmap") << kUnreadable;
        QTest::newRow("width not a multiple of 4") << QByteArray()
            << QStringLiteral("Tips|Make sure the image width is a multiple of 4.");
    }

    void pictureRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Rig rig;
        rig.type(rig.edit("lineEdit_5"), QStringLiteral("32"));
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("2"));
        QString path;
        if (content.isNull()) {
            QImage odd(18, 2, QImage::Format_RGB32);
            odd.fill(Qt::white);
            path = rig.picture(QStringLiteral("odd.bmp"), odd);
        } else {
            path = rig.pictureFile(QStringLiteral("bad.bmp"), content);
        }
        QVERIFY(!path.isEmpty());
        rig.panel()->ChoosePicture(path);
        QCOMPARE(rig.asked, QStringList{message});
        QCOMPARE(rig.edit("lineEdit_5")->text(), QStringLiteral("32"));

        // The page is still in text mode: the empty caption goes out as background.
        rig.asked.clear();
        rig.click(rig.outputButton(0));
        rig.send();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.longFrames().size(), 1);
        QCOMPARE(rig.longFrames().last().bytes.mid(114, 8), QByteArray(8, char(0xFF)));
    }

    // A picture handed to the page directly (not through the panel's check) that cannot be
    // read leaves the page as it was.
    void unreadablePathLeavesTextMode()
    {
        Rig rig;
        rig.type(rig.edit("lineEdit_5"), QStringLiteral("32"));
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("2"));
        rig.page.On_SigImagePath(rig.dir.filePath(QStringLiteral("missing.bmp")));
        QCOMPARE(rig.asked, QStringList{kUnreadable});
    }

    void unconfirmedTransfer_data()
    {
        QTest::addColumn<bool>("device");
        QTest::newRow("no device") << false;
        QTest::newRow("processor silent") << true;
    }

    void unconfirmedTransfer()
    {
        QFETCH(bool, device);
        Rig rig(device);
        rig.click(rig.outputButton(0));
        rig.type(rig.edit("lineEdit_5"), QStringLiteral("1024"));   // two blocks
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("16"));
        rig.send();
        QCOMPARE(rig.longFrames().size(), device ? 1 : 0);
        // Nothing confirmed: the bar stays at its start for as long as the link resends a block.
        rig.tick(CaptionTransferRun::kUnconfirmedTicks - 1);
        QCOMPARE(rig.progress()->value(), 0);
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(rig.progress()->isVisible());
        rig.tick(1);
        QCOMPARE(rig.asked, QStringList{kNotConfirmed});
        QVERIFY(!rig.progress()->isVisible());

        // The page gave the transfer up: a late answer from the processor ends nothing.
        if (device) {
            rig.answerLastBlock();
            QCOMPARE(rig.cmds.count(), 1);
            QCOMPARE(rig.asked, QStringList{kNotConfirmed});
        }

        // The page takes a new send after that.
        rig.asked.clear();
        rig.send();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.longFrames().size(), device ? 2 : 0);
    }

    // The link sends a block again when its acknowledgement is lost, and the processor answers
    // every copy, some late: the caption still leaves block by block, each block once, and the
    // settings follow once, after the answer to the last block.
    void repeatedAnswers()
    {
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.click(rig.pageChild<QPushButton>("pushButton_3"));   // 1920 x 128: 30 blocks
        constexpr int kBlocks = 30;
        for (int k = 0; k < kBlocks; ++k) {
            QCOMPARE(rig.longFrames().size(), k + 1);
            const CmdRecorder::Entry block = rig.longFrames().at(k);
            rig.answerBlock(block);
            rig.answerBlock(block);
            if (k > 0)
                rig.answerBlock(rig.longFrames().at(k - 1));
        }
        const QVector<CmdRecorder::Entry> blocks = rig.longFrames();
        QCOMPARE(blocks.size(), kBlocks);
        for (int k = 0; k < kBlocks; ++k)   // the bit position of each block's first byte
            QCOMPARE(qFromLittleEndian<quint32>(blocks[k].bytes.constData() + 5), quint32(k * 8192));
        QCOMPARE(rig.cmds.count(), kBlocks + 1);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdCaptionSet));
        QVERIFY(!rig.progress()->isVisible());
        QVERIFY(rig.asked.isEmpty());
    }

    // Cancel ends the transfer: the wait ends, nothing more leaves for it (no block, no
    // settings) whatever the processor answers, no message follows, and the next caption goes
    // out at once.
    void cancelEndsTheTransfer_data()
    {
        QTest::addColumn<int>("answered");   // blocks the processor answered before the Cancel
        QTest::newRow("first of two blocks in flight") << 0;
        QTest::newRow("last block in flight") << 1;
    }

    void cancelEndsTheTransfer()
    {
        QFETCH(int, answered);
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.type(rig.edit("lineEdit_5"), QStringLiteral("1024"));
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("16"));
        rig.send();
        for (int i = 0; i < answered; ++i)
            rig.answerLastBlock();
        QCOMPARE(rig.longFrames().size(), answered + 1);

        rig.cancelProgress();
        QVERIFY(!rig.progress()->isVisible());
        const int sent = rig.cmds.count();
        rig.answerLastBlock();   // the block in flight, and its copy sent again
        rig.answerLastBlock();
        QCOMPARE(rig.cmds.count(), sent);
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(!rig.progress()->isVisible());

        rig.type(rig.edit("lineEdit_5"), QStringLiteral("32"));
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("2"));
        rig.send();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.longFrames().size(), answered + 2);
        QCOMPARE(rig.longFrames().last().bytes,
                 oneBlockFrame(0, 32, 2, bytes({1, 0, 0, 0}), QByteArray(8, char(0xFF))));
        rig.answerLastBlock();
        QCOMPARE(rig.cmds.withCommand(CmdCaptionSet).size(), 1);
    }

    // The bar follows the blocks the processor has answered, at the next tick, and the answer to
    // the last block closes it once: the settings follow once, and nothing answered after it
    // sends or says anything.
    void progressFollowsTheAnsweredBlocks()
    {
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.click(rig.pageChild<QPushButton>("pushButton_3"));   // 1920 x 128: 30 blocks
        constexpr int kBlocks = 30;
        rig.tick(5);
        QCOMPARE(rig.progress()->value(), 0);
        for (int k = 0; k < kBlocks - 1; ++k) {
            rig.answerLastBlock();
            QCOMPARE(rig.progress()->value(), k * 100 / kBlocks);   // moved at the next tick only
            rig.tick(1);
            QCOMPARE(rig.progress()->value(), (k + 1) * 100 / kBlocks);
            QVERIFY(rig.progress()->isVisible());
        }
        rig.answerLastBlock();
        QVERIFY(!rig.progress()->isVisible());
        QCOMPARE(rig.cmds.withCommand(CmdCaptionSet).size(), 1);
        const int sent = rig.cmds.count();
        rig.answerLastBlock();
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QCOMPARE(rig.cmds.count(), sent);
        QVERIFY(!rig.progress()->isVisible());
        QVERIFY(rig.asked.isEmpty());
    }

    // A slow processor answers each block just before the link would give it up: it gets the
    // whole caption, however long the whole takes.
    void slowProcessorGetsTheWholeCaption()
    {
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.click(rig.pageChild<QPushButton>("pushButton_3"));
        constexpr int kBlocks = 30;
        for (int k = 0; k < kBlocks; ++k) {
            rig.tick(CaptionTransferRun::kUnconfirmedTicks - 1);
            QVERIFY2(rig.asked.isEmpty(), qPrintable(QStringLiteral("before block %1").arg(k)));
            rig.answerLastBlock();
        }
        QCOMPARE(rig.longFrames().size(), kBlocks);
        QCOMPARE(rig.cmds.withCommand(CmdCaptionSet).size(), 1);
        QVERIFY(!rig.progress()->isVisible());
        QVERIFY(rig.asked.isEmpty());
    }

    // The link gives a block up unacknowledged: the transfer ends at once with the message,
    // without waiting for the progress. A block given up that is not the one in flight ends
    // nothing.
    void discardedBlock_data()
    {
        QTest::addColumn<bool>("inFlight");
        QTest::newRow("the block in flight") << true;
        QTest::newRow("a block answered before") << false;
    }

    void discardedBlock()
    {
        QFETCH(bool, inFlight);
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.click(rig.pageChild<QPushButton>("pushButton_3"));
        for (int k = 0; k < 3; ++k)
            rig.answerLastBlock();
        QByteArray head = rig.longFrames().at(inFlight ? 3 : 2).bytes.left(Wire::kParamLen);
        rig.analyzer.CommandDiscarded(CmdLongData, reinterpret_cast<const BYTE *>(head.constData()));
        QCoreApplication::processEvents();
        if (!inFlight) {
            QVERIFY(rig.asked.isEmpty());
            QVERIFY(rig.progress()->isVisible());
            rig.answerLastBlock();
            QCOMPARE(rig.longFrames().size(), 5);
            return;
        }
        QCOMPARE(rig.asked, QStringList{kNotConfirmed});
        QVERIFY(!rig.progress()->isVisible());
        // The transfer has ended on the processor: a late answer sends nothing, the progress
        // says nothing more, and the next caption goes out.
        rig.answerLastBlock();
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QCOMPARE(rig.longFrames().size(), 4);
        QCOMPARE(rig.asked, QStringList{kNotConfirmed});
        QVERIFY(rig.cmds.withCommand(CmdCaptionSet).isEmpty());
        rig.asked.clear();
        rig.send();
        QVERIFY(rig.asked.isEmpty());
        QCOMPARE(rig.longFrames().size(), 5);
        QVERIFY(rig.progress()->isVisible());
    }

    void storedCaptionFillsThePanel_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("shownDirection");
        QTest::addColumn<int>("shownSpeed");
        QTest::newRow("in range") << 1 << 5 << 1 << 5;
        QTest::newRow("unchanged") << 0 << 0 << 0 << 0;
        QTest::newRow("out of range ignored") << 2 << 9 << 0 << 0;
    }

    void storedCaptionFillsThePanel()
    {
        QFETCH(int, direction);
        QFETCH(int, speed);
        QFETCH(int, shownDirection);
        QFETCH(int, shownSpeed);
        Rig rig;
        rig.click(rig.captionButton(1));
        rig.cmds.clear();
        QByteArray b = bytes({1, 1, direction, speed, 55, 10, 20, 30, 0, 40, 50, 60,
                              0x00, 0x05, 0x10, 0x00, 0x00, 0x18, 0x04, 0x00,
                              0, 1, 0, 1, 0x40, 0x01, 0x20, 0x00});
        rig.reply(RepCaption, b);

        QCOMPARE(rig.edit("lineEdit")->text(), QStringLiteral("16"));
        QCOMPARE(rig.edit("lineEdit_2")->text(), QStringLiteral("1048"));
        QCOMPARE(rig.edit("lineEdit_3")->text(), QStringLiteral("1280"));
        QCOMPARE(rig.edit("lineEdit_4")->text(), QStringLiteral("32"));
        QCOMPARE(rig.edit("lineEdit_5")->text(), QStringLiteral("320"));
        QCOMPARE(rig.edit("lineEdit_6")->text(), QStringLiteral("32"));
        QVERIFY(rig.panelChild<QPushButton>("pushButton_OnOff")->isChecked());
        QCOMPARE(rig.direction()->currentIndex(), shownDirection);
        QCOMPARE(rig.speed()->currentIndex(), shownSpeed);
        QCOMPARE(QVector<bool>({rig.outputButton(0)->isChecked(), rig.outputButton(1)->isChecked(),
                                rig.outputButton(2)->isChecked(), rig.outputButton(3)->isChecked()}),
                 QVector<bool>({false, true, false, true}));
        // A refresh never applies.
        QCOMPARE(rig.cmds.count(), 0);

        // The operator's own change of the speed applies once, with the stored colours.
        rig.speed()->setCurrentIndex(shownSpeed == 3 ? 4 : 3);
        QCOMPARE(rig.cmds.count(), 1);
        const QByteArray &sent = rig.cmds.last().bytes;
        QCOMPARE(sent.mid(4, 8), bytes({55, 10, 20, 30, 0, 40, 50, 60}));
        QCOMPARE(int(sent[0]), 1);
    }

    void refreshForAnotherSlotIgnored()
    {
        Rig rig;
        rig.reply(RepCaption, bytes({2, 1, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x05}));
        QCOMPARE(rig.edit("lineEdit_3")->text(), QStringLiteral("0"));
        QCOMPARE(rig.speed()->currentIndex(), 0);
    }

    void stillCaptionHoldsTheSpeed()
    {
        Rig rig;
        rig.type(rig.edit("lineEdit_2"), QStringLiteral("500"));
        rig.click(rig.panelChild<QPushButton>("pushButton_apply"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.asked, QStringList{QStringLiteral("Tips|The caption will be still")},
                                  kavtest::kEventuallyMs);
        QVERIFY(!rig.speed()->isEnabled());

        // Another message leaves the speed as it is; the next apply frees it.
        rig.asked.clear();
        rig.fileError();
        QTRY_COMPARE_WITH_TIMEOUT(rig.asked.size(), 1, kavtest::kEventuallyMs);
        QVERIFY(!rig.speed()->isEnabled());
        rig.type(rig.edit("lineEdit_2"), QStringLiteral("0"));
        rig.click(rig.panelChild<QPushButton>("pushButton_apply"));
        QVERIFY(rig.speed()->isEnabled());

        Rig other;
        other.fileError();
        QTRY_COMPARE_WITH_TIMEOUT(other.asked.size(), 1, kavtest::kEventuallyMs);
        QVERIFY(other.speed()->isEnabled());
    }

    // One event, one message box: the processor's factory-reset confirmation is the MSIC.
    // page's to show, a file error this panel's. A device message is shown once its refresh
    // has returned, and the same message again while its box waits or is open adds nothing.
    void messagesShown_data()
    {
        QTest::addColumn<bool>("fileError");
        QTest::addColumn<int>("times");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("file error") << true << 1 << QStringList{"Tips|Could not open file"};
        QTest::newRow("file error, thirty in a row") << true << 30 << QStringList{"Tips|Could not open file"};
        QTest::newRow("factory reset confirmed") << false << 1 << QStringList{};
    }

    void messagesShown()
    {
        QFETCH(bool, fileError);
        QFETCH(int, times);
        QFETCH(QStringList, shown);
        Rig rig;
        for (int i = 0; i < times; ++i) {
            if (fileError)
                rig.fileError();
            else
                rig.reply(RepResetDone, QByteArray());
        }
        QCOMPARE(rig.asked, QStringList{});
        QTRY_COMPARE_WITH_TIMEOUT(rig.asked, shown, kavtest::kEventuallyMs);
        QCoreApplication::processEvents();
        QCOMPARE(rig.asked, shown);
    }

    void captionWidth_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("1923") << "1923" << "1920";
        QTest::newRow("1925") << "1925" << "1920";
        QTest::newRow("1924 stays") << "1924" << "1924";
        QTest::newRow("7") << "7" << "0";
    }

    void captionWidth()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Rig rig;
        rig.type(rig.edit("lineEdit_5"), typed);
        QCOMPARE(rig.edit("lineEdit_5")->text(), kept);
    }

    // A caption without a size renders at 1920 x 128 and is sent so.
    void zeroSizeRendersAtTheUsualSize()
    {
        Rig rig;
        rig.click(rig.outputButton(0));
        rig.type(rig.edit("lineEdit_5"), QStringLiteral("0"));
        rig.send();
        QCOMPARE(rig.longFrames().size(), 1);
        QCOMPARE(rig.longFrames().last().bytes.left(5), bytes({0, 0x80, 0x07, 128, 0}));
        QCOMPARE(rig.pageChild<QLabel>("label_preview")->size(), QSize(1920, 128));
    }

    void captionHeightIsTheAreaHeight()
    {
        Rig rig;
        rig.type(rig.edit("lineEdit_6"), QStringLiteral("100"));
        QCOMPARE(rig.edit("lineEdit_4")->text(), QStringLiteral("100"));
        QVERIFY(!rig.edit("lineEdit_4")->isEnabled());
    }

    // Texts set by code follow a language change as the form's own texts do.
    void languageChange_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts");   // input header, caption 1, output 2, speed 3, switch label
        QTest::newRow("English") << "LED_R9555_English.qm"
            << QStringList{"Caption Input", "Caption 1", "Output 2", "Speed 3", "Caption Switch"};
        QTest::newRow("Chinese") << "LED_R9555_Chinese.qm"
            << QStringList{"字幕输入", "字幕1", "输出2", "速度3", "字幕开关"};
    }

    void languageChange()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        Rig rig;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/") + file));
        QVERIFY(qApp->installTranslator(&translator));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QStringList shown{rig.pageChild<QLabel>("CAPTIONINPUT")->text(),
                                rig.captionButton(0)->text(), rig.outputButton(1)->text(),
                                rig.speed()->itemText(3),
                                rig.panelChild<QLabel>("label_onoff")->text()};
        qApp->removeTranslator(&translator);
        QCOMPARE(shown, texts);
    }

    void slotAndClearRequests()
    {
        Rig rig;
        rig.click(rig.captionButton(3));
        rig.click(rig.panelChild<QPushButton>("pushButton_3"));
        QCOMPARE(rig.cmds.count(), 1);
        QCOMPARE(rig.cmds.last().command, DWORD(CmdCaptionClear));
        QCOMPARE(int(rig.cmds.last().bytes[0]), 3);
    }

    // Pictures of the page with the default caption drawn, and of a send's progress, for a
    // person to look at.
    void pictures()
    {
        KAV_SHOT_DIR_OR_SKIP(dir);
        Rig rig;
        QTest::mouseClick(rig.pageChild<QPushButton>("pushButton_3"), Qt::LeftButton);
        QVERIFY(rig.page.grab().save(dir + QStringLiteral("/subtitlepage.png")));
        rig.outputButton(0)->click();
        rig.send();
        for (int k = 0; k < 9; ++k)
            rig.answerLastBlock();
        rig.tick(1);
        QVERIFY(rig.progress()->grab().save(dir + QStringLiteral("/subtitlepage_progress.png")));
    }
};

QTEST_MAIN(TestR9555SubtitlePage)
#include "tst_r9555subtitlepage.moc"
