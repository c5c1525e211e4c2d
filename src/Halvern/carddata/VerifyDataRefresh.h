#pragma once
// "Update correction data" for chosen boxes: forgets what the verify data folder
// holds for them so that the next gathering takes it again, from the cards (source
// "BoxDevice") or from a source folder whose files are copied in.
//
// Per box (by its name): the serial-number file "<name>.MSN" lists the module
// serials (root BoxSerialNumberInfo, each ModuleRowInfo, the text of each
// ModuleSerialNumber); each serial has a verify data file "<serial>.MVD".
// - From the cards: the box's .MVD files and its .MSN file are deleted.
// - From a folder: the box's .MSN and its .MVD files are copied from the folder over
//   those of the verify folder (nothing when the folder is the verify folder).
// A name or serial that is not a plain file name is passed over; failed copies and
// unreadable files are passed over silently.

#include <filesystem>
#include <string>
#include <vector>

class VerifyDataRefresh {
public:
    static constexpr const wchar_t* kFromCards = L"BoxDevice";

    // `source` as the setting "DeviceVerifyInfo" / "VerifyDataPath" gives it; empty
    // means the verify folder itself.
    VerifyDataRefresh(std::filesystem::path verifyFolder, const std::wstring& source);

    bool FromCards() const { return m_fromCards; }
    void Refresh(const std::wstring& boxName) const;

    // The module serials of a serial-number file; empty when it cannot be read.
    static std::vector<std::wstring> ReadSerials(const std::filesystem::path& msnFile);
    // A text that names a file inside its folder and nothing else.
    static bool IsPlainName(const std::wstring& name);

private:
    std::filesystem::path m_verifyFolder;
    std::filesystem::path m_source;
    bool m_fromCards = false;
};
