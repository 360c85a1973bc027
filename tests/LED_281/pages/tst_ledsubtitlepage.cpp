// The LED caption page and its settings panel against a real LED device side: what the operator
// does, and the exact commands and caption chunks that leave for the processor.

#include <QtTest>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>

#include <functional>

#include "captiontransferrun.h"
#include "eventually.h"
#include "kavpalette.h"
#include "led281info.h"
#include "ledcommands.h"
#include "ledpagerig.h"
#include "pages/kav_subtitleform.h"
#include "pages/subtitlesettingform.h"
#include "pixels.h"
#include "shots.h"
#include "timedprogress.h"
#include "widgetevents.h"

using namespace LedCode;

namespace {

const QString kUneven = QStringLiteral("Tips|Make sure the Caption Paramters is even.");
const QString kOddPicture = QStringLiteral("Tips|Make sure the image width is even.");
const QString kUnreadable = QStringLiteral("Tips|The picture could not be read.");
const QString kNoDevice = QStringLiteral("Tips|Please select a device first.");
const QString kNotConfirmed = QStringLiteral("Tips|The processor did not confirm the caption.");
// "初始化字幕": 1920 x 128 in chunks of 1024 bytes.
constexpr int kInitChunks = 30;

// The page as LED_281 builds it, and as another plug-in with other counts would.
class Led281Caption : public KAV_SubtitleForm
{
public:
    explicit Led281Caption(QWidget *parent) : KAV_SubtitleForm(parent, Led281::Info().caption) {}
};

LedCaptionRules otherRules()
{
    LedCaptionRules r;
    r.slotCount = 2;
    r.maxHeight = 64;
    r.speeds = 8;
    return r;
}

class OtherCaption : public KAV_SubtitleForm
{
public:
    explicit OtherCaption(QWidget *parent) : KAV_SubtitleForm(parent, otherRules()) {}
};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

template <typename Page>
struct CaptionRig : LedPageRig<Page> {
    QTemporaryDir dir;
    // The last caption plane the page asked to send, copied while the request was made.
    QByteArray plane;
    int planeSlot = -1;
    int transfers = 0;

    explicit CaptionRig(bool device = true,
                        typename LedPageRig<Page>::Show show = LedPageRig<Page>::Show::AtPageSize)
        : LedPageRig<Page>(QStringLiteral("G281"), 0, {FreshCaption}, show)
    {
        this->deviceSelected = device;
        this->state().outputWords[0] = 1920;
        this->state().outputWords[1] = 1080;
        this->onRequest = [this](unsigned int t, unsigned int s, void *d) {
            if (t != ReqCaption || s != ReqCaptionTransfer)
                return;
            const auto *r = static_cast<const CaptionTransfer_ST *>(d);
            plane = QByteArray(reinterpret_cast<const char *>(r->bitmap), r->length);
            planeSlot = r->slot;
            ++transfers;
        };
    }

