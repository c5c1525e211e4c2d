#pragma once
// The files one plug-in of the design tool reads from another's module folder,
// declared once: which file, the plug-in that ships it and the plug-ins that read
// it. A reader asks for a file by its declaration and names itself; a plug-in the
// declaration does not name gets no path, so a new dependency is declared here
// before it is used, never guessed from another plug-in's folder name.
//
// A file is read from the user's copy when there is one (below the user's data
// folder, laid out as the program folder: <data>/Modules/<owner>/...), else from
// the one that ships in the program folder. A folder (of pictures) is the one that
// ships.

#include <filesystem>
#include <span>
#include <string_view>

namespace designshare {

enum class SharedFile {
    ControllerModels,  // CMBConfig.xml: the sending-card models a screen is designed for
    PinPictures,       // the pictures of a socket's pins, which the hub boards show too
};

struct Declaration {
    SharedFile file;
    const char* owner;     // the plug-in whose module folder ships it
    const char* relative;  // below that folder; a folder ends with '/'
    std::span<const char* const> readers;
};

std::span<const Declaration> Declarations();
const Declaration& Declared(SharedFile file);
bool Reads(SharedFile file, std::string_view plugin);

// <program folder>/Modules/<owner>/<relative>
std::filesystem::path ShippedPath(SharedFile file);
// <user data folder>/Modules/<owner>/<relative>; empty without a user data folder.
std::filesystem::path UserPath(SharedFile file);
// What `reader` reads: as the header says; empty when `reader` is no declared reader.
std::filesystem::path ReadPath(SharedFile file, std::string_view reader);

}  // namespace designshare
