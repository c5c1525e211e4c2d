/*
 * Stores card types by the upper 32 bits of their version and answers lookups with copies, so a
 * beta mark never reaches the stored entry.
 */
#include "Halvern/files/ReceiverTypeList.h"

void ReceiverTypeList::Add(const ReceiverTypeEntry& entry)
{
    m_entries[static_cast<uint32_t>(entry.version >> 32)] = entry;
}

ReceiverTypeEntry ReceiverTypeList::Lookup(uint32_t code, uint64_t cardVersion) const
{
    ReceiverTypeEntry result;
    const auto found = m_entries.find(code);
    if (found == m_entries.end()) {
        result.name = kUnknownName;
        result.type = 1;
        return result;
    }
    result = found->second;
    // An equal version gets no mark; a card at 4 against an entry at 5 does.
    if (result.beta != 0 || cardVersion < result.version) {
        result.name += L" - beta";
        result.beta = 1;
    }
    return result;
}
