#pragma once
// The sending-card types of "SenderConf.xml": root `doc`, one `item` per type with
// `type`, `name`, `beta` and the version bytes `v1` to `v8`. Items are keyed by
// their card code (the top 32 bits of the version); a later item with the same
// code replaces an earlier one.

#include <cstdint>
#include <map>
#include <string>

struct SenderTypeItem {
    uint64_t version = 0;
    int type = 0;
    std::wstring name;
    bool beta = false;
};

struct SenderCardKind {
    int type = 0;        // 0 when no item matched
    std::wstring name;   // empty when no item matched; " - beta" appended for a beta card
};

class CSenderTypeTable {
public:
    // A missing or unreadable file leaves the table empty.
    void Load(const std::wstring& path);
    size_t Size() const { return m_items.size(); }
    // The type and name of a card whose parameter block holds this version.
    SenderCardKind Classify(uint64_t cardVersion) const;

private:
    std::map<uint32_t, SenderTypeItem> m_items;
};
