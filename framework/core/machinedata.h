#ifndef MACHINEDATA_H
#define MACHINEDATA_H

#include <QString>

#include "kavtypes.h"

class AnalyzeMachineData;

// One discovered device: its MAC, ip ("USB" for a device on USB), selection, machine type
// and id, and the analyzer that owns its protocol. Device-state classes derive from it,
// create their analyzer and store it in m_pAnalyze; the record deletes it.
class MachineData
{
public:
    static constexpr int kMacLen = 6;

    MachineData();
    // Copies 6 MAC bytes; a null `mac` gives a zeroed MAC.
    MachineData(QString ip, const BYTE *mac, unsigned int machineType, unsigned int machineId);
    virtual ~MachineData();

    MachineData(const MachineData &) = delete;
    MachineData &operator=(const MachineData &) = delete;

    // Copies 6 bytes; a null `mac` zeroes the MAC.
    virtual void SetMac(const BYTE *mac);
    virtual void SetIp(QString ip);
    virtual void SetType(unsigned int machineType, unsigned int machineId);
    // Hands one reply to the analyzer (AnalyzeMachineData::TakeReply). Subclasses do not
    // override it: it marks the record busy so the model never deletes it while the analyzer
    // runs.
    virtual void SetData(BYTE *buff, unsigned short cmd, int len, QString ip);
    virtual AnalyzeMachineData *GetAnalyzeMachineData() const;
    // False for a null pointer, else whether all 6 bytes match.
    virtual bool IsSameMac(const BYTE *mac) const;
    virtual bool IsSameIp(QString ip) const;
    // Whether the hub's name for a processor is this record's: its address, or, while it is at
    // none, its MAC as MacText writes it (where the hub keeps its commands for it). No record
    // is named by an empty name.
    bool IsNamed(const QString &name) const;
    virtual void GetType(unsigned int &machineType, unsigned int &machineId) const;
    virtual bool IsSelected() const;
    // Hands one page request to the analyzer under the rule on changes
    // (AnalyzeMachineData::TakeRequest; busy as SetData).
    virtual void FreshUI(unsigned int Type, unsigned int subType, void *Data);
    // Tells the analyzer that the link gave up a command to this device (busy as SetData).
    void CommandDiscarded(unsigned short cmd, const BYTE *params);
    // Tells the analyzer that the processor acknowledged a command (busy as SetData).
    void CommandAcknowledged(unsigned short cmd, const BYTE *params);
    // Tells the analyzer that the processor ended its answer to an inquiry (busy as SetData).
    void InquiryAnswered();
    // Has the analyzer show its processor on the pages (busy as SetData): see
    // AnalyzeMachineData::ShowOnPages.
    void ShowOnPages();
    // The analyzer hears it too: a change given up is shown undone on the pages of the selected
    // one only.
    virtual void SetSelected(bool selected);
    // The device's display name.
    virtual QString GetName() const = 0;
    // What the operator knows the processor by: the name of its row in the device list, once
    // the list has named it (SetListedName), else its display name.
    QString ListedName() const;
    void SetListedName(const QString &name) { m_listedName = name; }

    const BYTE *GetMac() const { return m_mac; }
    QString GetIp() const { return m_ip; }
    // True while SetData or FreshUI of this record is on the stack (a nested event loop
    // inside an analyzer keeps it busy for as long as the loop runs).
    bool IsBusy() const { return m_busy > 0; }

protected:
    AnalyzeMachineData *m_pAnalyze = nullptr;

private:
    BYTE m_mac[kMacLen] = {};
    QString m_ip;
    bool m_selected = false;
    unsigned int m_machineType = 0;
    unsigned int m_machineId = 0;
    int m_busy = 0;
    QString m_listedName;
};

#endif // MACHINEDATA_H