    SubtitleSettingForm *panel() const { return this->page.template findChild<SubtitleSettingForm *>(); }
    QPushButton *slotButton(int n) const
    {
        QWidget *box = panel()->template findChild<QWidget *>(QStringLiteral("captionButtons"));
        return box ? box->findChild<QPushButton *>(QString::number(n)) : nullptr;
    }
    QLineEdit *edit(const char *name) const { return panel()->template findChild<QLineEdit *>(QLatin1String(name)); }
    QComboBox *speed() const { return panel()->template findChild<QComboBox *>(QStringLiteral("comboBox_speed")); }
    QComboBox *direction() const { return panel()->template findChild<QComboBox *>(QStringLiteral("comboBox_direct")); }
    QLineEdit *input() const { return this->page.template findChild<QLineEdit *>(QStringLiteral("lineEdit_Input")); }
    QProgressDialog *progress() const
    {
        return this->page.template findChild<QProgressDialog *>(QStringLiteral("SubtitleProgressDlg"));
    }
    void click(const char *pageButton)
    {
        QTest::mouseClick(this->page.template findChild<QPushButton *>(QLatin1String(pageButton)), Qt::LeftButton);
    }
    void send() { click("pushButton_preview"); }
    void type(const char *field, const QString &text) { kavtest::typeInto(edit(field), text); }
    // The area and the caption in the fields, without applying.
    void fields(int hs, int vs, int width, int height, int w, int h)
    {
        const int values[] = {hs, vs, width, height, w, h};
        const char *names[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5", "lineEdit_6"};
        for (int i = 0; i < 6; ++i)
            edit(names[i])->setText(QString::number(values[i]));
    }
    QString picture(const QString &name, const QImage &image)
    {
        const QString path = dir.filePath(name);
        return image.save(path, "BMP") ? path : QString();
    }
    QVector<CmdRecorder::Entry> settings() const { return this->cmds.withCommand(CmdCaption); }
    QVector<CmdRecorder::Entry> chunks() const { return this->cmds.withCommand(CmdCaptionChunk); }
    // The processor answers the chunk sent last (0x1F: slot, block, chunk).
    void answerLastChunk()
    {
        const QByteArray c = chunks().last().bytes;
        this->reply(0x1F, bytes({quint8(c[0]), quint8(c[2]), quint8(c[3])}));
    }
    // The link gives up the `k`th chunk sent, as the hub tells the device side.
    void discardChunk(int k)
    {
        const QByteArray head = chunks().at(k).bytes.left(Wire::kParamLen);
        this->device->analyzer()->CommandDiscarded(CmdCaptionChunk, reinterpret_cast<const BYTE *>(head.constData()));
    }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            QMetaObject::invokeMethod(&this->page, "updateProgressDialog", Qt::DirectConnection);
    }
    void cancelProgress()
    {
        QPushButton *cancel = progress()->template findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
    }
    // What a 0x20 says of the area and the caption: x, y, width, height, W, H.
    static QVector<int> area(const QByteArray &p)
    {
        QVector<int> out;
        for (int at = 12; at < 24; at += 2)
            out << (quint8(p[at]) | quint8(p[at + 1]) << 8);
        return out;
    }
};
using Rig = CaptionRig<Led281Caption>;

// 16 x 1 on `ground` with the pixels at `marked` in `mark`.
QImage strip(QRgb ground, QRgb mark, std::initializer_list<int> marked, int width = 16)
{
    QImage image(width, 1, QImage::Format_RGB32);
    image.fill(ground);
    for (int x : marked)
        image.setPixel(x, 0, mark);
    return image;
}

CaptionInfo record(int slot, int selected)
{
    CaptionInfo info;
    info.slot = slot;
    info.second = selected;
    info.HS = 10;
    info.VS = 952;
    info.Width = 800;
    info.Height = 100;
    info.W = 1600;
    info.H = 100;
    info.OnOff = 1;
    info.fgR = 200;
    info.bgB = 90;
    info.bgAlpha = 40;
    info.direction = 1;
    info.speed = 12;
    return info;
}

} // namespace

using Setup = std::function<void(Rig &)>;
Q_DECLARE_METATYPE(Setup)

class TestLedSubtitlePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        // The progress moves only when the test ticks it: the clock is the test's.
        TimedProgress::SetTickOverride(3600 * 1000);
    }

    // The bar follows the chunks the processor has confirmed, at the next tick, for as long as
    // it keeps confirming; the confirmation of the last chunk closes it once, without a word.
    // The caption settings go to the processor first, so the first chunk reaches it only after
    // them: its confirmation may take as long as the link's resends of both.
    void progressFollowsTheConfirmedChunks_data()
    {
        QTest::addColumn<int>("ticksFirst");     // before the first chunk is confirmed
        QTest::addColumn<int>("ticksBetween");   // before each next one
        const int linkWaits = CaptionTransferRun::kUnconfirmedTicks;
        QTest::newRow("prompt processor") << 1 << 1;
        QTest::newRow("slow processor") << linkWaits - 1 << linkWaits - 1;
        // Each frame answered 3.5 s after it is sent, and the link sends a waiting heart-beat
        // ahead of each: settings, first chunk, and every chunk after, 7 s apart.
        QTest::newRow("3.5 s a frame, a heart-beat ahead of each") << 140 << 70;
        QTest::newRow("settings and each chunk just before the link gives them up")
            << 2 * linkWaits - 1 << linkWaits - 1;
    }

    void progressFollowsTheConfirmedChunks()
    {
        QFETCH(int, ticksFirst);
        QFETCH(int, ticksBetween);
        Rig rig;
        rig.click("pushButton_3");
        QCOMPARE(rig.progress()->labelText(), QStringLiteral("Send caption data..."));
        for (int k = 0; k < kInitChunks - 1; ++k) {
            rig.tick(k == 0 ? ticksFirst : ticksBetween);
            QCOMPARE(rig.progress()->value(), k * 100 / kInitChunks);
            QVERIFY2(rig.progress()->isVisible(), qPrintable(QStringLiteral("chunk %1").arg(k)));
            rig.answerLastChunk();
        }
        rig.tick(1);
        QCOMPARE(rig.progress()->value(), (kInitChunks - 1) * 100 / kInitChunks);
        rig.answerLastChunk();
        QCOMPARE(rig.chunks().size(), kInitChunks);
        QVERIFY(!rig.progress()->isVisible());
        rig.answerLastChunk();
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QCoreApplication::processEvents();
        QCOMPARE(rig.chunks().size(), kInitChunks);
        QVERIFY(!rig.progress()->isVisible());
        QCOMPARE(rig.messages, QStringList());
    }

    // The transfer ends for good, and nothing more leaves for it: with Cancel without a word;
    // with the message when the link gives the chunk in flight up, at once, or when the
    // processor confirms nothing for as long as the link resends a chunk. The next caption
    // goes out.
    void transferEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("cancelled") << "cancel" << QStringList();
        QTest::newRow("the chunk in flight given up") << "discard" << QStringList{kNotConfirmed};
        QTest::newRow("no confirmation") << "silence" << QStringList{kNotConfirmed};
    }

    void transferEnds()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, said);
        Rig rig;
        rig.click("pushButton_3");
        for (int k = 0; k < 3; ++k)
            rig.answerLastChunk();
        rig.discardChunk(2);   // confirmed before: nothing
        QCoreApplication::processEvents();
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(rig.progress()->isVisible());
        if (how == QLatin1String("cancel")) {
            rig.cancelProgress();
        } else if (how == QLatin1String("discard")) {
            rig.discardChunk(3);
        } else {
            rig.tick(CaptionTransferRun::kUnconfirmedTicks - 1);
            QVERIFY(rig.asked.isEmpty());
            QVERIFY(rig.progress()->isVisible());
            rig.tick(1);
        }
        QCoreApplication::processEvents();
        QCOMPARE(rig.asked, said);
        QVERIFY(!rig.progress()->isVisible());
        rig.answerLastChunk();
        rig.tick(CaptionTransferRun::kUnconfirmedTicks);
        QCoreApplication::processEvents();
        QCOMPARE(rig.chunks().size(), 4);
        QCOMPARE(rig.asked, said);

        rig.send();
        QCOMPARE(rig.chunks().size(), 5);
        QVERIFY(rig.progress()->isVisible());
        rig.answerLastChunk();
        QCOMPARE(rig.chunks().size(), 6);
    }

    // A processor that confirms neither the settings nor the first chunk for as long as the link
    // resends both: the transfer ends with the message, and a late answer sends nothing more.
    void silenceBeforeTheFirstChunkEndsTheTransfer()
    {
        Rig rig;
        rig.click("pushButton_3");
        rig.tick(2 * CaptionTransferRun::kUnconfirmedTicks - 1);
        QCoreApplication::processEvents();
        QVERIFY(rig.asked.isEmpty());
        QVERIFY(rig.progress()->isVisible());
        rig.tick(1);
        QCoreApplication::processEvents();
        QCOMPARE(rig.asked, QStringList{kNotConfirmed});
        QVERIFY(!rig.progress()->isVisible());
        rig.answerLastChunk();
        QCOMPARE(rig.chunks().size(), 1);
    }

    // The plane of a picture: 1 where a pixel's blue, green or red differs from the background.
    void pictureBitPlane_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("black ground, pixels 0 and 9 white")
            << strip(qRgb(0, 0, 0), qRgb(255, 255, 255), {0, 9}) << QColor(0, 0, 0) << bytes({0x01, 0x02});
        QTest::newRow("black pixels on a (1, 2, 3) ground")
            << strip(qRgb(0, 0, 0), 0, {}) << QColor(1, 2, 3) << bytes({0xFF, 0xFF});
        QTest::newRow("one step off the ground in blue")
            << strip(qRgb(1, 2, 3), qRgb(1, 2, 4), {15}) << QColor(1, 2, 3) << bytes({0x00, 0x80});
    }
    void pictureBitPlane()
    {
        QFETCH(QImage, image);
        QFETCH(QColor, ground);
        QFETCH(QByteArray, expected);
        Rig rig;
        CaptionInfo shown = record(0, 0);
        shown.bgR = BYTE(ground.red());
        shown.bgG = BYTE(ground.green());
        shown.bgB = BYTE(ground.blue());
        shown.bgAlpha = 0;
        shown.Height = 1;
        rig.page.FreshUI(FreshCaption, FreshCaptionInfo, &shown);
        rig.panel()->ChoosePicture(rig.picture(QStringLiteral("strip.bmp"), image));
        rig.send();
        QCOMPARE(rig.messages, QStringList());
        QCOMPARE(rig.plane, expected);
        QCOMPARE(rig.planeSlot, 0);
    }

    // Fewer than eight pixels make no plane: nothing leaves.
    void pictureOfFewerThanEightPixels()
    {
        Rig rig;
        rig.fields(0, 0, 4, 1, 4, 1);
        rig.panel()->ChoosePicture(rig.picture(QStringLiteral("tiny.bmp"), strip(0, 0, {}, 4)));
        rig.cmds.clear();
        rig.send();
        QCOMPARE(rig.asked, QStringList{QStringLiteral("Tips|Set Caption HSize and VSize")});
        QCOMPARE(rig.transfers, 0);
        QVERIFY(rig.cmds.withCommand(CmdCaptionChunk).isEmpty());
        QVERIFY(!rig.progress()->isVisible());
    }

    // "初始化字幕": WELCOME in the defaults, on slot 0 of a 1920 x 1080 output; the settings
    // first, then the 1920 x 128 plane in 30 chunks, under the progress of a send.
    void defaultsSend()
    {
        Rig rig;
        rig.click("pushButton_3");
        QCOMPARE(rig.messages, QStringList());
        QCOMPARE(rig.input()->text(), QStringLiteral("WELCOME"));
        const QVector<CmdRecorder::Entry> sent = rig.settings();
        QCOMPARE(sent.size(), 1);
        const QByteArray expected = bytes({0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x80, 0x07, 0x80, 0x00, 0x80, 0x07, 0x80, 0x00})
            + QByteArray(8, char(0x55));
        QCOMPARE(sent.first().bytes.toHex(' '), expected.toHex(' '));
        QCOMPARE(rig.plane.size(), 30720);
        QVERIFY2(rig.plane.count('\0') < rig.plane.size(), "the text's pixels are 1");
        QCOMPARE(rig.cmds.entries.first().command, DWORD(CmdCaption));
        QCOMPARE(rig.cmds.withCommand(CmdCaptionChunk).size(), 1);
        QVERIFY(rig.progress()->isVisible());
        QCOMPARE(rig.progress()->labelText(), QStringLiteral("Send caption data..."));
    }

    // An empty caption is plain background: every bit 0.
    void emptyTextIsAllBackground()
    {
        Rig rig;
        rig.click("pushButton_3");
        rig.input()->clear();
        rig.send();
        QCOMPARE(rig.plane, QByteArray(30720, '\0'));
    }

    // The area is never taller than the caption; a size of 0 stops the send before anything
    // leaves.
    void apply_data()
    {
        QTest::addColumn<QVector<int>>("fields");   // HS, VS, Width, Height, W, H
        QTest::addColumn<QVector<int>>("sent");     // x, y, width, height, W, H; none: refused
        QTest::addColumn<QString>("heightShown");
        QTest::newRow("Height 200 under H 128") << QVector<int>{0, 0, 1920, 200, 1920, 128}
                                                << QVector<int>{0, 0, 1920, 128, 1920, 128} << "128";
        QTest::newRow("Height as H") << QVector<int>{8, 952, 640, 64, 640, 64}
                                     << QVector<int>{8, 952, 640, 64, 640, 64} << "64";
        QTest::newRow("W 0") << QVector<int>{0, 0, 1920, 128, 0, 128} << QVector<int>{} << "128";
        QTest::newRow("H 0: Height follows and both refuse") << QVector<int>{0, 0, 1920, 128, 1920, 0}
                                                              << QVector<int>{} << "0";
        QTest::newRow("Width 0") << QVector<int>{0, 0, 0, 128, 1920, 128} << QVector<int>{} << "128";
    }
    void apply()
    {
        QFETCH(QVector<int>, fields);
        QFETCH(QVector<int>, sent);
        QFETCH(QString, heightShown);
        Rig rig;
        rig.fields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        rig.send();
        QCOMPARE(rig.edit("lineEdit_4")->text(), heightShown);
        if (sent.isEmpty()) {
            QCOMPARE(rig.messages, QStringList{kUneven.section('|', 1)});
            QVERIFY(rig.cmds.entries.isEmpty());
            QCOMPARE(rig.transfers, 0);
            QVERIFY(!rig.progress()->isVisible());
            return;
        }
        QCOMPARE(rig.messages, QStringList());
        QCOMPARE(rig.settings().size(), 1);
        QCOMPARE(Rig::area(rig.settings().first().bytes), sent);
        QCOMPARE(rig.transfers, 1);
    }

    // Finishing an edit of the area sends the settings; finishing W or H only resizes the
    // caption.
    void finishedEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("applies");
        QTest::newRow("HS") << "lineEdit" << "16" << true;
        QTest::newRow("VS") << "lineEdit_2" << "900" << true;
        QTest::newRow("Width") << "lineEdit_3" << "960" << true;
        QTest::newRow("Height") << "lineEdit_4" << "64" << true;
        QTest::newRow("W") << "lineEdit_5" << "960" << false;
        QTest::newRow("H") << "lineEdit_6" << "64" << false;
    }
    void finishedEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, applies);
        Rig rig;
        rig.fields(0, 0, 1920, 128, 1920, 128);
        rig.type(field.toLatin1().constData(), text);
        QCOMPARE(rig.settings().size(), applies ? 1 : 0);
        QCOMPARE(rig.transfers, 0);
    }

    // A value the device side fits to the output goes as fitted, the field shows it, and the
    // operator is told: HS 16 of a caption as wide as the output goes as 0.
    void fittedCaptionIsTold_data()
    {
        QTest::addColumn<QVector<int>>("fields");   // HS, VS, Width, Height, W, H
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<int>>("sent");     // x, y, width, height, W, H
        QTest::addColumn<bool>("told");
        QTest::newRow("HS 16 of an area as wide as the output")
            << QVector<int>{0, 0, 1920, 128, 1920, 128} << "lineEdit" << "16"
            << QVector<int>{0, 0, 1920, 128, 1920, 128} << true;
        QTest::newRow("VS past the output's last rows")
            << QVector<int>{0, 0, 1920, 128, 1920, 128} << "lineEdit_2" << "1000"
            << QVector<int>{0, 952, 1920, 128, 1920, 128} << true;
        QTest::newRow("HS 16 of a narrower area")
            << QVector<int>{0, 0, 960, 128, 960, 128} << "lineEdit" << "16"
            << QVector<int>{16, 0, 960, 128, 960, 128} << false;
    }
    void fittedCaptionIsTold()
    {
        QFETCH(QVector<int>, fields);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QVector<int>, sent);
        QFETCH(bool, told);
        Rig rig;
        rig.fields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        rig.type(field.toLatin1().constData(), text);
        QCOMPARE(rig.settings().size(), 1);
        QCOMPARE(Rig::area(rig.settings().first().bytes), sent);
        const QString shown[] = {"lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(rig.edit(qPrintable(shown[i]))->text(), QString::number(sent[i]));
        if (!told) {
            QCOMPARE(rig.messages, QStringList());
            return;
        }
        QCOMPARE(rig.messages,
                 QStringList{QStringLiteral("The caption did not fit what the processor shows. "
                                            "It went as HS %1, VS %2, Width %3, Height %4, W %5, "
                                            "H %6.")
                                 .arg(sent[0]).arg(sent[1]).arg(sent[2]).arg(sent[3])
                                 .arg(sent[4]).arg(sent[5])});
    }

    // H is at most the descriptor's tallest caption; lowering it below the area's Height
    // lowers that too.
    void heightFollowsH()
    {
        Rig rig;
        rig.fields(0, 0, 1920, 128, 1920, 128);
        rig.type("lineEdit_6", QStringLiteral("1000"));
        QCOMPARE(rig.edit("lineEdit_6")->text(), QStringLiteral("100"));
        QCOMPARE(rig.edit("lineEdit_4")->text(), QStringLiteral("100"));
        QVERIFY(rig.settings().isEmpty());
    }

    // A caption refresh moves the selection to the reported slot and fills the panel only for
    // the slot then checked; a record the form has no place for is ignored. Showing it never
    // applies.
    void captionRefresh_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("checked");
        QTest::addColumn<bool>("filled");
        QTest::newRow("slot 0 shown") << 0 << 0 << 12 << 0 << true;
        QTest::newRow("slot 1 while 0 is checked") << 1 << 0 << 12 << 0 << false;
        QTest::newRow("slot 1, selection moved to 2") << 1 << 2 << 12 << 2 << false;
        QTest::newRow("slot 1 selected and shown") << 1 << 1 << 12 << 1 << true;
        QTest::newRow("speed 20") << 0 << 0 << 20 << 0 << false;
        QTest::newRow("slot 3") << 3 << 0 << 12 << 0 << false;
        QTest::newRow("selected slot 3") << 0 << 3 << 12 << 0 << false;
        QTest::newRow("negative slot") << -1 << 1 << 12 << 0 << false;
    }
    void captionRefresh()
    {
        QFETCH(int, slot);
        QFETCH(int, selected);
        QFETCH(int, speed);
        QFETCH(int, checked);
        QFETCH(bool, filled);
        Rig rig;
        rig.fields(0, 0, 1920, 128, 1920, 128);
        CaptionInfo info = record(slot, selected);
        info.speed = speed;
        rig.page.FreshUI(FreshCaption, FreshCaptionInfo, &info);
        for (int n = 0; n < 3; ++n)
            QCOMPARE(rig.slotButton(n)->isChecked(), n == checked);
        const QStringList shown{rig.edit("lineEdit")->text(), rig.edit("lineEdit_2")->text(),
                                rig.edit("lineEdit_3")->text(), rig.edit("lineEdit_4")->text(),
                                rig.edit("lineEdit_5")->text(), rig.edit("lineEdit_6")->text()};
        const QStringList expected = filled ? QStringList{"10", "952", "800", "100", "1600", "100"}
                                            : QStringList{"0", "0", "1920", "128", "1920", "128"};
        QCOMPARE(shown, expected);
        QCOMPARE(rig.speed()->currentIndex(), filled ? 12 : 0);
        QCOMPARE(rig.direction()->currentIndex(), filled ? 1 : 0);
        QVERIFY(rig.cmds.entries.isEmpty());
        QCOMPARE(rig.messages, QStringList());
    }

    // After a refresh changed the speed, the operator's own change applies once.
    void operatorSpeedAfterARefreshAppliesOnce()
    {
        Rig rig;
        rig.fields(0, 0, 1920, 128, 1920, 128);
        CaptionInfo info = record(0, 0);
        rig.page.FreshUI(FreshCaption, FreshCaptionInfo, &info);
        rig.speed()->setCurrentIndex(3);
        QCOMPARE(rig.settings().size(), 1);
        QCOMPARE(quint8(rig.settings().first().bytes[3]), quint8(3));
    }

    // Choosing a slot shows "Switch Caption..." and asks the processor for that slot, whose
    // answer fills the panel; the next send goes to that slot.
    void slotSwitch()
    {
        Rig rig;
        rig.state().captions[2].W = 640;
        rig.state().captions[2].H = 64;
        rig.state().captions[2].Width = 640;
        rig.state().captions[2].Height = 64;
        QTest::mouseClick(rig.slotButton(2), Qt::LeftButton);
        QVERIFY(rig.slotButton(2)->isChecked());
        const QVector<CmdRecorder::Entry> sw = rig.cmds.withCommand(CmdCaptionSwitch);
        QCOMPARE(sw.size(), 1);
        QCOMPARE(quint8(sw.first().bytes[1]), quint8(2));
        QVERIFY(rig.progress()->isVisible());
        QCOMPARE(rig.progress()->labelText(), QStringLiteral("Switch Caption..."));
        QCOMPARE(rig.edit("lineEdit_5")->text(), QStringLiteral("640"));
        QVERIFY(rig.settings().isEmpty());
        rig.send();
        QCOMPARE(rig.planeSlot, 2);
        QCOMPARE(rig.plane.size(), 640 * 64 / 8);
    }

    // Without a processor the send and the slot switch say so and run no progress.
    void noDevice()
    {
        Rig rig(false);
        rig.fields(0, 0, 1920, 128, 1920, 128);
        rig.send();
        QCOMPARE(rig.asked, QStringList{kNoDevice});
        QVERIFY(!rig.progress()->isVisible());
        QTest::mouseClick(rig.slotButton(1), Qt::LeftButton);
        QVERIFY(!rig.progress()->isVisible());
        QCOMPARE(rig.transfers, 0);
        QVERIFY(rig.cmds.entries.isEmpty());
    }

    // A picture becomes the caption at its size (W and H), applied at once; the next change of
    // the text draws the text again.
    void pictureThenText()
    {
        Rig rig;
        rig.fields(0, 0, 1920, 128, 1920, 128);
        QImage image(16, 2, QImage::Format_RGB32);
        image.fill(Qt::black);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        rig.panel()->ChoosePicture(rig.picture(QStringLiteral("two.bmp"), image));
        QCOMPARE(rig.edit("lineEdit_5")->text(), QStringLiteral("16"));
        QCOMPARE(rig.edit("lineEdit_6")->text(), QStringLiteral("2"));
        QCOMPARE(rig.edit("lineEdit_4")->text(), QStringLiteral("2"));
        QCOMPARE(rig.settings().size(), 1);
        QCOMPARE(Rig::area(rig.settings().first().bytes), (QVector<int>{0, 0, 1920, 2, 16, 2}));
        rig.send();
        QCOMPARE(rig.plane, bytes({0x01, 0x00, 0x00, 0x00}));

        kavtest::typeInto(rig.input(), QStringLiteral("A"), false);
        rig.send();
        QCOMPARE(rig.plane.size(), 4);
        QVERIFY2(rig.plane != bytes({0x01, 0x00, 0x00, 0x00}), "the text replaced the picture");
    }

    // A picture the panel cannot take changes nothing and says why.
    void pictureRefused_data()
    {
        QTest::addColumn<QByteArray>("content");   // none: a 18 x 2 picture
        QTest::addColumn<QString>("message");
        QTest::newRow("not a picture") << QByteArray("BM this is no bitmap") << kUnreadable;
        QTest::newRow("width not a multiple of 4") << QByteArray() << kOddPicture;
        QTest::newRow("taller than a caption") << QByteArray("tall") << QStringLiteral("Tips|The picture is larger than a caption (65535 x 128).");
    }
    void pictureRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Rig rig;
        rig.fields(0, 0, 1920, 128, 1920, 128);
        QString path;
        if (content.isEmpty() && message == kOddPicture) {
            path = rig.picture(QStringLiteral("odd.bmp"), QImage(18, 2, QImage::Format_RGB32));
        } else if (content == "tall") {
            QImage tall(16, 129, QImage::Format_RGB32);
            tall.fill(Qt::black);
            path = rig.picture(QStringLiteral("tall.bmp"), tall);
        } else {
            path = rig.dir.filePath(QStringLiteral("bad.bmp"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        rig.panel()->ChoosePicture(path);
        QCOMPARE(rig.asked, QStringList{message});
        QCOMPARE(rig.edit("lineEdit_5")->text(), QStringLiteral("1920"));
        QCOMPARE(rig.edit("lineEdit_6")->text(), QStringLiteral("128"));
        QVERIFY(rig.cmds.entries.isEmpty());
    }

    // The preview shows the caption scaled across its whole label, whenever the caption was
    // drawn: also before the page was first shown, when the label had no width of its own yet,
    // and before the page was widened.
    void previewSpansItsLabel_data()
    {
        QTest::addColumn<int>("reportedAtWidth");   // the page's width then; 0: not yet shown
        QTest::newRow("reported before the page is first shown") << 0;
        QTest::newRow("reported while shown") << 1400;
        QTest::newRow("reported before the page is widened") << 900;
    }
    void previewSpansItsLabel()
    {
        QFETCH(int, reportedAtWidth);
        Rig rig(true, Rig::Show::No);
        if (reportedAtWidth > 0) {
            rig.page.resize(reportedAtWidth, 900);
            rig.page.show();
        }
        // White text on an opaque blue caption 1920 x 128.
        CaptionInfo info = record(0, 0);
        info.W = 1920;
        info.H = 128;
        info.Height = 128;
        info.fgR = info.fgG = info.fgB = 255;
        info.fgAlpha = 0;
        info.bgR = info.bgG = 0;
        info.bgB = 200;
        info.bgAlpha = 0;
        rig.page.FreshUI(FreshCaption, FreshCaptionInfo, &info);
        rig.input()->setText(QStringLiteral("WELCOME"));
        rig.page.resize(1400, 900);
        rig.page.show();
        QCoreApplication::processEvents();

        QLabel *preview = rig.page.findChild<QLabel *>(QStringLiteral("label_preview"));
        QVERIFY(preview);
        QVERIFY2(preview->width() > 1000, "the label takes the page's width");
        const QImage shown = kavtest::shownImage(preview);
        const QColor ground(0, 0, 200);
        for (int y = 0; y < shown.height(); ++y)
            QVERIFY2(kavtest::sameColour(shown.pixelColor(shown.width() - 1, y), ground),
                     qPrintable(QStringLiteral("the caption reaches the label's right edge (row %1)").arg(y)));
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                colours.insert(shown.pixel(x, y));
        QVERIFY2(!colours.contains(KavPalette::kPanelBack.Color().rgb()),
                 "no part of the label is left bare");
        QVERIFY2(colours.contains(qRgb(255, 255, 255)), "the text is drawn");
    }

    // Another plug-in's counts drive the same page: its slot buttons, speeds and tallest
    // caption.
    void anotherDescriptor()
    {
        CaptionRig<OtherCaption> rig;
        QVERIFY(rig.slotButton(1));
        QVERIFY(!rig.slotButton(2));
        QCOMPARE(rig.speed()->count(), 9);
        rig.fields(0, 0, 1920, 64, 1920, 64);
        rig.type("lineEdit_6", QStringLiteral("640"));
        QCOMPARE(rig.edit("lineEdit_6")->text(), QStringLiteral("64"));
        CaptionInfo info = record(0, 0);
        info.speed = 12;
        rig.page.FreshUI(FreshCaption, FreshCaptionInfo, &info);
        QCOMPARE(rig.edit("lineEdit")->text(), QStringLiteral("0"));
        info.speed = 8;
        info.second = 1;
        info.slot = 1;
        rig.page.FreshUI(FreshCaption, FreshCaptionInfo, &info);
        QVERIFY(rig.slotButton(1)->isChecked());
        QCOMPARE(rig.speed()->currentIndex(), 8);
    }

    // A language change retranslates the page and the panel, the texts set in code included.
    void languageChange_data()
    {
        QTest::addColumn<QString>("file");
        // input header, area header, caption 3, speed 16, direction 1, the picture button
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "LED_281_English.qm"
            << QStringList{"Caption Input", "Display Area", "Caption 3", "Speed 16", "Right", "Browse Picture"};
        QTest::newRow("traditional Chinese") << "LED_281_ChineseTrad.qm"
            << QStringList{"字幕輸入", "顯示區域", "字幕3", "速度16", "右", "瀏覽圖片"};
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
        const QStringList shown{rig.page.findChild<QLabel *>(QStringLiteral("CAPTIONINPUT"))->text(),
                                rig.panel()->findChild<QLabel *>(QStringLiteral("CAPTIONDISPLAYER"))->text(),
                                rig.slotButton(2)->text(), rig.speed()->itemText(16),
                                rig.direction()->itemText(1),
                                rig.panel()->findChild<QPushButton *>(QStringLiteral("pushButton_2"))->text()};
        qApp->removeTranslator(&translator);
        QCOMPARE(shown, texts);
    }

    // Pictures of a send's progress, twelve chunks in, and of the message when the link gives
    // the chunk in flight up, in each language, for a person to look at.
    void transferPictures_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("simplified Chinese") << "Chinese";
        QTest::newRow("traditional Chinese") << "ChineseTrad";
    }

    void transferPictures()
    {
        QFETCH(QString, language);
        KAV_SHOT_DIR_OR_SKIP(dir);
        Rig rig;
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(KAV_TEST_QM_DIR "/LED_281_%1.qm").arg(language)));
        QVERIFY(qApp->installTranslator(&translator));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QStringList told;
        CustomMsgBox::SetResponder([&](const CustomMsgBox &box) {
            auto &shown = const_cast<CustomMsgBox &>(box);
            shown.adjustSize();
            told << box.Text();
            shown.grab().save(dir + QStringLiteral("/led_subtitle_failed_%1.png").arg(language));
            return QDialogButtonBox::Ok;
        });
        rig.click("pushButton_3");
        for (int k = 0; k < 12; ++k)
            rig.answerLastChunk();
        rig.tick(1);
        QVERIFY(rig.progress()->grab().save(dir + QStringLiteral("/led_subtitle_progress_%1.png").arg(language)));
        rig.discardChunk(12);
        QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, kavtest::kEventuallyMs);
        qApp->removeTranslator(&translator);
        CustomMsgBox::SetResponder({});
    }

    // A picture of the page with a rendered caption, for a person to look at.
    void shot()
    {
        KAV_SHOT_DIR_OR_SKIP(dir);
        Rig rig;
        rig.click("pushButton_3");
        rig.progress()->hide();
        rig.input()->setText(QStringLiteral("WELCOME 欢迎"));
        QVERIFY(rig.page.grab().save(dir + QStringLiteral("/led_subtitle_page.png")));
    }
};

QTEST_MAIN(TestLedSubtitlePage)
#include "tst_ledsubtitlepage.moc"
