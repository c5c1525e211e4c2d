/*
 * Keeps the cell as one ordered list of LED records; selection, parallel groups and labels are
 * fields of those records, so copying or sorting the list carries them along. A lamp goes from the
 * library callback through CacheLamp, which reads its file, into MakeLed, which turns its physical
 * size into pixels. Press sets the flags that Drag, Release and InfoLed depend on, so it has to
 * come first in a mouse gesture. The editing commands that return an Outcome make their checks
 * before they touch an LED.
 */
#include "Tesmara/cell/CellModel.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <map>
#include <set>

namespace tesmara {
namespace {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes))
        return std::nullopt;
    return bytes;
}

// A lamp file is named by the library file, which anyone may edit: only a plain name
// in the lamp folder is read, never a path that leads out of it.
bool IsPlainName(const std::wstring& name)
{
    return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"/\\") == std::wstring::npos;
}

// Where the default cell puts the LEDs of a pixel of one to four LEDs.
const std::vector<std::pair<uint16_t, uint16_t>>& DefaultPlaces(size_t count)
{
    // The outer index is the LED count, and each list is as long as its index, which lets
    // LoadCellDesign walk places and colours with one counter. Entry 0 is the empty list that
    // larger counts fall back to.
    static const std::vector<std::vector<std::pair<uint16_t, uint16_t>>> places = {
        {},
        {{92, 102}},
        {{92, 82}, {92, 122}},
        {{92, 62}, {92, 102}, {92, 142}},
        {{46, 84}, {132, 84}, {46, 131}, {132, 131}},
    };
    return count < places.size() ? places[count] : places[0];
}

bool InsideCell(int x, int y)
{
    return x >= 0 && y >= 0 && x < CellModel::kDesignPixels && y < CellModel::kDesignPixels;
}

}  // namespace

CellModel::CellModel(LampLibrary library, std::filesystem::path lampFolder, std::filesystem::path defaultBackground)
    : CellModel(std::move(library), std::vector<std::filesystem::path>{std::move(lampFolder)},
                std::move(defaultBackground))
{
}

CellModel::CellModel(LampLibrary library, std::vector<std::filesystem::path> lampFolders,
                     std::filesystem::path defaultBackground)
    : m_library(std::move(library)),
      m_lampFolders(std::move(lampFolders)),
      m_defaultBackground(std::move(defaultBackground))
{
    // LampFolder and the LampMissing message take front() of this list, which is undefined for an
    // empty vector.
    if (m_lampFolders.empty())
        m_lampFolders.emplace_back();
}

// The division is done in double, as whole numbers would lose the fraction before the
// multiplication. A lamp of 30 tenths gives 76.8 and so 76 pixels in a cell of 100, and 96 pixels
// in a cell of 80.
uint16_t CellModel::ToPixels(uint32_t tenths, uint16_t cellSize)
{
    if (cellSize == 0)
        return 0;
    return static_cast<uint16_t>(std::trunc(double(tenths) / double(cellSize) * kDesignPixels));
}

// Leaves m_showInfo alone, so the label setting outlives the design and MakeLed applies it to new
// LEDs. The current cell becomes 1, not the 0 it is constructed with, which AddLamp and Drag
// refuse.
void CellModel::Reset()
{
    m_leds.clear();
    m_clipboard.reset();
    m_cache.clear();
    m_background = CellBackgroundRecord{};
    m_currentCell = 1;
    m_cellSize = kInitialCellSize;
    m_currentLed = 0;
    m_hit = m_pressedOnSelected = m_moved = false;
}

bool CellModel::LoadDefaultBackground()
{
    std::optional<std::string> bytes = ReadWholeFile(m_defaultBackground);
    if (!bytes)
        return false;
    SetBackground(std::move(*bytes), kDefaultBackgroundName);
    return true;
}

