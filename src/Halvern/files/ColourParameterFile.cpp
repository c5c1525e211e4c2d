/*
 * Builds the colour parameter block from files and saves it again. LoadDefaults tries the files
 * from the controller's own to the shipped ones, and FromBytes brings whatever length was read to
 * the fixed block size. The two loaded flags tell which tables came from a file, which the block
 * alone cannot show, since it starts as zeros.
 */
#include "Halvern/files/ColourParameterFile.h"

#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <algorithm>

ColourParameterFile::Block ColourParameterFile::FromBytes(const std::string& bytes)
{
    Block block{};
    // Bytes beyond the block size are dropped without an error.
    const size_t count = std::min(bytes.size(), kSize);
    std::copy(bytes.begin(), bytes.begin() + static_cast<long>(count), block.begin());
    // The brightness bytes start at kValues + 6 = 1542. A file of 1536 bytes thus gives both
    // tables, compensation 0 and brightness 255; one of 1543 bytes has its single brightness byte
    // replaced as well.
    if (bytes.size() < kSize)
        block[1542] = block[1543] = block[1544] = 255;
    return block;
}

std::filesystem::path ColourParameterFile::ControllerFile(const std::filesystem::path& userData, const std::wstring& idText)
{
    return userData / platform::PathFromWide(idText + L"_color_correct_data.cca");
}

std::filesystem::path ColourParameterFile::UserDefaultFile(const std::filesystem::path& userData)
{
    return userData / "default_color_correct_data.cca";
}

ColourParameterFile::Defaults ColourParameterFile::LoadDefaults(const std::filesystem::path& programFolder,
                                                                const std::filesystem::path& userData,
                                                                const std::wstring& idText,
                                                                const std::wstring& legacyIdText)
{
    Defaults defaults;
    std::filesystem::path own = ControllerFile(userData, idText);
    // The older name is taken without testing it; if that file is missing too, the loop below
    // skips it.
    if (!std::filesystem::exists(own) && !legacyIdText.empty())
        own = ControllerFile(userData, legacyIdText);
    for (const std::filesystem::path& candidate :
         {own, UserDefaultFile(userData), programFolder / "default_color_correct_data.cca"}) {
        if (!std::filesystem::exists(candidate))
            continue;
        // The first file that exists is the source, readable or not.
        std::string bytes;
        // Ends the search with both flags false and an empty source; the later candidates are not
        // tried.
        if (!platform::ReadWholeFile(candidate, bytes))
            return defaults;
        defaults.block = FromBytes(bytes);
        defaults.positiveLoaded = defaults.negativeLoaded = true;
        defaults.source = candidate;
        return defaults;
    }
    // Reached only when none of the ".cca" files exists. The two tables are read independently, so
    // one flag can be set without the other, and source stays empty.
    std::string table;
    // Each table has its one size: a larger file is none.
    if (platform::ReadWholeFile(programFolder / "default.nma", table, nullptr, kNegativeSize) &&
        table.size() == kNegativeSize) {
        // The negative table lies behind the positive one, in bytes 512 to 1535 of the block.
        std::copy(table.begin(), table.end(), defaults.block.begin() + kPositiveSize);
        defaults.negativeLoaded = true;
    }
    if (platform::ReadWholeFile(programFolder / "default.pma", table, nullptr, kPositiveSize) &&
        table.size() == kPositiveSize) {
        std::copy(table.begin(), table.end(), defaults.block.begin());
        defaults.positiveLoaded = true;
    }
    return defaults;
}

bool ColourParameterFile::Save(const std::filesystem::path& path, const Block& block)
{
    std::error_code error;
    // An error here is not reported by itself; a folder that is still missing makes the write
    // below fail.
    std::filesystem::create_directories(path.parent_path(), error);
    return platform::WriteFileAtomically(path, std::string(block.begin(), block.end()));
}
