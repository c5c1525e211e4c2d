/*
 * Turns what the design library's file readers return into the box's own records.
 * ReadControllerBoardCatalogue passes the first catalogue model through BoardOf, while ReadHubFile
 * builds one HubRecord per socket of a HUB file. ToHubPlugs then makes the canvas's plug entries
 * from that list, so a caller runs ReadHubFile first and hands its result on. The functions share
 * no state.
 */
#include "Caltrin/model/BoardFiles.h"

#include "common/design/lib/ControllerModelFile.h"
#include "common/design/lib/DesignFilePath.h"
#include "common/design/lib/HubBoardFile.h"

namespace caltrin {

BoardRecord BoardFiles::BoardOf(const design::MCBRecord& model)
{
    BoardRecord board;
    board.name = model.strName;
    board.maxWidth = static_cast<uint16_t>(model.sParam1);
    board.maxHeight = static_cast<uint16_t>(model.sParam2);
    board.maxPixelCounts = model.lParam3;
    board.pixelColorbits = static_cast<uint16_t>(model.sParam4);
    board.socketCounts = model.usSocketCount;
    for (const design::MCBSocketRecord& socket : model.lstSockets)
        board.sockets.push_back({socket.strName, static_cast<int32_t>(socket.ulValue)});
    return board;
}

int BoardFiles::ReadControllerBoardCatalogue(const std::wstring& path, BoardRecord& board)
{
    design::MCBRecord model;
    const int result = design::ControllerModelFile::ReadFirst(path, model);
    // The conversion runs whatever the result is, so a failed read still replaces the caller's
    // whole record.
    board = BoardOf(model);
    return result;
}

int BoardFiles::ReadHubFile(const std::wstring& path, std::vector<HubRecord>& hubs)
{
    hubs.clear();
    const std::optional<design::HubBoardRecord> board = design::HubBoardFile::Read(design::PathFromWide(path.c_str()));
    if (!board)
        return -1;
    hubs.reserve(board->sockets.size());
    for (const design::HubSocketRecord& socket : board->sockets) {
        HubRecord hub;
        hub.pinCount = static_cast<uint16_t>(socket.pins.size());
        hub.secondValue = socket.index;
        // The sum starts at the pin count and gains each pin's position and type: three pins of
        // types 1, 2 and 5 give 3 + (0 + 1) + (1 + 2) + (2 + 5) = 14.
        hub.sum = hub.pinCount;
        for (uint16_t p = 0; p < hub.pinCount; ++p) {
            const design::HubPin& read = socket.pins[p];
            hub.pins.push_back(HubPin{read.type, read.address, static_cast<int16_t>(read.number)});
            hub.sum += p + read.type;
        }
        hubs.push_back(std::move(hub));
    }
    return 0;
}

std::vector<HubPlugEntry> BoardFiles::ToHubPlugs(const std::vector<HubRecord>& hubs)
{
    std::vector<HubPlugEntry> plugs;
    for (size_t i = 0; i < hubs.size(); ++i) {
        HubPlugEntry e;
        e.valueA = static_cast<int16_t>(hubs[i].pinCount);
        e.plugNumber = static_cast<int16_t>(i + 1);
        // The plug's signal value: the sum over its pins that a module's socket
        // checksum gives for the same pins, which the chain check compares.
        e.plugValue = hubs[i].sum;
        e.pins = hubs[i].pins;
        plugs.push_back(std::move(e));
    }
    return plugs;
}

}  // namespace caltrin
