// Who serves which processor, as the console's parts each keep it: the name in a built plug-in's
// metadata, the machine types and ids its model makes records for, the host's page table, the
// device list's model words, the title a selected device's record gives, and the fake
// processor's models. They are kept apart by hand; here they must agree, but for the gaps
// listed below. Every gap is checked to hold as listed, so a change that closes one shows
// here too.
#include <QtTest>

#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QPluginLoader>

#include <algorithm>
#include <iterator>
#include <memory>

#include "devicepagetable.h"
#include "led152sinfo.h"
#include "led256info.h"
#include "led281info.h"
#include "led285info.h"
#include "led_mdata.h"
#include "ledprofile.h"
#include "machinepagedlg.h"
#include "models.h"

// The LED_335plus_B build of the LED_285 sources, compiled in under a namespace of its own:
// both builds name their descriptor Led285::Info.
namespace Led335plusBBuild {
const LedPluginInfo &Info();
}

// Whether the R9555's model records a device (tst_pluginidentity_r9555.cpp).
bool R9555Records(unsigned int type, unsigned int id);

namespace {

// Every machine type and id a table could name; the tables name none beyond.
constexpr unsigned int kLastType = 12;
constexpr unsigned int kLastId = 255;

// ---- the shipped plug-ins -------------------------------------------------------------------

// A shipped plug-in by its library's base name: the descriptor an LED plug-in is built with,
// or the R9555's record; the discovery plug-in serves no processor.
struct Shipped {
    const char *library;
    const LedPluginInfo &(*led)();
    bool r9555;
};

const Shipped kShipped[] = {
    {"TargetPlugin", nullptr, false},
    {"KAV_R9555", nullptr, true},
    {"LED_281", Led281::Info, false},
    {"LED_152S", Led152s::Info, false},
    {"LED_285", Led285::Info, false},
    {"LED_335plus_B", Led335plusBBuild::Info, false},
    {"LED_256", Led256::Info, false},
};

// ---- the gaps -------------------------------------------------------------------------------

struct Gap {
    unsigned int type;
    unsigned int id;
    const char *why;
};

// Recorded by a plug-in's model, yet the host shows no page for it.
const Gap kRecordedUnrouted[] = {
    {10, 8, "the LED_152s record serves it, but no LED_152S factory takes it"},
    {10, 9, "the LED_152s record serves it, but no LED_152S factory takes it"},
};

// Shown by its plug-in, without a model word: the device list names the row by its MAC.
const Gap kUnlisted[] = {
    {10, 29, "the device list has no word for the LED-GX85"},
};

// Shown by its plug-in, with an empty title. The R9555's title comes from its own record,
// which is not linked here (see R9555Records); only the LED records' titles are checked.
const Gap kUntitled[] = {
    {10, 22, "the LED_281 records give id 22 no name"},
};

// Named in the device list, served by no shipped plug-in.
const Gap kListedUnserved[] = {
    {10, 24, "the LED_G296 has no plug-in"},
    {11, 3, "the mosaic processor's plug-in is not shipped"},
};

// Types the host routes to a shipped plug-in whatever the id, whose model records only some
// ids of the type (the R9555's: id 15); an announcement of another id selects nothing.
const unsigned int kAnyIdTypes[] = {2};

// The mosaic processor's plug-in, named by the host's table for type 11 and not shipped.
const QString kUnshippedPlugin = QStringLiteral("C856MosiacPlugin");

// The fake processor's models that answer the inquiry only, for discovery and the sender: no
// plug-in records them.
const QStringList kBareFakeModels{QStringLiteral("minimal"), QStringLiteral("minimal-led")};

template <size_t N>
const Gap *GapIn(const Gap (&gaps)[N], unsigned int type, unsigned int id)
{
    for (const Gap &gap : gaps) {
        if (gap.type == type && gap.id == id)
            return &gap;
    }
    return nullptr;
}

// What a failed check tells: the gap's reason where the pair is one, else `otherwise`.
QByteArray Why(const Gap *gap, const QByteArray &otherwise)
{
    return gap ? QByteArray(gap->why) : otherwise;
}

bool AnyId(unsigned int type)
{
    return std::find(std::begin(kAnyIdTypes), std::end(kAnyIdTypes), type) != std::end(kAnyIdTypes);
}

QByteArray Pair(unsigned int type, unsigned int id)
{
    return QByteArray::number(type) + '/' + QByteArray::number(id);
}

// ---- what each part says --------------------------------------------------------------------

QStringList ShippedFiles()
{
    return QString::fromLatin1(KAV_SHIPPED_PLUGINS).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString FileOf(const Shipped &plugin)
{
    for (const QString &file : ShippedFiles()) {
        if (QFileInfo(file).completeBaseName() == QLatin1String(plugin.library))
            return file;
    }
    return QString();
}

// The "name" of the library's metadata, read without loading it.
QString MetadataName(const Shipped &plugin)
{
    static QHash<const Shipped *, QString> names;
    auto it = names.find(&plugin);
    if (it == names.end()) {
        const QJsonObject meta = QPluginLoader(FileOf(plugin)).metaData();
        it = names.insert(&plugin, meta.value(QStringLiteral("MetaData")).toObject()
                                       .value(QStringLiteral("name")).toString());
    }
    return *it;
}

bool Records(const Shipped &plugin, unsigned int type, unsigned int id)
{
    if (plugin.led)
        return plugin.led().RecordFor(type, id) != nullptr;
    if (plugin.r9555)
        return R9555Records(type, id);
    return false;
}

// The title an LED plug-in shows for a device it records: its record's name.
QString TitleOf(const LedPluginInfo &info, unsigned int type, unsigned int id)
{
    const BYTE mac[6] = {0x00, 0x1c, 0x2a, 0x00, 0x09, BYTE(id)};
    const LedRecordKind *kind = info.RecordFor(type, id);
    return std::unique_ptr<LED_MData>(
               kind->make(QStringLiteral("10.0.0.%1").arg(id), mac, type, id))
        ->GetName();
}

// The shipped plug-in the host shows for a pair; null for none.
const Shipped *Routed(unsigned int type, unsigned int id)
{
    const QString name = DevicePageTable::PluginNameFor(type, id);
    if (name.isEmpty())
        return nullptr;
    for (const Shipped &plugin : kShipped) {
        if (MetadataName(plugin) == name)
            return &plugin;
    }
    return nullptr;
}

// The shipped plug-ins that record a pair.
QVector<const Shipped *> RecordedBy(unsigned int type, unsigned int id)
{
    QVector<const Shipped *> out;
    for (const Shipped &plugin : kShipped) {
        if (Records(plugin, type, id))
            out << &plugin;
    }
    return out;
}

} // namespace

class TestPluginIdentity : public QObject
{
    Q_OBJECT

private slots:
    // Every plug-in the build ships has its row, and every row its library; an LED plug-in's
    // descriptor is the one its library is built with (it bears the library's name). The host
    // tells plug-ins apart by their metadata names alone.
    void everyShippedPluginHasItsRow()
    {
        for (const QString &file : ShippedFiles()) {
            const QString base = QFileInfo(file).completeBaseName();
            bool found = false;
            for (const Shipped &plugin : kShipped)
                found = found || base == QLatin1String(plugin.library);
            QVERIFY2(found, qPrintable(base));
        }
        QStringList names;
        for (const Shipped &plugin : kShipped) {
            QVERIFY2(!FileOf(plugin).isEmpty(), plugin.library);
            const QString name = MetadataName(plugin);
            QVERIFY2(!name.isEmpty() && !names.contains(name), plugin.library);
            names << name;
            if (plugin.led)
                QCOMPARE(plugin.led().name, QString::fromLatin1(plugin.library));
        }
    }

