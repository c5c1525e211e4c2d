/*
 * Reads the walk section into one flat array of points and lets a cursor run over it. Groups and
 * chains keep their header values, and a chain also its start index in that array, so moving
 * through the points needs no nested loop. Read sets the status to 0 as its last step; until then
 * the value getters, the moves and the group copy answer with zero, false or null.
 */
#include "Ulvenor/CExecPointData.h"

#include <new>

namespace ulvenor {
namespace {

// Four 16-bit values and one byte: 4 x 2 + 1 = 9.
constexpr uint32_t kGroupHeaderBytes = 9;
// Ten 16-bit values and one 32-bit value: 10 x 2 + 4 = 24.
constexpr uint32_t kPointBytes = 24;

}  // namespace

bool CExecPointData::Read(design::DesignStream& in)
{
    m_status = -1;
    m_groups.clear();
    m_points.clear();
    if (in.U8() == 0)
        return false;
    const uint16_t groupCount = in.Count(kGroupHeaderBytes);
    m_groups.reserve(groupCount);
    for (uint16_t g = 0; g < groupCount; ++g) {
        Group group;
        group.pointsPerChain = in.U16();
        group.second = in.U16();
        group.third = in.U16();
        const uint16_t chainCount = in.U16();
        in.U8();
        // Checked before memory is reserved for the chains; with 16 points, a chain needs 2 + 16 x
        // 24 = 386 bytes.
        in.RequireItems(chainCount, 2 + uint64_t{group.pointsPerChain} * kPointBytes);
        group.chains.reserve(chainCount);
        for (uint16_t c = 0; c < chainCount; ++c) {
            Chain chain;
            chain.value = in.U16();
            chain.firstPoint = m_points.size();
            chain.pointCount = group.pointsPerChain;
            for (uint16_t p = 0; p < group.pointsPerChain; ++p) {
                design::ExecPointRecord point;
                point.sParam1 = in.I16();
                point.sParam2 = in.I16();
                point.sParam3 = in.I16();
                point.lParam4 = static_cast<int32_t>(in.U32());
                point.sParam5 = in.I16();
                point.sParam6 = in.I16();
                point.sFurther = in.I16();
                in.I16();  // the point's position in its row, which no getter serves
                point.sParam7 = in.I16();
                point.sParam8 = in.I16();
                point.sParam9 = in.I16();
                m_points.push_back(point);
            }
            group.chains.push_back(chain);
        }
        m_groups.push_back(std::move(group));
    }
    // A chain may have zero points, so groups can exist without any point; the status then stays
    // -1 and hides them.
    if (m_points.empty())
        return false;
    m_cursor = 0;
    m_status = 0;
    return true;
}

const design::ExecPointRecord& CExecPointData::Point() const
{
    static const design::ExecPointRecord kNone{};
    return m_cursor < m_points.size() ? m_points[m_cursor] : kNone;
}

bool CExecPointData::MoveFirst()
{
    if (!Ready() || m_points.empty())
        return false;
    m_cursor = 0;
    return true;
}

bool CExecPointData::MoveNext()
{
    if (!Ready() || m_cursor >= m_points.size())
        return false;
    // The cursor may stop one past the last point: with three points the calls give true, true,
    // false, and the getters then read the empty record.
    ++m_cursor;
    return m_cursor < m_points.size();
}

uint16_t* CExecPointData::CopyGroupValues() const
{
    if (!Ready())
        return nullptr;
    // One value per group; the caller owns the array and must free it with delete[].
    uint16_t* values = new (std::nothrow) uint16_t[m_groups.size()];
    if (values != nullptr)
        for (size_t i = 0; i < m_groups.size(); ++i)
            values[i] = m_groups[i].third;
    return values;
}

}  // namespace ulvenor
