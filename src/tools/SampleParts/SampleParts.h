#pragma once
// The sample parts the design tool ships in its program folder, each made as a user
// makes it in its designer, with the designers' own rules and writers, and written
// below the staged program folder `design` (whose pictures, libraries and catalogues
// they are made of). Each returns "" when the part was written, else why not.

#include <filesystem>
#include <string>

namespace sampleparts {

// The files below the program folder.
inline constexpr const char* kHubFile = "BoxLib/HUB12.HDR";
inline constexpr const char* kModuleFile = "ModLib/P10R32x16.MDR";
inline constexpr const char* kBoxFile = "BoxLib/BOX64x16.BDT";

// A hub board of one HUB12 connector of the shipped socket library, its data pin at
// STR address 0.
std::string WriteHub(const std::filesystem::path& design);
// A single-red module of 32 x 16 points with 1/4 scan on the HUB12 connector: the
// default cell of one red lamp of the lamp library laid out on every point, and its
// first scan-row pass (rows 0, 4, 8 and 12, left to right) walked by clicks.
std::string WriteModule(const std::filesystem::path& design);
// A box of two of the sample module in a row behind the sample hub's one plug, on
// the first controller board of the catalogue, with the new-box page's first
// choices, placed by the box designer's automatic placement.
std::string WriteBox(const std::filesystem::path& design);

}  // namespace sampleparts
