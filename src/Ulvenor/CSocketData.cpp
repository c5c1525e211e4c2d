/*
 * Loads a socket file into a table of pin codes, hands out its values and writes it back. The
 * status steers the rest: 1 for a null path, 2 for a file that cannot be opened, 3 for a wrong
 * marker or a file cut short, 4 for lack of memory. While it is not 0, Save and the two number
 * getters return it in place of a result.
 */
#include "Ulvenor/CSocketData.h"

#include "common/design/lib/ArrayCopies.h"
#include "common/design/lib/DesignFilePath.h"
#include "common/design/lib/DesignStream.h"

#include <new>
#include <optional>

namespace ulvenor {

int CSocketData::Release()
{
    delete this;
    return 0;
}

void CSocketData::Reset()
{
    m_content = SocketFileFormat::Content{};
    m_hasTable = false;
    // Status 0 without a table is a valid state; m_hasTable tells it from a loaded file that has
    // no pins.
    m_status = 0;
}

int CSocketData::Load(const wchar_t* path)
{
    Reset();
    if (path == nullptr)
        return m_status = 1;
    std::optional<platform::CArchive> archive = platform::CArchive::LoadFile(design::PathFromWide(path));
    if (!archive)
        return m_status = 2;
    return LoadFromArchive(*archive);
}

int CSocketData::LoadFromArchive(platform::CArchive& archive)
{
    Reset();
    try {
        design::DesignStream in(archive);
        SocketFileFormat::Content content;
        if (!in.Marker(SocketFileFormat::kMagic))
            return m_status = 3;
        for (uint32_t& v : content.versions)
            v = in.U32();
        if (!in.Marker(SocketFileFormat::kMarker))
            return m_status = 3;
        const uint16_t pinCount = in.Count(1);
        content.colourType = in.U16();
        content.codes.resize(pinCount);
        if (pinCount > 0)
            archive.ReadBytes(content.codes.data(), pinCount);
        // The table is taken over after the last read, so a failure leaves the object empty.
        m_content = std::move(content);
        m_hasTable = true;
        return m_status = 0;
    } catch (const platform::CArchiveException&) {
        return m_status = 3;
    } catch (const std::bad_alloc&) {
        return m_status = 4;
    }
}

int CSocketData::Save(const wchar_t* path)
{
    if (m_status != 0 || path == nullptr)
        return m_status;
    // The copy takes the running version, and the loaded version numbers stay as read.
    SocketFileFormat::Content out = m_content;
    SocketFileFormat::RunningVersion(out.versions);
    return SocketFileFormat::Write(design::PathFromWide(path), out) ? 0 : -1;
}

int32_t CSocketData::GetPinCount()
{
    // A result of 3 means three pins under status 0 but a format failure under status 3, so the
    // status decides.
    return m_status != 0 ? m_status : static_cast<int32_t>(m_content.codes.size());
}

uint8_t* CSocketData::GetPinCodes()
{
    if (m_status != 0 || !m_hasTable)
        return nullptr;
    return design::CopyBytes(m_content.codes.data(), m_content.codes.size());
}

int32_t CSocketData::GetColorType() { return m_status != 0 ? m_status : m_content.colourType; }

}  // namespace ulvenor
