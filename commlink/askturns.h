#ifndef COMMLINK_ASKTURNS_H
#define COMMLINK_ASKTURNS_H

// When the address rule may ask the wire, and whose answer an answer is. It asks two ways: by a
// question to all (a discovery request broadcast, which every host at every address answers),
// and by requests to single addresses, each of which goes where the computer's neighbour entry
// for its address names, so that the processor's answer teaches its link. A discovery answer
// names no request, so the two take turns, in rounds:
//
//  - A question to all goes (a search is one too). For `quietMs` after it its answers may come,
//    and one to a request alone sent meanwhile may be one of them: requests alone sent in that
//    quiet are checks, which only have the system look at its entries again.
//  - After the quiet, windows, one after another: requests alone to some addresses, sent
//    together, and nothing else alone for `windowMs`. An answer from one of those addresses
//    within its window may answer its request.
//  - A question waits while an address is owed its window: it waited for one and has not had
//    one since the last question (two, where the first found its entry unresolved), up to
//    `kWindowsARound` windows a round. So each address waiting gets the quiet its request
//    needs, in turns, however many wait.
//  - Questions go at most once per `gapMs`, and so do requests alone (checks and windows).
//
// A pure value: the rule tells it what went, and asks it when what may go next.

#include <QHash>
#include <QVector>

#include <cstdint>
#include <limits>

class AskTurns
{
public:
    // The windows a question waits for at most, however many addresses are owed one.
    static constexpr int kWindowsARound = 8;
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min() / 2;
    static constexpr std::int64_t kNotNow = std::numeric_limits<std::int64_t>::max() / 2;

    AskTurns(int quietMs, int windowMs, int gapMs);
    // A new search: nothing went.
    void Clear();

    // A question to all went now (`question`: not a search, which the gap does not hold).
    void ToAllWent(std::int64_t nowMs, bool question);
    // Checks went now.
    void ChecksWent(std::int64_t nowMs);
    // A window opened now with requests to `resolved` addresses, whose entries named a link as
    // they went, and to `unresolved` ones, which the system resolves (their window counts as
    // half a turn).
    void WindowOpened(std::int64_t nowMs, const QVector<std::uint32_t> &resolved,
                      const QVector<std::uint32_t> &unresolved);

    // Whether requests alone sent at `atMs` would be checks (answers to a question to all may
    // still come).
    bool Quiet(std::int64_t atMs) const;
    // Whether the last window still runs at `atMs`.
    bool WindowRuns(std::int64_t atMs) const;
    std::int64_t WindowEndMs() const { return m_windowMs > 0 ? m_openedMs + m_windowMs : kNever; }
    const QVector<std::uint32_t> &WindowAddresses() const { return m_window; }
    // Whether `address` has had the windows of its turn since the last question to all.
    bool Owed(std::uint32_t address) const;
    // Whether the round still gives windows their turn (fewer than `kWindowsARound` so far).
    bool WindowsHaveTurn() const { return m_windowsSinceToAll < kWindowsARound; }
    // When a question may go at the earliest; `owed`: some address waits for its window.
    std::int64_t QuestionFromMs(bool owed) const;
    // When requests alone may go at the earliest.
    std::int64_t AloneFromMs() const;
    // Whether an answer from `address` received at `atMs` may answer the request the last
    // window sent it: within the window, and no question to all since before its quiet.
    bool InWindow(std::uint32_t address, std::int64_t atMs) const;

private:
    int m_quietMs;
    int m_windowMs;
    int m_gapMs;
    std::int64_t m_lastToAllMs = kNever;
    std::int64_t m_lastQuestionMs = kNever;
    std::int64_t m_lastAloneMs = kNever;
    std::int64_t m_openedMs = kNever;
    QVector<std::uint32_t> m_window;
    int m_windowsSinceToAll = 0;
    // Each address's windows since the last question to all: how many, and whether one
    // went through a resolved entry.
    struct Turn {
        int windows = 0;
        bool resolved = false;
    };
    QHash<std::uint32_t, Turn> m_turns;
};

#endif // COMMLINK_ASKTURNS_H
