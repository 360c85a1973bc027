/*
 * Keeps inquiry state for each address and decides, for each outgoing command, whether it goes
 * now. Admit creates or updates a Device entry; Acknowledged, Answered and Discarded advance or
 * end the inquiry under way. TakeDue and NextDueInMs release owed inquiries on a timer the caller
 * drives. All times come from the injected clock, so UnderWay and DueAt compare plain millisecond
 * values.
 */
#include "inquirygate.h"

#include <algorithm>

#include "commlinklog.h"
#include "frame.h"

namespace {

const QString kUsbAddress = QStringLiteral("USB");

} // namespace

InquiryGate::InquiryGate(std::function<std::int64_t()> nowMs, Timing timing)
    : m_nowMs(std::move(nowMs)), m_timing(timing)
{
}

bool InquiryGate::UnderWay(const Device &d, std::int64_t now) const
{
    if (!d.inFlight)
        return false;
    // The window is measured from sinceMs: queueMs before the acknowledgement, answerMs after it.
    // Past the window the inquiry no longer counts as under way.
    const std::int64_t limit = d.acknowledged ? m_timing.answerMs : m_timing.queueMs;
    return now - d.sinceMs <= limit;
}

std::int64_t InquiryGate::DueAt(const Device &d, std::int64_t now) const
{
    // Once the reports have stopped, but a stream that never stops waits no longer than an
    // answer may take; and never while another inquiry to the device is under way.
    std::int64_t due = std::min(d.lastAskMs + m_timing.settleMs, d.owedSinceMs + m_timing.answerMs);
    // With settleMs 500 and answerMs 6000, reports at 0 and 300 (owed from 0) give min(800, 6000)
    // = 800. While an inquiry is under way, due moves to one millisecond past the end of its
    // window, the first moment UnderWay turns false.
    if (UnderWay(d, now)) {
        const std::int64_t limit = d.acknowledged ? m_timing.answerMs : m_timing.queueMs;
        due = std::max(due, d.sinceMs + limit + 1);
    }
    return due;
}

void InquiryGate::Start(const QString &ip, Device &d, std::int64_t now)
{
    d.inFlight = true;
    d.sinceMs = now;
    d.sentMs = now;
    // A USB inquiry is written directly and never acknowledged, so it starts out acknowledged.
    d.acknowledged = ip == kUsbAddress;
    d.covers = true;
    d.owed = false;
}

bool InquiryGate::Admit(const QString &ip, WORD command)
{
    auto it = m_devices.find(ip);
    if (command != Frame::CmdInquire) {
        // Any other command except a heart-beat ends coverage, so the next inquiry skips the hold
        // checks and goes at once.
        if (it != m_devices.end() && command != Frame::CmdHeartBeat)
            it->covers = false;
        return true;
    }
    const std::int64_t now = m_nowMs();
    if (it == m_devices.end())
        it = m_devices.insert(ip, Device());
    else if (it->covers) {
        Device &d = *it;
        // This one is queued but not yet taken in, and its answer covers this request, so the
        // request is dropped without becoming owed.
        if (UnderWay(d, now) && !d.acknowledged) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("inquiry to %1 not queued: the one before it is not answered yet").arg(ip);
            return false;
        }
        // owedSinceMs is set only on the first report, so the answerMs limit in DueAt counts from
        // the start of the burst, while lastAskMs moves with every report.
        if (d.owed || UnderWay(d, now) || now - d.sentMs < m_timing.settleMs) {
            if (!d.owed) {
                d.owed = true;
                d.owedSinceMs = now;
            }
            d.lastAskMs = now;
            if (DueAt(d, now) > now) {
                qCDebug(lcCommLink).noquote()
                    << QStringLiteral("inquiry to %1 held back: it goes once the reports asking for it stop").arg(ip);
                return false;
            }
        }
    }
    Start(ip, *it, now);
    return true;
}

void InquiryGate::Acknowledged(const QString &ip, WORD command)
{
    if (command != Frame::CmdInquire)
        return;
    auto it = m_devices.find(ip);
    if (it == m_devices.end() || !it->inFlight || it->acknowledged)
        return;
    it->acknowledged = true;
    it->sinceMs = m_nowMs();
}

void InquiryGate::Answered(const QString &ip)
{
    auto it = m_devices.find(ip);
    // The processor answers only an inquiry it has taken in: an end before that answers none.
    if (it != m_devices.end() && it->acknowledged)
        it->inFlight = false;
}

void InquiryGate::Discarded(const QString &ip)
{
    auto it = m_devices.find(ip);
    // Only an unacknowledged inquiry is cleared; after the acknowledgement its answer is still
    // expected.
    if (it != m_devices.end() && !it->acknowledged)
        it->inFlight = false;
}

void InquiryGate::Forget(const QString &ip)
{
    m_devices.remove(ip);
}

void InquiryGate::Moved(const QString &from, const QString &to)
{
    auto it = m_devices.find(from);
    if (it == m_devices.end() || from == to)
        return;
    const Device d = *it;
    m_devices.erase(it);
    m_devices.insert(to, d);
}

QStringList InquiryGate::TakeDue()
{
    const std::int64_t now = m_nowMs();
    QStringList due;
    for (auto it = m_devices.begin(); it != m_devices.end(); ++it) {
        if (it->owed && DueAt(*it, now) <= now) {
            // Start clears owed, so each owed inquiry is released only once.
            Start(it.key(), *it, now);
            due << it.key();
        }
    }
    return due;
}

std::int64_t InquiryGate::NextDueInMs() const
{
    const std::int64_t now = m_nowMs();
    std::int64_t next = -1;
    for (const Device &d : m_devices) {
        if (!d.owed)
            continue;
        const std::int64_t in = std::max<std::int64_t>(0, DueAt(d, now) - now);
        next = next < 0 ? in : std::min(next, in);
    }
    return next;
}
