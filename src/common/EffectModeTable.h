#pragma once
// The effect codes of pages entering and leaving: 0 random, 1 static display, 2 to
// 44 the animated effects. Lists show the text of each entry's key in table order;
// items store the code as an unsigned 16-bit value. Entry and exit use the same codes.

#include <cstdint>

struct EffectModeEntry {
    uint16_t code;
    wchar_t key[260];
};

constexpr int kEffectModeCount = 45;
constexpr int kEffectRandom = 0;
constexpr int kEffectStatic = 1;
constexpr int kEffectLast = 44;

extern const EffectModeEntry EffectModeTable[kEffectModeCount];

// The entry of a stored code; an unknown code shows as random.
const EffectModeEntry& EffectModeOf(int code);
