/*
 * Answers where a shared design file lies and who may read it, all from one constant table. Each
 * query finds its row through Declared; ReadPath and TextSection first check the caller against
 * the row's readers and answer empty when it is not listed, so callers must handle an empty
 * result. ShippedPath and UserPath make no such check.
 */
#include "common/design/SharedDesignFiles.h"

#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace designshare {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kScreenDesigners{"Vesperon", "Renquist"};
constexpr std::array<const char*, 2> kPinPictureReaders{"Tesmara", "Garrowen"};
// The chip data service and the module designer's wizard read the chip editor's library.
constexpr std::array<const char*, 2> kChipReaders{"Wovent", "Tesmara"};
constexpr std::array<const char*, 1> kLampReaders{"Nimrelle"};
constexpr std::array<const char*, 1> kPropertyPanel{"Silvaro"};
// The large-screen designer's send shows the box designer's progress texts.
constexpr std::array<const char*, 1> kBoxTextReaders{"Vesperon"};

// Declared needs a row for each SharedFile value. The rows hold spans into the arrays above, so
// those must keep static storage.
constexpr std::array<Declaration, 6> kDeclarations{{
    {SharedFile::ControllerModels, "Vesperon", "CMBConfig.xml", kScreenDesigners},
    {SharedFile::PinPictures, "Tesmara", "", kPinPictureReaders},
    {SharedFile::ChipLibrary, "Fennick", "ChipLib.xml", kChipReaders},
    {SharedFile::LampLibrary, "Oakhurn", "lightlibconfig.xml", kLampReaders},
    {SharedFile::PropertyPanelIcon, "Dunmoray", "icon_dock_property.bmp", kPropertyPanel, true},
    {SharedFile::BoxDesignerTexts, "Caltrin", kTexts, kBoxTextReaders},
}};

// Joins names only and does not look at the disk: root "/p" with the ChipLibrary row gives
// "/p/Modules/Fennick/ChipLib.xml".
fs::path Below(const std::string& root, const Declaration& d)
{
    return fs::path(root) / "Modules" / d.owner / d.relative;
}

}  // namespace

std::span<const Declaration> Declarations() { return kDeclarations; }

const Declaration& Declared(SharedFile file)
{
    // The result is dereferenced without a test for the end, so a value that has no row must not
    // reach this.
    return *std::find_if(kDeclarations.begin(), kDeclarations.end(),
                         [file](const Declaration& d) { return d.file == file; });
}

bool Reads(SharedFile file, std::string_view plugin)
{
    const auto readers = Declared(file).readers;
    // The string_view on the left makes this compare the text, case included, and not the
    // pointers.
    return std::any_of(readers.begin(), readers.end(), [plugin](const char* r) { return plugin == r; });
}

fs::path ShippedPath(SharedFile file)
{
    const std::string program = platform::ProgramFolder();
    return program.empty() ? fs::path() : Below(program, Declared(file));
}

fs::path UserPath(SharedFile file)
{
    const std::string data = platform::UserFolder(platform::UserArea::Data);
    return data.empty() ? fs::path() : Below(data, Declared(file));
}

fs::path ReadPath(SharedFile file, std::string_view reader)
{
    // Declared texts are refused here even for a listed reader, because their `relative` is a
    // pattern and not a file name; TextSection serves them.
    if (!Reads(file, reader) || std::string_view(Declared(file).relative) == kTexts)
        return {};
    const std::string_view relative = Declared(file).relative;
    // The empty test must come first, since back() on an empty view is undefined.
    const bool folder = relative.empty() || relative.back() == '/';
    if (!folder) {
        const fs::path user = UserPath(file);
        std::error_code error;
        // With the error_code overload a failed check does not throw; it counts as no user copy,
        // and the shipped path is used.
        if (!user.empty() && fs::is_regular_file(user, error))
            return user;
    }
    // Existence is not checked, so the path may name a file that is not there.
    return ShippedPath(file);
}

std::wstring TextSection(SharedFile file, std::string_view reader)
{
    const Declaration& d = Declared(file);
    if (!Reads(file, reader) || std::string_view(d.relative) != kTexts)
        return {};
    const std::string_view owner = d.owner;
    // Widens char by char, which is right only while owner names are plain ASCII.
    return std::wstring(owner.begin(), owner.end());
}

}  // namespace designshare
