#pragma once
// The sending-card models of CMBConfig.xml in the plug-in's module folder:
//
//   <main>
//     <MCB name="...">  MaxWidth, MaxHeight, MaxPixelCounts, PixelColorbits,
//       <SocketCounts counts="2"> <SocketItem> Type, BaudRate </SocketItem> ...
//
// A model missing one of its five required elements ends the list there (the models
// before it are kept); a socket item without Type or BaudRate ends its model's
// socket list. A missing or malformed file gives no model and an error naming it.

#include "Vesperon/model/LargeScreenInfo.h"

#include <string>
#include <vector>

namespace vesperon {

struct McbConfigList {
    std::vector<MCBConfigRecord> models;
    std::wstring error;  // empty when the file was read through to its end
};

class McbConfigFile {
public:
    static McbConfigList Read(const std::wstring& path);
    // The first model into info.mcb: 0 when read through its socket list, -1 otherwise
    // (info.mcb then holds what was read; unchanged when the file cannot be read).
    static int ReadDefault(const std::wstring& path, LargeScreenInfo& info);
    // The file beside the plug-in: <module folder of Vesperon>/CMBConfig.xml.
    static std::wstring DefaultPath();
    // The decimal number at the start of `text` (blanks, sign, digits); 0 without digits.
    static int32_t ParseNumber(const std::wstring& text);
};

}  // namespace vesperon
