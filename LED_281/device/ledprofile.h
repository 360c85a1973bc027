#ifndef LEDPROFILE_H
#define LEDPROFILE_H

// What distinguishes one LED model from another, as plain data: the device record, the
// analyzer and the file stream read it instead of branching on the model.

#include <QString>
#include <QVector>

#include "ledrecords.h"

namespace Led {

// One input kind: its name, icons and the largest EDID timing an input of the kind takes.
struct KindRow {
    QString name;          // empty: the input is not shown
    QString icon;          // empty: no icon
    QString selectedIcon;
    int edidMaxHact = 0;
    int edidMaxVact = 0;
    int edidMaxClockMHz = 0;
};

// The items of a project or preset file, in stream order, and the file's exact size.
struct FileRecord {
    int layers = 0;
    int presets = 0;
    int outputWords = 0;
    int inputs = 0;
    int captions = 0;
    int versions = 0;
    bool genlock = false;  // the four genlock words after the sync lock
    int size = 0;          // bytes of a complete file
};

// The commands of a push of a whole state block to the device, as a list of steps; each step
// repeats its commands over the layers, caption slots or inputs of the model, or sends them
// once. A command with `below` set goes only to the indices under it.
enum class PushCmd {
    LayerWindow, LayerZoom, LayerInput, LayerPicture, Mosaic,
    Caption, CaptionSwitch, Edid, GenLock, OutputWords
};
enum class PushOver { Once, Layers, Captions, Inputs };
struct PushCommand {
    PushCmd cmd = PushCmd::GenLock;
    int below = -1;        // -1: every index
};
struct PushStep {
    PushOver over = PushOver::Once;
    QVector<PushCommand> commands;
};

} // namespace Led

struct LedProfile {
    QString name;                    // for log lines
    unsigned int machineType = 0;
    QVector<unsigned int> machineIds;
    int layers = 0;
    int inputs = 0;
    int presets = 0;
    int captions = 0;
    int versions = 0;
    // Kind table of one device: its initial entries (the table's size) and the kind that
    // means "no input".
    QVector<int> kindStart;
    int noInputKind = 0;
    QVector<Led::KindRow> kinds;     // indexed by kind
    // A reported kind outside `kinds` is kept as the "no input" kind (hidden, no refresh);
    // otherwise it is kept as reported and shown without a name.
    bool unknownKindIsNoInput = false;
    // Layer positions travel to and from the device with 0x2000 added.
    bool posOffset = false;
    // The order of the mosaic words in files and on the wire.
    Led::MosaicOrder mosaicOrder = Led::kMosaicPositionFirst;
    bool crop = false;
    bool genlock = false;
    bool has3D = false;
    Led::FileRecord file;
    // Refreshes of the project and preset operations: a message text (QString) and the
    // progress of a push (ProgressInfo_ST).
    unsigned int messageType = LedCode::FreshNotice;
    unsigned int messageSub = LedCode::FreshMessage;
    unsigned int progressSub = LedCode::FreshProgress;
    // What UpdateData sends, in order.
    QVector<Led::PushStep> push;

    // Whether the counts fit the shared state block.
    bool FitsState() const;
    bool Serves(unsigned int type, unsigned int id) const;
};

namespace Led {

// The eight-input LED_281 devices (machine ids 22, 23, 26, 27, 33, 39, 40, 41, 44).
const LedProfile &G281Profile();
// The nine-input device (machine id 34).
const LedProfile &GX81Profile();
// The six-input LED_152s devices (machine ids 5 to 12 and 15).
const LedProfile &Led152sProfile();
// The nine-input G481 devices (machine ids 13 and 16 to 18).
const LedProfile &G481Profile();

constexpr unsigned int kLedMachineType = 10;

// The family's display name of a device; empty for any other machine type or unknown id.
QString DisplayName(unsigned int machineType, unsigned int machineId);

} // namespace Led

#endif // LEDPROFILE_H