bool CellModel::LoadCellDesign(const std::vector<uint16_t>& colours)
{
    Reset();
    LoadDefaultBackground();
    // Set after Reset, which puts 100 here, and before MakeLed, which computes the pixel sizes
    // from it.
    m_cellSize = kDefaultDesignCellSize;
    // Each lamp overwrites the one before it in its colour's slot, so the last one wins, whereas
    // FindLamp stops at the first. The range check keeps the colour usable as an array index.
    std::optional<CellLamp> last[3];
    if (m_library)
        for (const CellLamp& lamp : m_library())
            if (lamp.rgbType >= 0 && lamp.rgbType <= 2)
                last[lamp.rgbType] = lamp;
    bool allRead = true;
    const auto& places = DefaultPlaces(colours.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const uint16_t colour = colours[i];
        // A colour above 2, or one without a lamp in the library, gets a default lamp with no file
        // name. CacheLamp turns that down, so the LED is left out and the result is false.
        const CellLamp lamp = colour <= 2 && last[colour] ? *last[colour] : CellLamp{};
        const std::optional<uint16_t> cached = CacheLamp(lamp.fileName);
        if (!cached) {
            allRead = false;
            continue;
        }
        CellLedRecord led = MakeLed(lamp, colour, *cached);
        led.x = places[i].first;
        led.y = places[i].second;
        m_leds.push_back(std::move(led));
    }
    return allRead;
}

uint32_t CellModel::CountInvalidCells() const
{
    uint32_t count = 0;
    // Inserting succeeds just for the first LED of a group, so later members add nothing: groups
    // 0, 0, 1, 1, 2, 2 count 4.
    std::set<uint16_t> groups;
    for (const CellLedRecord& led : m_leds)
        if (led.group == 0 || groups.insert(led.group).second)
            ++count;
    return count;
}

std::vector<std::wstring> CellModel::LampNames(int colourType) const
{
    std::vector<std::wstring> names;
    if (m_library)
        for (const CellLamp& lamp : m_library())
            if (lamp.rgbType == colourType)
                names.push_back(lamp.fileName);
    return names;
}

std::optional<CellLamp> CellModel::FindLamp(int colourType, const std::wstring& name) const
{
    if (m_library)
        for (const CellLamp& lamp : m_library())
            if (lamp.rgbType == colourType && lamp.fileName == name)
                return lamp;
    return std::nullopt;
}

CellModel::Outcome CellModel::SetCellSizeText(const std::wstring& text)
{
    if (text.empty())
        return {Message::CellSizeRange, {}};
    const std::wstring head = text.substr(0, 9);
    const double value = std::wcstod(head.c_str(), nullptr);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. Text
    // without a leading number reads as 0 and is out of range; what follows a number is ignored,
    // so "8mm" is 8.
    if (!(value >= 1.0 && value <= 100.0))
        return {Message::CellSizeRange, {}};
    const auto size = static_cast<uint16_t>(std::trunc(value * 10.0));
    if (size != m_cellSize) {
        m_cellSize = size;
        for (CellLedRecord& led : m_leds) {
            led.pixelWidth = ToPixels(led.width, m_cellSize);
            led.pixelHeight = ToPixels(led.height, m_cellSize);
        }
    }
    return {};
}

// Searches the cache before the disk, so a later change to the file goes unnoticed while its entry
// exists. A failed read stores nothing and is tried again on the next call.
std::optional<uint16_t> CellModel::CacheLamp(const std::wstring& fileName)
{
    const auto found = std::find_if(m_cache.begin(), m_cache.end(),
                                    [&fileName](const LampCacheEntry& e) { return e.fileName == fileName; });
    if (found != m_cache.end())
        return found->index;
    if (!IsPlainName(fileName))
        return std::nullopt;
    std::optional<std::string> bytes;
    for (auto folder = m_lampFolders.begin(); !bytes && folder != m_lampFolders.end(); ++folder)
        bytes = ReadWholeFile(*folder / platform::PathFromWide(fileName));
    if (!bytes)
        return std::nullopt;
    LampCacheEntry entry;
    // The number equals the entry's position, because entries are only appended here and Commit
    // renumbers those it keeps from 0.
    entry.index = static_cast<uint16_t>(m_cache.size());
    entry.bytes = std::move(*bytes);
    entry.fileName = fileName;
    m_cache.push_back(std::move(entry));
    return m_cache.back().index;
}

// Takes the LED's number from the list length, so the caller must append one record before making
// the next.
CellLedRecord CellModel::MakeLed(const CellLamp& lamp, uint16_t colourType, uint16_t cacheIndex) const
{
    CellLedRecord led;
    led.width = static_cast<uint16_t>(lamp.xLen);
    led.height = static_cast<uint16_t>(lamp.yLen);
    led.pixelWidth = ToPixels(led.width, m_cellSize);
    led.pixelHeight = ToPixels(led.height, m_cellSize);
    led.index = static_cast<uint16_t>(m_leds.size());
    led.colourType = colourType;
    led.controlAttribute = static_cast<uint16_t>(lamp.controlAttribute);
    led.cacheIndex = cacheIndex;
    led.created = 1;
    led.labelShown = m_showInfo ? 1 : 0;
    led.fileName = lamp.fileName;
    return led;
}

