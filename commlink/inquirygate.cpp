#include "inquirygate.h"

#include "commlinklog.h"
#include "frame.h"

namespace {

const QString kUsbAddress = QStringLiteral("USB");

} // namespace

InquiryGate::InquiryGate(std::function<std::int64_t()> nowMs, Timing timing)
    : m_nowMs(std::move(nowMs)), m_timing(timing)
{
}

bool InquiryGate::Admit(const QString &ip, WORD command)
{
    auto it = m_pending.find(ip);
    if (command != Frame::CmdInquire) {
        if (it != m_pending.end() && command != Frame::CmdHeartBeat)
            it->covers = false;
        return true;
    }
    const std::int64_t now = m_nowMs();
    if (it != m_pending.end() && it->covers) {
        const std::int64_t limit = it->acknowledged ? m_timing.answerMs : m_timing.queueMs;
        if (now - it->sinceMs <= limit) {
            qCDebug(lcCommLink).noquote()
                << QStringLiteral("inquiry to %1 not queued: the one before it is not answered yet").arg(ip);
            return false;
        }
    }
    Pending p;
    p.sinceMs = now;
    p.acknowledged = ip == kUsbAddress;
    m_pending.insert(ip, p);
    return true;
}

void InquiryGate::Acknowledged(const QString &ip, WORD command)
{
    if (command != Frame::CmdInquire)
        return;
    auto it = m_pending.find(ip);
    if (it == m_pending.end())
        return;
    it->acknowledged = true;
    it->sinceMs = m_nowMs();
}

void InquiryGate::Answered(const QString &ip)
{
    m_pending.remove(ip);
}
