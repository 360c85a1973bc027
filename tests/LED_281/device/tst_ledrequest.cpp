/*
 * Drives each request type of the LED device adapter through h.a->FreshUI and checks what it
 * leaves behind: the order of refresh texts and "c" command entries in h.order, the command bytes
 * from h.bytes(), the state reached through st(), and the request record after the call. Each test
 * builds a LedDeviceHarness for a named profile, seeds the state, fills one record and passes it
 * with a type and subType. Data-driven tests give one row per case, covering how windows are
 * fitted to the output, caption and EDID clamping, per-profile input kinds and out-of-range
 * indexes. A rejected request must leave h.order empty and the dumpDevice text unchanged.
 */
#include <QtTest>

#include <memory>

#include "bytes.h"
#include "ledharness.h"
#include "ledstatedump.h"
#include "ledtestdevices.h"

using namespace LedCode;
using LedStateDump::dumpDevice;

namespace {

using TestBytes::Head;
using TestBytes::HeadOf;
using TestBytes::Words16;

using Harness = LedDeviceHarness;

} // namespace

// QtTest runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class TestLedRequest : public QObject
{
    Q_OBJECT
private slots:
    void layerWindow_data();
    void layerWindow();
    void layerZoom_data();
    void layerZoom();
    void layerRequestEchoes_data();
    void layerRequestEchoes();
    void layerQueryAndPicture();
    void captionFit_data();
    void captionFit();
    void captionSettingsBytes();
    void captionSwitch();
    void edidRequests_data();
    void edidRequests();
    void edidResetByKind_data();
    void edidResetByKind();
    void edidResetWithoutRecordSendsNothing();
    void edidLimits_data();
    void edidLimits();
    void settings_data();
    void settings();
    void inputQueries_data();
    void inputQueries();
    void kindQueryCarriesEditability_data();
    void kindQueryCarriesEditability();
    void rejectedIndexes_data();
    void rejectedIndexes();
};

// Each row gives a profile, a position offset, an output width and a requested window, and expects
// three windows and a payload: the one the layer state holds, the record after the call, and the
// bytes sent.
void TestLedRequest::layerWindow_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("posOffset");
    QTest::addColumn<int>("outW");              // the output, 16:9; 0 while it is not known
    QTest::addColumn<QVector<int>>("window");   // Hs, Vs, Hact, Vact of the request
    QTest::addColumn<QVector<int>>("stored");   // as the state keeps it
    QTest::addColumn<QVector<int>>("record");   // as the record holds it afterwards
    QTest::addColumn<QByteArray>("payload");
    // Shared by the G281 and GX81 rows, so the input count of the profile does not change the
    // position payload.
    const QByteArray offset = Head({0x00, 0x01, 0x64, 0x20, 0x32, 0x20, 0x80, 0x07, 0x38, 0x04});
    const QVector<int> window{100, 50, 1920, 1080};
    QTest::newRow("offset, eight inputs") << "G281" << 1 << 3840 << window << window << window
                                          << offset;
    QTest::newRow("offset, nine inputs") << "GX81" << 1 << 3840 << window << window << window
                                         << offset;
    // Differs from the first row only in posOffset, so any difference in the payload comes from
    // the offset alone.
    QTest::newRow("no offset") << "G281" << 0 << 3840 << window << window << window
        << Head({0x00, 0x01, 0x64, 0x00, 0x32, 0x00, 0x80, 0x07, 0x38, 0x04});
    // With the output known, an all-zero window on G281 is stored, written back and sent as the
    // whole output, 3840 by 2160 (3840 * 9 / 16).
    QTest::newRow("all zero asks for the output") << "G281" << 1 << 3840
        << QVector<int>{0, 0, 0, 0} << QVector<int>{0, 0, 3840, 2160} << QVector<int>{0, 0, 3840, 2160}
        << Head({0x00, 0x01, 0x00, 0x20, 0x00, 0x20, 0x00, 0x0F, 0x70, 0x08});
    // The LED_152s devices fit the window into the output; the record keeps the request.
    const QVector<int> pastRight{1800, 0, 400, 1080};
    // 1800 + 400 runs 280 past 1920, so the stored start moves back to 1920 - 400 = 1520 and the
    // width stays 400.
    QTest::newRow("LED_152s, runs past the right edge") << "152s" << 0 << 1920 << pastRight
        << QVector<int>{1520, 0, 400, 1080} << pastRight
        << Head({0x00, 0x01, 0xF0, 0x05, 0x00, 0x00, 0x90, 0x01, 0x38, 0x04});
    // A width of 2000 cannot fit at any start, so the start 1800 stays and the width shrinks to
    // 1920 - 1800 = 120.
    QTest::newRow("LED_152s, wider than the output") << "152s" << 0 << 1920
        << QVector<int>{1800, 0, 2000, 1080} << QVector<int>{1800, 0, 120, 1080}
        << QVector<int>{1800, 0, 2000, 1080}
        << Head({0x00, 0x01, 0x08, 0x07, 0x00, 0x00, 0x78, 0x00, 0x38, 0x04});
    // The start is pulled back to the edge at 1920 and the width becomes 0.
    QTest::newRow("LED_152s, starts past the edge") << "152s" << 0 << 1920
        << QVector<int>{2000, 0, 3000, 1080} << QVector<int>{1920, 0, 0, 1080}
        << QVector<int>{2000, 0, 3000, 1080}
        << Head({0x00, 0x01, 0x80, 0x07, 0x00, 0x00, 0x00, 0x00, 0x38, 0x04});
    // The output height is 1920 * 9 / 16 = 1080, and 1000 + 200 runs past it, so the vertical
    // start moves to 1080 - 200 = 880.
    QTest::newRow("LED_152s, below the bottom") << "152s" << 0 << 1920
        << QVector<int>{0, 1000, 1920, 200} << QVector<int>{0, 880, 1920, 200}
        << QVector<int>{0, 1000, 1920, 200}
        << Head({0x00, 0x01, 0x00, 0x00, 0x70, 0x03, 0x80, 0x07, 0xC8, 0x00});
    // Payload of an unfitted window, shared by the LED_152s row with no output and the G481 row,
    // which shows that G481 does not fit the window even when the output is known.
    const QByteArray asSent = Head({0x00, 0x01, 0x08, 0x07, 0x00, 0x00, 0x90, 0x01, 0x38, 0x04});
    // With outW 0 the derived height is 0 too, so there is nothing to fit into and the window
    // passes through.
    QTest::newRow("LED_152s, output unknown") << "152s" << 0 << 0 << pastRight << pastRight
                                               << pastRight << asSent;
    QTest::newRow("G481, as sent") << "G481" << 0 << 1920 << pastRight << pastRight << pastRight
                                   << asSent;
    const QVector<int> zero{0, 0, 0, 0};
    const QByteArray zeroWindow = Head({0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0});
    // Unlike the G281 row above, which swaps in the whole output, these profiles store and send
    // the zero window as it is.
    QTest::newRow("LED_152s, all zero") << "152s" << 0 << 1920 << zero << zero << zero
                                        << zeroWindow;
    QTest::newRow("G481, all zero") << "G481" << 0 << 1920 << zero << zero << zero << zeroWindow;
}

