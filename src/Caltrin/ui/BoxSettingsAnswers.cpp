/*
 * Answers requests that carry a box settings record, either by building a box from the record or
 * by filling the record from a box file. ApplyConnectionLayout and BuildFromRecord both start with
 * TakeRecord and share RebuildFromRecord, differing in the placing function they pass to it.
 * LoadIntoRecord goes the other way and opens the file in the panel first. The code reads m_doc as
 * the panel's current document, so it does so only after the panel has shown or opened the box.
 */
#include "Caltrin/ui/BoxSettingsAnswers.h"

#include "Caltrin/file/DisplayParameterBlock.h"
#include "Caltrin/model/BoardFiles.h"
#include "Caltrin/model/CanvasView.h"
#include "Caltrin/model/ModulePlacement.h"
#include "common/PluginHost.h"

#include <algorithm>

namespace caltrin {
namespace {

// The box's size is the extent of its modules.
void TakeExtent(const BoxLayout& layout, BoxSettingsRecord& record)
{
    // The extent is measured from the origin, so a gap at the left or top counts. Modules at x 0
    // and 64, each 64 wide, give 128 across; a box without modules gives 0 by 0.
    int32_t right = 0, bottom = 0;
    for (const PlacedModuleRecord& m : layout.Modules()) {
        right = std::max<int32_t>(right, m.x + m.width);
        bottom = std::max<int32_t>(bottom, m.y + m.height);
    }
    record.pointsAcross = right;
    record.pointsDown = bottom;
}

}  // namespace

// The values go to the display settings and the open document's header alike, so the two stay in
// step; the scan clock divider goes to the display settings alone. When the base parameters are
// fixed, this is the only change made from the record.
void BoxSettingsAnswers::TakeDisplayValues(const BoxSettingsRecord& record)
{
    m_display.frameRate = record.frameRate;
    m_display.outputGrayLevel = record.outputGrayLevel;
    m_display.refreshFrequency = record.refreshFrequency;
    m_display.scanClockDivider = record.scanClockDivider;
    m_doc.header.frameRate = record.frameRate;
    m_doc.header.outputGreyLevel = record.outputGrayLevel;
    m_doc.header.refreshFrequency = record.refreshFrequency;
}

// Builds the new box aside and hands it to the panel only when every step has worked, so a failure
// leaves the modules on show untouched. Returns 0 when done, 2 when the HUB file cannot be read,
// or the result of place as it came.
int BoxSettingsAnswers::RebuildFromRecord(const BoxSettingsRecord& record, const BoardRecord& board,
                                          const std::function<int(BoxLayout&, int, float)>& place)
{
    BoxDocument fresh;
    fresh.header.boxLock = 1;
    fresh.header.boxName = record.boxName;
    fresh.header.board = board;
    fresh.header.frameRate = record.frameRate;
    fresh.header.outputGreyLevel = record.outputGrayLevel;
    fresh.header.refreshFrequency = record.refreshFrequency;
    fresh.header.hubFile = record.hubFilePath;
    if (BoardFiles::ReadHubFile(record.hubFilePath, fresh.header.hubs) != 0)
        return 2;
    // The plugs must be in the layout before place runs, because the connection chains are checked
    // against them.
    fresh.layout.HubPlugs() = BoardFiles::ToHubPlugs(fresh.header.hubs);
    const CanvasView& view = m_panel.view();
    const int placed = place(fresh.layout, view.Zoom(), view.QuarterZoom());
    if (placed != ModulePlacement::Done)
        return placed;
    m_panel.showNew(std::move(fresh));
    return 0;
}

// Gives -1 without a record and 1 when the board catalogue cannot be read. The display values are
// taken last, so either refusal leaves them as they were. After a 0 the callers may use the record
// without testing it again.
int BoxSettingsAnswers::TakeRecord(const BoxSettingsRecord* record, BoardRecord& board)
{
    if (!record)
        return -1;
    if (BoardFiles::ReadControllerBoardCatalogue(m_panel.boardCatalogue(), board) != 0)
        return 1;
    TakeDisplayValues(*record);
    return 0;
}

int BoxSettingsAnswers::ApplyConnectionLayout(const BoxSettingsRecord* record)
{
    BoardRecord board;
    if (const int refused = TakeRecord(record, board))
        return refused;
    // With fixed base parameters the modules and their wiring stay, and only the display values
    // have been taken.
    if (record->baseParametersFixed)
        return 0;
    // Plug address n is the n-th plug of the HUB board.
    std::vector<std::pair<size_t, std::vector<PixelPoint>>> chains;
    for (const PlugConnection& plug : record->plugConnections) {
        // Tested before the cast below, which would turn -1 into a huge index.
        if (plug.plugAddress < 0)
            return ModulePlacement::BadGrid;
        std::vector<PixelPoint> positions;
        for (const auto& [x, y] : plug.modulePositions)
            positions.push_back({x, y});
        chains.push_back({static_cast<size_t>(plug.plugAddress), std::move(positions)});
    }
    // The number of plugs is known only once RebuildFromRecord has read the HUB file, so the upper
    // bound is tested here. With 4 plugs the addresses 0 to 3 pass and 4 is refused, before the
    // panel is given the new box.
    return RebuildFromRecord(*record, board, [&](BoxLayout& layout, int zoom, float quarterZoom) {
        // A chain behind a plug the HUB board does not have would drop its modules.
        for (const auto& chain : chains)
            if (chain.first >= layout.HubPlugs().size())
                return static_cast<int>(ModulePlacement::BadGrid);
        return ModulePlacement::FromList(layout, GetPluginHost(), record->moduleFilePath, chains, zoom, quarterZoom);
    });
}

// The record is both question and answer: its module grid is read first, then the size, scan
// count, rotation and timing of the resulting box are written back. With fixed base parameters the
// box already open is the one described.
int BoxSettingsAnswers::BuildFromRecord(BoxSettingsRecord* record)
{
    BoardRecord board;
    if (const int refused = TakeRecord(record, board))
        return refused;
    if (!record->baseParametersFixed) {
        const int built = RebuildFromRecord(*record, board, [&](BoxLayout& layout, int zoom, float quarterZoom) {
            return ModulePlacement::InGrid(layout, GetPluginHost(), record->modulesAcross, record->modulesDown,
                                           record->moduleFilePath, record->connectionMode, zoom, quarterZoom);
        });
        if (built != 0)
            return built;
    }
    // Needed for fixed base parameters, where nothing was built and the panel may hold no box.
    if (!m_panel.hasBox())
        return -1;
    TakeExtent(m_doc.layout, *record);
    record->scanCount = static_cast<uint16_t>(ScanCount());
    record->rotation = m_display.rotated ? 90 : 0;
    // Without a scheduling of its own the box keeps the efficiency and blanking times
    // of the parameter block it holds.
    const DisplayParameterBlock::StoredSettings held =
        DisplayParameterBlock::ReadSettings(m_doc.parameters.block, m_doc.versions[0], m_doc.versions[1]);
    // The efficiency comes from the document's own field, the two blanking times from the block
    // read above.
    record->efficiency = m_doc.parameters.efficiency;
    record->totalBlankingTime = held.totalBlankingTime;
    record->frontBlankingTime = held.frontBlankingTime;
    return 0;
}

// Gives 0 without a box, or when neither the layout nor a module has scan rows. With a layout
// value of 0 and modules holding 0 and 16, the answer is 16.
int BoxSettingsAnswers::ScanCount() const
{
    if (!m_panel.hasBox())
        return 0;
    // The chain check sets the box's scan rows; until it has run they are those of
    // the first module that has any.
    if (m_doc.layout.ScanValue() != 0)
        return m_doc.layout.ScanValue();
    for (const PlacedModuleRecord& m : m_doc.layout.Modules())
        if (m.valueB > 0)
            return m.valueB;
    return 0;
}

int BoxSettingsAnswers::LoadIntoRecord(BoxSettingsRecord* record)
{
    // The open comes last because it changes what the panel shows: a missing record or an empty
    // path is refused before that.
    if (!record || record->boxFilePath.empty() || !m_panel.open(record->boxFilePath))
        return -1;
    const BoxFileHeader& header = m_doc.header;
    record->boxName = header.boxName;
    // Keeps the header's rate even when the block replaces frameRate below. A header of 60 with a
    // stored 50 gives a videoFrameRate of 60 and a frameRate of 50.
    record->videoFrameRate = header.frameRate;
    record->frameRate = header.frameRate;
    record->outputGrayLevel = header.outputGreyLevel;
    record->refreshFrequency = header.refreshFrequency;
    const DisplayParameterBlock::StoredSettings stored =
        DisplayParameterBlock::ReadSettings(m_doc.parameters.block, m_doc.versions[0], m_doc.versions[1]);
    // The header's values stand unless the block has refresh settings of its own; the refresh mode
    // and multiple code are then the only fields here without a header value to fall back on.
    if (stored.refreshTaken) {
        record->frameRate = stored.frameRate;
        record->refreshFrequency = stored.refreshFrequency;
        record->refreshMode = stored.refreshMode;
        record->refreshMultipleCode = stored.refreshMultipleCode;
    }
    // A stored 0 means the block has no grey level, so the header's stays.
    if (stored.outputGrayLevel != 0)
        record->outputGrayLevel = stored.outputGrayLevel;
    record->inputGrayLevel = stored.inputGrayLevel;
    record->scanClockDivider = stored.scanClockDivider;
    record->secondClockOnRowD = stored.secondClockOnRowD ? 1 : 0;
    record->clockDelayCode = stored.clockDelayCode;
    record->dutyNumerator = stored.dutyNumerator;
    record->scanOrder = stored.scanOrder;
    record->totalBlankingIndex = stored.totalBlankingIndex;
    record->frontBlankingIndex = stored.frontBlankingIndex;
    // The box's size is the extent of its modules; its module the first one placed.
    TakeExtent(m_doc.layout, *record);
    // No grid is worked out from the placed modules. These fields are cleared so that a record
    // used before does not keep its old counts, name or sizes, also when the box has no modules.
    record->modulesAcross = 0;
    record->modulesDown = 0;
    record->moduleName.clear();
    record->moduleWidth = record->moduleHeight = 0;
    if (!m_doc.layout.Modules().empty()) {
        const PlacedModuleRecord& first = m_doc.layout.Modules().front();
        record->moduleName = first.name;
        record->moduleWidth = first.width;
        record->moduleHeight = first.height;
    }
    return 0;
}

}  // namespace caltrin
