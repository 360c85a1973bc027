#ifndef CONNECTIONPOINTS_H
#define CONNECTIONPOINTS_H

// Connection points: small numbers that name one signal or slot of a plug-in, so the host
// can wire plug-ins to each other and to CommLink without including their headers. A device
// plug-in gives every number below the same meaning; TargetPlugin answers the host-wired
// numbers from the other side (its point n meets CommLink selector n).
namespace ConnectionPoint {
enum : unsigned int {
    // Wired by the host (MachineSet routes them to the view model or the model).
    SendUdpLongCmd = 0,     // view model signal (WORD, BYTE*, BYTE, QString)
    SendCmd = 1,            // view model signal (QString, WORD, BYTE*)
    SendCmdWithLen = 2,     // view model, no member: the signature is null
    HideChecked = 4,        // view model signal (bool)
    MachineIpInfo = 5,      // model slot (QString, BYTE*, unsigned int, unsigned int)
    MachineDataReply = 7,   // view model slot (QString, DWORD, BYTE*)
    CommandDiscarded = 29,  // view model slot (QString, DWORD, BYTE*): met by hub selector 13
    CommandAcknowledged = 37, // view model slot (QString, DWORD, BYTE*): met by hub selector 15
    InquiryEnd = 12,        // view model slot (QString): met by hub selector 12
    LanguageChange = 14,    // view model signal (LANGUAGE_TYPE)
    SelectPlugin = 15,      // model signal (unsigned int, unsigned int)
    SelectMachine = 16,     // model slot (QString)
    SearchMachine = 27,     // model slot ()
    MachineNamed = 6,       // model slot (QString, QString): the device list's name of a
                            // processor's row, by the processor's MAC text

    // A plug-in's own binding between its objects; never routed to the host.
    HideCheckedInternal = 3,
    LanguageChangeInternal = 13,
    FreshViewData = 17,     // (unsigned int, unsigned int, void*)
    SelectMachineTitle = 25,
    SelectMachineUI = 26,
    FreshUIRequest = 28,    // view model signal, model slot (unsigned int, unsigned int, void*)

    // Points are numbered 0 to MaxPoint.
    MaxPoint = 40
};
} // namespace ConnectionPoint

#endif // CONNECTIONPOINTS_H
