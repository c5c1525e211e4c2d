#pragma once
// Box-number list files (".SNL"): root ScreenBoxSNList with one Item per number, in
// the order in which the boxes of one kind (M or S) receive them. The import
// changes the dialog's box records and saves the device data; nothing goes to the
// cards. Boxes are taken in list order (port groups, their logic screens, their
// boxes); numbers or boxes left over are ignored.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class MCBLinkCore;

class BoxNumberListImport {
public:
    enum Kind : uint16_t { kM = 0, kS = 1 };

    // The Item texts (empty ones included); false for an unreadable file, another
    // root or no Item at all.
    static bool ReadList(const std::filesystem::path& file, std::vector<std::wstring>& numbers);
    // 1 when the list was applied (and the device data saved), else 0 with nothing changed.
    static int Import(MCBLinkCore& core, const std::filesystem::path& file, Kind kind,
                      const std::function<void()>& saveDeviceData);
};
