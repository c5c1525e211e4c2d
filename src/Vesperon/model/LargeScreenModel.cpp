/*
 * Edits a screen held as flat lists whose entries are tied together by numbers, with list
 * positions kept as an index derived from them. AddBox() copies what it needs out of a design,
 * AddLine() claims a connector on each of two boxes by storing the new line's number there, and
 * the delete methods give those numbers back. AddLine(), DeleteLine() and DeleteBox() finish with
 * Relink(), so positions are valid again on return. AddBox() can do without it: appending moves no
 * entry, and it counts its own image set.
 */
#include "Vesperon/model/LargeScreenModel.h"

#include <algorithm>
#include <cmath>

namespace vesperon {

// The narrowing here and in the connector functions keeps the low 16 bits, so a value above 65535
// wraps.
uint16_t DesignWidth(const design::BoxDesignRecord& d) { return static_cast<uint16_t>(d.lParam9); }
uint16_t DesignHeight(const design::BoxDesignRecord& d) { return static_cast<uint16_t>(d.lParam10); }
ConnectorPoint DesignConnector1(const design::BoxDesignRecord& d)
{
    return {static_cast<uint16_t>(d.lParam11), static_cast<uint16_t>(d.lParam12)};
}
ConnectorPoint DesignConnector2(const design::BoxDesignRecord& d)
{
    return {static_cast<uint16_t>(d.lParam13), static_cast<uint16_t>(d.lParam14)};
}
std::wstring DesignName(const design::BoxDesignRecord& d)
{
    // A name that fills the whole array without a terminator is taken at full length, since the
    // search then ends at end().
    return std::wstring(d.wszName.data(), std::find(d.wszName.begin(), d.wszName.end(), L'\0'));
}

// Screen width and height keep their values too; a caller that needs new ones sets them itself.
void LargeScreenModel::ClearScreen()
{
    boxDesigns.clear();
    boxItems.clear();
    connectionLines.clear();
    orderedBoxes.clear();
    imageSets.clear();
    nextBoxNumber = 1;
    nextLineNumber = 1;
}

// The pointer refers into boxDesigns, so it holds only until that list grows or is cleared.
const design::BoxDesignRecord* LargeScreenModel::FindDesign(const DesignKey& key) const
{
    for (const auto& d : boxDesigns)
        if (d.byTrailer == key)
            return &d;
    return nullptr;
}

// The key alone decides: when it is already present the stored record stays, even if other fields
// of `design` differ.
size_t LargeScreenModel::AddDesign(const design::BoxDesignRecord& design)
{
    for (size_t i = 0; i < boxDesigns.size(); ++i)
        if (boxDesigns[i].byTrailer == design.byTrailer)
            return i;
    boxDesigns.push_back(design);
    return boxDesigns.size() - 1;
}

size_t LargeScreenModel::AddBox(const design::BoxDesignRecord& design, uint16_t x, uint16_t y)
{
    // A `design` that is itself an element of boxDesigns remains valid for the lines below,
    // because its key is found and the list does not grow.
    AddDesign(design);
    LargeScreenBoxItem item;
    item.name = DesignName(design);
    item.boxNumber = nextBoxNumber++;
    item.width = DesignWidth(design);
    item.height = DesignHeight(design);
    item.x = x;
    item.y = y;
    item.connector1 = DesignConnector1(design);
    item.connector2 = DesignConnector2(design);
    for (const auto& hub : design.lstHUBs) {
        if (hub.lParam3 == 0)
            continue;
        for (const auto& m : hub.lstModules)
            item.modules.push_back({static_cast<uint16_t>(m.sParam3), static_cast<uint16_t>(m.sParam4),
                                    static_cast<uint16_t>(m.sParam1), static_cast<uint16_t>(m.sParam2),
                                    m.lParam12});
    }
    item.designKey = design.byTrailer;
    CountImageSet(item.width, item.height);
    boxItems.push_back(std::move(item));
    return boxItems.size() - 1;
}

// Every refusal comes before the first change, so a refused line uses up no number and leaves both
// boxes as they were.
std::optional<size_t> LargeScreenModel::AddLine(size_t from, uint16_t fromConnector, size_t to,
                                                uint16_t toConnector, std::vector<PointRecord> unitPoints)
{
    if (from >= boxItems.size() || to >= boxItems.size() || from == to)
        return std::nullopt;
    if (!((fromConnector == 1 && toConnector == 2) || (fromConnector == 2 && toConnector == 1)))
        return std::nullopt;
    auto& a = boxItems[from];
    auto& b = boxItems[to];
    // References, so that storing the number further down marks the connector as taken in the box
    // itself.
    int32_t& aSlot = fromConnector == 1 ? a.connector1LineNumber : a.connector2LineNumber;
    int32_t& bSlot = toConnector == 1 ? b.connector1LineNumber : b.connector2LineNumber;
    if (aSlot != 0 || bSlot != 0)
        return std::nullopt;
    LargeScreenLine line;
    line.unitPoints = std::move(unitPoints);
    line.lineNumber = nextLineNumber++;
    line.fromBoxNumber = a.boxNumber;
    line.fromConnector = fromConnector;
    line.toBoxNumber = b.boxNumber;
    line.toConnector = toConnector;
    aSlot = line.lineNumber;
    bSlot = line.lineNumber;
    // Canvas points are truncated toward zero: at zoom 4 a unit x of 10.3 gives 41.2 and is stored
    // as 41.
    for (const auto& p : line.unitPoints)
        line.screenPoints.push_back({static_cast<int32_t>(zoom * p.dX), static_cast<int32_t>(zoom * p.dY)});
    connectionLines.push_back(std::move(line));
    // The new line carries only box numbers so far; this fills in its box positions and the line
    // positions of the two boxes.
    Relink();
    return connectionLines.size() - 1;
}

void LargeScreenModel::DeleteLine(size_t index)
{
    if (index >= connectionLines.size())
        return;
    // Copied first because the entry is erased below while its number is still needed to free the
    // connectors.
    const int32_t number = connectionLines[index].lineNumber;
    for (auto& box : boxItems) {
        if (box.connector1LineNumber == number)
            box.connector1LineNumber = 0;
        if (box.connector2LineNumber == number)
            box.connector2LineNumber = 0;
    }
    connectionLines.erase(connectionLines.begin() + static_cast<std::ptrdiff_t>(index));
    Relink();
}

void LargeScreenModel::DeleteBox(size_t index)
{
    if (index >= boxItems.size())
        return;
    // The braces copy both numbers up front, as DeleteLine() zeroes them in the box. Each line is
    // looked up afresh because removing the first one can shift the position of the second.
    for (int32_t number : {boxItems[index].connector1LineNumber, boxItems[index].connector2LineNumber})
        if (number != 0)
            if (auto line = FindLine(number))
                DeleteLine(*line);
    boxItems.erase(boxItems.begin() + static_cast<std::ptrdiff_t>(index));
    // This list holds positions in boxItems, which the erase has shifted, and Relink() does not
    // rebuild it.
    orderedBoxes.clear();
    Relink();
}

std::optional<size_t> LargeScreenModel::FindBox(int32_t boxNumber) const
{
    for (size_t i = 0; i < boxItems.size(); ++i)
        if (boxItems[i].boxNumber == boxNumber)
            return i;
    return std::nullopt;
}

std::optional<size_t> LargeScreenModel::FindLine(int32_t lineNumber) const
{
    for (size_t i = 0; i < connectionLines.size(); ++i)
        if (connectionLines[i].lineNumber == lineNumber)
            return i;
    return std::nullopt;
}

// Two 128 x 64 boxes give one set with count 2; a 64 x 128 box opens another, since width and
// height are not interchangeable.
void LargeScreenModel::CountImageSet(uint16_t width, uint16_t height)
{
    for (auto& set : imageSets)
        if (set.width == width && set.height == height) {
            ++set.count;
            return;
        }
    imageSets.push_back({width, height, 1});
}

void LargeScreenModel::RecomputeScreenPoints()
{
    for (auto& line : connectionLines) {
        line.screenPoints.clear();
        for (const auto& p : line.unitPoints)
            line.screenPoints.push_back({static_cast<int32_t>(zoom * p.dX), static_cast<int32_t>(zoom * p.dY)});
    }
}

void LargeScreenModel::Relink()
{
    imageSets.clear();
    // Everything is reset first, so a line whose box is gone, or a box whose line is not found,
    // ends with kNoPosition instead of an old position.
    for (auto& line : connectionLines) {
        line.fromBox = kNoPosition;
        line.toBox = kNoPosition;
    }
    for (size_t i = 0; i < boxItems.size(); ++i) {
        auto& box = boxItems[i];
        CountImageSet(box.width, box.height);
        box.connector1Line = kNoPosition;
        box.connector2Line = kNoPosition;
        for (int c = 1; c <= 2; ++c) {
            const int32_t number = c == 1 ? box.connector1LineNumber : box.connector2LineNumber;
            if (number == 0)
                continue;
            const auto line = FindLine(number);
            if (!line)
                continue;
            (c == 1 ? box.connector1Line : box.connector2Line) = *line;
            auto& l = connectionLines[*line];
            // The line end is chosen by box number. With box 3 in position 0 and a line from 3 to
            // 7, this pass sets fromBox to 0, and toBox follows when the loop reaches box 7.
            if (l.fromBoxNumber == box.boxNumber)
                l.fromBox = i;
            else if (l.toBoxNumber == box.boxNumber)
                l.toBox = i;
        }
    }
}

}  // namespace vesperon
