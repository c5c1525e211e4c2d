#pragma once
// Paths from wide text and back. File names here are UTF-8 bytes, while the
// standard library converts wide text to a path (and a path to wide text) with the
// "C" locale's conversion, which knows ASCII only and throws on any other
// character: a Chinese folder or file name would end the program. Every path made
// from wide text, and every wide text made from a path, goes through these two.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

std::filesystem::path PathFromWide(std::wstring_view text);
// A name that is no valid UTF-8 keeps a '?' for each byte that cannot be read.
std::wstring WideFromPath(const std::filesystem::path& path);

}  // namespace platform
