/*
 * Tests the LED device records that MakeLedDevice builds. The checks cover several points: a
 * family name gives a record whose profile and analyzer agree, and a new device's state is zeroed
 * apart from known fields. ClearInputTiming clears only the inputs the family has, input names and
 * icons follow the device's own kind table, and EDID limits come from kind rows. A layer query
 * reports the layer's input name through SigFreshViewData. Every test builds its own devices, so a
 * kind set in one test never reaches another. An unknown family name in a row stops the whole
 * program inside LedTestDevices::Named.
 */
#include <QtTest>

#include "ledstatedump.h"
#include "ledtestdevices.h"

// QtTest runs each slot once for every row its matching _data slot adds, and QFETCH reads that
// row's columns.
class TestLedDevice : public QObject
{
    Q_OBJECT
private slots:
    void namedFamilyMakesItsOwnDevice_data();
    void namedFamilyMakesItsOwnDevice();
    void construction_data();
    void construction();
    void clearInputTimingKeepsEdidVblank_data();
    void clearInputTimingKeepsEdidVblank();
    void name_data();
    void name();
    void inputNameAndIcon_data();
    void inputNameAndIcon();
    void newDeviceShowsNoInput_data();
    void newDeviceShowsNoInput();
    void edidLimits_data();
    void edidLimits();
    void kindTableIsPerDevice();
    void layerRecordNamesItsInput_data();
    void layerRecordNamesItsInput();
};

// A family name of the test tables gives a device of that family: the record the name makes,
// at the id it takes, runs on the profile the name stands for.
void TestLedDevice::namedFamilyMakesItsOwnDevice_data()
{
    QTest::addColumn<QString>("family");
    // The rows are taken from kFamilies itself, so every family there is checked, including "256"
    // and "335", which the other tables leave out.
    for (const LedTestDevices::Family &family : LedTestDevices::kFamilies)
        QTest::newRow(family.name) << QString::fromLatin1(family.name);
}

void TestLedDevice::namedFamilyMakesItsOwnDevice()
{
    QFETCH(QString, family);
    // With the default type 10 and id 0, the device takes the family's defaultId, for example 21
    // for "285cap".
    auto dev = MakeLedDevice(family);
    const LedProfile &named = LedProfileNamed(family);
    // This compares addresses, not contents: the record and its analyzer must both hold the very
    // profile object the name stands for.
    QCOMPARE(&dev->profile(), &named);
    QCOMPARE(&dev->analyzer()->profile(), &named);
    unsigned int type = 0;
    unsigned int id = 0;
    // GetType fills type and id by reference. Serves must accept the id the device took, so
    // "285cap" at id 21 has to be served by Led285CappedProfile.
    dev->GetType(type, id);
    QVERIFY(named.Serves(type, id));
}

void TestLedDevice::construction_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QByteArray>("analyzerClass");
    // The expected position offset is 1 for the G281 and GX81 rows and 0 for every other row.
    QTest::addColumn<int>("posOffset");
    QTest::newRow("eight inputs") << "G281" << QByteArray("Analyze_LED_G281_Mdata") << 1;
    QTest::newRow("nine inputs") << "GX81" << QByteArray("Analyze_LED_GX81_Mdata") << 1;
    QTest::newRow("LED_152s") << "152s" << QByteArray("Analyze_LED_152s_Mdata") << 0;
    QTest::newRow("G481") << "G481" << QByteArray("Analyze_LED_G481_Mdata") << 0;
    QTest::newRow("LED_285") << "285" << QByteArray("Analyze_LED_285_Mdata") << 0;
    QTest::newRow("LED_285, id 21") << "285cap" << QByteArray("Analyze_LED_285_Mdata") << 0;
}

void TestLedDevice::construction()
{
    QFETCH(QString, profile);
    QFETCH(QByteArray, analyzerClass);
    QFETCH(int, posOffset);
    auto dev = MakeLedDevice(profile);
    QVERIFY(dev->analyzer());
    // The concrete analyzer class is read from the meta-object. Both "285" and "285cap" must make
    // Analyze_LED_285_Mdata.
    QCOMPARE(QByteArray(dev->analyzer()->metaObject()->className()), analyzerClass);
    QCOMPARE(dev->analyzer()->ip(), dev->GetIp());
    // Zeroed throughout but for the position offset; each input record carries its index.
    LedState_ST blank;
    // Input i's record is expected to carry id i, matching what the device's constructor leaves.
    for (int i = 0; i < Led::kMaxInputs; ++i)
        blank.inputs[i].id = i;
    blank.posOffset = BYTE(posOffset);
    // Both sides go through the same dump, so a mismatch shows the name=value line that differs,
    // such as "input3.id" or "posOffset".
    QCOMPARE(LedStateDump::dumpState(dev->state()), LedStateDump::dumpState(blank));
}

