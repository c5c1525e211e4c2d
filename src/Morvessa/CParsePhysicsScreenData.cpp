/*
 * Loads a physical-screen file into one content object and serves its two lists from it. Load
 * opens the file and passes the stream to LoadFromArchive, which also sets the status that
 * GetStatus reports.
 */
#include "Morvessa/CParsePhysicsScreenData.h"

#include "common/SupportHelpers.h"
#include "common/design/lib/CBoxDesignDataListImpl.h"
#include "common/design/lib/CLineboardDataImpl.h"
#include "common/design/lib/DesignFilePath.h"

#include <memory>

namespace morvessa {
namespace {

void TraceToHost(const std::string& text)
{
    WriteTraceA(TracePosition{nullptr, -1, TRACE_LEVEL_FAILURE}, "%s", text.c_str());
}

}  // namespace

CParsePhysicsScreenData::CParsePhysicsScreenData(PhysicsScreenFileReader::TraceFunction trace)
    : m_trace(trace ? std::move(trace) : PhysicsScreenFileReader::TraceFunction(TraceToHost))
{
}

int CParsePhysicsScreenData::Load(const wchar_t* path)
{
    // A null path returns before the reset, so the data and status of an earlier load stay.
    if (path == nullptr)
        return -1;
    // Cleared before the file is opened, so a failed open leaves no lists of the previous file
    // behind.
    m_content.Reset();
    m_status = -1;
    // Streamed: the records are taken out of a window of the file, which is never
    // held whole beside them.
    std::optional<platform::CArchive> archive = platform::CArchive::StreamFile(design::PathFromWide(path));
    if (!archive)
        return -1;
    return LoadFromArchive(*archive);
}

int CParsePhysicsScreenData::LoadFromArchive(platform::CArchive& archive)
{
    // Repeated here because callers can enter with an archive of their own, without passing
    // through Load.
    m_content.Reset();
    m_status = PhysicsScreenFileReader::Read(archive, m_content, m_trace) ? 0 : -1;
    return m_status;
}

IBoxDesignDataListInterface* CParsePhysicsScreenData::GetBoxDesignDataList()
{
    return design::MakeRecordset<design::CBoxDesignDataListImpl>(m_content.boxDesigns);
}

ILineboradDataInterface* CParsePhysicsScreenData::GetLineboardData()
{
    return design::MakeRecordset<design::CLineboardDataImpl>(m_content.lineBoards);
}

}  // namespace morvessa
