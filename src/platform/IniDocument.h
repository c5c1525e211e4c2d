#pragma once
// The text of one INI file, kept line by line as the bytes it was read from, with
// the private-profile reading rules of the Windows profile functions:
// - "[name]" starts a section (the name is the trimmed text up to the first ']');
// - "name=value" inside a section is a key (split at the first '='; both trimmed);
// - lines starting with ';', blank lines and any other line are kept as they are and
//   are neither sections nor keys; lines before the first section belong to none;
// - section and key names compare case-insensitively; where a name occurs twice, the
//   first one counts.
// Edits touch only the lines they concern: every other line keeps its exact bytes,
// its line end and its encoding.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    enum class Encoding { Utf8, Utf8WithBom, Ansi };

    // An empty document: UTF-8 without byte-order mark, CR LF line ends.
    IniDocument() = default;

    // Parses file bytes. UTF-8 (with or without byte-order mark) when the bytes are
    // valid UTF-8, otherwise the ANSI code page in force now. Line ends are CR LF
    // unless the first line end of the file is a bare LF.
    static IniDocument FromBytes(std::string_view bytes);
    std::string ToBytes() const;

    Encoding encoding() const { return m_encoding; }
    bool usesCrLf() const { return m_newline == "\r\n"; }

    // The trimmed value text as it stands in the file (quotes not removed).
    std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;
    std::vector<std::wstring> SectionNames() const;
    std::vector<std::wstring> KeyNames(std::wstring_view section) const;

    // Replaces the value of the first matching key in place, or adds the key after the
    // last non-blank line of the first matching section, or adds the section with the
    // key at the end of the text.
    void SetValue(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    // Remove every matching key of the first matching section / every matching
    // section with all its lines. Return false when there was nothing to remove.
    bool RemoveKey(std::wstring_view section, std::wstring_view key);
    bool RemoveSection(std::wstring_view section);

    // Case-insensitive comparison of two trimmed names, as the profile functions do.
    static bool SameName(std::wstring_view a, std::wstring_view b);
    static std::wstring_view Trim(std::wstring_view text);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string bytes;       // without the line end
        std::string ending;      // "\r\n", "\n" or "" (last line without an end)
        Kind kind = Kind::Other;
        std::wstring name;       // section or key name, trimmed
        std::wstring value;      // key value, trimmed
        size_t valueOffset = 0;  // key: byte offset of the value text in `bytes`
    };

    void ParseLine(Line& line) const;
    std::string Encode(std::wstring_view text) const;
    std::wstring Decode(std::string_view bytes) const;
    std::optional<size_t> FindSection(std::wstring_view section) const;
    size_t SectionEnd(size_t header) const;  // index of the next section line or size()
    void TerminateLastLine();
    void AddLine(size_t at, std::string bytes);

    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Utf8;
    int m_codePage = 0;  // the ANSI code page the text was read in
    std::string m_newline = "\r\n";
};

}  // namespace platform
