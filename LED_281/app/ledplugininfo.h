#ifndef LEDPLUGININFO_H
#define LEDPLUGININFO_H

// What distinguishes one LED plug-in from another, as plain data: the machine ids it serves
// and the device record each gets, where the view hands each refresh, the title bar's rules,
// the project folders and the translation. The shared model, view model, view and title bar
// read it instead of branching on the plug-in; a plug-in's named classes only pass it on.
// Every entry starts at the LED family's own value, so a descriptor states only where its
// plug-in differs, and an entry it leaves out is the family's, never an empty page.

#include <QPair>
#include <QRect>
#include <QString>
#include <QVector>

#include "kavtypes.h"
#include "ledprofile.h"
#include "ledrecords.h"

class LED_MData;
class LedInputSection;
class QWidget;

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
    int tiles = 9;                 // input tiles, index 0 up
    int gridColumns = 3;           // tiles per row on the INPUT page
    int panelWidth = 220;          // the settings panel beside the grid, and its sections
    bool cropSection = false;      // a crop section under the EDID section
    // The EDID section is hidden while the current input's index is above this; negative:
    // shown for every input.
    int edidHiddenAbove = -1;
    // The kind the EDID section's kind query starts at: the device side's "no kind", which an
    // input it does not answer for (none selected, an index past its inputs) keeps, with its
    // fields editable.
    int unansweredKind = 0;
    // A device selection hides every tile until the device tells of its inputs again, as the
    // inquiry that follows a selection does. Off, the tiles stay as they are.
    bool selectionHidesTiles = true;

    // ---- one-layer families whose inputs carry their own window and picture ----
    // The EDID section (header and panel) shows only for an EDID record whose info byte is
    // 1, and only for an input within edidHiddenAbove; any other record of the current input
    // hides it.
    bool edidNeedsFlag = false;
    // In the crop section's place: the input's window record in the layer configuration
    // form (six fields, each edit sent as request (12, 0)).
    bool windowSection = false;
    // The section headers fold their sections; otherwise a toggle flips only its picture.
    bool sectionsFold = false;
    // Under the window section, the plug-in's own panel of the input's picture, made by this;
    // none: no picture section.
    using MakeSection = LedInputSection *(*)(QWidget *parent);
    MakeSection pictureSection = nullptr;
};

// What the layer configuration form edits: the layer's window (Hpos to Vact, each edit a
// layer request (7, 1)), or the window record of an input (Hpos to VRange, sent as request
// (12, 0) once it fits its range) while canvas moves still go out as (7, 1) with the input
// the layer last showed.
enum class LedCfgForm { LayerWindow, InputWindow };

// The title bar's rules for the selected device.
struct LedTitleRules {
    QString productTitle;                      // until a device is selected
    QString productIcon = QStringLiteral(":/res/Image/Logo_icon@2x.png");
    QVector<unsigned int> subtitleHiddenIds;   // SUBTITLE not shown for these
    QVector<unsigned int> subtitleDisabledIds; // SUBTITLE shown but not usable for these
    QVector<int> hiddenMenus;                  // menu buttons never shown (pages still built)
    bool badge3D = false;                      // a 3D badge beside the menu buttons
    unsigned int set3DType = LedCode::Fresh3D; // the refresh carrying the device's Set3D_ST
};

// Which project is current once a device is selected.
enum class LedProjectChoice {
    NewestOnSelection,  // the newest of the model's folder, whatever was current before
    KeepCurrent         // the one current before; the newest only while none is
};

// What the plug-ins' LAYER pages differ in. The page, its tool bar, canvas and settings panel
// read these instead of counting layers or testing machine ids themselves. The family's page is
// the compact one the LED_152S families brought and later builds carry over: four layers on a
// 4K output, a panel 220 wide, layers placed across the output shown as its centred half, the
// zoom section without range rows, no test pattern, the mosaic section (where a plug-in offers
// it) for the first two layers, whose mosaics the device keeps. Which machine ids move their
// layers unconfined or are offered the mosaic section is each plug-in's to say.
struct LedLayerPageRules {
    int layers = 4;                            // tool-bar buttons, canvas cells, the drop
                                               // maximum and "Clear All Layers"
    QRect initialCell = QRect(0, 0, 3840, 2160);   // every layer cell starts open on this
    int panelWidth = 220;                      // the settings panel at the right
    // Whether the output refresh lets layers lie past the output's right and bottom edges.
    // Without it a layer placed across its area's edge is shown as the area's centred half.
    bool outputSetsOverArea = false;
    // Layers of these machine ids move unconfined.
    QVector<unsigned int> emptyAreaIds;
    LedCfgForm cfgForm = LedCfgForm::LayerWindow;   // the configuration section's form
    // The sections the settings panel offers beside the configuration.
    bool zoomSection = true;
    bool testPatternSection = false;
    // The mosaic section shows for these machine ids, and, once a layer is chosen, only for
    // these layers (none named: every layer).
    QVector<unsigned int> mosaicIds;
    QVector<int> mosaicLayers = {0, 1};