void TestLedDevice::clearInputTimingKeepsEdidVblank_data()
{
    QTest::addColumn<QString>("profile");
    // This is how many inputs ClearInputTiming is expected to clear: 8 for G281 and 9 for GX81.
    QTest::addColumn<int>("inputs");
    QTest::newRow("eight inputs") << "G281" << 8;
    QTest::newRow("nine inputs") << "GX81" << 9;
}

void TestLedDevice::clearInputTimingKeepsEdidVblank()
{
    QFETCH(QString, profile);
    QFETCH(int, inputs);
    auto dev = MakeLedDevice(profile);
    LedState_ST &st = dev->state();
    // Every record up to kMaxInputs gets markers 7 and 9. A cleared field then reads 0, while an
    // untouched one keeps its marker.
    for (InputData_ST &in : st.inputs) {
        in.signal = 1;
        in.Hact = in.Vact = in.Freq = 7;
        in.group = 7;
        in.EdidHact = in.EdidVact = in.EdidFreq = in.EdidHblank = in.EdidVblank = 9;
    }
    // The transfer lives on the stack. The test expects ClearInputTiming to null the pointer, so
    // the state no longer refers to it afterwards.
    CaptionTransfer_ST transfer;
    st.captionTransfer = &transfer;

    dev->ClearInputTiming();

    QVERIFY(!st.captionTransfer);
    for (int i = 0; i < Led::kMaxInputs; ++i) {
        const InputData_ST &in = st.inputs[i];
        // Indices below the family's input count expect 0, and the rest keep their markers. With
        // G281 and 8 inputs, input 8 keeps Hact 7 and EdidHact 9.
        const WORD cleared = i < inputs ? 0 : 7;
        const WORD clearedEdid = i < inputs ? 0 : 9;
        QCOMPARE(in.Hact, cleared);
        QCOMPARE(in.Vact, cleared);
        QCOMPARE(in.Freq, cleared);
        QCOMPARE(in.EdidHact, clearedEdid);
        QCOMPARE(in.EdidVact, clearedEdid);
        QCOMPARE(in.EdidFreq, clearedEdid);
        QCOMPARE(in.EdidHblank, clearedEdid);
        // EdidVblank keeps 9 at every index, even on cleared inputs, and group, signal and id are
        // left alone.
        QCOMPARE(in.EdidVblank, WORD(9));
        QCOMPARE(int(in.group), 7);
        QCOMPARE(int(in.signal), 1);
        QCOMPARE(in.id, i);
    }
}

void TestLedDevice::name_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<uint>("type");
    QTest::addColumn<uint>("id");
    // An empty name means the device has no name for that type and id.
    QTest::addColumn<QString>("name");
    // Each family's first and last named id and the nameless ids beside them; every named id
    // is a row of the shell table over every plug-in (tst_ledshell), through the plug-in.
    QTest::newRow("id 23") << "G281" << 10u << 23u << "LED-G281";
    QTest::newRow("id 44") << "G281" << 10u << 44u << "LED-PN25";
    QTest::newRow("id 22 has no name") << "G281" << 10u << 22u << "";
    // The same id 23 with type 2 instead of 10 has no name, so the name depends on the type as
    // well as the id.
    QTest::newRow("other type") << "G281" << 2u << 23u << "";
    QTest::newRow("unknown id") << "G281" << 10u << 99u << "";
    QTest::newRow("nine inputs") << "GX81" << 10u << 34u << "LED-GX81_C";
    QTest::newRow("id 5") << "152s" << 10u << 5u << "LED-G151";
    QTest::newRow("id 8 has no name") << "152s" << 10u << 8u << "";
    QTest::newRow("id 9 has no name") << "152s" << 10u << 9u << "";
    QTest::newRow("id 13") << "G481" << 10u << 13u << "LED-G481";
    QTest::newRow("id 14 has no name") << "152s" << 10u << 14u << "";
    QTest::newRow("id 15") << "152s" << 10u << 15u << "LED-335DPlus";
    QTest::newRow("id 18") << "G481" << 10u << 18u << "LED-G486";
    QTest::newRow("G481, other type") << "G481" << 2u << 13u << "";
    QTest::newRow("id 19") << "285" << 10u << 19u << "LED-G251";
    QTest::newRow("id 22 has no name") << "285" << 10u << 22u << "";
    QTest::newRow("id 37") << "285" << 10u << 37u << "LED-G059";
}

