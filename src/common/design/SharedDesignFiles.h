#pragma once
// The files one plug-in reads from another's module folder, declared once, in this
// one registry: which file, the plug-in that ships it and the plug-ins that read it.
// A reader asks for a file by its declaration and names itself; a plug-in the
// declaration does not name gets no path, so a new dependency is declared here
// before it is used, never guessed from another plug-in's folder name. The design
// libraries kept in a plug-in's folder (the chips, the lamps) take their place from
// here too (DesignLibrary).
//
// A file is read from the user's copy when there is one (below the user's data
// folder, laid out as the program folder: <data>/Modules/<owner>/...), else from
// the one that ships in the program folder. A folder (of pictures) is the one that
// ships. The owner's texts are read through the language service, under the
// owner's section.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace designshare {

enum class SharedFile {
    ControllerModels,   // CMBConfig.xml: the sending-card models a screen is designed for
    PinPictures,        // the pictures of a socket's pins, which the hub boards show too
    ChipLibrary,        // ChipLib.xml: the driver and scan chips the chip editor keeps
    LampLibrary,        // lightlibconfig.xml: the lamps the lamp editor keeps
    PropertyPanelIcon,  // the solution editor's dock icon of the property panel
    BoxDesignerTexts,   // the box designer's texts: those of the send progress
};

struct Declaration {
    SharedFile file;
    const char* owner;     // the plug-in whose module folder ships it
    const char* relative;  // below that folder; a folder ends with '/'; kTexts: the owner's texts
    std::span<const char* const> readers;
    bool optional = false;  // need not ship: a reader does without it
};

// The `relative` of the owner's texts (its language files, one per language).
inline constexpr const char* kTexts = "*.lang";

std::span<const Declaration> Declarations();
const Declaration& Declared(SharedFile file);
bool Reads(SharedFile file, std::string_view plugin);

// <program folder>/Modules/<owner>/<relative>
std::filesystem::path ShippedPath(SharedFile file);
// <user data folder>/Modules/<owner>/<relative>; empty without a user data folder.
std::filesystem::path UserPath(SharedFile file);
// What `reader` reads: as the header says; empty when `reader` is no declared reader.
std::filesystem::path ReadPath(SharedFile file, std::string_view reader);
// The language section of declared texts for `reader`; empty when `reader` is no
// declared reader.
std::wstring TextSection(SharedFile file, std::string_view reader);

}  // namespace designshare
