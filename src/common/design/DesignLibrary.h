#pragma once
// The design libraries the designers draw on: the modules (ModLib/), the boxes
// (BoxLib/), the sockets a hub is made of (PinLib/), the chips
// (Modules/Fennick/ChipLib.xml) and the lamps (Modules/Oakhurn/lightlibconfig.xml
// with their pictures in Lightlibrary/).
//
// Each library ships in the program folder, which may be read-only, and has a copy
// of the user's own below the user's data folder, laid out as the program folder
// lays out the shipped one (<data>/ModLib/, <data>/Modules/Fennick/ChipLib.xml, ...).
// A library is read from the user's copy first, then from the shipped one; it is
// saved to the user's copy. Paths are UTF-8; folder places end with '/'.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace designlib {

enum class Library {
    Modules,       // folder of module driver files (.MDR)
    Boxes,         // folder of box driver files (.BDT)
    Sockets,       // folder of socket files (.mjk)
    Chips,         // one file: the driver and scan chips
    Lamps,         // one file: the lamps
    LampPictures,  // folder of the lamps' pictures
};

// The library's place below the program folder and below the user's data folder;
// the user's is empty when the user has no data folder.
std::filesystem::path ShippedPlace(Library library);
std::filesystem::path UserPlace(Library library);

// A file library is read from the user's file when there is one, else from the
// shipped file.
std::filesystem::path ReadPath(Library library);
// Where the library (a file library) or a file of it (a folder library, the folder)
// is saved: the user's place, with its folders made. Empty when they cannot be
// made; `error` then says why.
std::filesystem::path SavePath(Library library, std::string* error = nullptr);

// The folders a folder library is read from: the user's (when there is one), then
// the shipped one; neither needs to exist.
std::vector<std::filesystem::path> Folders(Library library);
// Every file of a folder library whose extension is `extension` (a dot and the
// letters, compared in any letter case; empty: every file): the user's folder first,
// then the shipped one, each scanned as ScanFolder does.
std::vector<std::filesystem::path> ListFiles(Library library, std::string_view extension);
// A file of a folder library by its name within the library: the user's copy when
// there is one, else the shipped one (which need not exist).
std::filesystem::path FindFile(Library library, const std::filesystem::path& name);

// The files of one folder whose extension is `extension` (as for ListFiles), depth
// first with the names of each folder in order; names that begin with "." are
// passed over and linked folders are not followed. Nothing for a folder that does
// not exist.
std::vector<std::filesystem::path> ScanFolder(const std::filesystem::path& folder, std::string_view extension);

}  // namespace designlib
