#pragma once
// The box-number write of one box, and the user gamma table written into every
// card of the screen: both go into the receiving cards' SDRAM and from there into
// their flash.
//
// Box number (result codes):
//   0 written and stored        1 nothing done (no single "Box No." cell chosen, no link)
//   2 no box with that card     3 the card did not answer, or a write or the store failed
//   4 the card refuses numbers (bit 6 of information byte 4)
// 255 the number is already the number of a box met before the target.
// A failed write leaves the box with its old number: the record changes only once
// the card has stored the new one.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class MCBLinkCore;
struct LogicScreenBoxRecord;

// The box grid's selection as the write needs it: one cell of column 8 below the
// header row, with the cell's item value (port high 16 bits, receiver index low).
struct BoxNumberSelection {
    bool singleCell = false;
    int column = -1;
    int row = -1;
    uint32_t itemValue = 0;
};

class BoxNumberWriter {
public:
    static constexpr int kBoxNumberColumn = 8;
    static constexpr uint32_t kUserGammaAddress = 0x23F000;
    static constexpr uint32_t kUserGammaSector = kUserGammaAddress / 4096;  // 575
    static constexpr size_t kUserGammaSize = 2048;
    static constexpr uint32_t kStoreMode = 10;

    explicit BoxNumberWriter(MCBLinkCore& core) : m_core(core) {}

    // Called after a successful write for the target box: its composed verify image
    // no longer matches the card.
    void SetVerifyImageForget(std::function<void(LogicScreenBoxRecord&)> forget) { m_forget = std::move(forget); }

    uint16_t WriteBoxNumber(const std::wstring& number, const BoxNumberSelection& selection, int linkState);
    // Every port that carries logic screens with the link up, else ports 0 and 1;
    // always 1: failed ports are passed over and counted in `failedPorts`.
    int WriteUserGammaTable(const std::array<uint8_t, kUserGammaSize>& table, int linkState,
                            int* failedPorts = nullptr);

private:
    MCBLinkCore& m_core;
    std::function<void(LogicScreenBoxRecord&)> m_forget;
};
