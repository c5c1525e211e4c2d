#pragma once
// Unpacks the installer's payload into the install folder.
//
// Before anything is written the whole archive is read once: every entry's data is
// inflated and its CRC checked, and the space it needs is compared with the free space
// of the target's file system. A damaged payload therefore writes nothing. Entries
// whose names could leave the install folder (absolute names, "..", backslashes,
// drive letters, control characters) and symbolic links are not unpacked; they are
// reported. Files are written beside their target and renamed over it, never through
// a link; each file's bytes are counted and their CRC-32 taken again as they are
// written, and an entry that then differs from its record, like any other failure
// while writing, removes what this run created and is reported by its name.
// The result is recorded in the install manifest (Manifest.h).

#include "Manifest.h"
#include "SetupMessage.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct RejectedEntry {
    std::string name;
    SetupMessage reason;
};

struct ExtractResult {
    bool ok = false;
    SetupMessage error;                   // set when !ok
    std::vector<RejectedEntry> rejected;  // entries left out
    Manifest manifest;                    // what the folder holds now (written to disk)
    size_t entries = 0;                   // entries in the archive
};

class ArchiveExtractor {
public:
    // Called after each entry with the count done, the total and the entry's name.
    using Progress = std::function<void(size_t done, size_t total, const std::string& name)>;

    static ExtractResult Install(std::string_view payload, const std::filesystem::path& folder,
                                 const Progress& progress = {});

    // Why an entry name may not be unpacked; empty when it may.
    static SetupMessage RejectReason(const std::string& name);
};

}  // namespace setup
