/*
 * Loads a large-screen file in two stages, opening the archive from a path and then parsing it,
 * and keeps the result with a status of 0 or -1. Each list getter wraps one loaded list in a
 * recordset that shares the data, so a later load leaves recordsets already handed out unchanged.
 */
#include "Tiberlin/CParseLargeScreenData.h"

#include "Tiberlin/LargeScreenFileReader.h"
#include "common/design/lib/CBoxDesignDataListImpl.h"
#include "common/design/lib/CLogicLargeScreenBoxDataListImpl.h"
#include "common/design/lib/CLogicLargeScreenLineListImpl.h"
#include "common/design/lib/DesignFilePath.h"

#include <memory>

namespace tiberlin {

void CParseLargeScreenData::Reset()
{
    m_content = LargeScreenContent{};
    m_status = -1;
}

int CParseLargeScreenData::Load(const wchar_t* path)
{
    // A null path returns before the reset, so data from an earlier load stays.
    if (path == nullptr)
        return -1;
    Reset();
    std::optional<platform::CArchive> archive = platform::CArchive::LoadFile(design::PathFromWide(path));
    if (!archive)
        return -1;
    return LoadFromArchive(*archive);
}

int CParseLargeScreenData::LoadFromArchive(platform::CArchive& archive)
{
    // Callers may enter here directly, so the reset is repeated; until the parse succeeds the
    // status stays -1.
    Reset();
    std::optional<LargeScreenContent> content = LargeScreenFileReader::Read(archive);
    if (!content)
        return -1;
    m_content = std::move(*content);
    m_status = 0;
    return 0;
}

ILogicLargeScreenBoxDataListInterface* CParseLargeScreenData::GetBoxDataList()
{
    return design::MakeRecordset<design::CLogicLargeScreenBoxDataListImpl>(m_content.boxes);
}

ILogicLargeScreenLineListInterface* CParseLargeScreenData::GetLineList()
{
    return design::MakeRecordset<design::CLogicLargeScreenLineListImpl>(m_content.lines);
}

IBoxDesignDataListInterface* CParseLargeScreenData::GetBoxDesignDataList()
{
    return design::MakeRecordset<design::CBoxDesignDataListImpl>(m_content.boxDesigns);
}

}  // namespace tiberlin
