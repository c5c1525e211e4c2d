#pragma once
// The text file of a single-line text item: the text in the configured ANSI code
// page, every line ended by one CR LF (however many CRs a file read before had), and
// at most kLineTextLimit characters, cut between characters, never inside one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace editors {

constexpr size_t kLineTextLimit = 8192;

// The bytes written for the text of the editor (lines separated by LF, or CR LF).
std::string LineTextFileBytes(const std::wstring& text);

struct LineTextRead {
    std::wstring text;  // lines separated by LF
    bool cut = false;   // the file held more than kLineTextLimit characters
};
// The text of a file's bytes; none for bytes that are not text (a NUL byte).
std::optional<LineTextRead> LineTextFromBytes(std::string_view bytes);

}  // namespace editors
