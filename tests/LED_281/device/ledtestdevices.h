#ifndef LEDTESTDEVICES_H
#define LEDTESTDEVICES_H

// The LED devices under test, picked by a short profile name in test tables, and the way the
// harnesses write down a refresh.

#include <QString>

#include <memory>

#include "led_152s_mdata.h"
#include "led_285_mdata.h"
#include "led_GX81_mdata.h"
#include "led_g281_mdata.h"
#include "led_g481_mdata.h"

// "G281" (the default), "GX81", "152s", "G481", "285" (ids 29, 36, 37), "285cap" (ids 19
// to 21) or "335" (the LED_285 code for ids 25, 32, 38).
inline const LedProfile &LedProfileNamed(const QString &name)
{
    if (name == QLatin1String("335"))
        return Led::Led335plusBProfile();
    if (name == QLatin1String("285"))
        return Led::Led285Profile();
    if (name == QLatin1String("285cap"))
        return Led::Led285CappedProfile();
    if (name == QLatin1String("GX81"))
        return Led::GX81Profile();
    if (name == QLatin1String("152s"))
        return Led::Led152sProfile();
    if (name == QLatin1String("G481"))
        return Led::G481Profile();
    return Led::G281Profile();
}

// A device of the named profile; id 0 takes one the profile serves. An LED_285 device takes
// the profile of its id.
inline std::unique_ptr<LED_MData> MakeLedDevice(const QString &name, unsigned int type = 10,
                                                unsigned int id = 0)
{
    const BYTE mac[6] = {1, 2, 3, 4, 5, 6};
    if (name == QLatin1String("285"))
        return std::make_unique<LED_285_MData>(QStringLiteral("10.0.0.5"), mac, type,
                                               id ? id : 36);
    if (name == QLatin1String("285cap"))
        return std::make_unique<LED_285_MData>(QStringLiteral("10.0.0.6"), mac, type,
                                               id ? id : 21);
    if (name == QLatin1String("335"))
        return std::make_unique<LED_285_MData>(QStringLiteral("10.0.0.7"), mac, type,
                                               id ? id : 25);
    if (name == QLatin1String("GX81"))
        return std::make_unique<LED_GX81_MData>(QStringLiteral("10.0.0.2"), mac, type,
                                                id ? id : 34);
    if (name == QLatin1String("152s"))
        return std::make_unique<LED_152s_MData>(QStringLiteral("10.0.0.3"), mac, type,
                                                id ? id : 6);
    if (name == QLatin1String("G481"))
        return std::make_unique<LED_G481_MData>(QStringLiteral("10.0.0.4"), mac, type,
                                                id ? id : 13);
    return std::make_unique<LED_G281_MData>(QStringLiteral("10.0.0.1"), mac, type,
                                            id ? id : 23);
}

// A refresh as the harnesses record it: "r Type,subType".
inline QString FreshText(unsigned int type, unsigned int sub)
{
    return QStringLiteral("r %1,%2").arg(type).arg(sub);
}

#endif // LEDTESTDEVICES_H
