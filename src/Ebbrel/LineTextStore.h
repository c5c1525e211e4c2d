#pragma once
// The files behind the single-line text page's text box. The page writes only files
// it made itself: "singlerow_text_<hex>.txt" in its folder, created exclusively, in
// UTF-8, each change written atomically. A line typed for an item whose file is the
// user's own (chosen by browsing) goes into a new file of the page and the item is
// pointed there: the user's file is never overwritten or cut.

#include <filesystem>
#include <optional>
#include <string>

namespace ebbrel {

class LineTextStore {
public:
    // The most a file may hold for the page to show and edit it whole.
    static constexpr std::uintmax_t kMostBytes = 64 * 1024;

    explicit LineTextStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    struct Loaded {
        std::wstring text;
        bool cut = false;  // the file is larger than kMostBytes: only its start is shown
    };
    Loaded Load(const std::wstring& path) const;
    // Writes `text` for an item whose file is `path`; the path written, or nothing
    // when no file could be written.
    std::optional<std::wstring> Save(const std::wstring& path, const std::wstring& text) const;
    // Whether `path` is a file this store made (in its folder, with its name pattern).
    bool Owns(const std::wstring& path) const;

private:
    std::optional<std::filesystem::path> CreateFile() const;

    std::filesystem::path m_folder;
};

}  // namespace ebbrel