// Turns layer 0 on, sends a position request for it and checks the order, the bytes, the stored
// window, the written-back record and the window shown to the UI.
void TestLedRequest::layerWindow()
{
    QFETCH(QString, profile);
    QFETCH(int, posOffset);
    QFETCH(int, outW);
    QFETCH(QVector<int>, window);
    QFETCH(QVector<int>, stored);
    QFETCH(QVector<int>, record);
    QFETCH(QByteArray, payload);
    Harness h(profile);
    h.st().posOffset = BYTE(posOffset);
    h.st().outputWords[0] = WORD(outW);
    // The output height is derived as 16:9, for example 3840 * 9 / 16 = 2160 and 1920 * 9 / 16 =
    // 1080.
    h.st().outputWords[1] = WORD(outW * 9 / 16);
    // Set so the last check can show the request left the layer on.
    h.st().layers[0].OnOff = 1;
    LayerInfo_ST rec;
    rec.OnOff = 0;  // the position request takes the window only
    rec.Hs = WORD(window[0]);
    rec.Vs = WORD(window[1]);
    rec.Hact = WORD(window[2]);
    rec.Vact = WORD(window[3]);
    h.a->FreshUI(ReqLayer, ReqLayerPosition, &rec);
    // A layer-info refresh comes before the position command 0x101.
    QCOMPARE(h.order, QStringList({FreshText(FreshLayer, FreshLayerInfo), "c 0x101"}));
    QCOMPARE(h.bytes(), payload);
    const LayerData_ST &l = h.st().layers[0];
    QCOMPARE(QVector<int>({l.Hs, l.Vs, l.Hact, l.Vact}), stored);
    // In the LED_152s rows the record keeps the request even where the stored window was fitted;
    // in the G281 all-zero row the output is written back into it.
    QCOMPARE(QVector<int>({rec.Hs, rec.Vs, rec.Hact, rec.Vact}), record);
    const LayerInfo_ST &shown = h.layers[0];
    // The captured layer record must match the stored window, not the request.
    QCOMPARE(QVector<int>({shown.Hs, shown.Vs, shown.Hact, shown.Vact}), stored);
    // The record's OnOff of 0 must not switch the layer off.
    QCOMPARE(int(l.OnOff), 1);
}

void TestLedRequest::layerZoom_data()
{
    // The same window on both axes of a square source.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("org");
    QTest::addColumn<int>("fittedStart");
    QTest::addColumn<int>("fittedSize");
    // 2000 from 100 cannot fit in 1920, so the start stays and the size becomes 1920 - 100 = 1820.
    QTest::newRow("wider than the source") << 100 << 2000 << 1920 << 100 << 1820;
    // 100 + 1900 passes 1920 by 80, so the start moves back to 1920 - 1900 = 20 and the size
    // stays.
    QTest::newRow("runs past the end") << 100 << 1900 << 1920 << 20 << 1900;
    // The size fits, so only the start moves, to 1920 - 500 = 1420.
    QTest::newRow("starts past the end") << 2000 << 500 << 1920 << 1420 << 500;
    // The start is capped at 1920 and the size drops to 0.
    QTest::newRow("start and size past the end") << 3000 << 2500 << 1920 << 1920 << 0;
    QTest::newRow("inside") << 10 << 100 << 1920 << 10 << 100;
    // With a source size of 0 nothing is fitted and the window passes through.
    QTest::newRow("source unknown") << 100 << 2000 << 0 << 100 << 2000;
}

// Sends a zoom request for layer 1 with equal values on both axes and checks that the fitted
// values are stored, sent and shown.
void TestLedRequest::layerZoom()
{
    QFETCH(int, start);
    QFETCH(int, size);
    QFETCH(int, org);
    QFETCH(int, fittedStart);
    QFETCH(int, fittedSize);
    Harness h("G281");
    h.st().layers[1].zoom_OnOff = 1;
    LayerInfo_ST rec;
    rec.layerId = 1;
    // Both axes share start, size and source, so one fitted pair serves for both.
    rec.zoom_Hs = rec.zoom_Vs = WORD(start);
    rec.zoom_hact = rec.zoom_vact = WORD(size);
    rec.zoom_hOrg = rec.zoom_vOrg = WORD(org);
    h.a->FreshUI(ReqLayer, ReqLayerZoom, &rec);
    QCOMPARE(h.order, QStringList({FreshText(FreshLayer, FreshLayerInfo), "c 0x102"}));
    const LayerData_ST &l = h.st().layers[1];
    QCOMPARE(QVector<int>({l.zoom_Hs, l.zoom_hact, l.zoom_Vs, l.zoom_vact}),
             QVector<int>({fittedStart, fittedSize, fittedStart, fittedSize}));
    // After two leading bytes come six 16-bit words: both starts, both sizes, then both source
    // sizes.
    QCOMPARE(h.bytes(), HeadOf(QByteArray("\x01\x01", 2)
                                  + Words16({fittedStart, fittedStart, fittedSize, fittedSize,
                                             org, org})));
    // The captured record is checked at index 0 although the request addressed layer 1.
    QCOMPARE(int(h.layers[0].zoom_hact), fittedSize);
}

void TestLedRequest::layerRequestEchoes_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("input");       // the record's input; the layer shows input 2
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("shownInput");
    const QString info = FreshText(FreshLayer, FreshLayerInfo);
    // A new input changes the layer's input, sends command 0x100 and refreshes the layer with the
    // new input.
    QTest::newRow("new input") << int(ReqLayerInput) << 3 << QStringList({info, "c 0x100"})
                               << Head({0x02, 0x03}) << 3;
    // Asking for the input the layer already has sends and refreshes nothing.
    QTest::newRow("current input") << int(ReqLayerInput) << 2 << QStringList() << QByteArray() << 2;
    // Input 9 is not one the G281 profile has, so the request is dropped and the layer keeps input
    // 2.
    QTest::newRow("input the model lacks")
        << int(ReqLayerInput) << 9 << QStringList() << QByteArray() << 2;
    // Switching the layer on sends 0x101, the same command as a position request, and the stored
    // input is untouched.
    QTest::newRow("on") << int(ReqLayerOnOff) << 3 << QStringList({info, "c 0x101"})
                        << Head({0x02, 0x01, 0x00, 0x20, 0x00, 0x20, 0, 0, 0, 0}) << 2;
    // Zoom on sends the zoom command 0x102 with twelve zero bytes in place of the six zoom words.
    QTest::newRow("zoom on") << int(ReqLayerZoomOnOff) << 3 << QStringList({info, "c 0x102"})
                             << HeadOf(QByteArray("\x02\x01", 2) + QByteArray(12, 0)) << 2;
    // Echo and an unknown subType both only refresh the layer info.
    QTest::newRow("echo only")
        << int(ReqLayerEcho) << 3 << QStringList({info}) << QByteArray() << 2;
    QTest::newRow("unknown subType") << 9 << 3 << QStringList({info}) << QByteArray() << 2;
}

