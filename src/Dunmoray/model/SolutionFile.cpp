/*
 * Turns a tree of solution objects into one archive and back. WriteContent and ReadContent mirror
 * each other: a record, then the count of its children, then the children, so a change to one
 * needs the same change to the other. Failures below them travel as exceptions, which Write and
 * ReadBelow turn into false and an error text. Save fills an archive before it touches the file.
 * Load opens the file, finds its folder and hands both to ReadBelow; OpenSolution then updates the
 * solution object as well.
 */
#include "Dunmoray/model/SolutionFile.h"

#include "Dunmoray/model/CaptureDeviceCatalog.h"
#include "Dunmoray/model/ItemPropertyFactory.h"
#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/PropertyListener.h"
#include "Dunmoray/model/RecordCodec.h"
#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "Dunmoray/model/SystemSettingsCache.h"
#include "common/ShippedRelativePath.h"
#include "common/SupportHelpers.h"
#include "common/property/ItemFilePath.h"
#include "platform/Archive.h"
#include "platform/Utf8Codec.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <string_view>

using platform::CArchive;
using platform::CArchiveException;

namespace {

// A record's Serialize that answers false fails the whole file.
class RecordRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn, gnu::noinline, gnu::cold]] void Refuse(const char* what)
{
    throw RecordRefused(std::string("the record of a ") + what + " was refused");
}

// Inline, its refusal out of the way: called for every item of a file.
inline void Serialize(IProperty& object, CArchive& ar, const char* what)
{
    if (!object.Serialize(ar)) [[unlikely]]
        Refuse(what);
}

// The cast alone would wrap on a 64-bit size: 4294967296 entries would be stored as 0, and the
// reader would misread everything after that count. The exception makes Write answer false
// instead.
uint32_t CountOf(size_t size)
{
    if (size > std::numeric_limits<uint32_t>::max())
        throw CArchiveException(CArchiveException::Cause::TooLong, "too many entries for a count");
    return static_cast<uint32_t>(size);
}

uint32_t ReadCount(CArchive& ar, uint64_t minBytesEach)
{
    uint32_t count = 0;
    ar >> count;
    // Must come before the caller reserves room: the count is straight from the file, and a
    // damaged one could ask for billions of entries. At 52 bytes for each screen and 520 bytes
    // left, 10 screens pass and 11, needing 572, are refused.
    CRecordCodec::RequireFits(ar, count, minBytesEach);
    return count;
}

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// A relative item path is taken below the solution's folder; an absolute one (what
// the player itself writes) and an empty one stay, and are not copied: a solution
// holds tens of thousands of items. Done as each item is read, while it is in the
// cache, not in a walk through all of them after the load.
void ResolveRelativeItemPath(IProperty* item, int type, const std::wstring& folder)
{
    WithFileItem(item, type, [&](auto& kind) {
        const wchar_t* const path = kind.GetFilePath();
        if (IsShippedRelative(path))
            kind.SetFilePath(ResolveShippedPath(path, folder).c_str());
    });
}

}  // namespace

SolutionFileVersion CSolutionFile::ProgramVersion()
{
    SolutionFileVersion version;
    // Only the answer 1 counts as success. With any other, whatever the call put into the three
    // fields is dropped and 1.6.8 is answered.
    if (ReadRunInfoVersion(&version.major, &version.minor, &version.build) == 1)
        return version;
    return kFallbackVersion;
}

// Every pointer in the view must be set, as each is dereferenced here. One screen with one
// programme that has no windows gives: 1, the screen's record, 1, the programme's record, 0.
void CSolutionFile::WriteContent(CArchive& ar, const SolutionContentView& content)
{
    ar << CountOf(content.screens.size());
    for (const SolutionScreenView& screen : content.screens) {
        Serialize(*screen.screen, ar, "screen");
        ar << CountOf(screen.programs.size());
        for (const SolutionProgramView& program : screen.programs) {
            Serialize(*program.program, ar, "programme");
            ar << CountOf(program.windows.size());
            for (const SolutionWindowView& window : program.windows) {
                Serialize(*window.window, ar, "programme window");
                ar << CountOf(window.items.size());
                for (IProperty* item : window.items) {
                    // The code goes ahead of the record because the reader has to know the type
                    // before it can create the object that reads the rest.
                    ar << static_cast<int32_t>(item->GetType());
                    Serialize(*item, ar, "item");
                }
            }
        }
    }
}

SolutionContent CSolutionFile::ReadContent(CArchive& ar, const std::wstring& folder)
{
    // Every programme and window starts from the same defaults: they are read from the
    // settings once, and each record read over a copy.
    const CProgramPropertyImpl programDefaults;
    const CProgramWndPropertyImpl windowDefaults;
    SolutionContent content;
    const uint32_t screens = ReadCount(ar, kMinScreenBytes);
    content.screens.reserve(screens);
    for (uint32_t s = 0; s < screens; ++s) {
        // The node joins the tree before its record is read. If that read throws, the local tree
        // is destroyed with all it owns, so no half-read node gets out.
        SolutionScreenNode& screen = content.screens.emplace_back();
        screen.screen = std::make_unique<CScreenPropertyImpl>();
        Serialize(*screen.screen, ar, "screen");
        const uint32_t programs = ReadCount(ar, kMinProgramBytes);
        screen.programs.reserve(programs);
        for (uint32_t p = 0; p < programs; ++p) {
            SolutionProgramNode& program = screen.programs.emplace_back();
            program.program = std::make_unique<CProgramPropertyImpl>(programDefaults);
            Serialize(*program.program, ar, "programme");
            const uint32_t windows = ReadCount(ar, kMinWindowBytes);
            program.windows.reserve(windows);
            for (uint32_t w = 0; w < windows; ++w) {
                SolutionWindowNode& window = program.windows.emplace_back();
                window.window = std::make_unique<CProgramWndPropertyImpl>(windowDefaults);
                Serialize(*window.window, ar, "programme window");
                const uint32_t items = ReadCount(ar, kMinItemBytes);
                window.items.reserve(items);
                for (uint32_t i = 0; i < items; ++i) {
                    int32_t type = 0;
                    ar >> type;
                    std::unique_ptr<IProperty> item = CItemPropertyFactory::Create(type);
                    // A record carries no length in the file, so one of an unknown type cannot be
                    // skipped: the start of the next entry would be unknown. The whole read fails
                    // instead.
                    if (!item)
                        throw RecordRefused("an item has the unknown type code " + std::to_string(type));
                    Serialize(*item, ar, "item");
                    // Read passes an empty folder, so there the paths stay as the file holds them.
                    if (!folder.empty())
                        ResolveRelativeItemPath(item.get(), type, folder);
                    window.items.push_back(std::move(item));
                }
            }
        }
    }
    return content;
}

