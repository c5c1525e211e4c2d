#include "Dunmoray/views/NotifyManagerFile.h"

#include "Dunmoray/model/PropertyListener.h"
#include "common/property/IProperty.h"
#include "platform/Archive.h"

namespace dunmoray {

namespace {

constexpr char kMagic[4] = {'.', 'n', 'i', 'c'};
// The manager writes the single-line record with every field the item has, so it is
// read as the record of a file version that holds them all.
constexpr SolutionFileVersion kRecordVersion{1, 2, 0};

}  // namespace

bool NotifyManagerFile::Save(const std::filesystem::path& path, const SolutionFileVersion& version,
                             const NotifyManagerState& state, IProperty& text)
{
    try {
        platform::CArchive archive = platform::CArchive::ForStoring();
        archive.WriteBytes(kMagic, sizeof kMagic);
        archive << int32_t(version.major) << int32_t(version.minor) << int32_t(version.build);
        archive << state.leftMargin << state.rightMargin << state.bottomMargin << state.screenIndex;
        if (!text.Serialize(archive))
            return false;
        return archive.SaveTo(path);
    } catch (const std::exception&) {
        return false;
    }
}

bool NotifyManagerFile::Load(const std::filesystem::path& path, NotifyManagerState& state, IProperty& text)
{
    std::optional<platform::CArchive> archive = platform::CArchive::LoadFile(path);
    if (!archive)
        return false;
    try {
        archive->Skip(sizeof kMagic);
        int32_t ignored = 0;
        *archive >> ignored >> ignored >> ignored;
        *archive >> state.leftMargin >> state.rightMargin >> state.bottomMargin >> state.screenIndex;
        const CPropertyListener::ReadScope scope(kRecordVersion);
        return text.Serialize(*archive);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace dunmoray
