#pragma once
// Reads back what a sending card keeps of its settings: the 24-byte brightness and
// gamma settings block and the two receiver tables. Cards of device types 2 and 3
// keep neither. The caller holds the device lock.
//
// Settings block (32-bit words):
//   0-3   port 0 gamma: 128, third, second, first code
//   4-7   port 0 brightness: 128, third, second, first code
//   8-11  port 1 gamma      12-15 port 1 brightness
//   16-19 0, 0, CRC-16 of bytes 0-15 (high byte first)
//   20-23 screen parameter
//
// Receiver table (1024 bytes, as SenderScreenTables builds it): the count word,
// then word 1 + i for receiver index i (0-253; byte 0 has 0x80 set for a present
// card), then 0, 0 and the CRC-16 of bytes 0-1019 (high byte first).

#include "Halvern/startup/SenderSettingsRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>

class SenderCardTransactions;

class SenderSettingsReader {
public:
    static constexpr uint32_t kSettingsAddressType1 = 0x112000;
    static constexpr uint32_t kSettingsAddress = 0xA000;
    static constexpr uint32_t kReceiverTableType1[2] = {0x110000, 0x111000};
    static constexpr uint32_t kReceiverTable[2] = {0x8000, 0x9000};
    static constexpr size_t kSettingsSize = 24;
    static constexpr size_t kTableSize = 1024;
    static constexpr size_t kTableWords = 255;  // the count word and 254 receiver words
    static constexpr uint16_t kGammaList = 1;
    static constexpr const wchar_t* kNotConfigured = L"未配置";

    explicit SenderSettingsReader(SenderCardTransactions& sender) : m_sender(sender) {}

    // 0 at once for device types 2 and 3; else fills the texts (gamma texts keep
    // "未配置" and brightness texts stay empty when the block cannot be read or its
    // CRC does not match) and the receiver cards of each port whose table reads with
    // a matching CRC, and returns 1.
    int GetSenderSettingTexts(int deviceType, SenderSettingsRecord& record);

    // "%d%%,%d%%,%d%%" of bytes 3, 2 and 1 of a brightness word, each code / 128 x 100.
    static std::wstring BrightnessText(const uint8_t* word);
    static std::wstring GammaText(const uint8_t* word);

private:
    bool ReadReceiverTable(uint32_t address, std::vector<SenderSettingsRecord::ReceiverCard>& cards);

    SenderCardTransactions& m_sender;
};
