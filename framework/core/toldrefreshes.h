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
// A kind that is a processor's state also has a blank: the record as a processor that has
// reported nothing of it would fill it (every value zero, only the layer, input or slot it is
// about named). A page told the blanks of every kind it was told shows no processor's values.
//
// The device side decides what it keeps, where its refreshes leave; messages, progress and
// questions to the pages are no state and are not kept.
class ToldRefreshes
{
public:
    using Tell = std::function<void(unsigned int Type, unsigned int subType, void *Data)>;

    // Keeps a copy of `record` as the last refresh of its kind; the earlier one of the kind
    // goes. It has no blank: what it tells is not a processor's (the console's project, the
    // mark of an operation). A std::array is told again as its elements, as an array refresh
    // carries them.
    template <class Record>
    void Keep(unsigned int Type, unsigned int subType, int index, const Record &record)
    {
        Put(Key{Type, subType, index}, std::any(record), std::any(), &AddressOf<Record>);
    }

    // The same for a processor's state about the layer, input or slot that `indexField` of the
    // record names; its blank is a record of that index, every other value as Record{} has it.
    template <class Record, class Index>
    void Keep(unsigned int Type, unsigned int subType, Index Record::*indexField,
              const Record &record)
    {
        Record blank{};
        blank.*indexField = record.*indexField;
        Put(Key{Type, subType, int(record.*indexField)}, std::any(record), std::any(blank),
            &AddressOf<Record>);
    }

    // The same for a processor's state of which there is one (an array of them, a number);
    // its blank is Record{}: zeros.
    template <class Record>
    void KeepWhole(unsigned int Type, unsigned int subType, const Record &record)
    {
        Put(Key{Type, subType, 0}, std::any(record), std::any(Record{}), &AddressOf<Record>);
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
    // Tells the blank of every kept kind that has one, in the same order, but of the kinds
    // `told` keeps (which tells its own of them) and of those `has` says are none of the
    // teller's (a layer, input or slot its processor does not have).
    using Has = std::function<bool(unsigned int Type, unsigned int subType, int index)>;
    void RetellBlanks(const Tell &tell, const ToldRefreshes *told = nullptr,
                      const Has &has = {}) const;
    // Tells every kind kept here, in the same order, as `held` has it: held's record of the
    // kind, or the kind's blank where held keeps none. A kind that is no state is told as kept.
    void RetellAsIn(const ToldRefreshes &held, const Tell &tell) const;
    // Keeps the last of every kind `from` keeps that is a processor's state (has a blank), as
    // if it had been kept here after everything kept here so far.
    void TakeState(const ToldRefreshes &from);
    // Whether a kind kept here is a processor's state.
    bool HasState() const;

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
        std::any blank;   // empty: the kind has none
        void *(*address)(std::any &);
    };

    template <class Record>
    static void *AddressOf(std::any &held)
    {
        return AddressIn(*std::any_cast<Record>(&held));
    }
    template <class Record>
    static void *AddressIn(Record &record)
    {
        return &record;
    }
    template <class Element, std::size_t N>
    static void *AddressIn(std::array<Element, N> &records)
    {
        return records.data();
    }

    void Put(const Key &key, std::any record, std::any blank, void *(*address)(std::any &));
    bool Holds(const Key &key) const;

    std::vector<Told> m_told;   // oldest first
};

#endif // TOLDREFRESHES_H
