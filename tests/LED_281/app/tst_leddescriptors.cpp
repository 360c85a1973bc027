// Every real LED plug-in's descriptor against the profiles of the devices it makes records for:
// the pages it shapes must hold what those devices report (layers, inputs, presets, captions,
// version words, sections), and no page may be left with an empty rule set. Then every family
// profile against its own file layout and the shared state block.
#include <QtTest>

#include "led152sinfo.h"
#include "led256info.h"
#include "led281info.h"
#include "led285info.h"
#include "ledplugininfo.h"
#include "ledprofile.h"

// The LED_335plus_B build of the LED_285 sources, compiled into this program under a namespace of
// its own (see CMakeLists.txt): both builds name their descriptor Led285::Info.
namespace Led335plusBBuild {
const LedPluginInfo &Info();
}

Q_DECLARE_METATYPE(const LedPluginInfo *)
Q_DECLARE_METATYPE(const LedProfile *)

namespace {

struct Plugin {
    const char *name;
    const LedPluginInfo &(*info)();
};

const Plugin kPlugins[] = {{"LED_281", Led281::Info},
                           {"LED_152S", Led152s::Info},
                           {"LED_256", Led256::Info},
                           {"LED_285", Led285::Info},
                           {"LED_335plus_B", Led335plusBBuild::Info}};

struct Family {
    const char *name;
    const LedProfile &(*profile)();
};

const Family kFamilies[] = {{"G281", Led::G281Profile},
                            {"GX81", Led::GX81Profile},
                            {"Led152s", Led::Led152sProfile},
                            {"G481", Led::G481Profile},
                            {"Led285", Led::Led285Profile},
                            {"Led285Capped", Led::Led285CappedProfile},
                            {"Led335plusB", Led::Led335plusBProfile},
                            {"Led256", Led::Led256Profile}};

QVector<const LedProfile *> ProfilesOf(const LedPluginInfo &info)
{
    QVector<const LedProfile *> profiles;
    for (const LedRecordKind &kind : info.records)
        profiles << kind.profile;
    return profiles;
}

bool AnyProfile(const LedPluginInfo &info, bool LedProfile::*flag)
{
    for (const LedProfile *p : ProfilesOf(info)) {
        if (p->*flag)
            return true;
    }
    return false;
}

// Every form of a version line reads only words the version refresh carries.
bool FormsWithin(const QVector<LedVersionForm> &line, int words)
{
    for (const LedVersionForm &form : line) {
        for (int w : form.words) {
            if (w < 0 || w >= words)
                return false;
        }
    }
    return true;
}

// One row per plug-in, or per family profile.
void PluginRows()
{
    QTest::addColumn<const LedPluginInfo *>("info");
    for (const Plugin &plugin : kPlugins)
        QTest::newRow(plugin.name) << &plugin.info();
}

void FamilyRows()
{
    QTest::addColumn<const LedProfile *>("profile");
    for (const Family &family : kFamilies)
        QTest::newRow(family.name) << &family.profile();
}

} // namespace

class TestLedDescriptors : public QObject
{
    Q_OBJECT
private slots:
    // Each device a plug-in makes a record for is one of the family's, found by its own id,
    // and the set the plug-in builds at start is for a device it serves.
    void recordsServeTheirDevices_data() { PluginRows(); }
    void recordsServeTheirDevices()
    {
        QFETCH(const LedPluginInfo *, info);
        QCOMPARE(info->machineType, Led::kLedMachineType);
        QVERIFY(!info->records.isEmpty());
        for (const LedRecordKind &kind : info->records) {
            QVERIFY(kind.profile && kind.make);
            QCOMPARE(kind.profile->machineType, info->machineType);
            QVERIFY(!kind.profile->machineIds.isEmpty());
            for (unsigned int id : kind.profile->machineIds) {
                const LedRecordKind *found = info->RecordFor(info->machineType, id);
                QVERIFY2(found && found->profile == kind.profile, qPrintable(QString::number(id)));
            }
        }
        QVERIFY(info->ServesFactory(info->machineType, info->defaultId));
        QVERIFY(info->ServesModelFactory(info->machineType, info->defaultId));
        QVERIFY(info->RecordFor(info->machineType, info->defaultId));
    }

    // The pages count what the devices report: a layer button, cell and picture tab per layer,
    // a tile per input, a card per preset, a slot button per caption, the version words.
    void countsAgreeWithProfiles_data() { PluginRows(); }
    void countsAgreeWithProfiles()
    {
        QFETCH(const LedPluginInfo *, info);
        for (const LedProfile *p : ProfilesOf(*info)) {
            const QByteArray family = p->name.toUtf8();
            QVERIFY2(info->layerPage.layers == p->layers, family);
            QVERIFY2(info->picture.layers == p->layers, family);
            QVERIFY2(info->inputPage.tiles >= p->inputs, family);
            QVERIFY2(info->caption.slotCount == p->captions, family);
            QVERIFY2(info->misc.versionWords == p->versions, family);
            for (unsigned int id : p->machineIds)
                QVERIFY2(info->PresetCardsFor(id) == p->presets, family + " id " + QByteArray::number(id));
        }
    }

