#ifndef LED_G281_MDATA_H
#define LED_G281_MDATA_H

#include "analyze_led_mdata.h"
#include "led_mdata.h"

// The analyzer of the eight-input LED_281 devices.
class Analyze_LED_G281_Mdata : public Analyze_LED_Mdata
{
    Q_OBJECT
public:
    Analyze_LED_G281_Mdata(const QString &ip, LED_G281_MData_ST *state,
                           QObject *parent = nullptr);
    ~Analyze_LED_G281_Mdata() override;
};

// One eight-input LED_281 device (machine ids 22, 23, 26, 27, 33, 39, 40, 41 and 44).
class LED_G281_MData : public LED_MData
{
public:
    LED_G281_MData(QString ip, const BYTE *mac, unsigned int machineType,
                   unsigned int machineId);
    ~LED_G281_MData() override;

    Analyze_LED_G281_Mdata *analyzer() const;
};

#endif // LED_G281_MDATA_H
