#pragma once
// Programs of the calling user that run from an install folder: the player, the
// controller manager or the design tool of that installation (any process whose
// executable lies below the folder).

#include <filesystem>
#include <string>
#include <vector>

namespace setup {

struct RunningProgram {
    int pid = 0;
    std::string executable;
};

std::vector<RunningProgram> ProgramsRunningFrom(const std::filesystem::path& folder);

}  // namespace setup
