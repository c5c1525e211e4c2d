#pragma once
// What a sending card reports of its settings for the sender query: the gamma and
// brightness texts of both ports, the receiving cards of both ports, the screen
// offset, refresh rate and resolution. A fresh record has empty texts and zero
// numbers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SenderSettingsRecord {
    struct ReceiverCard {
        int index = 0;
        int x = 0;
        int y = 0;
    };

    std::array<uint8_t, 8> deviceId{};
    std::array<std::wstring, 2> gammaText;
    std::array<std::wstring, 2> brightnessText;
    std::array<std::vector<ReceiverCard>, 2> receivers;
    std::array<int, 2> screenOffset{};
    int refreshRate = 0;  // hundredths of a hertz
    int width = 0;
    int height = 0;
};
