/*
 * Reads the card's settings block and receiver tables through m_sender and turns their bytes into
 * texts and card lists in the caller's record. GetSenderSettingTexts drives the rest, picking
 * addresses by device type. The block and each port's table carry their own CRC and are judged
 * separately, so one that fails leaves the others' results in place.
 */
#include "Halvern/startup/SenderSettingsReader.h"

#include "Halvern/carddata/BrightnessCode.h"
#include "Halvern/carddata/GammaCodeText.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/link/SenderCardTransactions.h"

#include <array>
#include <cwchar>
#include <vector>

namespace {

constexpr size_t kPiece = 256;
constexpr size_t kCheckWordOffset = 16;
constexpr size_t kTableCheckOffset = 1020;
constexpr uint8_t kPresentMark = 0x80;

// The block's check word: bytes 0 and 1 zero, then the CRC-16 high byte first.
bool CheckWordMatches(const uint8_t* data, size_t checked)
{
    // The compare covers all 32 bits, so non-zero bytes ahead of the CRC also fail it.
    return halvern::GetBe32(data + checked) == Crc16Ccitt(data, checked);
}

}  // namespace

std::wstring SenderSettingsReader::BrightnessText(const uint8_t* word)
{
    wchar_t text[64];
    // The codes lie in reverse in the word: bytes 128, 32, 64, 128 give "100%,50%,25%".
    std::swprintf(text, 64, L"%d%%,%d%%,%d%%", BrightnessCodeToPercent(word[3]), BrightnessCodeToPercent(word[2]),
                  BrightnessCodeToPercent(word[1]));
    return text;
}

std::wstring SenderSettingsReader::GammaText(const uint8_t* word)
{
    std::wstring text = kNotConfigured;
    FormatGammaCodeText(text, kGammaList, word[3], word[2], word[1]);
    return text;
}

int SenderSettingsReader::GetSenderSettingTexts(int deviceType, SenderSettingsRecord& record)
{
    if (deviceType == 2 || deviceType == 3)
        return 0;
    const bool type1 = deviceType == 1;

    record.gammaText = {kNotConfigured, kNotConfigured};
    std::array<uint8_t, kSettingsSize> block{};
    const uint32_t address = type1 ? kSettingsAddressType1 : kSettingsAddress;
    if (m_sender.ReadSenderData(block.data(), static_cast<uint16_t>(kSettingsSize), address) &&
        CheckWordMatches(block.data(), kCheckWordOffset)) {
        for (size_t port = 0; port < 2; ++port) {
            // Eight bytes per port: port 1 has its gamma word at 8 and its brightness word at 12.
            const uint8_t* gamma = block.data() + 8 * port;
            record.gammaText[port] = GammaText(gamma);
            record.brightnessText[port] = BrightnessText(gamma + 4);
        }
    }

    for (size_t port = 0; port < 2; ++port) {
        // Collected locally, so a table that fails leaves the record's list as it was.
        std::vector<SenderSettingsRecord::ReceiverCard> cards;
        if (ReadReceiverTable(type1 ? kReceiverTableType1[port] : kReceiverTable[port], cards))
            record.receivers[port] = std::move(cards);
    }
    return 1;
}

bool SenderSettingsReader::ReadReceiverTable(uint32_t address, std::vector<SenderSettingsRecord::ReceiverCard>& cards)
{
    std::vector<uint8_t> table(kTableSize);
    for (size_t piece = 0; piece < kTableSize / kPiece; ++piece) {
        const uint32_t at = address + static_cast<uint32_t>(piece * kPiece);
        if (!m_sender.ReadSenderData(table.data() + piece * kPiece, static_cast<uint16_t>(kPiece), at))
            return false;
    }
    if (!CheckWordMatches(table.data(), kTableCheckOffset))
        return false;
    // Word 0 is the count, so index 0 is tested at byte 4 and index 253 at byte 1016. The table
    // holds no positions, hence x and y of 0.
    for (size_t index = 0; index + 1 < kTableWords; ++index) {
        if ((table[4 * (index + 1)] & kPresentMark) != 0)
            cards.push_back({static_cast<int>(index), 0, 0});
    }
    return true;
}
