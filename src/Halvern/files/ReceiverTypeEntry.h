#pragma once
// What the receiving-card type list gives for one card type.

#include <cstdint>
#include <string>

struct ReceiverTypeEntry {
    uint64_t version = 0;
    int32_t type = 0;
    std::wstring name = L"Unknown";
    uint8_t beta = 0;

    // Version 0, type 0, name "Unknown", beta flag 0.
    void Reset();
};