void TestLedRequest::layerRequestEchoes()
{
    QFETCH(int, subType);
    QFETCH(int, input);
    QFETCH(QStringList, order);
    QFETCH(QByteArray, payload);
    QFETCH(int, shownInput);
    Harness h("G281");
    // Layer 2 starts on input 2, the value the rows compare against.
    h.st().layers[2].inputEm = 2;
    // Input 3 is given kind 4, so the new-input row switches to an input with a known kind.
    h.a->SetInputKind(3, 4);
    LayerInfo_ST rec;
    rec.layerId = 2;
    rec.inputEm = DWORD(input);
    rec.OnOff = rec.zoom_OnOff = 1;
    h.a->FreshUI(ReqLayer, unsigned(subType), &rec);
    QCOMPARE(h.order, order);
    QCOMPARE(h.bytes(), payload);
    QCOMPARE(int(h.st().layers[2].inputEm), shownInput);
    // Only rows that refresh the layer capture a record, and its input name must be the adapter's
    // name for the layer's stored input.
    if (!h.layers.isEmpty())
        QCOMPARE(h.layers[0].inputStr, h.a->GetInputName(h.st().layers[2].inputEm));
}

void TestLedRequest::layerQueryAndPicture()
{
    Harness h("G281");
    int layer = 3;
    // A layer query takes a plain int index and answers with two refreshes: layer info, then
    // mosaic.
    h.a->FreshUI(ReqLayerQuery, 0, &layer);
    QCOMPARE(h.order, QStringList({FreshText(FreshLayer, FreshLayerInfo),
                                   FreshText(FreshLayer, FreshLayerMosaic)}));
    QCOMPARE(h.layers[0].layerId, 3);
    // The mosaic refresh hands the UI the address of layer 3's param in the state, not a copy.
    QCOMPARE(h.data[1], static_cast<const void *>(&h.st().layers[3].param));

    // Cleared so the picture request is checked on its own.
    h.order.clear();
    LayerPicInfo pic;
    pic.layerId = 1;
    pic.pic.Brightness = 10;
    pic.pic.Contrast = 11;
    pic.pic.Saturation = 12;
    pic.pic.RGain = 13;
    pic.pic.GGain = 14;
    pic.pic.BGain = 15;
    pic.pic.ColorTemp = 8;
    pic.pic.KeyHR = 99;  // not the page's to set
    h.a->FreshUI(ReqLayerPicture, ReqPictureSet, &pic);
    // The picture command 0x104 is sent before its refresh, the reverse of the layer requests,
    // which refresh first.
    QCOMPARE(h.order, QStringList({"c 0x104", FreshText(FreshLayer, FreshLayerPicture)}));
    // The values 10 to 15 and 8 appear in a different order from the record: saturation, 12, comes
    // last, after the colour temperature, 8.
    QCOMPARE(h.bytes(), Head({0x01, 0x55, 10, 11, 13, 14, 15, 0x55, 0x55, 8, 12}));
    QCOMPARE(int(h.st().layers[1].pic.Saturation), 12);
    // KeyHR is not taken from the record, so the state keeps 0.
    QCOMPARE(int(h.st().layers[1].pic.KeyHR), 0);

    // Any other subType reads no record and reports layer 0.
    h.order.clear();
    h.a->FreshUI(ReqLayerPicture, 3, nullptr);
    QCOMPARE(h.order, QStringList({FreshText(FreshLayer, FreshLayerPicture)}));
}

void TestLedRequest::captionFit_data()
{
    QTest::addColumn<int>("outW");
    QTest::addColumn<int>("outH");
    // Fields are the caption position, its size, and W and H, which the row names call the image.
    QTest::addColumn<QVector<int>>("given");   // HS, VS, Width, Height, W, H
    QTest::addColumn<QVector<int>>("fitted");
    // Whether the fitted caption is pushed back to the UI before its command; in these rows this
    // is so exactly when some field was changed.
    QTest::addColumn<bool>("refreshed");
    // The caption height is capped at 128.
    QTest::newRow("height above 128") << 1920 << 1080 << QVector<int>{0, 0, 1000, 200, 1000, 128}
        << QVector<int>{0, 0, 1000, 128, 1000, 128} << true;
    // The image width is capped at 8192.
    QTest::newRow("image too large") << 1920 << 1080 << QVector<int>{0, 0, 1000, 100, 16384, 128}
        << QVector<int>{0, 0, 1000, 100, 8192, 128} << true;
    // The image height is also capped at 128.
    QTest::newRow("image height above 128") << 1920 << 1080 << QVector<int>{0, 0, 1000, 100, 100, 300}
        << QVector<int>{0, 0, 1000, 100, 100, 128} << true;
    // A caption wider than the 1920 output takes the whole width and starts at 0.
    QTest::newRow("wider than the output") << 1920 << 1080 << QVector<int>{100, 0, 3000, 100, 10, 10}
        << QVector<int>{0, 0, 1920, 100, 10, 10} << true;
    // 1500 + 1000 passes 1920, so HS moves back to 1920 - 1000 = 920.
    QTest::newRow("runs past the right edge") << 1920 << 1080 << QVector<int>{1500, 0, 1000, 100, 10, 10}
        << QVector<int>{920, 0, 1000, 100, 10, 10} << true;
    // With the output only 64 high, VS moves to 0; the height 100 stays because it is within 128.
    QTest::newRow("output lower than the caption") << 1920 << 64 << QVector<int>{0, 10, 1000, 100, 10, 10}
        << QVector<int>{0, 0, 1000, 100, 10, 10} << true;
    QTest::newRow("within limits") << 1920 << 1080 << QVector<int>{10, 10, 1000, 100, 1000, 100}
        << QVector<int>{10, 10, 1000, 100, 1000, 100} << false;
    // With the output size 0 no edge fitting is done, even for HS 3000 and width 5000.
    QTest::newRow("output unknown") << 0 << 0 << QVector<int>{3000, 2000, 5000, 100, 10, 10}
        << QVector<int>{3000, 2000, 5000, 100, 10, 10} << false;
}

