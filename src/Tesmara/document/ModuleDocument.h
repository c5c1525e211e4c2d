#pragma once
// One module design: its information, socket, layout and background, and the
// module driver file (.MDR) that holds them:
//
//   0    4  ".MDR"
//   4   12  major, minor, build of the writing program (u32 each, modulo 256)
//   16      module information, socket, exec-point and background sections
//   P5  40  the file positions of ".MDR" ... : 16, socket, exec points, background, P5 (i64 each)
//   P5+40 64 identity text, a new GUID "{XXXXXXXX-...}" per save, zero-padded
//
// Saving builds the whole file in memory and puts it in place atomically, so a
// failed save leaves the previous file as it was; opening reads into a new document
// that replaces the open one only when every section was read.

#include "Tesmara/document/BackgroundData.h"
#include "Tesmara/document/ModuleInfo.h"
#include "Tesmara/document/ModuleLayoutData.h"
#include "Tesmara/document/SocketPins.h"

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace tesmara {

struct ModuleDocument {
    ModuleInfo info;
    SocketPins socket;
    ModuleLayoutData layout;
    BackgroundData background;
};

// A part of a module to be written as a module of its own: `width` x `height` points
// from the 0-based column `left` and row `top`, and the points really there, keyed
// (row << 16) | column in the module's own positions.
struct ModuleCut {
    uint16_t left = 0, top = 0, width = 0, height = 0;
    std::set<uint32_t> chosen;
};

class ModuleDriverFile {
public:
    static constexpr const char* kMagic = ".MDR";
    static constexpr size_t kTrailerBytes = 104;

    enum Result { kOk = 0, kFormatError = 3, kCannotOpen = -1 };

    // The file's bytes; throws (archive or format failure) when a section cannot be
    // written. `identity` is the 64-byte identity text.
    static std::string Encode(const ModuleDocument& document, const std::array<uint32_t, 3>& versions,
                              const std::array<uint8_t, 64>& identity);
    // The file of the cut as a module of its own: the information and background of
    // the cut's size, its cells from the top-left of the cut, and a walk whose points
    // outside the chosen ones are virtual. The document stays as it is.
    static std::string EncodeCut(const ModuleDocument& document, const ModuleCut& cut,
                                 const std::array<uint32_t, 3>& versions, const std::array<uint8_t, 64>& identity);
    // A new identity text.
    static std::array<uint8_t, 64> NewIdentity();
    // The running program's version from its run-info file, each part modulo 256; zeros without one.
    static std::array<uint32_t, 3> RunningVersion();

    // Writes the file; false with the reason (the file named) when it was not written.
    static bool Save(const std::filesystem::path& path, const ModuleDocument& document, QString* error);

    // Writes the file of the cut; false with the reason when it was not written (a
    // cut the module cannot fill is not written).
    static bool SaveCut(const std::filesystem::path& path, const ModuleDocument& document, const ModuleCut& cut,
                        QString* error);

    // Reads the bytes into `document` (left untouched unless kOk).
    static int Decode(const std::string& bytes, ModuleDocument& document, QString* error);
    // Opens the file: kOk, kFormatError (the reason names the file) or kCannotOpen.
    static int Open(const std::filesystem::path& path, ModuleDocument& document, QString* error);
};

}  // namespace tesmara
