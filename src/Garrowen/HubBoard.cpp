/*
 * Holds the state of a hub board and enforces the rules for changing it. Build or Load fills the
 * socket list, HitTest turns a point into a pin, Select remembers that pin, and AssignStrAddress
 * then works on the remembered pin. The list of used addresses is kept in step with the STR pins,
 * so both must change together. Selections and hits refer to positions in the socket list, while a
 * socket's place on the board follows the index in its record.
 */
#include "Garrowen/HubBoard.h"

#include <algorithm>

namespace garrowen {

// The pointer leads into the socket's own pin vector, so changes through it alter the board; it
// holds until that vector changes.
HubPin* HubSocket::FindPin(uint16_t number)
{
    for (HubPin& pin : record.pins)
        if (pin.number == number)
            return &pin;
    return nullptr;
}

void HubBoard::Clear()
{
    m_sockets.clear();
    m_selected.reset();
    m_used.clear();
}

void HubBoard::Build(const std::vector<std::vector<HubPin>>& chosen)
{
    Clear();
    for (size_t i = 0; i < chosen.size(); ++i) {
        HubSocket socket;
        socket.record.index = static_cast<uint16_t>(i);
        socket.record.pins = chosen[i];
        for (HubPin& pin : socket.record.pins)
            pin.address = HubPin::kNoAddress;
        m_sockets.push_back(std::move(socket));
    }
}

void HubBoard::Load(const design::HubBoardRecord& record)
{
    Clear();
    for (const HubSocketRecord& read : record.sockets) {
        HubSocket socket;
        socket.record = read;
        // Only STR pins with a real address, 0 to 63, take one up. An address found on two pins is
        // entered twice, so it stays held when one of them gives it up.
        for (const HubPin& pin : read.pins)
            if (pin.IsStr() && pin.address < HubPin::kNoAddress)
                m_used.push_back(pin.address);
        m_sockets.push_back(std::move(socket));
    }
}

int HubBoard::LargestGridHeight() const
{
    int largest = 0;
    for (const HubSocket& socket : m_sockets)
        largest = std::max(largest, socket.Grid().height());
    return largest;
}

std::optional<PinHit> HubBoard::HitTest(QPoint point) const
{
    for (size_t s = 0; s < m_sockets.size(); ++s) {
        const QRect grid = m_sockets[s].Grid();
        if (!grid.contains(point))
            continue;
        for (const HubPin& pin : m_sockets[s].record.pins)
            if (HubGeometry::CellInGrid(pin.number).translated(grid.topLeft()).contains(point))
                return PinHit{static_cast<int>(s), pin.number};
        // The first grid that holds the point decides; a point in it that meets no pin cell is not
        // tried against later sockets.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<PinHit> HubBoard::Select(const PinHit& hit)
{
    std::optional<PinHit> previous;
    // Read before m_selected changes, so that the caller can remove the old mark. A socket left
    // behind keeps its selectedPin, but Selection looks only at the socket m_selected names.
    if (m_selected && m_sockets[*m_selected].selectedPin)
        previous = PinHit{*m_selected, *m_sockets[*m_selected].selectedPin};
    m_selected = hit.socket;
    m_sockets[hit.socket].selectedPin = hit.number;
    return previous;
}

std::optional<PinHit> HubBoard::Selection() const
{
    if (!m_selected || !m_sockets[*m_selected].selectedPin)
        return std::nullopt;
    return PinHit{*m_selected, *m_sockets[*m_selected].selectedPin};
}

int HubBoard::AssignStrAddress(int a, uint8_t* oldAddress)
{
    if (!m_selected)
        return kDone;
    HubSocket& socket = m_sockets[*m_selected];
    HubPin* pin = socket.selectedPin ? socket.FindPin(*socket.selectedPin) : nullptr;
    // All refusals come before the first change, so a refused call leaves the pin, the used list
    // and oldAddress untouched.
    if (!pin || !pin->IsStr() || a == pin->address || a < 0 || a > HubPin::kNoAddress)
        return kRefused;
    if (a != HubPin::kNoAddress && std::find(m_used.begin(), m_used.end(), a) != m_used.end())
        return kRefused;
    // Moving a pin from 5 to 9 frees 5, enters 9 and reports 5 as the old address. A pin without
    // an address has no entry in the list, so nothing is erased for it.
    const auto old = std::find(m_used.begin(), m_used.end(), pin->address);
    if (old != m_used.end())
        m_used.erase(old);
    if (a != HubPin::kNoAddress)
        m_used.push_back(a);
    if (oldAddress)
        *oldAddress = pin->address;
    pin->address = static_cast<uint8_t>(a);
    return kDone;
}

int HubBoard::StrPinCount() const
{
    int count = 0;
    for (const HubSocket& socket : m_sockets)
        count += static_cast<int>(std::count_if(socket.record.pins.begin(), socket.record.pins.end(),
                                                [](const HubPin& pin) { return pin.IsStr(); }));
    return count;
}

bool HubBoard::IsDesignComplete() const
{
    if (m_sockets.empty())
        return false;
    for (const HubSocket& socket : m_sockets)
        for (const HubPin& pin : socket.record.pins)
            if (pin.IsStr() && pin.address == HubPin::kNoAddress)
                return false;
    // 62 STR pins still pass and 63 do not. A board with sockets but no STR pins counts as
    // complete.
    return StrPinCount() < 63;
}

design::HubBoardRecord HubBoard::Record(const std::array<int32_t, 3>& versions) const
{
    design::HubBoardRecord record;
    record.versions = versions;
    for (const HubSocket& socket : m_sockets)
        record.sockets.push_back(socket.record);
    return record;
}

}  // namespace garrowen
