/*
 * Keeps an ordered list of the last refresh of each key and replays it through a Tell callback.
 * Put replaces a key's entry and moves it to the end. Each replay first copies the list, so the
 * callback may keep more refreshes without disturbing the walk. The pointer handed to Tell comes
 * from the stored address function, which knows the record's type and gives an array's first
 * element.
 */
#include "toldrefreshes.h"

void ToldRefreshes::Put(const Key &key, std::any record, std::any blank,
                        void *(*address)(std::any &))
{
    // Erasing and then appending moves a re-kept kind to the end: keeping A, B and then A again
    // replays B before A.
    const auto earlier = std::find_if(m_told.begin(), m_told.end(),
                                      [&key](const Told &t) { return t.key == key; });
    if (earlier != m_told.end())
        m_told.erase(earlier);
    m_told.push_back({key, std::move(record), std::move(blank), address});
}

void ToldRefreshes::Retell(const Tell &tell) const
{
    if (!tell)
        return;
    // Copies: a page may hold on to nothing it is told, and what it does when told may keep
    // more refreshes here.
    std::vector<Told> copies = m_told;
    for (Told &t : copies)
        tell(t.key.type, t.key.subType, t.address(t.record));
}

bool ToldRefreshes::Holds(const Key &key) const
{
    return std::any_of(m_told.begin(), m_told.end(),
                       [&key](const Told &t) { return t.key == key; });
}

void ToldRefreshes::TakeState(const ToldRefreshes &from)
{
    for (const Told &t : from.m_told) {
        // Only kinds with a blank are taken; kinds that are no state stay behind in `from`.
        if (t.blank.has_value())
            Put(t.key, t.record, t.blank, t.address);
    }
}

bool ToldRefreshes::HasState() const
{
    return std::any_of(m_told.begin(), m_told.end(),
                       [](const Told &t) { return t.blank.has_value(); });
}

void ToldRefreshes::RetellBlanks(const Tell &tell, const ToldRefreshes *told,
                                 const Has &has) const
{
    if (!tell)
        return;
    std::vector<Told> copies = m_told;
    for (Told &t : copies) {
        // A blank is told only for a state kind that `told` does not keep itself and that `has`,
        // when given, accepts.
        if (t.blank.has_value() && !(told && told->Holds(t.key))
            && (!has || has(t.key.type, t.key.subType, t.key.index)))
            tell(t.key.type, t.key.subType, t.address(t.blank));
    }
}

void ToldRefreshes::RetellAsIn(const ToldRefreshes &held, const Tell &tell) const
{
    if (!tell)
        return;
    std::vector<Told> copies;
    copies.reserve(m_told.size());
    for (const Told &t : m_told) {
        const auto there = std::find_if(held.m_told.begin(), held.m_told.end(),
                                        [&t](const Told &h) { return h.key == t.key; });
        // A non-state kind keeps its own record; a state kind takes held's record, or else its
        // blank placed in the record slot.
        if (!t.blank.has_value())
            copies.push_back(t);
        else if (there != held.m_told.end())
            copies.push_back(*there);
        else
            copies.push_back({t.key, t.blank, t.blank, t.address});
    }
    for (Told &t : copies)
        tell(t.key.type, t.key.subType, t.address(t.record));
}
