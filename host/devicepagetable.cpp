/*
 * Maps a machine type and id to a plug-in name. Types 2 and 11 each give one fixed name, whatever
 * the id. Type 10 scans the LED groups' id lists in order and returns the first group holding the
 * id.
 */
#include "devicepagetable.h"

#include <initializer_list>

namespace DevicePageTable {
namespace {

constexpr unsigned int kR9555Type = 2;
constexpr unsigned int kLedType = 10;
constexpr unsigned int kMosaicType = 11;

struct LedGroup {
    const char *name;
    std::initializer_list<unsigned int> ids;
};

const LedGroup kLedGroups[] = {
    {"152sPlugin", {5, 6, 7, 10, 11, 12, 13, 15, 16, 17, 18}},
    {"281Plugin", {22, 23, 26, 27, 33, 34, 39, 40, 41, 44}},
    {"285Plugin", {19, 20, 21, 29, 36, 37}},
    {"335plus_B_Plugin", {25, 32, 38}},
    {"256Plugin", {30, 31}},
};

} // namespace

QString PluginNameFor(unsigned int machineType, unsigned int machineId)
{
    switch (machineType) {
    case kR9555Type:
        return QStringLiteral("R9555Plugin");
    case kMosaicType:
        return QStringLiteral("C856MosiacPlugin");
    case kLedType:
        // Id 25 is found in the fourth group and gives "335plus_B_Plugin". An id in no group, such
        // as 8, gives an empty name.
        for (const LedGroup &group : kLedGroups) {
            for (unsigned int id : group.ids) {
                if (id == machineId)
                    return QLatin1String(group.name);
            }
        }
        return QString();
    default:
        return QString();
    }
}

bool StopsAtFirstMatch(unsigned int machineType)
{
    return machineType == kLedType;
}

} // namespace DevicePageTable
