/*
 * Keeps the times the last question to all, request alone and window went, which ToAllWent,
 * ChecksWent and WindowOpened set and the earliest-time queries read. Each starts at kNever, half
 * the int64 minimum, so adding a gap cannot overflow, and before anything went every earliest time
 * lies far in the past.
 */
#include "askturns.h"

#include <algorithm>

// The window is clamped to at least 1 ms, so the check in WindowEndMs always passes; quiet and gap
// never go negative.
AskTurns::AskTurns(int quietMs, int windowMs, int gapMs)
    : m_quietMs(std::max(0, quietMs)),
      m_windowMs(std::max(1, windowMs)),
      m_gapMs(std::max(0, gapMs))
{
}

void AskTurns::Clear()
{
    *this = AskTurns(m_quietMs, m_windowMs, m_gapMs);
}

void AskTurns::ToAllWent(std::int64_t nowMs, bool question)
{
    m_lastToAllMs = nowMs;
    if (question)
        m_lastQuestionMs = nowMs;
    m_windowsSinceToAll = 0;
    // A question to all starts a new round: every address is owed its window again.
    m_turns.clear();
}

void AskTurns::ChecksWent(std::int64_t nowMs)
{
    m_lastAloneMs = nowMs;
}

void AskTurns::WindowOpened(std::int64_t nowMs, const QVector<std::uint32_t> &resolved,
                            const QVector<std::uint32_t> &unresolved)
{
    m_lastAloneMs = nowMs;
    m_openedMs = nowMs;
    m_window = resolved + unresolved;
    ++m_windowsSinceToAll;
    // Bounded by the addresses that wait for their links: each is a listed processor's.
    for (const std::uint32_t a : resolved) {
        Turn &t = m_turns[a];
        ++t.windows;
        t.resolved = true;
    }
    for (const std::uint32_t a : unresolved)
        ++m_turns[a].windows;
}

bool AskTurns::Quiet(std::int64_t atMs) const
{
    return atMs - m_lastToAllMs < m_quietMs;
}

bool AskTurns::WindowRuns(std::int64_t atMs) const
{
    return m_openedMs != kNever && atMs >= m_openedMs && atMs - m_openedMs < m_windowMs;
}

bool AskTurns::Owed(std::uint32_t address) const
{
    const auto it = m_turns.constFind(address);
    // An address with one unresolved window stays owed (1 < 2); a second window, or one resolved,
    // settles its turn.
    return it == m_turns.constEnd() || (!it->resolved && it->windows < 2);
}

std::int64_t AskTurns::QuestionFromMs(bool owed) const
{
    if (owed && WindowsHaveTurn())
        return kNotNow;
    std::int64_t from = m_lastQuestionMs + m_gapMs;
    // Never while a window runs: its answers would be nobody's.
    if (m_openedMs != kNever)
        from = std::max(from, m_openedMs + m_windowMs);
    return from;
}

std::int64_t AskTurns::AloneFromMs() const
{
    std::int64_t from = m_lastAloneMs + m_gapMs;
    if (m_openedMs != kNever)
        from = std::max(from, m_openedMs + m_windowMs);
    return from;
}

bool AskTurns::InWindow(std::uint32_t address, std::int64_t atMs) const
{
    // Unlike WindowRuns, the end is inclusive; a question to all sent since opening, or within
    // quietMs before it, rules the answer out.
    return m_openedMs != kNever && atMs >= m_openedMs && atMs - m_openedMs <= m_windowMs
        && m_lastToAllMs + m_quietMs <= m_openedMs && m_window.contains(address);
}
