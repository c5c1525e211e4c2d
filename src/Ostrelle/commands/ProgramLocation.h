#pragma once
// Where the player finds a program it starts: below its own folder, as installed;
// or, when that is missing, in the program folder staged beside the player's (the
// build stages the design tool as ../design/Pellick), so the staged player starts
// the staged design tool.

#include <string>

namespace ostrelle {

// The path to start for `relativePath` below `programFolder` (which ends with '/').
std::string ProgramLocation(const std::string& programFolder, const std::string& relativePath);

}  // namespace ostrelle