void TestLedDevice::name()
{
    QFETCH(QString, profile);
    QFETCH(uint, type);
    QFETCH(uint, id);
    QFETCH(QString, name);
    // The unique_ptr returned by MakeLedDevice lives until the end of this statement, which is
    // long enough for GetName.
    QCOMPARE(MakeLedDevice(profile, type, id)->GetName(), name);
}

void TestLedDevice::inputNameAndIcon_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("selectedIcon");
    // Kinds without an image, such as OPT-1, expect empty icon paths for both the plain and the
    // selected state.
    const QString hdmi = QStringLiteral(":/res/Image/HDMI.png");
    const QString hdmiSel = QStringLiteral(":/res/Image/HDMI_Select.png");
    const QString dp = QStringLiteral(":/res/Image/DP.png");
    const QString dpSel = QStringLiteral(":/res/Image/DP_Select.png");
    const QString sdi = QStringLiteral(":/res/Image/SDI.png");
    const QString sdiSel = QStringLiteral(":/res/Image/SDI_Select.png");
    QTest::newRow("8: kind 4") << "G281" << 4 << 0 << "HDMI-1" << hdmi << hdmiSel;
    QTest::newRow("8: kind 10") << "G281" << 10 << 3 << "SDI-1" << sdi << sdiSel;
    QTest::newRow("8: kind 11 at index 8") << "G281" << 11 << 8 << "OPT-1" << "" << "";
    QTest::newRow("8: kind 13") << "G281" << 13 << 2 << "" << "" << "";
    QTest::newRow("8: kind outside the rows") << "G281" << 99 << 1 << "" << "" << "";
    QTest::newRow("8: index 9") << "G281" << 4 << 9 << "" << "" << "";
    QTest::newRow("9: kind 4 at index 8") << "GX81" << 4 << 8 << "HDMI-1" << hdmi << hdmiSel;
    QTest::newRow("9: kind 10") << "GX81" << 10 << 0 << "DP-3" << dp << dpSel;
    QTest::newRow("9: kind 11") << "GX81" << 11 << 1 << "DP-4" << dp << dpSel;
    QTest::newRow("9: kind 12") << "GX81" << 12 << 2 << "SDI-1" << sdi << sdiSel;
    QTest::newRow("9: kind 13") << "GX81" << 13 << 3 << "OPT-1" << "" << "";
    QTest::newRow("9: kind 15") << "GX81" << 15 << 4 << "" << "" << "";
    QTest::newRow("9: index 9") << "GX81" << 4 << 9 << "" << "" << "";
    const QString dvi = QStringLiteral(":/res/Image/DVI.png");
    const QString dviSel = QStringLiteral(":/res/Image/DVI_Select.png");
    QTest::newRow("152s: DVI-2") << "152s" << 1 << 1 << "DVI-2" << dvi << dviSel;
    QTest::newRow("152s: HDMI-1") << "152s" << 2 << 2 << "HDMI-1" << hdmi << hdmiSel;
    QTest::newRow("152s: DP") << "152s" << 3 << 3 << "DP" << dp << dpSel;
    QTest::newRow("152s: slot 4") << "152s" << 4 << 4 << "" << "" << "";
    QTest::newRow("152s: SDI") << "152s" << 5 << 5 << "SDI" << sdi << sdiSel;
    QTest::newRow("152s: kind 6") << "152s" << 6 << 0 << "" << "" << "";
    QTest::newRow("152s: kind 7") << "152s" << 7 << 1 << "HDMI-2" << hdmi << hdmiSel;
    QTest::newRow("152s: index 6") << "152s" << 0 << 6 << "" << "" << "";
    QTest::newRow("G481: kind 3") << "G481" << 3 << 0 << "DVI-4" << dvi << dviSel;
    QTest::newRow("G481: kind 7 at index 8") << "G481" << 7 << 8 << "DP-1" << dp << dpSel;
    QTest::newRow("G481: kind 11") << "G481" << 11 << 2 << "SDI-2" << sdi << sdiSel;
    QTest::newRow("G481: kind 12") << "G481" << 12 << 3 << "" << "" << "";
    QTest::newRow("G481: index 9") << "G481" << 4 << 9 << "" << "" << "";
    QTest::newRow("285: DVI-1") << "285" << 0 << 0 << "DVI-1" << dvi << dviSel;
    QTest::newRow("285: HDMI-1") << "285" << 2 << 2 << "HDMI-1" << hdmi << hdmiSel;
    QTest::newRow("285: DP") << "285" << 3 << 3 << "DP" << dp << dpSel;
    QTest::newRow("285: SDI") << "285" << 4 << 4 << "SDI" << sdi << sdiSel;
    QTest::newRow("285: OPT at index 5") << "285" << 5 << 5 << "OPT" << "" << "";
    QTest::newRow("285: kind 6") << "285" << 6 << 1 << "" << "" << "";
    QTest::newRow("285: index 6") << "285cap" << 2 << 6 << "" << "" << "";
}

