#ifndef LED_GX81_MDATA_H
#define LED_GX81_MDATA_H

#include "analyze_led_mdata.h"
#include "led_mdata.h"

// The analyzer of the nine-input device (machine id 34, "LED-GX81_C"), whose input kinds
// are numbered differently.
class Analyze_LED_GX81_Mdata : public Analyze_LED_Mdata
{
    Q_OBJECT
public:
    Analyze_LED_GX81_Mdata(const QString &ip, LED_GX81_MData_ST *state,
                           QObject *parent = nullptr);
    ~Analyze_LED_GX81_Mdata() override;
};

// A nine-input device: its own record and analyzer with separate state; the eight-input
// classes are not its bases.
class LED_GX81_MData : public LED_MData
{
public:
    LED_GX81_MData(QString ip, const BYTE *mac, unsigned int machineType,
                   unsigned int machineId);
    ~LED_GX81_MData() override;

    Analyze_LED_GX81_Mdata *analyzer() const;
};

#endif // LED_GX81_MDATA_H