void TestLedRequest::captionFit()
{
    QFETCH(int, outW);
    QFETCH(int, outH);
    QFETCH(QVector<int>, given);
    QFETCH(QVector<int>, fitted);
    QFETCH(bool, refreshed);
    Harness h("G281");
    h.st().outputWords[0] = WORD(outW);
    h.st().outputWords[1] = WORD(outH);
    CaptionInfo rec;
    rec.slot = 1;
    // second starts at 7; the call sets it to the slot number, 1 here.
    rec.second = 7;
    rec.HS = given[0];
    rec.VS = given[1];
    rec.Width = given[2];
    rec.Height = given[3];
    rec.W = given[4];
    rec.H = given[5];
    h.a->FreshUI(ReqCaption, ReqCaptionSet, &rec);
    // The fitted values are written back into the caller's record as well as the state.
    QCOMPARE(QVector<int>({rec.HS, rec.VS, rec.Width, rec.Height, rec.W, rec.H}), fitted);
    QCOMPARE(rec.second, 1);
    const CaptionData_ST &c = h.st().captions[1];
    QCOMPARE(QVector<int>({c.HS, c.VS, c.Width, c.Height, c.W, c.H}), fitted);
    // A changed caption is refreshed before command 0x20; an unchanged one records only the
    // command.
    if (refreshed) {
        QCOMPARE(h.order, QStringList({FreshText(FreshCaption, FreshCaptionInfo), "c 0x20"}));
        const CaptionInfo &r = h.captions[0];
        QCOMPARE(QVector<int>({r.HS, r.VS, r.Width, r.Height, r.W, r.H}), fitted);
    } else {
        QCOMPARE(h.order, QStringList({"c 0x20"}));
    }
}

void TestLedRequest::captionSettingsBytes()
{
    Harness h("GX81");
    h.st().outputWords[0] = 1920;
    h.st().outputWords[1] = 1080;
    CaptionInfo rec;
    rec.slot = 2;
    rec.OnOff = 1;
    rec.direction = 2;
    rec.speed = 3;
    rec.fgR = 10;
    rec.fgG = 20;
    rec.fgB = 30;
    rec.fgAlpha = 40;
    rec.bgR = 50;
    rec.bgG = 60;
    rec.bgB = 70;
    rec.bgAlpha = 80;
    rec.HS = 16;
    rec.VS = 32;
    rec.Width = 1000;
    rec.Height = 128;
    rec.W = 1000;
    rec.H = 128;
    h.a->FreshUI(ReqCaption, ReqCaptionSet, &rec);
    // The leading bytes carry the values 1, 2, 2 and 3 set above, then 10 to 80 for the colours in
    // record order, then HS, VS, Width, Height, W and H as words.
    QCOMPARE(h.bytes(), HeadOf(QByteArray("\x01\x02\x02\x03\x0A\x14\x1E\x28\x32\x3C\x46\x50")
                                  + Words16({16, 32, 1000, 128, 1000, 128})));
    // One OnOff for every slot; the other settings for the addressed slot only.
    for (const CaptionData_ST &c : h.st().captions)
        QCOMPARE(int(c.OnOff), 1);
    QCOMPARE(h.st().captions[0].Width, 0);
}

void TestLedRequest::captionSwitch()
{
    Harness h("G281");
    h.st().captions[2].OnOff = 1;
    h.st().captions[2].Width = 640;
    int slot = 2;
    // A switch request takes a plain int slot and makes it the current caption.
    h.a->FreshUI(ReqCaption, ReqCaptionSwitch, &slot);
    QCOMPARE(h.order, QStringList({FreshText(FreshCaption, FreshCaptionInfo), "c 0x22"}));
    QCOMPARE(h.bytes(), Head({0x01, 0x02}));
    QCOMPARE(h.st().curCaption, 2);
    QCOMPARE(h.captions[0].slot, 2);
    // The refreshed record is filled from slot 2 of the state, so it shows Width 640, and second
    // again equals the slot.
    QCOMPARE(h.captions[0].second, 2);
    QCOMPARE(h.captions[0].Width, 640);
}

void TestLedRequest::edidRequests_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("input");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QByteArray>("payload");
    // One reset payload serves both profiles, so the input count does not change it; its words are
    // the same set the full-reset rows of edidResetByKind expect.
    const QByteArray reset = Head({0x02, 0x02, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0x10,
                                      0x01, 0x20, 0x00});
    QTest::newRow("reset, eight inputs") << "G281" << int(ReqEdidReset) << 2
        << QStringList({FreshText(FreshInput, FreshInputEdid), "c 0x106"}) << reset;
    QTest::newRow("reset, nine inputs") << "GX81" << int(ReqEdidReset) << 2
        << QStringList({FreshText(FreshInput, FreshInputEdid), "c 0x106"}) << reset;
    // Index 8 exists only on the nine-input profile; the payload differs from the shared one only
    // in its first byte.
    QTest::newRow("reset of the ninth input") << "GX81" << int(ReqEdidReset) << 8
        << QStringList({FreshText(FreshInput, FreshInputEdid), "c 0x106"})
        << Head({0x08, 0x02, 0x80, 0x07, 0x38, 0x04, 0x70, 0x17, 0x10, 0x01, 0x20, 0x00});
    // Any subType but the reset sets the EDID.
    QTest::newRow("set") << "G281" << 0 << 5 << QStringList({"c 0x106"})
        << Head({0x05, 0x02, 0x00, 0x05, 0xD0, 0x02, 0x88, 0x13, 0x70, 0x01, 0x1E, 0x00});
}

void TestLedRequest::edidRequests()
{
    QFETCH(QString, profile);
    QFETCH(int, subType);
    QFETCH(int, input);
    QFETCH(QStringList, order);
    QFETCH(QByteArray, payload);
    Harness h(profile);
    InputEdidInfo rec;
    rec.inputIndex = DWORD(input);
    rec.Hact = 1280;
    rec.Vact = 720;
    rec.Freq = 5000;
    rec.Hblank = 368;
    rec.Vblank = 30;
    h.a->FreshUI(ReqEdid, unsigned(subType), &rec);
    QCOMPARE(h.order, order);
    QCOMPARE(h.bytes(), payload);
    const InputData_ST &in = h.st().inputs[input];
    const QByteArray stored = Words16({in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank,
                                       in.EdidVblank});
    // The stored EDID must equal the payload past its first two bytes, so the state keeps exactly
    // what was sent.
    QCOMPARE(stored, payload.mid(2, 10));
    // Rows with subType 11 also check the captured EDID record against the stored values.
    if (subType == 11) {
        const InputEdidInfo &r = h.edids[0];
        QCOMPARE(int(r.inputIndex), input);
        QCOMPARE(Words16({r.Hact, r.Vact, r.Freq, r.Hblank, r.Vblank}), stored);
    }
}

