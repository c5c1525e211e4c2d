/*
 * Holds a grid of receiving-card places and the rules for editing and checking it. Places are
 * counted from 1 and stored row by row; lookups go through At, which gives null outside the grid.
 * A card takes its box either from the chart's default or from its own record, and the
 * usesDefaultBox flag decides which. Edits may leave numbers repeated or missing; Validate is the
 * step that finds this, computes the offsets and builds a sorted card list for each port.
 */
#include "Vesperon/model/ConnectionChart.h"

#include "Vesperon/model/ConnectionChartFile.h"
#include "Vesperon/model/LargeScreenModel.h"

#include <algorithm>
#include <limits>

namespace vesperon {

// Row by row from 1-based places: with 5 columns, row 2, column 3 is 1 * 5 + 2 = 7. The place must
// be inside the grid, as nothing is checked here.
size_t ConnectionChart::Index(ChartPlace place) const
{
    return static_cast<size_t>(place.row - 1) * static_cast<size_t>(m_columns) + static_cast<size_t>(place.column - 1);
}

bool ConnectionChart::Inside(ChartPlace place) const
{
    return place.row >= 1 && place.row <= m_rows && place.column >= 1 && place.column <= m_columns;
}

// Null means either a place outside the grid or one without a cell. An empty place is different:
// it has a cell whose port is kPortEmpty.
ReceivingCardCell* ConnectionChart::At(ChartPlace place)
{
    if (!Inside(place))
        return nullptr;
    auto& slot = m_places[Index(place)];
    return slot ? &*slot : nullptr;
}

const ReceivingCardCell* ConnectionChart::At(ChartPlace place) const
{
    // Casting const away is sound because the other overload changes nothing itself.
    return const_cast<ConnectionChart*>(this)->At(place);
}

// Builds the new grid beside the old one and moves over the cells that lie in both; cells beyond
// the new edges are dropped. Negative sizes become 0 and rows stop at kMaxVertical.
void ConnectionChart::Resize(int columns, int rows, uint16_t newCardPort)
{
    columns = std::max(columns, 0);
    rows = std::clamp(rows, 0, kMaxVertical);
    std::vector<std::optional<ReceivingCardCell>> places(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            auto& slot = places[static_cast<size_t>(r - 1) * static_cast<size_t>(columns) + static_cast<size_t>(c - 1)];
            // Index still works with the old column count here, which is why m_columns and m_rows
            // are changed only at the end.
            if (r <= m_rows && c <= m_columns && m_places[Index({r, c})]) {
                slot = std::move(m_places[Index({r, c})]);
                continue;
            }
            ReceivingCardCell cell;
            // A port value above kPortEmpty falls back to P0. New cards all get number 1, so a
            // grid of several needs numbering before Validate accepts it.
            cell.port = newCardPort > kPortEmpty ? kPortP0 : newCardPort;
            cell.number = cell.port == kPortEmpty ? 0 : 1;
            cell.width = m_defaultBox.width;
            cell.height = m_defaultBox.height;
            slot = cell;
        }
    m_places = std::move(places);
    m_columns = columns;
    m_rows = rows;
}

// A null box clears the name and sets the size to 0. Cards on the default box take the new full
// size, losing a smaller size set by hand; empty places and cards with a box of their own keep
// theirs.
void ConnectionChart::SetDefaultBox(const std::wstring& path, std::shared_ptr<const design::BoxDesignRecord> box)
{
    m_defaultBox.path = path;
    m_defaultBox.name = box ? DesignName(*box) : std::wstring();
    m_defaultBox.width = box ? DesignWidth(*box) : 0;
    m_defaultBox.height = box ? DesignHeight(*box) : 0;
    // Moved last, since the lines above still read from box.
    m_defaultBox.design = std::move(box);
    for (auto& slot : m_places)
        if (slot && slot->port != kPortEmpty && slot->usesDefaultBox &&
            (slot->width != m_defaultBox.width || slot->height != m_defaultBox.height)) {
            slot->width = m_defaultBox.width;
            slot->height = m_defaultBox.height;
        }
}

// Walks the grid line by line and collects the places of one port. Layouts 0 to 3 go by rows, the
// rest by columns. With 3 columns and 2 rows full of the port's cards, layout 0 gives (1,1),
// (1,2), (1,3), (2,3), (2,2), (2,1) as row and column. An unknown layout gives an empty list.
std::vector<ChartPlace> ConnectionChart::LayoutOrder(uint16_t port, int layout) const
{
    std::vector<ChartPlace> order;
    if (layout < 0 || layout >= kLayoutCount)
        return order;
    const bool byRows = layout < 4;
    const int lines = byRows ? m_rows : m_columns;
    const int length = byRows ? m_columns : m_rows;
    // Which line comes first and which way the first line runs.
    const bool linesBackwards = layout == 2 || layout == 3 || layout == 5 || layout == 7;
    bool forwards = layout == 0 || layout == 2 || layout == 4 || layout == 5;
    for (int i = 0; i < lines; ++i) {
        const int line = linesBackwards ? lines - i : i + 1;
        if (layout == 0)
            forwards = line % 2 == 1;
        else if (layout == 1)
            forwards = line % 2 == 0;
        // Lines without a card of the port do not turn the direction in layouts 2 and up, so the
        // path does not double back after a gap.
        bool held = false;
        for (int j = 0; j < length; ++j) {
            const int along = forwards ? j + 1 : length - j;
            const ChartPlace place = byRows ? ChartPlace{line, along} : ChartPlace{along, line};
            const ReceivingCardCell* cell = At(place);
            if (cell && cell->port == port) {
                order.push_back(place);
                held = true;
            }
        }
        // Layouts 0 and 1 turn by the line's number; the others after a line that
        // held a card of the port.
        if (layout >= 2 && held)
            forwards = !forwards;
    }
    return order;
}

// Numbers the port's cards 1, 2, 3 and so on in the order of the walk. With an unknown layout the
// order is empty and the numbers stay.
void ConnectionChart::ApplyConnectionLayout(uint16_t port, int layout)
{
    int number = 1;
    for (const ChartPlace& place : LayoutOrder(port, layout))
        At(place)->number = number++;
}

// Switching on clears the marks, so each card can be numbered once more. Switching off leaves
// numbers and marks alone. A start of 0 counts as 1.
void ConnectionChart::SetClickNumbering(bool on, int startNumber)
{
    m_clickNumbering = on;
    if (!on)
        return;
    for (auto& slot : m_places)
        if (slot)
            slot->numberedMark = 0;
    m_nextClickNumber = startNumber == 0 ? 1 : startNumber;
}

bool ConnectionChart::Click(ChartPlace place)
{
    // A card already marked is refused, so clicking it twice does not use up a number.
    ReceivingCardCell* cell = At(place);
    if (!m_clickNumbering || !cell || cell->port == kPortEmpty || cell->numberedMark)
        return false;
    cell->number = m_nextClickNumber++;
    cell->numberedMark = 1;
    return true;
}

std::wstring ConnectionChart::BoxName(const ReceivingCardCell& cell) const
{
    if (cell.usesDefaultBox)
        return m_defaultBox.name;
    return cell.box ? DesignName(*cell.box) : std::wstring();
}

// The size of the box, which may exceed the card's own width. A card that has neither the default
// nor a box of its own gives 0.
int32_t ConnectionChart::BoxWidth(const ReceivingCardCell& cell) const
{
    if (cell.usesDefaultBox)
        return m_defaultBox.width;
    return cell.box ? DesignWidth(*cell.box) : 0;
}

int32_t ConnectionChart::BoxHeight(const ReceivingCardCell& cell) const
{
    if (cell.usesDefaultBox)
        return m_defaultBox.height;
    return cell.box ? DesignHeight(*cell.box) : 0;
}

// Each place is judged by itself, so one refusal does not hold back the others. A card accepts 1
// up to its box's size: for a box 128 wide, 128 is taken and 129 makes the result false. Empty
// places take any value, having no box to fit, and places without a cell are skipped without
// affecting the result.
bool ConnectionChart::SetSize(const std::vector<ChartPlace>& places, int32_t value, bool width)
{
    bool allTook = true;
    for (const ChartPlace& place : places) {
        ReceivingCardCell* cell = At(place);
        if (!cell)
            continue;
        int32_t& size = width ? cell->width : cell->height;
        if (cell->port == kPortEmpty) {
            size = value;
            continue;
        }
        const int32_t limit = width ? BoxWidth(*cell) : BoxHeight(*cell);
        if (value >= 1 && value <= limit)
            size = value;
        else
            allTook = false;
    }
    return allTook;
}

bool ConnectionChart::SetWidth(const std::vector<ChartPlace>& places, int32_t value)
{
    return SetSize(places, value, true);
}

bool ConnectionChart::SetHeight(const std::vector<ChartPlace>& places, int32_t value)
{
    return SetSize(places, value, false);
}

// True means that something changed, so setting the number the card already has gives false.
// Numbers used by another card are accepted here.
bool ConnectionChart::SetNumber(ChartPlace place, int number)
{
    ReceivingCardCell* cell = At(place);
    if (!cell || cell->port == kPortEmpty || number < 0 || number > kMaxNumber || cell->number == number)
        return false;
    cell->number = number;
    return true;
}

void ConnectionChart::SetPort(const std::vector<ChartPlace>& places, uint16_t port)
{
    if (port > kPortEmpty)
        return;
    for (const ChartPlace& place : places) {
        ReceivingCardCell* cell = At(place);
        if (!cell || cell->port == port)
            continue;
        // Moving between P0 and P1 keeps number and size; only the change to or from an empty
        // place touches them.
        if (port == kPortEmpty) {
            // The card's box and size stay for when it becomes a card again.
            cell->number = 0;
        } else {
            if (cell->number == 0)
                cell->number = 1;
            if (cell->port == kPortEmpty) {
                // The flag must be set first, because BoxWidth and BoxHeight read it. A place
                // becoming a card starts with the full size of its box.
                cell->usesDefaultBox = cell->box ? 0 : 1;
                cell->width = BoxWidth(*cell);
                cell->height = BoxHeight(*cell);
            }
        }
        // Comes last, since the tests above need the old port.
        cell->port = port;
    }
}

// The pointer leads into m_boxDrivers and holds only until an entry is added there.
const BoxDriverEntry* ConnectionChart::FindBoxDriver(const std::string& designKey) const
{
    for (const BoxDriverEntry& entry : m_boxDrivers)
        if (entry.designKey == designKey)
            return &entry;
    return nullptr;
}

// Returns the places that took the box. Empty places are skipped, and so are cards already on the
// default when the box is the default. A null box changes nothing.
std::vector<ChartPlace> ConnectionChart::ChangeBoxDriver(const std::vector<ChartPlace>& places,
                                                         std::shared_ptr<const design::BoxDesignRecord> box,
                                                         const std::string& designKey, const std::wstring& path)
{
    std::vector<ChartPlace> changed;
    if (!box)
        return changed;
    const bool isDefault = m_defaultBox.design && ConnectionChartFile::DesignKeyText(*m_defaultBox.design) == designKey;
    const BoxDriverEntry* entry = isDefault ? nullptr : FindBoxDriver(designKey);
    for (const ChartPlace& place : places) {
        ReceivingCardCell* cell = At(place);
        if (!cell || cell->port == kPortEmpty)
            continue;
        if (isDefault) {
            if (cell->usesDefaultBox)
                continue;
            cell->box.reset();
            cell->usesDefaultBox = 1;
            cell->boxIndex = 0;
        } else {
            // The entry is added when the first card takes the box, so a call that reaches no card
            // leaves the list as it was. Its index is the list's length before the addition: the
            // third driver gets 2.
            if (!entry) {
                m_boxDrivers.push_back({designKey, static_cast<int32_t>(m_boxDrivers.size()), path});
                entry = &m_boxDrivers.back();
            }
            cell->usesDefaultBox = 0;
            cell->boxIndex = entry->index;
            cell->box = box;
        }
        cell->width = BoxWidth(*cell);
        cell->height = BoxHeight(*cell);
        changed.push_back(place);
    }
    return changed;
}

// Choosing the mode that is already on switches backup off.
void ConnectionChart::ToggleBackupMode(BackupMode mode) { m_backup = m_backup == mode ? BackupMode::None : mode; }

// The offset is the sum of the heights above in the same column and of the widths to the left in
// the same row, with empty places counted at their stored size. On failure the card's offsets are
// left unchanged.
bool ConnectionChart::ComputeCardOffset(ChartPlace place, bool wrap, ReceivingCardCell& card) const
{
    int64_t y = 0;
    for (int r = 1; r < place.row; ++r) {
        const ReceivingCardCell* above = At({r, place.column});
        if (!above)
            return false;
        y += above->height;
    }
    int64_t x = 0;
    for (int c = 1; c < place.column; ++c) {
        const ReceivingCardCell* left = At({place.row, c});
        if (!left)
            return false;
        x += left->width;
    }
    // A card narrower than its box drives the right-hand part of the box.
    if (!card.usesDefaultBox && !card.box)
        return false;
    const int32_t boxWidth = BoxWidth(card);
    // With 256 to the left and a card 96 wide on a box of 128, x becomes 256 + 96 - 128 = 224.
    if (card.width != boxWidth)
        x += int64_t{card.width} - boxWidth;
    // In the first column the same card gets -32, which wraps to 2016.
    if (wrap && x < 0)
        x += 2048;
    if (wrap && y < 0)
        y = 1024 - y;
    // The sums are kept in 64 bits and tested here, so the casts below cannot change a value.
    if (x < std::numeric_limits<int32_t>::min() || x > std::numeric_limits<int32_t>::max() ||
        y < std::numeric_limits<int32_t>::min() || y > std::numeric_limits<int32_t>::max())
        return false;
    card.offsetX = static_cast<int32_t>(x);
    card.offsetY = static_cast<int32_t>(y);
    return true;
}

// Returns the first problem found, so the order of the tests decides which code the caller sees.
// After kValid, m_p0 and m_p1 hold copies of the cards, sorted by number and with offsets set;
// after a failure they may be partly filled.
int ConnectionChart::Validate(bool wrap)
{
    if (m_defaultBox.path.empty())
        return kNoDefaultBox;
    if (m_rows < 1 || m_columns < 1)
        return kTooSmall;
    m_p0.clear();
    m_p1.clear();
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= m_columns; ++c) {
            ReceivingCardCell* cell = At({r, c});
            if (!cell)
                return kMissingPlace;
            if (cell->port == kPortEmpty)
                continue;
            // The offsets are written to the chart's own cell before it is copied into the port's
            // list.
            if (!ComputeCardOffset({r, c}, wrap, *cell))
                return cell->port == kPortP0 ? kP0OffsetFailed : kP1OffsetFailed;
            (cell->port == kPortP0 ? m_p0 : m_p1).push_back(*cell);
        }
    // One port may be empty, but not both.
    if ((m_p0.empty() && m_p1.empty()) || m_p0.size() > kMaxCardsPerPort || m_p1.size() > kMaxCardsPerPort)
        return kCardCount;
    const auto byNumber = [](const ReceivingCardCell& a, const ReceivingCardCell& b) { return a.number < b.number; };
    std::stable_sort(m_p0.begin(), m_p0.end(), byNumber);
    std::stable_sort(m_p1.begin(), m_p1.end(), byNumber);
    // After sorting, the numbers must be exactly 1 to n, which catches gaps and repeats alike: 1,
    // 2, 2 fails at the third card, where 3 is expected.
    for (size_t k = 0; k < m_p0.size(); ++k)
        if (m_p0[k].number != static_cast<int32_t>(k + 1))
            return kP0Order;
    for (size_t k = 0; k < m_p1.size(); ++k)
        if (m_p1[k].number != static_cast<int32_t>(k + 1))
            return kP1Order;
    return kValid;
}

// Accepts digits with an optional leading minus; a plus sign or a space gives nothing. Empty text
// and a lone minus come out as 0.
std::optional<int32_t> ConnectionChart::ParseSignedInteger(std::wstring_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == L'-') {
        negative = true;
        text.remove_prefix(1);
    }
    int64_t value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + (c - L'0');
        // Tested after each digit, so value cannot overflow on long input. One more than the
        // maximum is let through because -2147483648 needs it; without the minus, the test below
        // refuses 2147483648.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace vesperon
