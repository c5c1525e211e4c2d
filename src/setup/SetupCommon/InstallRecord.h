#pragma once
// The record of an installation, kept where the Windows form used the registry:
// "<record folder>/<tarn_folder>/<program_folder>/install.ini", section "install",
// keys Install_path, Program_path, UnInstall_path and Language (the language chosen,
// which the uninstaller speaks also after a pass that removed the run-info files).

#include <filesystem>
#include <string>

namespace setup {

struct InstallRecord {
    std::string installPath;
    std::string programPath;
    std::string uninstallPath;
    std::string language = {};  // the run-info suffix ("_en-us"); empty in a record of an older installer

    static std::filesystem::path File(const std::filesystem::path& recordFolder, const std::string& tarn,
                                      const std::string& program);
    // False when there is no record.
    bool Read(const std::filesystem::path& file);
    // Always rewrites the record (a record left from an earlier installation into
    // another folder would otherwise decide what the next uninstall removes).
    bool Write(const std::filesystem::path& file) const;
    // Removes the record and the folders above it up to the record folder when empty.
    static void Remove(const std::filesystem::path& file, const std::filesystem::path& recordFolder);
};

}  // namespace setup