// Some kinds keep their active size on a reset; the blanking is reset for every kind.
void TestLedRequest::edidResetByKind_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVector<int>>("edid");   // afterwards: Hact, Vact, Freq, Hblank, Vblank
    // A full reset: the active size and rate change along with the blanking.
    const QVector<int> all{1920, 1080, 6000, 272, 32};
    // A blanking-only reset: the seeded 1280, 720 and 5000 stay and only 272 and 32 are new.
    const QVector<int> blanking{1280, 720, 5000, 272, 32};
    // Kind numbers are per profile: SDI is kind 5 on LED_152s, 10 on G281 and G481, and 4 on
    // LED_285.
    QTest::newRow("LED_152s, SDI: the blanking only") << "152s" << 5 << 5 << blanking;
    QTest::newRow("LED_152s, no input: the blanking only") << "152s" << 4 << 4 << blanking;
    QTest::newRow("LED_152s, DP: all five") << "152s" << 3 << 3 << all;
    // Input 1 with kind 7 shows that the kind, not the input index, decides.
    QTest::newRow("LED_152s, HDMI-2: all five") << "152s" << 1 << 7 << all;
    QTest::newRow("G481, SDI: all five") << "G481" << 5 << 10 << all;
    QTest::newRow("G481, no input: all five") << "G481" << 5 << 12 << all;
    QTest::newRow("LED_281, SDI: all five") << "G281" << 5 << 10 << all;
    QTest::newRow("LED_285, HDMI-1: all five") << "285" << 2 << 2 << all;
    QTest::newRow("LED_285, DP: all five") << "285cap" << 3 << 3 << all;
    QTest::newRow("LED_285, SDI: the blanking only") << "285" << 4 << 4 << blanking;
    QTest::newRow("LED_285, OPT: the blanking only") << "285" << 1 << 5 << blanking;
    QTest::newRow("LED_285, no input: the blanking only") << "285" << 0 << 6 << blanking;
}

void TestLedRequest::edidResetByKind()
{
    QFETCH(QString, profile);
    QFETCH(int, input);
    QFETCH(int, kind);
    QFETCH(QVector<int>, edid);
    Harness h(profile);
    // SetInputKind returns whether the kind was accepted, and a false stops the row.
    QVERIFY(h.a->SetInputKind(input, kind));
    InputData_ST &in = h.st().inputs[input];
    // Seeds values that differ from both reset sets, so each field shows whether it was reset.
    in.EdidHact = 1280;
    in.EdidVact = 720;
    in.EdidFreq = 5000;
    in.EdidHblank = 368;
    in.EdidVblank = 30;
    InputEdidInfo rec;
    rec.inputIndex = DWORD(input);
    h.a->FreshUI(ReqEdid, ReqEdidReset, &rec);
    QCOMPARE(h.order, QStringList({FreshText(FreshInput, FreshInputEdid), "c 0x106"}));
    QCOMPARE(QVector<int>({in.EdidHact, in.EdidVact, in.EdidFreq, in.EdidHblank, in.EdidVblank}),
             edid);
    const InputEdidInfo &r = h.edids[0];
    QCOMPARE(QVector<int>({r.Hact, r.Vact, r.Freq, r.Hblank, r.Vblank}), edid);
    // The last command carries the input, then 0x02, then the five EDID words.
    QCOMPARE(h.cmds.last().bytes,
             HeadOf(QByteArray(1, char(input)) + '\x02'
                    + Words16({edid[0], edid[1], edid[2], edid[3], edid[4]})));
}

void TestLedRequest::edidResetWithoutRecordSendsNothing()
{
    Harness h("G281");
    h.st().inputs[2].id = 5;  // no record carries index 2 now
    // A change outside input 2, so a reset applied to the wrong input would show in the dump.
    h.st().inputs[0].EdidHact = 640;
    // dumpDevice renders the state and adapter as text lines, compared after the call to prove
    // nothing changed.
    const QStringList before = dumpDevice(h.st(), *h.a);
    InputEdidInfo rec;
    rec.inputIndex = 2;
    h.a->FreshUI(ReqEdid, ReqEdidReset, &rec);
    QVERIFY(h.order.isEmpty());
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
}