void TestLedDevice::inputNameAndIcon()
{
    QFETCH(QString, profile);
    QFETCH(int, kind);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, icon);
    QFETCH(QString, selectedIcon);
    auto dev = MakeLedDevice(profile);
    Analyze_LED_Mdata *a = dev->analyzer();
    // SetInputKind should succeed only for an index below the size of the profile's kindStart.
    // Past it, SetInputKind returns false and warns. ignoreMessage marks that warning as expected,
    // and the test fails if the warning never comes.
    const bool inTable = index < dev->profile().kindStart.size();
    if (!inTable)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("input index out of range"));
    QCOMPARE(a->SetInputKind(index, kind), inTable);
    // After a refused index, the name and both icons for that index must be empty.
    QCOMPARE(a->GetInputName(uint(index)), name);
    QCOMPARE(a->GetInputIcon(index, false), icon);
    QCOMPARE(a->GetInputIcon(index, true), selectedIcon);
}

void TestLedDevice::newDeviceShowsNoInput_data()
{
    QTest::addColumn<QString>("profile");
    // Only the family's own inputs are checked, for example 6 for 152s and 5 for 285.
    QTest::addColumn<int>("inputs");
    QTest::newRow("eight inputs") << "G281" << 8;
    QTest::newRow("nine inputs") << "GX81" << 9;
    QTest::newRow("LED_152s") << "152s" << 6;
    QTest::newRow("G481") << "G481" << 9;
    QTest::newRow("LED_285") << "285" << 5;
}

void TestLedDevice::newDeviceShowsNoInput()
{
    QFETCH(QString, profile);
    QFETCH(int, inputs);
    auto dev = MakeLedDevice(profile);
    for (int i = 0; i < inputs; ++i) {
        // Each input of a new device holds the profile's noInputKind, and that kind has no name
        // and no icon.
        QCOMPARE(dev->analyzer()->InputKind(i), dev->profile().noInputKind);
        QCOMPARE(dev->analyzer()->GetInputName(uint(i)), QString());
        QCOMPARE(dev->analyzer()->GetInputIcon(i, false), QString());
        QCOMPARE(dev->analyzer()->GetInputIcon(i, true), QString());
    }
}

void TestLedDevice::edidLimits_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hact");
    QTest::addColumn<int>("vact");
    // This column is compared against edidMaxClockMHz.
    QTest::addColumn<int>("clock");
    // The rows where a family's table changes form (a kind without EDID limits, a family's own
    // values); the rows of the DVI, HDMI and DP kinds are made by one function each, and what
    // the limits do is tested in tst_ledrequest.
    QTest::newRow("8: DVI") << "G281" << 0 << 4094 << 3840 << 297;
    QTest::newRow("8: HDMI-3") << "G281" << 6 << 4094 << 3840 << 594;
    QTest::newRow("8: DP-1") << "G281" << 7 << 7680 << 3840 << 594;
    QTest::newRow("8: SDI") << "G281" << 10 << 0 << 0 << 0;
    QTest::newRow("9: HDMI-4") << "GX81" << 7 << 0 << 0 << 0;
    QTest::newRow("9: DP-3") << "GX81" << 10 << 7680 << 3840 << 594;
    QTest::newRow("9: DP-4") << "GX81" << 11 << 0 << 0 << 0;
    QTest::newRow("152s: DVI-1") << "152s" << 0 << 3840 << 3840 << 297;
    QTest::newRow("152s: HDMI-1") << "152s" << 2 << 3840 << 3840 << 594;
    QTest::newRow("152s: DP") << "152s" << 3 << 4094 << 3840 << 297;
    QTest::newRow("152s: SDI") << "152s" << 5 << 0 << 0 << 0;
    QTest::newRow("152s: HDMI-2") << "152s" << 7 << 3840 << 3840 << 297;
    QTest::newRow("G481: DP-3") << "G481" << 9 << 7680 << 3840 << 594;
    QTest::newRow("G481: SDI-2") << "G481" << 11 << 0 << 0 << 0;
    QTest::newRow("285: DVI-1") << "285" << 0 << 3840 << 3840 << 297;
    QTest::newRow("285: HDMI-1") << "285" << 2 << 4094 << 3840 << 594;
    QTest::newRow("285: DP") << "285" << 3 << 3840 << 3840 << 297;
    QTest::newRow("285: SDI") << "285" << 4 << 0 << 0 << 0;
}