CellModel::Outcome CellModel::AddLamp(int colourType, const std::wstring& chosen)
{
    if (m_cellSize < kMinCellSize || m_cellSize > kMaxCellSize)
        return {Message::CheckCellSize, {}};
    if (m_currentCell == 0)
        return {Message::ChooseCell, {}};
    if (chosen.empty())
        return {Message::ChooseLight, {}};
    const std::optional<CellLamp> lamp = FindLamp(colourType, chosen);
    if (!lamp)
        return {};
    const std::optional<uint16_t> cached = CacheLamp(lamp->fileName);
    if (!cached)
        return {Message::LampMissing, platform::WideFromPath(m_lampFolders.front() / platform::PathFromWide(lamp->fileName))};
    m_leds.push_back(MakeLed(*lamp, static_cast<uint16_t>(colourType), *cached));
    for (CellLedRecord& led : m_leds)
        led.selected = 0;
    return {};
}

// The right and bottom edges lie outside: an LED at x 10 with width 5 is hit from 10 to 14. One of
// zero width or height is never hit.
bool CellModel::Hits(const CellLedRecord& led, int x, int y) const
{
    return x >= led.x && x < led.x + led.pixelWidth && y >= led.y && y < led.y + led.pixelHeight;
}

size_t CellModel::SelectedCount() const
{
    return size_t(std::count_if(m_leds.begin(), m_leds.end(), [](const CellLedRecord& l) { return l.selected != 0; }));
}

// The pointer goes into m_leds and holds only until that list changes. A Ctrl press leaves m_hit
// false, so the result is then null even with LEDs selected.
const CellLedRecord* CellModel::InfoLed() const
{
    if (!m_hit)
        return nullptr;
    const auto first = std::find_if(m_leds.begin(), m_leds.end(), [](const CellLedRecord& l) { return l.selected; });
    return first == m_leds.end() ? nullptr : &*first;
}

bool CellModel::Press(int x, int y, bool ctrl)
{
    m_pressedOnSelected = m_moved = m_hit = false;
    if (!InsideCell(x, y))
        return false;
    // The list size stands for no LED, so a plain press on empty ground deselects every LED below.
    m_currentLed = m_leds.size();
    const size_t selectedBefore = SelectedCount();
    for (size_t i = 0; i < m_leds.size(); ++i) {
        CellLedRecord& led = m_leds[i];
        if (!Hits(led, x, y))
            continue;
        if (ctrl) {
            led.selected = led.selected ? 0 : 1;
        } else {
            // Keeping the whole selection here lets a drag move all of it; Release narrows it to
            // one LED if no drag came.
            if (selectedBefore > 1 && led.selected)
                m_pressedOnSelected = true;
            m_currentLed = i;
            led.selected = 1;
            m_hit = true;
        }
        break;
    }
    if (!ctrl && !m_pressedOnSelected)
        for (size_t i = 0; i < m_leds.size(); ++i)
            if (i != m_currentLed)
                m_leds[i].selected = 0;
    m_lastX = x;
    m_lastY = y;
    m_currentCell = 1;
    return true;
}

