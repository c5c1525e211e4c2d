#pragma once
// The socket files (.mjk) a hub is made of, read through the module data plug-in's
// ISocketDesign, and the socket library (PinLib/ of the user and of the program
// folder, see common/design/DesignLibrary.h).

#include "common/design/lib/HubBoardFile.h"

#include <optional>
#include <string>
#include <vector>

class IPluginHost;

namespace garrowen {

struct SocketChoice {
    std::wstring name;  // file name with extension, without folder
    std::vector<design::HubPin> pins;  // pin k: type byte k, no address, number k
    int key = 0;  // ties the entry to its list item
};

class SocketLibrary {
public:
    // The pin types of a socket file, or nothing when the host has no socket
    // service or the file does not load.
    static std::optional<std::vector<uint8_t>> ReadPinTypes(IPluginHost* host, const std::wstring& path);
    static std::optional<SocketChoice> ReadChoice(IPluginHost* host, const std::wstring& path);
    // Every file below `folder`, sub-folders included (depth first, the names of each
    // folder in order); names beginning with a dot are skipped, a missing folder
    // gives none.
    static std::vector<std::wstring> ScanSocketFolder(const std::wstring& folder);
    // Every file of the socket library, the user's folder first.
    static std::vector<std::wstring> ScanLibrary();
    static std::vector<design::HubPin> PinsOf(const std::vector<uint8_t>& types);
};

}  // namespace garrowen
