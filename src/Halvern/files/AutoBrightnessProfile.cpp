/*
 * Turns automatic-brightness rows into the bytes of a profile file and back: Store and Load work
 * in memory, Save and LoadFile add the disk. The layout of a row is left to StoreAutoBrightnessRow
 * and LoadAutoBrightnessRow, which the device data file uses as well, so a change there alters
 * both formats.
 */
#include "Halvern/files/AutoBrightnessProfile.h"

#include "platform/Archive.h"
#include "platform/AtomicFile.h"

using platform::CArchive;
using platform::CArchiveException;
using platform::ReadWholeFile;
using platform::WriteFileAtomically;

std::string AutoBrightnessProfile::Store(const std::vector<AutoBrightnessRow>& rows, const ProgramVersion& version)
{
    CArchive ar = CArchive::ForStoring();
    ar.WriteBytes(".ea", 3);
    // With the marker these make the 19 header bytes: 3 + 3 * 4 + 4. A file of two rows has 19 + 2
    // * 272 = 563 bytes.
    ar << version.major << version.minor << version.build << static_cast<int32_t>(rows.size());
    for (const AutoBrightnessRow& row : rows)
        StoreAutoBrightnessRow(ar, row);
    return ar.Bytes();
}

bool AutoBrightnessProfile::Load(const std::string& bytes, std::vector<AutoBrightnessRow>& rows)
{
    rows.clear();
    CArchive ar = CArchive::ForLoading(bytes);
    try {
        char marker[3];
        ar.ReadBytes(marker, 3);
        uint32_t major = 0, minor = 0, build = 0;
        int32_t count = 0;
        ar >> major >> minor >> build >> count;
        // A count of zero or below reads no rows and still succeeds.
        for (int32_t i = 0; i < count; ++i)
            rows.push_back(LoadAutoBrightnessRow(ar));
    } catch (const CArchiveException&) {
        return false;
    }
    return true;
}

bool AutoBrightnessProfile::Save(const std::filesystem::path& path, const std::vector<AutoBrightnessRow>& rows,
                                 const ProgramVersion& version)
{
    return WriteFileAtomically(path, Store(rows, version));
}

AutoBrightnessProfile::LoadResult AutoBrightnessProfile::LoadFile(const std::filesystem::path& path,
                                                                  std::vector<AutoBrightnessRow>& rows)
{
    // Load empties the list too, but is not reached when the file cannot be opened.
    rows.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return LoadResult::CannotOpen;
    return Load(bytes, rows) ? LoadResult::Loaded : LoadResult::Truncated;
}
