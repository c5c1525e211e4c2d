#pragma once
// The folder of the send chain's temporary files: the box driver file the box
// designer writes, the per-port large-screen files of the large-screen designer and
// the physical-screen file the physical-screen designer combines from them. Their
// names are fixed, so they live in a folder only this user can enter, "send/" below
// the private temporary folder, and each is created anew (exclusively, never through
// a link) by whoever writes it. The sender removes them when its run ends.

#include <filesystem>
#include <string>
#include <string_view>

namespace sendchain {

inline constexpr const char* kBoxFile = "tempboxdriverfile.BDT";
inline constexpr const char* kPort0File = "P0Screen.LDT";
inline constexpr const char* kPort1File = "P1Screen.LDT";
inline constexpr const char* kScreenFile = "tempscreen.PDT";

// The folder, created with mode 0700 when missing; empty (and `error` says why) when
// it cannot be made or is not this user's private folder.
std::filesystem::path Folder(std::string* error = nullptr);

// Writes `bytes` as the new file `name` of `folder`: whatever stood there is removed
// first (a link itself, not its target), the bytes go to a file created exclusively
// beside it and are renamed into place only when all of them were written. False
// (with `error`) when the name is not a plain file name or the write fails.
bool WriteNewFile(const std::filesystem::path& folder, const std::wstring& name, std::string_view bytes,
                  std::string* error = nullptr);

// Removes the chain's files named above from `folder`.
void RemoveFiles(const std::filesystem::path& folder);

}  // namespace sendchain
