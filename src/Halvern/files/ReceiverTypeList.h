#pragma once
// The receiving-card types of "ReceiverConf.xml", by card code (the upper 32 bits
// of an entry's version). The list is filled by its loader and only read here.

#include "Halvern/files/ReceiverTypeEntry.h"

#include <cstddef>
#include <cstdint>
#include <map>

class ReceiverTypeList {
public:
    // The name of a card whose code is not listed.
    static constexpr const wchar_t* kUnknownName = L"Unknown type";

    // A later entry with the same code replaces an earlier one.
    void Add(const ReceiverTypeEntry& entry);
    void Clear() { m_entries.clear(); }
    size_t Size() const { return m_entries.size(); }

    // The record a card of this code and version gets: "Unknown type" with type 1
    // when the code is not listed; else the entry, named with " - beta" when the
    // entry is beta or the card's version is below it (the card's record takes the
    // mark, the list is unchanged).
    ReceiverTypeEntry Lookup(uint32_t code, uint64_t cardVersion) const;

private:
    std::map<uint32_t, ReceiverTypeEntry> m_entries;
};