    bool MosaicOffered(unsigned int machineId) const { return mosaicIds.contains(machineId); }
    bool MosaicOffered(unsigned int machineId, int layer) const
    {
        return MosaicOffered(machineId)
            && (mosaicLayers.isEmpty() || mosaicLayers.contains(layer));
    }
    bool AreaEmpty(unsigned int machineId) const { return emptyAreaIds.contains(machineId); }

    // The zoom, mosaic and test-pattern panels. Whether the zoom section shows the input's
    // full size (HRange, VRange) as rows of its own; unshown, the two values still travel
    // with every zoom request and refresh. The mosaic panel shows the refreshes of these
    // layers only, each while it is the current one: the device keeps a mosaic for them alone.
    bool zoomRangeRows = false;
    QVector<int> mosaicRefreshLayers = {0, 1};

    // ---- one-layer families whose processor places the layer itself ----
    // The settings panel at the right is built and wired, but shown only where this is set.
    bool settingsPanelShown = true;
    // Every layer refresh locks the canvas's cells where the processor put them: a drag would
    // only move the picture of a layer the processor keeps filling the output.
    bool dragLockOnRefresh = false;
    // Whether the layer record carries a test pattern that a layer refresh passes to the
    // test-pattern section; where it carries none, no layer refresh passes one on.
    bool testPatternInLayerRecord = true;
};

// What a tab of the PICTURE page holds: the layer's picture (brightness, contrast, saturation
// and the colour temperature's three gains, each change reported), or, where pictures go by
// input, four level sliders captioned alike, the first showing the contrast, beside the colour
// temperature; that tab reports its reset alone.
enum class LedPictureTab { LayerPicture, FourLevels };

// The PICTURE page: one picture tab and one selector button per layer, the buttons on a bar
// of this width (28 high).
struct LedPicturePage {
    // The width a selector button takes on the bar.
    static constexpr int kButtonWidth = 33;
    int layers = 4;
    int barWidth = 4 * kButtonWidth;
    LedPictureTab tab = LedPictureTab::LayerPicture;

    // ---- families whose pictures go by input ----
    // Whether the device side reads the page's picture requests and refreshes as layer
    // records. Where it reads them as an input's, a layer record would rewrite an input's
    // picture: the page is built, but its tabs neither show refreshes nor send their changes,
    // and its reset puts the tabs back without telling the device.
    bool layerRecords = true;
};

// The SUBTITLE page's counts: the caption slot buttons (at most Led::kMaxCaptions), the tallest
// caption image (H) and the scroll speeds after "still"; the LED core's three captions up to 128
// pixels high, sixteen scroll speeds.
struct LedCaptionRules {
    int slotCount = 3;
    int maxHeight = 128;
    int speeds = 16;
};

// ---- The MSIC. page ------------------------------------------------------------------------
// Which sections the page shows, whether they fold, and how its system section writes the
// device's versions; plug-ins differ in all of these.

// One way of writing a version line: `form` with %1, %2, ... each replaced by one version word
// as four upper-case hexadecimal digits, the words taken at `words`, in order; for the machine
// ids listed (an empty list: every id that no other form of the line lists).
struct LedVersionForm {
    QVector<unsigned int> ids;
    QString form;
    QVector<int> words;

    // The line's value for the words the version refresh carries (`count` of them); empty
    // when the form reads a word beyond them.
    QString Text(const WORD *versionWords, int count) const;
};

struct LedMiscRules {
    bool genlockShown = false;
    // The 3D section shows for these machine ids while the device reports 3D present; an
    // empty list: the page never shows it.
    QVector<unsigned int> set3DIds;
    // The section headers fold their sections; otherwise a header's toggle changes only its
    // own picture and the system section's starts unchecked.
    bool sectionsFold = false;
    // The version words the version refresh carries; no form may read beyond them. The
    // family's lines read the first four.
    int versionWords = 4;
    QVector<LedVersionForm> armLine = FamilyArmLine();
    QVector<LedVersionForm> fpgaLine = FamilyFpgaLine();
    QVector<LedVersionForm> secondFpgaLine;   // an id without a form hides this line

