/*
 * Turns a list of cells into a finished screen file in one pass. Write() checks the name, removes
 * the file of that name, lets BuildFromBoxList() fill a local model and serialises it to memory
 * before anything goes to the folder. BuildFromBoxList() places all boxes first and joins
 * neighbours afterwards, because AddStraightLine() works on positions in the box list. On failure
 * the model is cleared again and `error` carries the reason.
 */
#include "Vesperon/model/TempScreenFile.h"

#include "Vesperon/model/BoxDesignFile.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "common/design/lib/ControllerModelFile.h"
#include "common/SendChainFolder.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <map>

namespace vesperon {
namespace {

// Screen and file names: letters, digits and '_' only, so the name can never lead
// out of the send folder.
bool IsPlainName(const std::wstring& name)
{
    // The emptiness test is needed because all_of is true for an empty range.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
    });
}

}  // namespace

void TempScreenFile::AddStraightLine(LargeScreenModel& model, size_t from, size_t to)
{
    // Both positions must be valid and the zoom must not be 0: the boxes are read and the division
    // made before AddLine() checks anything.
    const LargeScreenBoxItem& a = model.boxItems[from];
    const LargeScreenBoxItem& b = model.boxItems[to];
    const int32_t z = model.zoom;
    // With a box at x 64, its connector at 10 and zoom 4, the canvas x is 296 and the unit x 74.
    const CanvasPoint s{(a.x + a.connector1.x) * z, (a.y + a.connector1.y) * z};
    const CanvasPoint e{(b.x + b.connector2.x) * z, (b.y + b.connector2.y) * z};
    std::vector<PointRecord> unit{{static_cast<double>(s.x) / z, static_cast<double>(s.y) / z},
                                  {static_cast<double>(e.x) / z, static_cast<double>(e.y) / z}};
    // AddLine() refuses when a connector is taken; the model then stays as it was and the caller
    // is not told.
    if (const auto line = model.AddLine(from, 1, to, 2, std::move(unit)))
        model.connectionLines[*line].screenPoints = {s, e};
}

int TempScreenFile::BuildFromBoxList(LargeScreenModel& model, const PortScreenRequest& request, std::wstring& error)
{
    model.ClearScreen();
    std::map<std::wstring, design::BoxDesignRecord> read;  // by file: each box file is read once
    // Box numbers follow the order of the cells, as ClearScreen() has set the counter back to 1.
    for (const PortScreenCell& cell : request.cells) {
        const std::wstring& path = cell.usesDefaultBox != 0 ? request.defaultBoxPath : cell.boxPath;
        // The path text is the key, so cells that use the default box share one entry with each
        // other and with any cell naming the same path.
        auto found = read.find(path);
        if (found == read.end()) {
            auto design = LoadBoxDesign(platform::PathFromWide(path), error);
            if (!design) {
                model.ClearScreen();
                return -1;
            }
            found = read.emplace(path, std::move(*design)).first;
        }
        // Boxes of one design share its record; these boxes are never drawn.
        model.AddBox(found->second, static_cast<uint16_t>(cell.offsetX & 0xFFFF),
                     static_cast<uint16_t>(cell.offsetY & 0xFFFF));
    }
    model.orderedBoxes.clear();
    int32_t right = 0, bottom = 0;
    bool area = false;
    for (size_t i = 0; i < model.boxItems.size(); ++i) {
        const LargeScreenBoxItem& b = model.boxItems[i];
        model.orderedBoxes.push_back(i);
        // A box without area does not count towards the screen size, yet it keeps its place in the
        // order and is joined like the others.
        if (b.width == 0 || b.height == 0)
            continue;
        area = true;
        // The size runs from the origin to the farthest edge: boxes 128 wide at x 0 and x 128 give
        // 256, and empty space to the left of the first box is included.
        right = std::max<int32_t>(right, b.x + b.width);
        bottom = std::max<int32_t>(bottom, b.y + b.height);
    }
    for (size_t i = 0; i + 1 < model.boxItems.size(); ++i)
        AddStraightLine(model, i, i + 1);
    model.Relink();
    if (!area) {
        error = L"the boxes cover no area";
        model.ClearScreen();
        return -1;
    }
    model.screenWidth = right;
    model.screenHeight = bottom;
    return 0;
}

int TempScreenFile::Write(const PortScreenRequest& request, const std::filesystem::path& folder,
                          const std::wstring& mcbConfigPath, std::wstring& error)
{
    // Tested before the name becomes part of a path, since the next step deletes the file it leads
    // to. The length is counted in converted bytes, not in wide characters.
    if (!IsPlainName(request.name) ||
        platform::WideToAnsiString(request.name).size() > LargeScreenInfo::kMaxModelNameBytes) {
        error = L"not a screen name: " + request.name;
        return kNotWritten;
    }
    const std::wstring fileName = request.name + L".LDT";
    std::error_code ec;
    // Done before building, so that a failed build also leaves no earlier file to be picked up.
    // The error code overload keeps a missing file from throwing.
    std::filesystem::remove(folder / platform::PathFromWide(fileName), ec);

    LargeScreenInfo info;
    info.modelName = request.name;
    design::ControllerModelFile::ReadFirst(mcbConfigPath, info.mcb);
    LargeScreenModel model;
    if (BuildFromBoxList(model, request, error) != 0)
        return kNotBuilt;
    std::string why;
    try {
        platform::CArchive out = platform::CArchive::ForStoring();
        LargeScreenFile::Write(out, info, model, {}, LargeScreenFile::NewTrailer());
        if (sendchain::WriteNewFile(folder, fileName, out.Bytes(), &why))
            return kWritten;
    } catch (const platform::CArchiveException& e) {
        // An archive exception and a refused write both end in the message below, with `why`
        // giving the cause.
        why = e.what();
    }
    error = L"cannot write " + platform::WideFromPath(folder / platform::PathFromWide(fileName)) + L": " + platform::AnsiToWideString(why);
    return kNotWritten;
}

}  // namespace vesperon