    // A pair the host routes reaches a shipped plug-in of that name whose model records it (and
    // whose view takes it), so the selection comes back as that plug-in's SigSelectPlugin.
    void routedPairsAreRecordedByTheirPlugin()
    {
        for (unsigned int type = 0; type <= kLastType; ++type) {
            bool routed = false;
            bool recorded = false;
            for (unsigned int id = 0; id <= kLastId; ++id) {
                const QString name = DevicePageTable::PluginNameFor(type, id);
                if (name.isEmpty())
                    continue;
                const Shipped *plugin = Routed(type, id);
                if (name == kUnshippedPlugin) {
                    QVERIFY2(!plugin, qPrintable(name));
                    continue;
                }
                QVERIFY2(plugin, Pair(type, id) + " routes to " + name.toUtf8() + ", not shipped");
                routed = true;
                const bool records = Records(*plugin, type, id);
                recorded = recorded || records;
                if (AnyId(type))
                    continue;
                QVERIFY2(records, Pair(type, id) + " is not recorded by " + name.toUtf8());
                if (plugin->led)
                    QVERIFY2(plugin->led().ServesFactory(type, id), Pair(type, id));
            }
            // A type routed whatever the id still has an id its plug-in records.
            if (routed)
                QVERIFY2(recorded, QByteArray::number(type));
        }
    }

