/*
 * Loads a module file and answers queries from the content it keeps while the status is 0. Load
 * opens the path and passes the archive to LoadFromArchive, which lets ModuleFileReader fill a
 * local content and takes it over on success. Walk and layout recordsets are lent from that
 * content, so a new load ends them, whereas picture recordsets are separate objects for the caller
 * to release. Two exports write a socket file and the background picture from the same content.
 */
#include "Ulvenor/CModuleDesignImpl.h"

#include "Ulvenor/CBitmapData.h"
#include "Ulvenor/ModuleFileReader.h"
#include "Ulvenor/SocketFileFormat.h"
#include "common/design/lib/DesignFilePath.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cwctype>
#include <optional>

namespace ulvenor {

int CModuleDesignImpl::Release()
{
    // The object must have been created with new, and no member may be touched after this.
    delete this;
    return 0;
}

int CModuleDesignImpl::Load(const wchar_t* path)
{
    // Old content goes first, so a path that cannot be opened leaves nothing of the earlier file.
    m_content = ModuleContent{};
    std::optional<platform::CArchive> archive =
        path != nullptr ? platform::CArchive::LoadFile(design::PathFromWide(path)) : std::nullopt;
    if (!archive)
        return m_status = 1;
    return LoadFromArchive(*archive);
}

int CModuleDesignImpl::LoadFromArchive(platform::CArchive& archive)
{
    m_content = ModuleContent{};
    // A read that fails half way leaves its partial data in this local, and m_content stays empty.
    ModuleContent content;
    m_status = ModuleFileReader::Read(archive, content);
    if (m_status == ModuleFileReader::kLoaded)
        m_content = std::move(content);
    return m_status;
}

uint16_t* CModuleDesignImpl::GetExecPointGroupValues()
{
    return Ready() ? m_content.execPoints->CopyGroupValues() : nullptr;
}

const char* CModuleDesignImpl::GetTrailer()
{
    return Ready() ? reinterpret_cast<const char*>(m_content.trailer.data()) : nullptr;
}

IExecPointDataRecordset* CModuleDesignImpl::GetExecPointData() { return Ready() ? m_content.execPoints.get() : nullptr; }

ILayoutDataRecordset* CModuleDesignImpl::GetLayoutData() { return Ready() ? m_content.layout.get() : nullptr; }

IBitmapDataRecordset* CModuleDesignImpl::GetBitmapList()
{
    // This list is served as a recordset even when the module has no pictures.
    return Ready() ? design::MakeRecordsetEvenWhenEmpty<CBitmapData>(m_content.pictures) : nullptr;
}

IBitmapDataRecordset* CModuleDesignImpl::GetBitmap()
{
    return Ready() ? design::MakeRecordset<CBitmapData>(design::SingleRecordList(m_content.furtherPicture)) : nullptr;
}

IBitmapDataRecordset* CModuleDesignImpl::GetBackgroundBitmap()
{
    return Ready() ? design::MakeRecordset<CBitmapData>(design::SingleRecordList(m_content.background)) : nullptr;
}

int CModuleDesignImpl::ExportSocketFile(const wchar_t* path)
{
    if (!Ready())
        return m_status;
    // No path means nothing to write, and the call still returns 0.
    if (path == nullptr)
        return 0;
    // The module information's pin count names the pins to export; a file whose
    // socket section holds fewer codes gives only the codes it has.
    const size_t pins = std::min<size_t>(m_content.pinCount, m_content.socketCodes.size());
    // With a pin count of 40 and 26 codes in the file, 26 codes are exported. The versions come
    // from RunningVersion, not from the module file.
    SocketFileFormat::Content socket;
    SocketFileFormat::RunningVersion(socket.versions);
    socket.colourType = m_content.colourType;
    socket.codes.assign(m_content.socketCodes.begin(), m_content.socketCodes.begin() + static_cast<std::ptrdiff_t>(pins));
    return SocketFileFormat::Write(design::PathFromWide(path), socket) ? 0 : -1;
}

std::wstring CModuleDesignImpl::SafePictureExtension(const std::wstring& storedName)
{
    // Both kinds of slash end a folder, so a dot in a folder name does not count: "a.b/photo"
    // gives nothing, while "pics/photo.v2.png" gives ".png".
    const size_t slash = storedName.find_last_of(L"/\\");
    const std::wstring leaf = slash == std::wstring::npos ? storedName : storedName.substr(slash + 1);
    const size_t dot = leaf.rfind(L'.');
    if (dot == std::wstring::npos)
        return {};
    const std::wstring letters = leaf.substr(dot + 1);
    if (letters.empty() || letters.size() > 8)
        return {};
    // Explicit ranges keep the test independent of the locale, which iswalnum would not.
    const bool plain = std::all_of(letters.begin(), letters.end(), [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
    });
    return plain ? L"." + letters : std::wstring();
}

const wchar_t* CModuleDesignImpl::SaveBackgroundPicture(const wchar_t* pathPrefix)
{
    if (!Ready() || pathPrefix == nullptr)
        return nullptr;
    const std::wstring path = pathPrefix + SafePictureExtension(m_content.background.strName);
    const design::Block& bytes = m_content.background.pData;
    // A background without bytes is written as empty data rather than refused.
    const std::string_view data =
        bytes ? std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string_view();
    if (!platform::WriteFileAtomically(design::PathFromWide(path.c_str()), data))
        return nullptr;
    // The returned pointer refers to this member, so it holds until the next successful save or
    // the object's release; a failed save leaves it as it was.
    m_savedPicturePath = path;
    return m_savedPicturePath.c_str();
}

}  // namespace ulvenor
