#pragma once
// One box (one receiving card) of a logic screen: the design part, the card status
// block that detection fills, and the box's stored card data.

#include "Halvern/carddata/ReceiverParameterBlock.h"
#include "Halvern/detect/ReceiverLinkState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <utility>
#include <vector>

struct LogicScreenBoxRecord {
    // What detection knows of the card. Defaults are those after ResetCardStatus.
    struct CardStatus {
        uint32_t linkState = 0;                          // 1
        uint32_t detectCount = 0;                        // 2, kept by a reset
        uint16_t cardFlags = 0;                          // 3
        uint8_t verifyState = 0;                         // 4
        uint8_t gammaState = 0;                          // 5
        uint16_t cardIndex = 0;                          // 6, kept by a reset
        std::array<uint16_t, 3> gamma{73, 73, 73};       // 7-9
        std::array<uint16_t, 3> brightness{128, 128, 128};  // 10-12
        std::array<uint16_t, 3> colour{};                // 13-15
        std::array<uint16_t, 4> values1{};               // 16-19
        std::array<uint16_t, 4> values2{};               // 20-23
        uint8_t displayFlag = 16;                        // 24
        uint32_t mode = 1;                               // 25
        uint8_t faultFlag = 0;                           // 26
        std::array<uint8_t, 3> lineBytes{255, 255, 255};  // 27-29
        uint16_t scanValue = 20;                         // 30
        std::array<uint16_t, 4> ones{1, 1, 1, 1};        // 31-34
        std::array<uint16_t, 2> refresh{38, 38};         // 35-36
        std::array<uint16_t, 2> grey{3, 3};              // 37-38
        uint16_t value39 = 0;                            // 39
        uint8_t value40 = 1;                             // 40, kept by a reset
        uint16_t value41 = 3;                            // 41
        uint32_t afterSlots = 0;
        std::array<uint32_t, 4> further1{};
        std::array<uint32_t, 3> further2{};
        std::wstring receiverTypeName = L"Unknown";
        std::array<uint8_t, 2> tail{};

        bool operator==(const CardStatus&) const = default;
    };

    struct ModuleSlot {
        std::array<uint8_t, 132> area{};
        std::wstring text;
        std::wstring extra;
    };

    LogicScreenBoxRecord() { ResetCardStatus(); }

    // Sets the status block to its defaults; the detect count, the card index and
    // value 40 stay as they are.
    void ResetCardStatus();

    std::wstring name;
    std::array<uint32_t, 8> geometry{};
    std::list<std::pair<double, double>> points;
    uint8_t byte1 = 0;
    uint16_t kind = 2;
    uint32_t colour1 = 0xD7FF;
    uint32_t colour2 = 0x919294;
    std::array<uint8_t, 12> zeros1{};
    CardStatus status;
    std::wstring text1;
    std::array<ModuleSlot, 22> moduleSlots{};
    std::array<ModuleSlot, 2> furtherSlots{};
    std::wstring slotSeparator;
    uint32_t slotValue = 0;
    std::array<std::wstring, 2> texts;
    std::array<std::wstring, 5> moduleTexts;
    std::wstring typeName;
    std::array<uint8_t, 17> zeros2{};
    uint16_t value1 = 0;
    std::array<uint8_t, 64> area{};
    std::wstring areaText;
    std::list<std::vector<uint8_t>> items;

    uint16_t receiverIndex = 0;  // the card's index on its port
    uint8_t listed = 1;          // the box is among the rows the grid shows now
    int designLink = -1;         // the element of the box design list the box uses; -1: none
    ReceiverParameterBlock storedCardData;
    ReceiverLinkState link;  // the detection cycle's progress with the card

    // The box's composed verify image and the CRCs of its CRC table; both go when
    // the data behind the image changes.
    std::filesystem::path verifyImageFile;
    std::vector<uint32_t> verifyImageCrcs;
    // Deletes the image file when it exists and clears the path and the CRCs.
    void ForgetVerifyImage();
};
