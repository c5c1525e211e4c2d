#pragma once
#include "common/design/DesignRecordsets.h"
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/DesignStream.h"

#include <vector>

namespace ulvenor {

// The walking points (exec points) of a module file, read straight from its
// exec-point section and owned by the module data object: Release frees nothing.
// The recordset runs over every point of every chain of every group, in file order.
class CExecPointData final : public IExecPointDataRecordset {
public:
    CExecPointData() = default;
    virtual ~CExecPointData() = default;

    // Reads the walk: the walking-finished flag, the groups with their chains and
    // points. False (status stays -1) when the walk was never finished or holds no
    // point; a file cut short throws the archive's exception.
    bool Read(design::DesignStream& in);

    int GetStatus() override { return m_status; }
    int Release() override { return m_status; }
    bool MoveFirst() override;
    bool MoveNext() override;
    int16_t GetParam1() override { return Ready() ? Point().sParam1 : 0; }
    int16_t GetParam2() override { return Ready() ? Point().sParam2 : 0; }
    int16_t GetParam3() override { return Ready() ? Point().sParam3 : 0; }
    int32_t GetParam4() override { return Ready() ? Point().lParam4 : 0; }
    int16_t GetParam5() override { return Ready() ? Point().sParam5 : 0; }
    int16_t GetParam6() override { return Ready() ? Point().sParam6 : 0; }
    int16_t GetParam7() override { return Ready() ? Point().sParam7 : 0; }
    int16_t GetParam8() override { return Ready() ? Point().sParam8 : 0; }
    int16_t GetParam9() override { return Ready() ? Point().sParam9 : 0; }
    uint16_t GetGroupCount() override { return Ready() ? static_cast<uint16_t>(m_groups.size()) : 0; }
    int GetReserved14() override { return 0; }
    int GetReserved15() override { return 0; }

    // A new array with each group's third header value (its points per group);
    // null while the status is not 0.
    uint16_t* CopyGroupValues() const;

private:
    struct Chain {
        uint16_t value = 0;
        size_t firstPoint = 0;  // index into m_points
        size_t pointCount = 0;
    };
    struct Group {
        uint16_t pointsPerChain = 0;
        uint16_t second = 0;
        uint16_t third = 0;
        std::vector<Chain> chains;
    };

    bool Ready() const { return m_status == 0; }
    const design::ExecPointRecord& Point() const;

    int m_status = -1;
    std::vector<Group> m_groups;
    std::vector<design::ExecPointRecord> m_points;
    size_t m_cursor = 0;
};

}  // namespace ulvenor