bool CellModel::Drag(int x, int y)
{
    if (m_currentCell == 0 || !m_hit || SelectedCount() == 0 || !InsideCell(x, y))
        return false;
    const int dx = x - m_lastX, dy = y - m_lastY;
    if (SelectedCount() == 1) {
        auto led = std::find_if(m_leds.begin(), m_leds.end(), [](const CellLedRecord& l) { return l.selected; });
        // Holds the LED inside the cell: 40 pixels wide at x 200 and moved by 30, it would end at
        // 270, so it is put at 216. The sum is made in int because a negative place would wrap in
        // the record's unsigned fields.
        auto place = [](int at, int size) {
            if (at < 0)
                return 0;
            if (at + size > kDesignPixels)
                return kDesignPixels - size;
            return at;
        };
        led->x = static_cast<uint16_t>(place(led->x + dx, led->pixelWidth));
        led->y = static_cast<uint16_t>(place(led->y + dy, led->pixelHeight));
    } else {
        // Set even when the step is refused below, so Release keeps the selection after any
        // attempt to drag it.
        m_moved = true;
        // The selection moves as a whole or not at all; stopping single LEDs at the edge would
        // change the distances between them.
        const bool leaves = std::any_of(m_leds.begin(), m_leds.end(), [dx, dy](const CellLedRecord& l) {
            return l.selected && (l.x + dx < 0 || l.y + dy < 0 || l.x + dx + l.pixelWidth > kDesignPixels ||
                                  l.y + dy + l.pixelHeight > kDesignPixels);
        });
        if (!leaves)
            for (CellLedRecord& led : m_leds)
                if (led.selected) {
                    led.x = static_cast<uint16_t>(led.x + dx);
                    led.y = static_cast<uint16_t>(led.y + dy);
                }
    }
    // The last position advances even when the step was cut short or refused, so the next step is
    // measured from here.
    m_lastX = x;
    m_lastY = y;
    return true;
}

void CellModel::Release(int x, int y)
{
    if (!m_pressedOnSelected || m_moved)
        return;
    for (size_t i = 0; i < m_leds.size(); ++i)
        if (Hits(m_leds[i], x, y)) {
            m_currentLed = i;
            for (size_t j = 0; j < m_leds.size(); ++j)
                m_leds[j].selected = j == i ? 1 : 0;
            return;
        }
}

void CellModel::ClearSelection()
{
    for (CellLedRecord& led : m_leds)
        led.selected = 0;
}

bool CellModel::Nudge(Direction direction)
{
    if (SelectedCount() == 0)
        return false;
    auto blocked = [direction](const CellLedRecord& l) {
        switch (direction) {
        case Direction::Up: return l.y == 0;
        case Direction::Down: return l.y + l.pixelHeight >= kDesignPixels;
        case Direction::Left: return l.x == 0;
        case Direction::Right: return l.x + l.pixelWidth >= kDesignPixels;
        }
        return true;
    };
    // All selected LEDs are tested before one is moved. This also guards the unsigned coordinates,
    // where a decrement at 0 would give 65535.
    if (std::any_of(m_leds.begin(), m_leds.end(), [&](const CellLedRecord& l) { return l.selected && blocked(l); }))
        return false;
    for (CellLedRecord& led : m_leds) {
        if (!led.selected)
            continue;
        switch (direction) {
        case Direction::Up: --led.y; break;
        case Direction::Down: ++led.y; break;
        case Direction::Left: --led.x; break;
        case Direction::Right: ++led.x; break;
        }
    }
    return true;
}

CellModel::Outcome CellModel::DeleteSelected()
{
    if (SelectedCount() == 0)
        return {Message::SelectLed, {}};
    bool groupTouched = false;
    for (;;) {
        auto led = std::find_if(m_leds.begin(), m_leds.end(), [](const CellLedRecord& l) { return l.selected; });
        if (led == m_leds.end())
            break;
        // Copied first, because erase makes the iterator invalid; the next round searches from the
        // front again.
        const uint16_t group = led->group;
        m_leds.erase(led);
        if (group == 0)
            continue;
        groupTouched = true;
        auto inGroup = [group](const CellLedRecord& l) { return l.group == group; };
        if (std::count_if(m_leds.begin(), m_leds.end(), inGroup) == 1)
            std::find_if(m_leds.begin(), m_leds.end(), inGroup)->group = 0;
    }
    // The numbering below starts a new number whenever the old one changes, so members of a group
    // must stand together. Ungrouped LEDs move to the front, and the order within a group stays.
    // Old groups 1 and 3 become 1 and 2.
    std::stable_sort(m_leds.begin(), m_leds.end(),
                     [](const CellLedRecord& a, const CellLedRecord& b) { return a.group < b.group; });
    uint16_t previous = 0, number = 0;
    for (CellLedRecord& led : m_leds) {
        if (led.group == 0)
            continue;
        if (led.group != previous) {
            previous = led.group;
            ++number;
        }
        led.group = number;
    }
    // Erasing and sorting have shifted the positions, so the pressed LED's index is void; without
    // a hit, Drag does nothing until the next press.
    m_currentLed = m_leds.size();
    m_hit = false;
    if (groupTouched && m_showInfo)
        SetLabels(true);
    return {};
}

