#pragma once
// Strips the programs and plug-ins of the installer's payload as the Debian package
// strips them (objcopy --strip-unneeded): each ELF file is copied stripped into a
// scratch folder and packed from there, so the staged file keeps its debug
// information and the payload is about the package's size.

#include <filesystem>
#include <string>

namespace setup {

class PayloadStripper {
public:
    // `objcopy` is the program to strip with; `scratch` a folder of its own, emptied
    // now and removed with the object.
    PayloadStripper(std::filesystem::path objcopy, std::filesystem::path scratch);
    ~PayloadStripper();
    PayloadStripper(const PayloadStripper&) = delete;
    PayloadStripper& operator=(const PayloadStripper&) = delete;

    // For an ELF file, `from` names its stripped copy; other files leave it empty.
    // False with a reason when the file cannot be read or objcopy fails.
    bool Prepare(const std::filesystem::path& file, std::filesystem::path& from, std::string& error);

    static bool IsElf(const std::filesystem::path& file);

private:
    std::filesystem::path m_objcopy;
    std::filesystem::path m_scratch;
    unsigned m_count = 0;
};

}  // namespace setup