void TestLedDevice::edidLimits()
{
    QFETCH(QString, profile);
    QFETCH(int, kind);
    QFETCH(int, hact);
    QFETCH(int, vact);
    QFETCH(int, clock);
    auto dev = MakeLedDevice(profile);
    // KindRowOf returns a pointer. QVERIFY stops the test before a null row is dereferenced.
    const Led::KindRow *row = dev->analyzer()->KindRowOf(kind);
    QVERIFY(row);
    QCOMPARE(row->edidMaxHact, hact);
    QCOMPARE(row->edidMaxVact, vact);
    QCOMPARE(row->edidMaxClockMHz, clock);
}

void TestLedDevice::kindTableIsPerDevice()
{
    // The two devices come from the same family, so any state shared between their kind tables
    // would show up as a change in b.
    auto a = MakeLedDevice(QStringLiteral("G281"));
    auto b = MakeLedDevice(QStringLiteral("G281"));
    // On a, kind 7 at input 0 names the input "DP-1". Device b still holds kind 13, which has no
    // name and an EDID Hact of 0.
    QVERIFY(a->analyzer()->SetInputKind(0, 7));
    QCOMPARE(a->analyzer()->GetInputName(0), QStringLiteral("DP-1"));
    QCOMPARE(b->analyzer()->InputKind(0), 13);
    QCOMPARE(b->analyzer()->GetInputName(0), QString());
    QCOMPARE(b->analyzer()->KindRowOf(b->analyzer()->InputKind(0))->edidMaxHact, 0);
}

void TestLedDevice::layerRecordNamesItsInput_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("kind");
    // The input column is the name expected in the layer record.
    QTest::addColumn<QString>("input");   // empty: the kind has no name
    QTest::addColumn<bool>("told");       // a layer the model lacks is not told
    QTest::newRow("8: HDMI-1") << "G281" << 0 << 4 << "HDMI-1" << true;
    QTest::newRow("8: no input") << "G281" << 3 << 13 << "" << true;
    QTest::newRow("8: layer 4") << "G281" << 4 << 4 << "" << false;
    QTest::newRow("9: OPT-1") << "GX81" << 1 << 13 << "OPT-1" << true;
    QTest::newRow("9: no input") << "GX81" << 0 << 15 << "" << true;
    QTest::newRow("285: layer 6") << "285" << 5 << 2 << "HDMI-1" << true;
    QTest::newRow("285: layer 7") << "285" << 6 << 2 << "" << false;
}

// A layer's record names the input the layer shows, by the kind the device reported for it;
// the LAYER page titles the layer with that name.
void TestLedDevice::layerRecordNamesItsInput()
{
    QFETCH(QString, profile);
    QFETCH(int, layer);
    QFETCH(int, kind);
    QFETCH(QString, input);
    QFETCH(bool, told);
    auto dev = MakeLedDevice(profile);
    // The kind is set on input 2, and the layer then points at input 2 through inputEm.
    QVERIFY(dev->analyzer()->SetInputKind(2, kind));
    // Only an index inside the layers array is written. An index beyond it is still asked for, and
    // the device must stay silent.
    if (layer < Led::kMaxLayers)
        dev->state().layers[layer].inputEm = 2;
    QStringList names;
    // The lambda appends to names by reference. The comparison straight after FreshUI relies on
    // the signal arriving during that call.
    connect(dev->analyzer(), &Analyze_LED_Mdata::SigFreshViewData, this,
            [&names](unsigned int t, unsigned int s, void *d, QString) {
                // Only the layer-info refresh counts, and any other refresh the query causes is
                // ignored.
                if (t == LedCode::FreshLayer && s == LedCode::FreshLayerInfo)
                    names << static_cast<const LayerInfo_ST *>(d)->inputStr;
            });
    // FreshUI takes the layer to query through a pointer to this int.
    int asked = layer;
    dev->analyzer()->FreshUI(LedCode::ReqLayerQuery, 0, &asked);
    // A told row expects exactly one name, and that name may be empty, as in "8: no input" with
    // kind 13. A row that is not told expects no layer-info signal at all.
    QCOMPARE(names, told ? QStringList{input} : QStringList());
}

// The test runs with QCoreApplication and no GUI. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLedDevice)
#include "tst_leddevice.moc"
