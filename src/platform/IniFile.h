#pragma once
// INI files read and written the way the Windows private-profile functions do it
// (GetPrivateProfileString / WritePrivateProfileString), which is how the programs
// keep runinfo.ini, run.ini and their like.
//
// Reading: the file is read afresh on every call. Section and key names compare
// case-insensitively and are trimmed of blanks; the value is trimmed, and one pair of
// matching surrounding quotes (" or ') is removed. A missing file, section or key
// gives the caller's default (its trailing blanks removed, as Windows does).
//
// Writing: a missing file is created (its folder is not); a missing section is added
// at the end; an existing key gets its value replaced in place; a new key goes after
// the last non-blank line of its section. Every other line keeps its bytes. The file
// keeps the encoding it was read in (UTF-8 with or without byte-order mark, or the
// ANSI code page when the bytes are not UTF-8) and its line ends (CR LF, or LF for a
// file that uses LF); a new file is UTF-8 without byte-order mark with CR LF. Files
// are replaced atomically, and the writers of one process are serialised per file.
//
// Names or values that would break the file's structure are refused (the write
// returns false and changes nothing): line breaks anywhere, an empty or ']'-holding
// section name, an empty key name, or a key name that holds '=' or starts with '['
// or ';'.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    std::wstring ReadString(std::wstring_view section, std::wstring_view key,
                            std::wstring_view defaultValue = {}) const;

    // GetPrivateProfileString into a caller's buffer of `size` characters: copies at
    // most size - 1 characters and a terminating zero and returns the number of
    // characters copied (the value is cut when it does not fit). A size of 0 copies
    // nothing and returns 0.
    size_t ReadString(std::wstring_view section, std::wstring_view key, std::wstring_view defaultValue,
                      wchar_t* buffer, size_t size) const;

    bool WriteString(std::wstring_view section, std::wstring_view key, std::wstring_view value) const;

    // WritePrivateProfileString with a null value / a null key. True also when there
    // was nothing to delete (then the file is not touched).
    bool DeleteKey(std::wstring_view section, std::wstring_view key) const;
    bool DeleteSection(std::wstring_view section) const;

    // The names as they are spelled in the file, each once, in file order.
    std::vector<std::wstring> SectionNames() const;
    std::vector<std::wstring> KeyNames(std::wstring_view section) const;

private:
    std::filesystem::path m_path;
};

}  // namespace platform