void TestLedRequest::edidLimits_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QVector<int>>("edid");   // Hact, Vact, Freq, Hblank, Vblank
    QTest::addColumn<int>("result");          // the field the subType clamps
    // Rates are in hundredths of a hertz, so 6000 is 60 Hz.
    const QVector<int> dvi60{4000, 1080, 6000, 280, 45};
    // 4000 passes unchanged under kind 0 at 60 Hz.
    QTest::newRow("Hact within the clock") << "G281" << 1 << 0 << int(ReqEdidHact) << dvi60 << 4000;
    // At 120 Hz the clock allows only 1920 active columns.
    QTest::newRow("Hact limited by the clock") << "G281" << 1 << 0 << int(ReqEdidHact)
        << QVector<int>{2000, 1080, 12000, 280, 45} << 1920;
    // Kind 7 caps Hact at 7680.
    QTest::newRow("Hact above the kind's maximum") << "G281" << 1 << 7 << int(ReqEdidHact)
        << QVector<int>{8000, 1080, 3000, 280, 45} << 7680;
    // Hact has a floor of 800.
    QTest::newRow("Hact below 800") << "G281" << 1 << 0 << int(ReqEdidHact)
        << QVector<int>{500, 1080, 6000, 280, 45} << 800;
    // With rate 0 no clock limit applies and Hact is capped at 4094.
    QTest::newRow("Hact, rate 0") << "G281" << 1 << 0 << int(ReqEdidHact)
        << QVector<int>{5000, 1080, 0, 280, 45} << 4094;
    // Vact and Vblank of 0 give a zero frame total, and Hact 2000 passes unclamped.
    QTest::newRow("Hact, zero total") << "G281" << 1 << 0 << int(ReqEdidHact)
        << QVector<int>{2000, 0, 6000, 280, 0} << 2000;
    // At 120 Hz the clock allows only 1080 active lines.
    QTest::newRow("Vact limited by the clock") << "G281" << 1 << 0 << int(ReqEdidVact)
        << QVector<int>{1920, 1200, 12000, 280, 45} << 1080;
    QTest::newRow("Vact, rate 0") << "G281" << 1 << 0 << int(ReqEdidVact)
        << QVector<int>{1920, 1080, 0, 280, 45} << 1080;
    QTest::newRow("Freq limited by the clock") << "G281" << 1 << 0 << int(ReqEdidFreq)
        << QVector<int>{1920, 1080, 13000, 280, 45} << 12000;
    // Under kind 4 the 1920 x 1080 frame is held to 121 Hz, while under kind 0 the clock held it
    // to 120 Hz.
    QTest::newRow("Freq at most 121 Hz") << "G281" << 1 << 4 << int(ReqEdidFreq)
        << QVector<int>{1920, 1080, 13000, 280, 45} << 12100;
    QTest::newRow("Freq at least 20 Hz") << "G281" << 1 << 4 << int(ReqEdidFreq)
        << QVector<int>{1920, 1080, 1000, 280, 45} << 2000;
    // The frame total, 131070 squared, is more than 32 bits hold, and the expected Freq is 3.
    QTest::newRow("Freq, frame beyond 32 bits") << "G281" << 1 << 4 << int(ReqEdidFreq)
        << QVector<int>{65535, 65535, 6000, 65535, 65535} << 3;
    // Hblank is kept within 32 to 960 and Vblank within 4 to 512.
    QTest::newRow("Hblank at least 32") << "G281" << 1 << 0 << int(ReqEdidHblank)
        << QVector<int>{0, 0, 0, 20, 0} << 32;
    QTest::newRow("Hblank at most 960") << "G281" << 1 << 0 << int(ReqEdidHblank)
        << QVector<int>{0, 0, 0, 1000, 0} << 960;
    QTest::newRow("Vblank at most 512") << "G281" << 1 << 0 << int(ReqEdidVblank)
        << QVector<int>{0, 0, 0, 0, 600} << 512;
    QTest::newRow("Vblank at least 4") << "G281" << 1 << 0 << int(ReqEdidVblank)
        << QVector<int>{0, 0, 0, 0, 2} << 4;
    // Kind -1 skips SetInputKind; input 8 on G281 gets the same 4000 as the kind 0 row.
    QTest::newRow("ninth kind entry, eight inputs")
        << "G281" << 8 << -1 << int(ReqEdidHact) << dvi60 << 4000;
    // For these kinds all three active fields become 0.
    for (int sub : {ReqEdidHact, ReqEdidVact, ReqEdidFreq}) {
        QTest::addRow("SDI, eight inputs, %d", sub) << "G281" << 1 << 10 << sub << dvi60 << 0;
        QTest::addRow("SDI, nine inputs, %d", sub) << "GX81" << 1 << 12 << sub << dvi60 << 0;
        QTest::addRow("HDMI-4, nine inputs, %d", sub) << "GX81" << 8 << 7 << sub << dvi60 << 0;
    }
    QTest::newRow("DP, nine inputs") << "GX81" << 8 << 8 << int(ReqEdidHact)
        << QVector<int>{8000, 1080, 3000, 280, 45} << 7680;
    // The LED_152s kinds: their own maxima, and none at all for slots 4 to 6.
    QTest::newRow("LED_152s HDMI-1: 3840 at most") << "152s" << 1 << 2 << int(ReqEdidHact)
        << dvi60 << 3840;
    QTest::newRow("LED_152s DVI-1: the clock") << "152s" << 1 << 0 << int(ReqEdidHact)
        << QVector<int>{2000, 1080, 12000, 280, 45} << 1920;
    // Kinds 4 to 6 on LED_152s leave Hact, Vact and Freq untouched even at 5000, 5000 and 130 Hz;
    // the expected value is picked by the subType's offset from ReqEdidHact.
    for (int kind : {4, 5, 6}) {
        for (int sub : {ReqEdidHact, ReqEdidVact, ReqEdidFreq})
            QTest::addRow("LED_152s kind %d keeps %d", kind, sub)
                << "152s" << 1 << kind << sub << QVector<int>{5000, 5000, 13000, 280, 45}
                << QVector<int>{5000, 5000, 13000}[sub - ReqEdidHact];
    }
    // The blanking limits still hold for those kinds.
    QTest::newRow("LED_152s SDI: Hblank still clamped") << "152s" << 1 << 5 << int(ReqEdidHblank)
        << QVector<int>{0, 0, 0, 20, 0} << 32;
    QTest::newRow("G481 SDI: 0") << "G481" << 1 << 10 << int(ReqEdidVact) << dvi60 << 0;
    // A 2000 x 1875 frame on a 297 MHz input: 297000000 x 100 / 3750000 is 7920 exactly, but in
    // single precision 297000000 / 3750000 x 100 comes out just under it. Families that
    // multiply the clock by 100 first get 7920, those that divide first 7919.
    const QVector<int> frame2000x1875{1720, 1830, 13000, 280, 45};
    for (const char *model : {"G281", "GX81", "G481"})
        QTest::addRow("%s: clock x 100 / frame", model)
            << model << 1 << 0 << int(ReqEdidFreq) << frame2000x1875 << 7920;
    for (const char *model : {"152s", "285", "285cap", "335"})
        QTest::addRow("%s: clock / frame x 100", model)
            << model << 1 << 0 << int(ReqEdidFreq) << frame2000x1875 << 7919;
}

void TestLedRequest::edidLimits()
{
    QFETCH(QString, profile);
    QFETCH(int, input);
    QFETCH(int, kind);
    QFETCH(int, subType);
    QFETCH(QVector<int>, edid);
    QFETCH(int, result);
    Harness h(profile);
    if (kind >= 0)
        QVERIFY(h.a->SetInputKind(input, kind));
    // A limit request only clamps the record, so the dump before and after must match.
    const QStringList before = dumpDevice(h.st(), *h.a);
    InputEdidInfo rec;
    rec.inputIndex = DWORD(input);
    rec.Hact = WORD(edid[0]);
    rec.Vact = WORD(edid[1]);
    rec.Freq = WORD(edid[2]);
    rec.Hblank = WORD(edid[3]);
    rec.Vblank = WORD(edid[4]);
    h.a->FreshUI(ReqEdidLimit, unsigned(subType), &rec);
    QVector<int> expected = edid;
    // Subtypes from ReqEdidHact onward map to Hact, Vact, Freq, Hblank and Vblank in that order.
    expected[subType - ReqEdidHact] = result;
    QCOMPARE(QVector<int>({rec.Hact, rec.Vact, rec.Freq, rec.Hblank, rec.Vblank}), expected);
    QCOMPARE(h.order, QStringList({FreshText(FreshInput, FreshInputEdid)}));
    // The refresh carries the caller's own record by address.
    QCOMPARE(h.data[0], static_cast<const void *>(&rec));
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
}

