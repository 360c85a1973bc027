#ifndef TOLDREFRESHES_H
#define TOLDREFRESHES_H

#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

// What a device side last told its pages: of every kind of refresh it keeps (a Type and
// subType, and the layer, input or slot the record is about), a copy of the last record, in
// the order the pages were told them. A page built after the refreshes went out is told these
// again and ends where a page that took every refresh ends, whatever the state block has held
// since: a file read into it and shown to the pages only in part, a value changed there
// without a refresh.
//
// The device side decides what it keeps, where its refreshes leave; messages, progress and
// questions to the pages are no state and are not kept.
class ToldRefreshes
{
public:
    using Tell = std::function<void(unsigned int Type, unsigned int subType, void *Data)>;

    // Keeps a copy of `record` as the last refresh of its kind; the earlier one of the kind
    // goes. A std::array is told again as its elements, as an array refresh carries them.
    template <class Record>
    void Keep(unsigned int Type, unsigned int subType, int index, const Record &record)
    {
        Put(Key{Type, subType, index}, std::any(record),
            [](std::any &held) -> void * { return AddressOf(*std::any_cast<Record>(&held)); });
    }

    // The N elements at `first`, as a refresh that points into an array carries them.
    template <std::size_t N, class Element>
    static std::array<Element, N> ArrayOf(const Element *first)
    {
        std::array<Element, N> copy{};
        std::copy(first, first + N, copy.begin());
        return copy;
    }

    // Tells every kept refresh, oldest first; Data points to a copy valid during the call.
    // What is kept while they are told is told at the next replay.
    void Retell(const Tell &tell) const;

    bool IsEmpty() const { return m_told.empty(); }
    void Clear() { m_told.clear(); }

private:
    struct Key {
        unsigned int type;
        unsigned int subType;
        int index;
        bool operator==(const Key &o) const
        {
            return type == o.type && subType == o.subType && index == o.index;
        }
    };
    struct Told {
        Key key;
        std::any record;
        void *(*address)(std::any &);
    };

    template <class Record>
    static void *AddressOf(Record &record)
    {
        return &record;
    }
    template <class Element, std::size_t N>
    static void *AddressOf(std::array<Element, N> &records)
    {
        return records.data();
    }

    void Put(const Key &key, std::any record, void *(*address)(std::any &));

    std::vector<Told> m_told;   // oldest first
};

#endif // TOLDREFRESHES_H
