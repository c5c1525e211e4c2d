#pragma once
// The hub board the panel edits, without any picture: its sockets, the selected
// pin, the STR addresses in use, and the rules for selecting and addressing pins.

#include "Garrowen/HubGeometry.h"
#include "common/design/lib/HubBoardFile.h"

#include <QPoint>

#include <optional>
#include <vector>

namespace garrowen {

using design::HubPin;
using design::HubSocketRecord;

struct HubSocket {
    HubSocketRecord record;
    std::optional<uint16_t> selectedPin;

    int Index() const { return record.index; }
    int PinCount() const { return static_cast<int>(record.pins.size()); }
    QRect Area() const { return HubGeometry::SocketArea(Index()); }
    QRect Grid() const { return HubGeometry::PinGrid(Index(), PinCount()); }
    HubPin* FindPin(uint16_t number);
};

struct PinHit {
    int socket = 0;  // position in the board's socket list
    uint16_t number = 0;
};

class HubBoard {
public:
    // Result of AssignStrAddress.
    static constexpr int kDone = 0;
    static constexpr int kRefused = -1;

    void Clear();
    // The chosen sockets' pins, in their order: sockets 0, 1, 2, ... with every
    // address cleared (64).
    void Build(const std::vector<std::vector<HubPin>>& chosen);
    // A board read from a file: its addresses count as used.
    void Load(const design::HubBoardRecord& record);

    const std::vector<HubSocket>& Sockets() const { return m_sockets; }
    bool Empty() const { return m_sockets.empty(); }
    int LargestGridHeight() const;
    const std::vector<int>& UsedAddresses() const { return m_used; }

    // The first socket whose pin grid holds the board point, and in it the first pin
    // whose cell holds it.
    std::optional<PinHit> HitTest(QPoint boardPoint) const;
    // Selects the pin; gives the pin that lost the selection mark, when any.
    std::optional<PinHit> Select(const PinHit& hit);
    std::optional<PinHit> Selection() const;

    // Gives the selected STR pin address `a` (0 to 63) or clears it (64). Refused:
    // no STR pin selected, the address unchanged, or held by another pin. Without
    // a selected socket nothing happens and the result is kDone.
    int AssignStrAddress(int a, uint8_t* oldAddress = nullptr);

    // A board that can be saved: at least one socket, every STR pin addressed and
    // fewer than 63 STR pins.
    bool IsDesignComplete() const;
    int StrPinCount() const;

    design::HubBoardRecord Record(const std::array<int32_t, 3>& versions) const;

private:
    std::vector<HubSocket> m_sockets;
    std::optional<int> m_selected;
    std::vector<int> m_used;
};

}  // namespace garrowen
