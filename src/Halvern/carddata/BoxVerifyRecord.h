#pragma once
// The verify data of one box.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct BoxVerifyRecord {
    std::array<uint8_t, 4> head{};
    std::wstring text1;
    std::wstring text2;
    std::array<uint8_t, 12> values{};
    uint32_t value = 0;
    std::vector<uint8_t> buffer;  // empty stands for the null buffer
    std::list<std::vector<uint8_t>> items;
    uint32_t length = 0;

    // Frees the buffer, zeroes the numbers and empties both strings.
    void Clear();
};