void TestLedRequest::settings_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    // Each row names one request branch in settings() and the single command it must send.
    QTest::newRow("mosaic") << "G281" << "mosaic" << 0x10B
        << Head({0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x07, 0x38, 0x04, 0x00, 0x0F,
                    0x70, 0x08});
    QTest::newRow("crop, eight inputs") << "G281" << "crop" << 0x10D
        << HeadOf(QByteArray("\x04\x55\x01", 3) + Words16({10, 20, 1900, 1000, 1920, 1080}));
    QTest::newRow("crop, nine inputs") << "GX81" << "crop" << 0x10D
        << HeadOf(QByteArray("\x04\x55\x01", 3) + Words16({10, 20, 1900, 1000, 1920, 1080}));
    // Input 8 with kind 12 changes only the first byte.
    QTest::newRow("crop of the ninth input") << "GX81" << "crop ninth" << 0x10D
        << HeadOf(QByteArray("\x0C\x55\x01", 3) + Words16({10, 20, 1900, 1000, 1920, 1080}));
    QTest::newRow("genlock") << "G281" << "genlock" << 0x110 << Head({0x02, 0x01});
    QTest::newRow("brightness") << "G281" << "brightness" << 0x107 << Head({0x00, 0x01});
    QTest::newRow("test pattern") << "G281" << "pattern" << 0x99 << Head({0x02, 0x05});
    QTest::newRow("sync lock") << "G281" << "sync" << 0x10A << Head({0x01});
    // Output words are sent from the state as nine 16-bit words in order.
    QTest::newRow("output words") << "G281" << "output" << 0x10C
        << HeadOf(Words16({3840, 2160, 1, 2, 3, 4, 5, 6, 0xFFFF}));
    QTest::newRow("3D") << "G281" << "3d" << 0x359 << Head({0x01, 0x01, 0x03, 0x02, 0x01});
    // Factory reset and inquiry send an empty payload.
    QTest::newRow("factory reset") << "G281" << "reset" << 0x12 << Head({});
    QTest::newRow("inquiry") << "GX81" << "inquiry" << 0x8082 << Head({});
}

void TestLedRequest::settings()
{
    QFETCH(QString, profile);
    QFETCH(QString, request);
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    Harness h(profile);
    LedState_ST &st = h.st();
    // Records for every row are built; only the one the request names is passed.
    LayerParam_ST mosaic{0, 1, 0, 0, 1920, 1080, 3840, 2160};
    InputCropInfo crop{1, 1, 10, 20, 1900, 1000, 1920, 1080};
    GenLock_ST genlock{1, 2, 9, 9};
    DWORD level = 256;
    TestPattern_ST pattern{2, 0, 5};
    BYTE sync = 1;
    Set3D_ST s3d{1, 1, 0x0203, 1};
    if (request == "mosaic") {
        h.a->FreshUI(ReqMosaic, 0, &mosaic);
        QCOMPARE(st.layers[0].param.Horg, WORD(3840));
    } else if (request == "crop") {
        h.a->SetInputKind(1, 4);
        h.a->FreshUI(ReqCrop, 0, &crop);
        QCOMPARE(st.inputs[1].crop.Hact, WORD(1900));
    } else if (request == "crop ninth") {
        h.a->SetInputKind(8, 12);
        crop.inputIndex = 8;
        h.a->FreshUI(ReqCrop, 0, &crop);
        QCOMPARE(st.inputs[8].crop.inputIndex, 8);
    } else if (request == "genlock") {
        h.a->FreshUI(ReqGenLock, 0, &genlock);
        QCOMPARE(st.B_GenLockMode, 2);
        QCOMPARE(st.B_FreDoubl, 1);
        // The record's 9s do not reach B_GenlockAllStatus, which is 0 after the call.
        QCOMPARE(st.B_GenlockAllStatus, 0);
    } else if (request == "brightness") {
        h.a->FreshUI(ReqBrightness, 0, &level);
    } else if (request == "pattern") {
        h.a->FreshUI(ReqTestPattern, 0, &pattern);
    } else if (request == "sync") {
        h.a->FreshUI(ReqSyncLock, 0, &sync);
        QCOMPARE(int(st.syncLock), 1);
    } else if (request == "output") {
        const WORD words[Led::kOutputWords] = {3840, 2160, 1, 2, 3, 4, 5, 6, 0xFFFF};
        std::copy(std::begin(words), std::end(words), st.outputWords);
        // Takes no record; the request reads st().outputWords, filled just above.
        h.a->FreshUI(ReqOutputWords, 0, nullptr);
    } else if (request == "3d") {
        h.a->FreshUI(Req3D, 0, &s3d);
    } else if (request == "reset") {
        h.a->FreshUI(ReqFactoryReset, 0, nullptr);
    } else if (request == "inquiry") {
        h.a->FreshUI(ReqInquire, 0, nullptr);
    }
    // The command is formatted as lowercase hex without padding, as in "c 0x10b".
    QCOMPARE(h.order, QStringList({QStringLiteral("c 0x%1").arg(command, 0, 16)}));
    QCOMPARE(h.bytes(), payload);
    // Every command must go to the device's own address.
    QCOMPARE(h.cmds.last().ip, h.dev->GetIp());
}

void TestLedRequest::inputQueries_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");   // the record's kind after the request
    QTest::newRow("eight inputs") << "G281" << 3 << 4;
    QTest::newRow("nine inputs") << "GX81" << 3 << 4;
    // 77 is the record's starting kind, so these rows show the query left it alone.
    QTest::newRow("index 8, eight inputs: left alone") << "G281" << 8 << 77;
    // Index 8 on GX81 reports kind 15, though no kind was set for it.
    QTest::newRow("index 8, nine inputs") << "GX81" << 8 << 15;
    QTest::newRow("index 9, nine inputs: left alone") << "GX81" << 9 << 77;
}

void TestLedRequest::inputQueries()
{
    QFETCH(QString, profile);
    QFETCH(int, index);
    QFETCH(int, kind);
    Harness h(profile);
    // Input 3 has kind 4, which the first two rows read back.
    h.a->SetInputKind(3, 4);
    InputKindQuery query{DWORD(index), 77};
    // A kind query writes into the record and sends nothing.
    h.a->FreshUI(ReqInput, ReqInputKind, &query);
    QCOMPARE(int(query.kind), kind);
    QVERIFY(h.order.isEmpty());

    int input = 3;
    h.st().inputs[3].EdidHact = 1280;
    h.st().inputs[3].crop.Hact = 640;
    // An input query refreshes source, EDID and crop, in that order.
    h.a->FreshUI(ReqInput, ReqInputQuery, &input);
    QCOMPARE(h.order, QStringList({FreshText(FreshInput, FreshInputSource),
                                   FreshText(FreshInput, FreshInputEdid),
                                   FreshText(FreshInput, FreshInputCrop)}));
    // Kind 4 on G281 is shown as HDMI-1 with its selected icon.
    QCOMPARE(h.sources[0].name, QStringLiteral("HDMI-1"));
    QCOMPARE(h.sources[0].selectedIcon, QStringLiteral(":/res/Image/HDMI_Select.png"));
    QCOMPARE(int(h.edids[0].Hact), 1280);
    // Unlike the layer query's mosaic, the crop refresh does not pass the address of the state's
    // own crop.
    QVERIFY(h.data[2] != static_cast<const void *>(&h.st().inputs[3].crop));
}

