#pragma once
// The settings page's copy of "userdata/DeviceAssDriverSetting.xml": the records
// read when the page opens (reading stops at the first element that lacks one of
// its parts; the records before it remain), the records added for connected
// controllers, and the rewrite when the page is applied. A damaged file is deleted
// when it is read and written anew at the next apply; a read-only file is saved
// and stays read-only.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class SettingPageAssociations {
public:
    using DeviceId = std::array<uint8_t, 8>;
    struct Record {
        std::wstring driverPath;
        DeviceId id{};
        bool driverManaged = true;
    };
    enum Status { kLoaded = 0, kNotLoaded = -1, kUnusable = -2 };
    enum ApplyError { kDocumentFailed = -3, kSaveFailed = -4 };

    // The user's folder "userdata/" of the program folder (ControllerFiles.h).
    explicit SettingPageAssociations(std::filesystem::path programFolder);

    // Empties the list and reads the file (made with an empty document when
    // missing); the status is kLoaded or kUnusable.
    void Load();
    // Writes every record; 0, kDocumentFailed, kSaveFailed, or the status when
    // the file cannot be made again.
    int Save();

    int Status() const { return m_status; }
    std::vector<Record>& Records() { return m_records; }
    const std::vector<Record>& Records() const { return m_records; }
    Record* Find(const DeviceId& id);
    std::filesystem::path File() const;

private:
    bool CreateEmptyFile() const;

    std::filesystem::path m_folder;
    int m_status = kNotLoaded;
    std::vector<Record> m_records;
};