    // A pair a shipped plug-in records is routed to that plug-in, and to no other.
    void recordedPairsRouteToTheirPlugin()
    {
        for (unsigned int type = 0; type <= kLastType; ++type) {
            for (unsigned int id = 0; id <= kLastId; ++id) {
                const QVector<const Shipped *> by = RecordedBy(type, id);
                if (by.isEmpty())
                    continue;
                if (const Gap *gap = GapIn(kRecordedUnrouted, type, id)) {
                    QVERIFY2(DevicePageTable::PluginNameFor(type, id).isEmpty(), gap->why);
                    continue;
                }
                QVERIFY2(by.size() == 1, Pair(type, id) + " is recorded by more than one plug-in");
                QVERIFY2(Routed(type, id) == by.first(),
                         Pair(type, id) + " is recorded by " + by.first()->library
                             + " but routed to "
                             + DevicePageTable::PluginNameFor(type, id).toUtf8());
            }
        }
    }

    // A processor the console shows a page for has a word in the device list and a title.
    void shownPairsAreNamed()
    {
        for (unsigned int type = 0; type <= kLastType; ++type) {
            for (unsigned int id = 0; id <= kLastId; ++id) {
                const Shipped *plugin = Routed(type, id);
                if (!plugin || !Records(*plugin, type, id))
                    continue;
                const bool listed = !MachinePageDlg::ModelWord(type, id).isEmpty();
                const Gap *unlisted = GapIn(kUnlisted, type, id);
                QVERIFY2(listed != bool(unlisted),
                         Why(unlisted, Pair(type, id) + " has no model word"));
                if (!plugin->led)
                    continue;
                const bool titled = !TitleOf(plugin->led(), type, id).isEmpty();
                const Gap *untitled = GapIn(kUntitled, type, id);
                QVERIFY2(titled != bool(untitled), Why(untitled, Pair(type, id) + " has no title"));
            }
        }
    }

    // A processor the device list or the LED title names is one the console shows a page for.
    void namedPairsAreShown()
    {
        for (unsigned int type = 0; type <= kLastType; ++type) {
            for (unsigned int id = 0; id <= kLastId; ++id) {
                const Shipped *plugin = Routed(type, id);
                const bool shown = plugin && Records(*plugin, type, id);
                if (!MachinePageDlg::ModelWord(type, id).isEmpty()) {
                    const Gap *gap = GapIn(kListedUnserved, type, id);
                    QVERIFY2(shown != bool(gap),
                             Why(gap, Pair(type, id) + " is listed, never shown"));
                }
                if (!Led::DisplayName(type, id).isEmpty())
                    QVERIFY2(shown, Pair(type, id) + " has a title, never shown");
            }
        }
    }

    // Each model the fake processor plays announces a pair the console shows a page for.
    void fakeProcessorModelsAreShown()
    {
        const QStringList names = fakemodel::names();
        for (const QString &bare : kBareFakeModels)
            QVERIFY2(names.contains(bare), qPrintable(bare));
        for (const QString &name : names) {
            const fakemodel::Model *model = fakemodel::find(name);
            QVERIFY(model);
            const Shipped *plugin = Routed(model->machineType, model->machineId);
            const bool shown = plugin && Records(*plugin, model->machineType, model->machineId);
            QVERIFY2(shown != kBareFakeModels.contains(name), qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestPluginIdentity)
#include "tst_pluginidentity.moc"