void TestLedRequest::kindQueryCarriesEditability_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("editable");
    QTest::newRow("eight inputs, SDI-1") << "G281" << 10 << false;
    QTest::newRow("eight inputs, OPT-1") << "G281" << 11 << true;
    QTest::newRow("eight inputs, HDMI-1") << "G281" << 4 << true;
    QTest::newRow("nine inputs, SDI-1") << "GX81" << 12 << false;
    QTest::newRow("nine inputs, DP-3") << "GX81" << 10 << true;
    QTest::newRow("G481, SDI-2") << "G481" << 11 << false;
    QTest::newRow("LED_285, SDI") << "285" << 4 << false;
    QTest::newRow("LED_285, DP") << "285" << 3 << true;
    QTest::newRow("LED_285, no kind") << "285" << 6 << true;
    // A kind past the profile's table counts as editable.
    QTest::newRow("kind past the table") << "G281" << 40 << true;
}

void TestLedRequest::kindQueryCarriesEditability()
{
    QFETCH(QString, profile);
    QFETCH(int, kind);
    QFETCH(bool, editable);
    Harness h(profile);
    QVERIFY(h.a->SetInputKind(2, kind));
    InputKindQuery query;
    query.inputIndex = 2;
    // Both flags start opposite to the expected value, so the query must set them.
    query.edidEditable = query.cropEditable = !editable;
    h.a->FreshUI(ReqInput, ReqInputKind, &query);
    // The query reports the kind the adapter holds for input 2.
    QCOMPARE(int(query.kind), int(h.a->InputKind(2)));
    QCOMPARE(query.edidEditable, editable);
    QCOMPARE(query.cropEditable, editable);
}

void TestLedRequest::rejectedIndexes_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("index");
    // Each profile gets rows for the first index past its layers, inputs and kind entries, one for
    // each request that takes such an index.
    for (const char *p : {"G281", "GX81", "285"}) {
        const int inputs = LedProfileNamed(p).inputs;
        const int layers = LedProfileNamed(p).layers;
        const int kinds = LedProfileNamed(p).kindStart.size();
        for (int sub : {ReqLayerPosition, ReqLayerOnOff, ReqLayerZoom, ReqLayerZoomOnOff,
                        ReqLayerEcho, ReqLayerInput})
            QTest::addRow("%s layer %d, layer request %d", p, layers, sub)
                << p << int(ReqLayer) << sub << layers;
        QTest::addRow("%s layer %d, layer query", p, layers)
            << p << int(ReqLayerQuery) << 0 << layers;
        QTest::addRow("%s layer %d, picture query", p, layers)
            << p << int(ReqLayerPicture) << int(ReqPictureQuery) << layers;
        QTest::addRow("%s layer %d, picture", p, layers)
            << p << int(ReqLayerPicture) << int(ReqPictureSet) << layers;
        // Layer -1 is also rejected for the mosaic.
        QTest::addRow("%s layer -1, mosaic", p) << p << int(ReqMosaic) << 0 << -1;
        QTest::addRow("%s layer %d, mosaic", p, layers) << p << int(ReqMosaic) << 0 << layers;
        QTest::addRow("%s layer %d, test pattern", p, layers)
            << p << int(ReqTestPattern) << 0 << layers;
        QTest::addRow("%s input %d, query", p, inputs)
            << p << int(ReqInput) << int(ReqInputQuery) << inputs;
        QTest::addRow("%s input %d, EDID", p, inputs) << p << int(ReqEdid) << 0 << inputs;
        QTest::addRow("%s input %d, EDID reset", p, inputs)
            << p << int(ReqEdid) << int(ReqEdidReset) << inputs;
        QTest::addRow("%s input %d, crop", p, inputs) << p << int(ReqCrop) << 0 << inputs;
        QTest::addRow("%s kind entry %d, EDID limit", p, kinds)
            << p << int(ReqEdidLimit) << int(ReqEdidHact) << kinds;
        // Slot 3 is rejected for captions on every profile here.
        QTest::addRow("%s slot 3, caption", p) << p << int(ReqCaption) << int(ReqCaptionSet) << 3;
        QTest::addRow("%s slot 3, caption switch", p)
            << p << int(ReqCaption) << int(ReqCaptionSwitch) << 3;
        // -100 marks the row whose data pointer rejectedIndexes sets to null.
        QTest::addRow("%s no record, position", p)
            << p << int(ReqLayer) << int(ReqLayerPosition) << -100;
    }
    // Type 18 is not one FreshUI acts on.
    QTest::newRow("no such Type") << "G281" << 18 << 0 << 0;
}

void TestLedRequest::rejectedIndexes()
{
    QFETCH(QString, profile);
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, index);
    Harness h(profile);
    h.st().outputWords[0] = 1920;
    h.st().outputWords[1] = 1080;
    const QStringList before = dumpDevice(h.st(), *h.a);
    // One record of each kind, all naming `index`.
    LayerInfo_ST layer;
    layer.layerId = index;
    layer.inputEm = 1;
    layer.Hact = 100;
    layer.zoom_hact = 100;
    LayerPicInfo pic;
    pic.layerId = index;
    pic.pic.Brightness = 9;
    LayerParam_ST param;
    param.layerId = index;
    param.Hact = 100;
    TestPattern_ST pattern{BYTE(index), 0, 1};
    InputEdidInfo edid;
    edid.inputIndex = DWORD(index);
    edid.Hact = 100;
    InputCropInfo crop;
    crop.inputIndex = index;
    crop.Hact = 100;
    CaptionInfo caption;
    caption.slot = index;
    caption.OnOff = 1;
    // Requests that take a plain int index, and any type without its own record, get this.
    int plain = index;
    void *data = &plain;
    switch (type) {
    case ReqLayer: data = &layer; break;
    case ReqLayerPicture: data = &pic; break;
    case ReqMosaic: data = &param; break;
    case ReqTestPattern: data = &pattern; break;
    case ReqEdid: case ReqEdidLimit: data = &edid; break;
    case ReqCrop: data = &crop; break;
    case ReqCaption:
        // A caption set takes a CaptionInfo, the switch a plain slot.
        data = subType == ReqCaptionSet ? static_cast<void *>(&caption) : &plain;
        break;
    default: break;
    }
    if (index == -100)
        data = nullptr;
    // Copies so the checks below can show the records were neither fitted nor written back.
    const LayerInfo_ST layerBefore = layer;
    const CaptionInfo captionBefore = caption;
    h.a->FreshUI(unsigned(type), unsigned(subType), data);
    // On failure the message lists what was recorded.
    QVERIFY2(h.order.isEmpty(), qPrintable(h.order.join(QLatin1Char(' '))));
    QCOMPARE(dumpDevice(h.st(), *h.a), before);
    QCOMPARE(layer.Hact, layerBefore.Hact);
    QCOMPARE(caption.second, captionBefore.second);
}

QTEST_GUILESS_MAIN(TestLedRequest)
#include "tst_ledrequest.moc"
