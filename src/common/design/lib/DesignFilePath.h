#pragma once
// Paths handed to the design data objects are wide texts; files on this system are
// named in UTF-8.

#include <filesystem>

namespace design {

std::filesystem::path PathFromWide(const wchar_t* path);

}  // namespace design
