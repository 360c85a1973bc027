#ifndef COMMLINK_INQUIRYGATE_H
#define COMMLINK_INQUIRYGATE_H

// Which inquiries (0x8082) are queued. An inquiry brings the processor's whole configuration
// and ends with 0x0600 or 0x8083; while one to a device is queued or its answer has not
// ended, a second adds nothing: the answer to the first already covers everything the
// processor reported before it. So a burst of "function switched" reports costs one answer,
// not one per report, and the heart-beats behind them are not held back.
//
// A command other than an inquiry or a heart-beat sent to the device after the pending
// inquiry changes what it would answer, so the next inquiry goes again. A pending inquiry
// that is never acknowledged (the rings were emptied) or never answered stops counting after
// a while. Main thread only; no Qt objects, the clock comes from outside.

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

#include "kavtypes.h"

class InquiryGate
{
public:
    struct Timing {
        // From queueing to the acknowledgement: the sender empties its rings after the last
        // resend of an unacknowledged frame.
        int queueMs = 12000;
        // From the acknowledgement to the end of the answer.
        int answerMs = 6000;
    };

    InquiryGate(std::function<std::int64_t()> nowMs, Timing timing);

    // A command for `ip` is about to be queued (or written to USB): whether it goes. Only an
    // inquiry that a pending one covers is held back.
    bool Admit(const QString &ip, WORD command);
    // `ip` acknowledged a command (over USB nothing is acknowledged: a USB inquiry counts as
    // acknowledged when it is written).
    void Acknowledged(const QString &ip, WORD command);
    // `ip` ended an inquiry answer.
    void Answered(const QString &ip);

private:
    struct Pending {
        std::int64_t sinceMs = 0;    // queued, or acknowledged once `acknowledged`
        bool acknowledged = false;
        bool covers = true;          // nothing but inquiries and heart-beats went after it
    };

    std::function<std::int64_t()> m_nowMs;
    Timing m_timing;
    QHash<QString, Pending> m_pending;
};

#endif // COMMLINK_INQUIRYGATE_H