bool CSolutionFile::Write(CArchive& ar, const SolutionContent& content, const SolutionFileVersion& version,
                          std::string* error)
{
    return Write(ar, SolutionContentView::Of(content), version, error);
}

bool CSolutionFile::Write(CArchive& ar, const SolutionContentView& content, const SolutionFileVersion& version,
                          std::string* error)
{
    try {
        ar.WriteBytes(kTag);
        ar << static_cast<int32_t>(version.major) << static_cast<int32_t>(version.minor)
           << static_cast<int32_t>(version.build);
        WriteContent(ar, content);
        return true;
    } catch (const std::exception& e) {
        // The archive may already hold part of the file here, so the caller must not use it; Save
        // returns before SaveTo in that case.
        SetError(error, e.what());
        return false;
    }
}

bool CSolutionFile::Read(CArchive& ar, SolutionContent& content, SolutionFileVersion& version, std::string* error)
{
    return ReadBelow(ar, content, version, error, {});
}

bool CSolutionFile::ReadBelow(CArchive& ar, SolutionContent& content, SolutionFileVersion& version,
                              std::string* error, const std::wstring& folder)
{
    try {
        if (!ar.ReadAndCompare(kTag)) {
            SetError(error, "the file does not start with the tag \".slw\"");
            return false;
        }
        SolutionFileVersion read;
        ar >> read.major >> read.minor >> read.build;
        // Has to stand before the first record is read, since the records ask for the file's
        // version to know which fields it holds. Like the scopes below, it ends with the try
        // block, also when a record throws.
        const CPropertyListener::ReadScope scope(read);
        // Every item of the file is built here: the capture devices and the
        // settings are looked at once for all of them.
        const CCaptureDeviceCatalog::LoadScope devicesOnce;
        const CSystemSettingsCache::LoadScope settingsOnce;
        const CPropertyDefaults::LoadScope defaultsOnce;
        const CItemPropertyFactory::LoadScope itemDefaultsOnce;
        SolutionContent readContent = ReadContent(ar, folder);
        ar.RequireIntact();  // a file cut short under its mapping is refused here
        // Both results are handed over only after the last step that can fail, so the caller gets
        // new objects with their own version or keeps the old pair.
        content = std::move(readContent);
        version = read;
        return true;
    } catch (const std::exception& e) {
        SetError(error, e.what());
        return false;
    }
}

bool CSolutionFile::Save(const std::wstring& path, const SolutionContent& content, const SolutionFileVersion& version,
                         std::string* error)
{
    return Save(path, SolutionContentView::Of(content), version, error);
}

bool CSolutionFile::Save(const std::wstring& path, const SolutionContentView& content,
                         const SolutionFileVersion& version, std::string* error)
{
    CArchive ar = CArchive::ForStoring();
    if (!Write(ar, content, version, error))
        return false;
    return ar.SaveTo(platform::NativePath(path), error);
}

bool CSolutionFile::Load(const std::wstring& path, SolutionContent& content, SolutionFileVersion& version,
                         std::string* error)
{
    std::optional<CArchive> ar = CArchive::StreamFile(platform::NativePath(path), error);
    std::wstring folder;
    std::wstring title;
    SplitPath(path, folder, title);
    return ar && ReadBelow(*ar, content, version, error, folder);
}

bool CSolutionFile::OpenSolution(const std::wstring& path, CSolutionPropertyImpl& solution, SolutionContent& content,
                                 SolutionFileVersion& version, std::string* error)
{
    SolutionContent read;
    SolutionFileVersion readVersion;
    if (!Load(path, read, readVersion, error))
        return false;
    solution.SetFile(path);
    // The count has to be taken before the move below, which leaves read.screens empty.
    solution.SetScreenCount(static_cast<int>(read.screens.size()));
    content = std::move(read);
    version = readVersion;
    return true;
}

// For "/media/Hall.2027.slw" the last slash is at 6 and the last dot at 16, which gives the folder
// "/media" and the title "Hall.2027". Without a slash the folder is empty and the name starts at
// 0.
void CSolutionFile::SplitPath(const std::wstring& path, std::wstring& folder, std::wstring& title)
{
    const size_t slash = path.rfind(L'/');
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    const size_t dot = path.rfind(L'.');
    // A dot before the name belongs to a folder: in "v1.2/Hall" it is at 2, below nameStart 5, so
    // the title runs to the end.
    const size_t nameEnd = dot == std::wstring::npos || dot < nameStart ? path.size() : dot;
    title = path.substr(nameStart, nameEnd - nameStart);
}
