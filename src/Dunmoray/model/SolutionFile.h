#pragma once
// The solution file (.slw): the tag ".slw", the version of the program that wrote it
// (three int32: major, minor, build), the number of screens (uint32) and then, in
// tree order, for every screen its record and its number of programmes (uint32), for
// every programme its record and its number of programme windows (uint32), for every
// programme window its record and its number of items (uint32), and for every item
// its type code (int32, 4 to 12) and its record. Nothing follows the last item.
//
// Reading is bounded by the file: the tag must be ".slw", every count must fit in the
// bytes that remain (at the smallest size its entries can have), and a record that
// refuses or ends early fails the whole read. A failed read changes nothing of what
// the caller had; a failed save leaves an earlier file as it was.

#include "Dunmoray/model/SolutionContent.h"
#include "Dunmoray/model/SolutionFileVersion.h"

#include <string>
#include <string_view>

class CSolutionPropertyImpl;

namespace platform {
class CArchive;
}

class CSolutionFile {
public:
    static constexpr std::string_view kTag = ".slw";
    // The version written when the run-info file has none: the version of the layout this
    // program writes its items in, so that such a file reads back as it was written (an older
    // number would make the reader take the items for an older layout and lose them).
    static constexpr SolutionFileVersion kFallbackVersion{1, 6, 8};

    // The program version of the run-info file ("version" of section "version").
    static SolutionFileVersion ProgramVersion();

    // Writes the whole file into a storing archive. False when a record refused.
    static bool Write(platform::CArchive& ar, const SolutionContent& content, const SolutionFileVersion& version,
                      std::string* error = nullptr);
    static bool Write(platform::CArchive& ar, const SolutionContentView& content, const SolutionFileVersion& version,
                      std::string* error = nullptr);
    // Reads the whole file; `content` and `version` are replaced only on success.
    static bool Read(platform::CArchive& ar, SolutionContent& content, SolutionFileVersion& version,
                     std::string* error = nullptr);

    static bool Save(const std::wstring& path, const SolutionContent& content, const SolutionFileVersion& version,
                     std::string* error = nullptr);
    static bool Save(const std::wstring& path, const SolutionContentView& content, const SolutionFileVersion& version,
                     std::string* error = nullptr);
    // Reads the file at `path`. An item's file path that is relative (as a solution
    // shipped with its media writes them, so that it plays wherever its folder is
    // copied or installed) is taken relative to the solution file's folder.
    static bool Load(const std::wstring& path, SolutionContent& content, SolutionFileVersion& version,
                     std::string* error = nullptr);

    // Reads the file; only when that succeeds does the solution take the file's name
    // (without folder and extension), folder and screen count, and `content` the objects.
    static bool OpenSolution(const std::wstring& path, CSolutionPropertyImpl& solution, SolutionContent& content,
                             SolutionFileVersion& version, std::string* error = nullptr);

    // The folder is the text before the last '/', the title the text between the last
    // '/' and the last dot after it.
    static void SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& title);

    // The smallest number of bytes an entry can take in a file (record and count).
    static constexpr uint64_t kMinScreenBytes = 48 + 4;
    static constexpr uint64_t kMinProgramBytes = 18 + 4;
    static constexpr uint64_t kMinWindowBytes = 46 + 4;
    static constexpr uint64_t kMinItemBytes = 4 + 12;

private:
    static void WriteContent(platform::CArchive& ar, const SolutionContentView& content);
    // Relative file paths of the items are taken below `folder` (none when empty) as
    // each item is read.
    static bool ReadBelow(platform::CArchive& ar, SolutionContent& content, SolutionFileVersion& version,
                          std::string* error, const std::wstring& folder);
    static SolutionContent ReadContent(platform::CArchive& ar, const std::wstring& folder);
};