    // No page is left with an empty rule set: every count, width and line a page draws from
    // is there, so a descriptor that leaves an entry out gets the family's page.
    void everyPageRuleSet_data() { PluginRows(); }
    void everyPageRuleSet()
    {
        QFETCH(const LedPluginInfo *, info);
        QVERIFY(!info->name.isEmpty());
        QCOMPARE(info->title.productTitle, info->name);
        QVERIFY(!info->title.productIcon.isEmpty());
        QVERIFY(!info->translationBase.isEmpty());

        const LedInputPageRules &input = info->inputPage;
        QVERIFY(input.tiles >= 1 && input.tiles <= Led::kMaxInputs);
        QVERIFY(input.gridColumns >= 1);
        QVERIFY(input.panelWidth > 0);
        QVERIFY(input.edidHiddenAbove < input.tiles);

        const LedLayerPageRules &layer = info->layerPage;
        QVERIFY(layer.layers >= 1 && layer.layers <= Led::kMaxLayers);
        QVERIFY(!layer.initialCell.isEmpty());
        QVERIFY(layer.panelWidth > 0);

        QCOMPARE(info->picture.barWidth, info->picture.layers * LedPicturePage::kButtonWidth);

        QVERIFY(info->caption.slotCount >= 1 && info->caption.slotCount <= Led::kMaxCaptions);
        QVERIFY(info->caption.maxHeight > 1);
        QVERIFY(info->caption.speeds > 0);

        const LedMiscRules &misc = info->misc;
        QVERIFY(misc.versionWords >= 1 && misc.versionWords <= Led::kMaxVersions);
        QVERIFY(!misc.armLine.isEmpty() && !misc.fpgaLine.isEmpty());
        QVERIFY(FormsWithin(misc.armLine, misc.versionWords));
        QVERIFY(FormsWithin(misc.fpgaLine, misc.versionWords));
        QVERIFY(FormsWithin(misc.secondFpgaLine, misc.versionWords));

        QVERIFY(info->presetCards >= 1 && info->presetCards <= Led::kMaxPresets);
        for (const auto &line : info->presetCardsById)
            QVERIFY(line.second >= 1 && line.second <= Led::kMaxPresets);

        // Every page hears some refresh, and the devices' messages reach the project page.
        for (LedTarget page : {LedTarget::Project, LedTarget::Picture, LedTarget::InputList,
                               LedTarget::Layer, LedTarget::Preset, LedTarget::Caption,
                               LedTarget::Misc}) {
            bool routed = false;
            for (const LedRoute &route : info->routes)
                routed = routed || route.targets.contains(page);
            QVERIFY2(routed, qPrintable(QString::number(int(page))));
        }
        QVERIFY(!info->selectionTargets.isEmpty());
        QVERIFY(info->MessagesReachProjectPage());

        // Every model the factories take keeps its projects in a folder of its own.
        for (unsigned int id : info->factoryIds)
            QVERIFY2(!info->ModelTag(id).isEmpty(), qPrintable(QString::number(id)));
    }

    // A section the pages offer is one the devices have, and a section the devices have is
    // offered: crop, 3D, genlock; a test pattern sent down is one every device takes; the
    // mosaic section offers only layers the device has.
    void sectionsAgreeWithProfiles_data() { PluginRows(); }
    void sectionsAgreeWithProfiles()
    {
        QFETCH(const LedPluginInfo *, info);
        QCOMPARE(info->inputPage.cropSection, AnyProfile(*info, &LedProfile::crop));
        QCOMPARE(info->title.badge3D, AnyProfile(*info, &LedProfile::has3D));
        QCOMPARE(info->misc.genlockShown, AnyProfile(*info, &LedProfile::genlock));
        for (unsigned int id : info->misc.set3DIds) {
            const LedRecordKind *kind = info->RecordFor(info->machineType, id);
            QVERIFY2(kind && kind->profile->has3D, qPrintable(QString::number(id)));
        }
        if (info->layerTestPatternWired) {
            for (const LedProfile *p : ProfilesOf(*info))
                QVERIFY2(p->testPattern, qPrintable(p->name));
        }
        for (const LedProfile *p : ProfilesOf(*info)) {
            for (unsigned int id : p->machineIds) {
                if (!info->layerPage.MosaicOffered(id))
                    continue;
                for (int layer : info->layerPage.mosaicLayers)
                    QVERIFY2(layer >= 0 && layer < p->layers, qPrintable(QString::number(id)));
            }
        }
    }

    // Each family's files hold what its devices have, in the shared state block, and each
    // family is served by one plug-in's records.
    void profileAgreesWithItsFiles_data() { FamilyRows(); }
    void profileAgreesWithItsFiles()
    {
        QFETCH(const LedProfile *, profile);
        const LedProfile &p = *profile;
        QCOMPARE(p.machineType, Led::kLedMachineType);
        QVERIFY(p.FitsState());
        QCOMPARE(p.file.layers, p.layers);
        QCOMPARE(p.file.presets, p.presets);
        QCOMPARE(p.file.inputs, p.inputs);
        QCOMPARE(p.file.captions, p.captions);
        QVERIFY(p.file.size > 0);
        for (int word : p.file.versions)
            QVERIFY(word >= 0 && word < p.versions);
        for (int word : p.versionShown)
            QVERIFY(word >= 0 && word < p.versions);
        QVERIFY(p.kindStart.size() >= p.inputs);
        QVERIFY(p.kindStart.size() <= Led::kMaxKindEntries);

        int servedBy = 0;
        for (const Plugin &plugin : kPlugins)
            servedBy += int(ProfilesOf(plugin.info()).contains(profile));
        QCOMPARE(servedBy, 1);
    }

    // No machine id belongs to two families: the id alone picks the profile.
    void machineIdsApart()
    {
        QHash<unsigned int, QString> owner;
        for (const Family &family : kFamilies) {
            for (unsigned int id : family.profile().machineIds) {
                QVERIFY2(!owner.contains(id), qPrintable(QStringLiteral("%1 in %2 and %3")
                                                             .arg(id).arg(owner.value(id), family.name)));
                owner.insert(id, QString::fromLatin1(family.name));
            }
        }
    }
};

QTEST_MAIN(TestLedDescriptors)
#include "tst_leddescriptors.moc"
