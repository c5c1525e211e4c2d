#pragma once
// What a new box takes from outside files: the controller board catalogue
// (CMBConfig.xml in the plug-in's folder) and the HUB file (.HDR) of the box.
//
//   CMBConfig.xml  main / MCB@name / MaxWidth, MaxHeight, MaxPixelCounts,
//                  PixelColorbits, SocketCounts@counts / SocketItem / Type, BaudRate
//   .HDR           ".HDR", three u32, marker "B80B16B7-269C-4271-B0A2-3D89B99AC56A",
//                  u16 pin sockets; each u16 pin count, u16 value, pins (u8 b, u8 a,
//                  u16 value)

#include "Caltrin/model/BoxRecords.h"

#include <string>
#include <vector>

namespace caltrin {

class BoardFiles {
public:
    // 0, or -1 when the file is missing or an element is; values read until then stay.
    static int ReadControllerBoardCatalogue(const std::wstring& path, BoardRecord& board);
    // 0, or -1 on any failure (the list is then empty).
    static int ReadHubFile(const std::wstring& path, std::vector<HubRecord>& hubs);
    // The canvas's HUB plug entries of a HUB file's pin sockets, numbered from 1, each
    // with the socket's pin sum as its plug value.
    static std::vector<HubPlugEntry> ToHubPlugs(const std::vector<HubRecord>& hubs);
};

}  // namespace caltrin
