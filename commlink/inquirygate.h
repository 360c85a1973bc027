#ifndef COMMLINK_INQUIRYGATE_H
#define COMMLINK_INQUIRYGATE_H

// Which inquiries (0x8082) go, and when. An inquiry brings the processor's whole configuration
// and ends with 0x0600 or 0x8083; while one to a device is queued and not yet taken in by the
// processor (acknowledged), a second adds nothing: its answer covers everything the processor
// reported before it. So a burst of "function switched" reports costs one answer, not one per
// report, and the heart-beats behind them are not held back.
//
// A report that asks again once the processor has taken the inquiry in may not be covered by
// its answer: the device is owed one more. So is a report that comes soon after the previous
// inquiry went (a processor that reports faster than that is in a burst, whose ends of inquiry
// cannot be told from real ones). An owed inquiry goes once the reports have stopped for a
// while and no inquiry to the device is under way, or at the latest a while after it became
// owed; every report until then adds nothing to it. A device in a burst is thus asked once at
// its start and once after it.
//
// A command other than an inquiry or a heart-beat sent to the device after the inquiry under
// way changes what it would answer, so the next inquiry goes at once. So does the next one after
// an inquiry that the sender's time-out discarded unacknowledged. An inquiry that is never
// acknowledged or never answered stops counting after a while. An end of inquiry before the
// acknowledgement ends nothing: the processor answers only what it has taken in. Main thread
// only; no Qt objects, the clock comes from outside.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "kavtypes.h"

class InquiryGate
{
public:
    struct Timing {
        // From queueing to the acknowledgement: the sender discards a destination's frames
        // after the last resend of an unacknowledged one.
        int queueMs = 12000;
        // From the acknowledgement to the end of the answer.
        int answerMs = 6000;
        // An inquiry asked for sooner than this after the previous one went is owed; an owed
        // one goes when no report has asked for this long.
        int settleMs = 500;
    };

    InquiryGate(std::function<std::int64_t()> nowMs, Timing timing);

    // A command for `ip` is about to be queued (or written to USB): whether it goes now. Only an
    // inquiry is ever held back (covered, or owed for later).
    bool Admit(const QString &ip, WORD command);
    // `ip` acknowledged a command (over USB nothing is acknowledged: a USB inquiry counts as
    // acknowledged when it is written).
    void Acknowledged(const QString &ip, WORD command);
    // `ip` ended an inquiry answer.
    void Answered(const QString &ip);
    // The sender gave up on `ip` and discarded what it still held for it, an inquiry among it:
    // the inquiry queued and not yet acknowledged no longer counts.
    void Discarded(const QString &ip);
    // Another processor holds `ip` now: nothing known of the one that left holds for it.
    void Forget(const QString &ip);
    // The processor at `from` is at `to` now, and what was queued for it went with it.
    void Moved(const QString &from, const QString &to);

    // The devices whose owed inquiry goes now; each counts as queued from here on, as if
    // Admit had let it through.
    QStringList TakeDue();
    // Milliseconds until the next owed inquiry goes (0: now); -1 when none is owed.
    std::int64_t NextDueInMs() const;

private:
    struct Device {
        bool inFlight = false;       // an inquiry queued, or its answer under way
        std::int64_t sinceMs = 0;    // queued, or acknowledged once `acknowledged`
        std::int64_t sentMs = 0;     // when the last inquiry went
        bool acknowledged = false;
        bool covers = true;          // nothing but inquiries and heart-beats went after it
        bool owed = false;
        std::int64_t owedSinceMs = 0;
        std::int64_t lastAskMs = 0;  // the last report that asked while owed
    };

    bool UnderWay(const Device &d, std::int64_t now) const;
    std::int64_t DueAt(const Device &d, std::int64_t now) const;
    void Start(const QString &ip, Device &d, std::int64_t now);

    std::function<std::int64_t()> m_nowMs;
    Timing m_timing;
    QHash<QString, Device> m_devices;
};

#endif // COMMLINK_INQUIRYGATE_H