    // The LED family's own lines, as most plug-ins write them: the ARM line "U M" on the G481
    // devices (ids 13, 16-18) and "B A" on the others, words 0 and 1; the FPGA line "F_ _",
    // words 2 and 3.
    static QVector<LedVersionForm> FamilyArmLine();
    static QVector<LedVersionForm> FamilyFpgaLine();
    // The form a line takes for a machine id; null when the line has none for it.
    static const LedVersionForm *FormFor(const QVector<LedVersionForm> &line, unsigned int id);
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

struct LedPluginInfo {
    QString name;                              // for log lines
    unsigned int machineType = Led::kLedMachineType;
    QVector<unsigned int> factoryIds;          // the view and view-model factories, IsMatch
    QVector<unsigned int> modelFactoryIds;     // the model factory
    unsigned int defaultId = 0;                // the plug-in builds its set for this id
    QVector<LedRecordKind> records;
    // Single-device plug-ins: while no device is selected, every device's refreshes reach
    // the pages, so what a device tells at discovery (its input cells) is shown at once.
    bool refreshWhileNoneSelected = false;
    // LAYER re-selects, in the input list, the input the layer last showed by refresh
    // (3, 0), which asks the device about it again (the list's Refresh_InputSrcCell(int)).
    bool layerMenuReselectsInput = false;

    // A refresh no line matches reaches nobody. A plug-in adds the line of its devices'
    // messages (Led::MessageRoute) and its own.
    QVector<LedRoute> routes = Led::PageRoutes();
    // Pages told of a selection (8, 0), in order.
    QVector<LedTarget> selectionTargets = {LedTarget::Layer, LedTarget::InputList,
                                           LedTarget::Preset, LedTarget::Misc, LedTarget::Project};
    // Whether the layer page's test-pattern requests (Type 16) go down to the device; where
    // they do not, the view drops them as they leave the page.
    bool layerTestPatternWired = false;
    LedTitleRules title;
    LedInputPageRules inputPage;

    // The project page's folder by machine id (none: "NULL"), and the device side's question
    // for the current project, answered outside the page. A plug-in adds its models' tags.
    QVector<QPair<unsigned int, QString>> modelTags = {{0, QStringLiteral("LEDPanel_UNKNOWN")}};
    unsigned int projectAskType = LedCode::FreshProject;
    unsigned int projectAskSub = LedCode::FreshProjectAsk;

    QString translationBase;                   // Language/<base>_English.qm and the others

    LedLayerPageRules layerPage;
    LedPicturePage picture;
    LedCaptionRules caption;
    LedMiscRules misc;

    // The project and SAVE/LOAD pages. The project current after a selection (an empty
    // folder then gets a new empty project named by today's date), and the preset cards
    // shown for a machine id: `presetCards`, or the count a line of `presetCardsById` gives
    // its id (at most Led::kMaxPresets).
    LedProjectChoice projectChoice = LedProjectChoice::NewestOnSelection;
    int presetCards = 10;
    QVector<QPair<unsigned int, int>> presetCardsById;

    // The layer count of the LAYER page (its buttons and cells) and of the PICTURE page (its
    // tabs and selector buttons, the bar as wide as the buttons).
    void SetLayers(int layers);

    bool ServesFactory(unsigned int type, unsigned int id) const;
    bool ServesModelFactory(unsigned int type, unsigned int id) const;
    // The record kind for an announcement; null when the plug-in makes no record for it.
    const LedRecordKind *RecordFor(unsigned int type, unsigned int id) const;
    // The model tag of a machine id; empty for an id without one.
    QString ModelTag(unsigned int machineId) const;
    // The folder under the program folder that holds a model's projects and presets: its
    // tag, or kUntaggedFolder for an id without one (and before any selection).
    static constexpr const char *kUntaggedFolder = "NULL";
    QString ProjectFolderOf(unsigned int machineId) const;
    // The preset cards shown for a machine id, 0 to Led::kMaxPresets.
    int PresetCardsFor(unsigned int machineId) const;
    // Whether a refresh is a device side's message for a "Tips" box (QString) or the progress
    // of its push (ProgressInfo_ST), by the codes of the records' profiles.
    bool IsMessage(unsigned int Type, unsigned int subType) const;
    bool IsProgress(unsigned int Type, unsigned int subType) const;
    // The targets of a refresh, in order; empty when it reaches nobody.
    QVector<LedTarget> TargetsOf(unsigned int Type, unsigned int subType) const;
    // True when every record's profile reports its messages and progress under the codes
    // routed to the project page, and only there.
    bool MessagesReachProjectPage() const;
};

#endif // LEDPLUGININFO_H