// Counts only unselected LEDs, so a group that loses members to the selection shrinks or
// dissolves. With one such LED in group 1, two in group 2 and three in group 4, group 1 becomes 0,
// 2 becomes 1 and 4 becomes 2. Selected LEDs keep their old numbers, which may now clash, so the
// caller must set them right afterwards.
uint16_t CellModel::RebuildGroupsOfUnselected()
{
    std::map<uint16_t, int> members;
    for (const CellLedRecord& led : m_leds)
        if (!led.selected && led.group != 0)
            ++members[led.group];
    std::map<uint16_t, uint16_t> renumbered;  // ascending by the old number
    for (const auto& [group, count] : members)
        if (count > 1)
            renumbered.emplace(group, uint16_t(renumbered.size() + 1));
    for (CellLedRecord& led : m_leds)
        if (!led.selected && led.group != 0) {
            const auto found = renumbered.find(led.group);
            led.group = found == renumbered.end() ? 0 : found->second;
        }
    return static_cast<uint16_t>(renumbered.size());
}

CellModel::Outcome CellModel::MergeSelected()
{
    if (SelectedCount() < 2)
        return {Message::MergeTooFew, {}};
    const CellLedRecord* first = nullptr;
    for (const CellLedRecord& led : m_leds) {
        if (!led.selected)
            continue;
        if (!first)
            first = &led;
        else if (led.colourType != first->colourType)
            return {Message::MergeColours, {}};
    }
    // After the rebuild the unselected LEDs use the numbers 1 to n, so n + 1 is free.
    const uint16_t next = static_cast<uint16_t>(RebuildGroupsOfUnselected() + 1);
    for (CellLedRecord& led : m_leds)
        if (led.selected)
            led.group = next;
    if (m_showInfo)
        SetLabels(true);
    return {};
}

CellModel::Outcome CellModel::SeparateSelected()
{
    if (SelectedCount() == 0)
        return {Message::SeparateNone, {}};
    RebuildGroupsOfUnselected();
    for (CellLedRecord& led : m_leds)
        if (led.selected)
            led.group = 0;
    if (m_showInfo)
        SetLabels(true);
    return {};
}

void CellModel::SetLabels(bool shown)
{
    for (CellLedRecord& led : m_leds)
        led.labelShown = shown ? 1 : 0;
}

void CellModel::ToggleLabels()
{
    m_showInfo = !m_showInfo;
    SetLabels(m_showInfo);
}

void CellModel::CopyCell() { m_clipboard = m_leds; }

bool CellModel::PasteCell()
{
    // The optional tells "nothing copied" from a copied empty cell, and pasting the latter removes
    // the LEDs.
    if (!m_clipboard)
        return false;
    m_leds = *m_clipboard;
    m_currentLed = m_leds.size();
    m_hit = false;
    return true;
}

void CellModel::SetBackground(std::string bytes, const std::wstring& fileName)
{
    m_background = CellBackgroundRecord{};
    m_background.bytes = std::move(bytes);
    m_background.fileName = platform::WideFromPath(platform::PathFromWide(fileName).filename());
}

CellModel::Outcome CellModel::Commit()
{
    if (m_leds.empty())
        return {Message::EmptyCell, {}};
    std::set<uint16_t> used;
    for (size_t i = 0; i < m_leds.size(); ++i) {
        m_leds[i].index = static_cast<uint16_t>(i);
        used.insert(m_leds[i].cacheIndex);
    }
    std::vector<LampCacheEntry> kept;
    for (LampCacheEntry& entry : m_cache)
        if (used.count(entry.index)) {
            // Overwritten only after the test above, which needs the old number. If entry 1 of 0,
            // 1, 2 is unused, entry 2 becomes 1.
            entry.index = static_cast<uint16_t>(kept.size());
            kept.push_back(std::move(entry));
        }
    m_cache = std::move(kept);
    // The LEDs still hold old numbers here, so they are matched by file name, which CacheLamp
    // keeps unique in the cache.
    for (CellLedRecord& led : m_leds) {
        const auto entry = std::find_if(m_cache.begin(), m_cache.end(),
                                        [&led](const LampCacheEntry& e) { return e.fileName == led.fileName; });
        if (entry != m_cache.end())
            led.cacheIndex = entry->index;
    }
    return {};
}

}  // namespace tesmara
