#pragma once
// The values a controller management dialog takes from the program's run-info
// file (the user's copy of "runinfo.ini", platform/UserFiles.h): how long and how often a box
// template written into a card's SDRAM is checked ([WriteSdram] "timeout" in
// milliseconds and "count"), and the [UBM] "count". A missing file or key, or a
// value that is no number, keeps the default.

#include <cstdint>
#include <filesystem>

struct ControlDialogRunInfo {
    static constexpr const char* kFileName = "runinfo.ini";

    uint32_t writeSdramTimeoutMs = 5000;
    int writeSdramCount = 2;
    int ubmCount = 0;

    static ControlDialogRunInfo Read(const std::filesystem::path& programFolder);
};
