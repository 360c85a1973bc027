#ifndef LEDPLUGININFO_H
#define LEDPLUGININFO_H

// What distinguishes one LED plug-in from another, as plain data: the machine ids it serves
// and the device record each gets, where the view hands each refresh, the title bar's rules,
// the project folders and the translation. The shared model, view model, view and title bar
// read it instead of branching on the plug-in; a plug-in's named classes only pass it on.

#include <QPair>
#include <QString>
#include <QVector>

#include "kavtypes.h"
#include "ledprofile.h"
#include "ledrecords.h"

class LED_MData;

// Who the view hands a refresh to: one of its pages, or its title bar.
enum class LedTarget { Project, Picture, InputList, Layer, Preset, Caption, Misc, TitleBar };

// One line of the view's refresh table: a refresh of this Type (and subType, unless any)
// goes to these targets, in this order.
struct LedRoute {
    static constexpr unsigned int kAnySub = 0xFFFFFFFFu;
    unsigned int type = 0;
    unsigned int subType = kAnySub;
    QVector<LedTarget> targets;

    bool Matches(unsigned int Type, unsigned int SubType) const
    {
        return Type == type && (subType == kAnySub || SubType == subType);
    }
};

// The device record made for an announced device: the first kind whose profile serves the
// announced machine type and id.
struct LedRecordKind {
    using Make = LED_MData *(*)(const QString &ip, const BYTE *mac, unsigned int machineType,
                                unsigned int machineId);
    const LedProfile *profile = nullptr;
    Make make = nullptr;
};

template <class Record>
LED_MData *MakeLedRecord(const QString &ip, const BYTE *mac, unsigned int machineType,
                         unsigned int machineId)
{
    return new Record(ip, mac, machineType, machineId);
}

// What the plug-ins' INPUT pages differ in. The input list and its settings panel read these
// instead of counting inputs or testing machine ids themselves.
struct LedInputPageRules {
    int tiles = 0;                 // input tiles, index 0 up
    int gridColumns = 3;           // tiles per row on the INPUT page
    int panelWidth = 0;            // the settings panel beside the grid, and its sections
    bool cropSection = false;      // a crop section under the EDID section
    // The EDID section is hidden while the current input's index is above this; negative:
    // shown for every input.
    int edidHiddenAbove = -1;
};

// The title bar's rules for the selected device.
struct LedTitleRules {
    QString productTitle;                      // until a device is selected
    QString productIcon;
    QVector<unsigned int> subtitleHiddenIds;   // SUBTITLE not shown for these
    QVector<unsigned int> subtitleDisabledIds; // SUBTITLE shown but not usable for these
    bool badge3D = true;                       // a 3D badge beside the menu buttons
    unsigned int set3DType = LedCode::Fresh3D; // the refresh carrying the device's Set3D_ST
};

struct LedPluginInfo {
    QString name;                              // for log lines
    unsigned int machineType = Led::kLedMachineType;
    QVector<unsigned int> factoryIds;          // the view and view-model factories, IsMatch
    QVector<unsigned int> modelFactoryIds;     // the model factory
    unsigned int defaultId = 0;                // the plug-in builds its set for this id
    QVector<LedRecordKind> records;

    QVector<LedRoute> routes;                  // a refresh no line matches reaches nobody
    QVector<LedTarget> selectionTargets;       // pages told of a selection (8, 0), in order
    // Whether the layer page's test-pattern requests (Type 16) go down to the device; where
    // they do not, the view drops them as they leave the page.
    bool layerTestPatternWired = true;
    LedTitleRules title;
    LedInputPageRules inputPage;

    // The project page's folder by machine id (none: "NULL"), and the device side's question
    // for the current project, answered outside the page.
    QVector<QPair<unsigned int, QString>> modelTags;
    unsigned int projectAskType = LedCode::FreshProject;
    unsigned int projectAskSub = LedCode::FreshProjectAsk;

    QString translationBase;                   // Language/<base>_English.qm and the others

    bool ServesFactory(unsigned int type, unsigned int id) const;
    bool ServesModelFactory(unsigned int type, unsigned int id) const;
    // The record kind for an announcement; null when the plug-in makes no record for it.
    const LedRecordKind *RecordFor(unsigned int type, unsigned int id) const;
    // The model tag of a machine id; empty for an id without one.
    QString ModelTag(unsigned int machineId) const;
    // The targets of a refresh, in order; empty when it reaches nobody.
    QVector<LedTarget> TargetsOf(unsigned int Type, unsigned int subType) const;
    // True when every record's profile reports its messages and progress under the codes
    // routed to the project page, and only there.
    bool MessagesReachProjectPage() const;
};

namespace Led {

// The refresh that tells the pages and the title bar which device was selected: (8, 0) with
// the machine id (unsigned int). The view sends it; no device side does.
constexpr unsigned int kSelectionType = 8;

// The line that sends a profile's messages and progress (Type messageType) to the project
// page: the page tells them apart by the profile's messageSub and progressSub.
LedRoute MessageRoute(const LedProfile &profile);

// The lines the LED plug-ins share: layers, pictures, presets, output, inputs, captions,
// brightness, versions, sync lock, genlock and the project. A plug-in adds its own (3D, its
// messages).
QVector<LedRoute> PageRoutes();

} // namespace Led

#endif // LEDPLUGININFO_H
