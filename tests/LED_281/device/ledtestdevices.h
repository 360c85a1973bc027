#ifndef LEDTESTDEVICES_H
#define LEDTESTDEVICES_H

// The LED devices under test, picked by a short family name in test tables, and the way the
// harnesses write down a refresh.

#include <QString>
#include <QtGlobal>

#include <memory>

#include "led_152s_mdata.h"
#include "led_256_mdata.h"
#include "led_285_mdata.h"
#include "led_GX81_mdata.h"
#include "led_g281_mdata.h"
#include "led_g481_mdata.h"

namespace LedTestDevices {

template <class Record>
LED_MData *Make(const QString &ip, const BYTE *mac, unsigned int type, unsigned int id)
{
    return new Record(ip, mac, type, id);
}

// One family as the tables name it: its profile, the record class its plug-in's model makes,
// and the machine id and address a device takes when the test names no id.
struct Family {
    const char *name;
    const LedProfile &(*profile)();
    LED_MData *(*make)(const QString &ip, const BYTE *mac, unsigned int type, unsigned int id);
    unsigned int defaultId;
    const char *ip;
};

// "285", "285cap" and "335" are the one LED_285 record, which takes the profile of its id: they
// differ in the profile named and in the id a device takes by default.
inline const Family kFamilies[] = {
    {"G281", Led::G281Profile, Make<LED_G281_MData>, 23, "10.0.0.1"},
    {"GX81", Led::GX81Profile, Make<LED_GX81_MData>, 34, "10.0.0.2"},
    {"152s", Led::Led152sProfile, Make<LED_152s_MData>, 6, "10.0.0.3"},
    {"G481", Led::G481Profile, Make<LED_G481_MData>, 13, "10.0.0.4"},
    {"285", Led::Led285Profile, Make<LED_285_MData>, 36, "10.0.0.5"},
    {"285cap", Led::Led285CappedProfile, Make<LED_285_MData>, 21, "10.0.0.6"},
    {"335", Led::Led335plusBProfile, Make<LED_285_MData>, 25, "10.0.0.7"},
    {"256", Led::Led256Profile, Make<LED_256_MData>, 30, "10.0.0.30"},
};

// A name no row has stops the program: a table of a family left out here would otherwise run
// against some other family's device and could pass.
inline const Family &Named(const QString &name)
{
    for (const Family &family : kFamilies) {
        if (name == QLatin1String(family.name))
            return family;
    }
    qFatal("ledtestdevices.h: no LED family is named \"%s\"", qPrintable(name));
}

} // namespace LedTestDevices

inline const LedProfile &LedProfileNamed(const QString &name)
{
    return LedTestDevices::Named(name).profile();
}

// A device of the named family, as its plug-in's model makes it at discovery; id 0 takes the
// family's default id.
inline std::unique_ptr<LED_MData> MakeLedDevice(const QString &name, unsigned int type = 10,
                                                unsigned int id = 0)
{
    const LedTestDevices::Family &family = LedTestDevices::Named(name);
    const BYTE mac[6] = {1, 2, 3, 4, 5, 6};
    std::unique_ptr<LED_MData> device(family.make(QString::fromLatin1(family.ip), mac, type,
                                                  id ? id : family.defaultId));
    device->ClearInputTiming();
    return device;
}

// A refresh as the harnesses record it: "r Type,subType".
inline QString FreshText(unsigned int type, unsigned int sub)
{
    return QStringLiteral("r %1,%2").arg(type).arg(sub);
}

#endif // LEDTESTDEVICES_H
