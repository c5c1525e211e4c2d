#pragma once
// What a new box takes from outside files: the controller board catalogue
// (CMBConfig.xml in the plug-in's folder) and the HUB file (.HDR) of the box, each
// read by the design library's one reader of its format (`ControllerModelFile`,
// `HubBoardFile`) and kept in the box's own header records.

#include "Caltrin/model/BoxRecords.h"
#include "common/design/lib/DesignRecords.h"

#include <string>
#include <vector>

namespace caltrin {

class BoardFiles {
public:
    // The controller board catalogue in the plug-in's folder `folder` (ending in '/').
    static std::wstring CatalogueIn(const std::wstring& folder) { return folder + L"CMBConfig.xml"; }
    // The box's board record of a model of the catalogue.
    static BoardRecord BoardOf(const design::MCBRecord& model);
    // The first board: 0, or -1 when the file is missing or an element is; values
    // read until then stay.
    static int ReadControllerBoardCatalogue(const std::wstring& path, BoardRecord& board);
    // 0, or -1 on any failure (the list is then empty). Each pin socket keeps its
    // pins as the file holds them: type first, then address and number.
    static int ReadHubFile(const std::wstring& path, std::vector<HubRecord>& hubs);
    // The canvas's HUB plug entries of a HUB file's pin sockets, numbered from 1, each
    // with the socket's pin sum as its plug value.
    static std::vector<HubPlugEntry> ToHubPlugs(const std::vector<HubRecord>& hubs);
};

}  // namespace caltrin
