/*
 * Walks a fixed list of chip records with one cursor. The getters read the record under it and
 * answer null or -1 when there is none.
 */
#pragma once
#include "Wovent/ChipRecord.h"
#include "common/design/IChipManRecordSet.h"

#include <cstddef>
#include <vector>

namespace wovent {

// The chip library as the caller's recordset. No record is current until MoveFirst.
class CChipManRecordsetImpl final : public IChipManRecordSet {
public:
    explicit CChipManRecordsetImpl(std::vector<ChipRecord> chips) : m_chips(std::move(chips)) {}
    virtual ~CChipManRecordsetImpl() = default;

    int GetStatus() override { return 0; }
    int Release() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    // The pointer belongs to the record and is valid until Release.
    const wchar_t* GetName() override { return Current() ? Current()->name.c_str() : nullptr; }
    int32_t GetChipKind() override { return Current() ? Current()->kind : -1; }
    int32_t GetChipType() override { return Current() ? Current()->type : -1; }
    int32_t GetPolarity() override { return Current() ? Current()->polarity : -1; }

private:
    const ChipRecord* Current() const { return m_cursor < m_chips.size() ? &m_chips[m_cursor] : nullptr; }

    std::vector<ChipRecord> m_chips;
    // The largest size_t is never below the list size, so Current is null before MoveFirst.
    size_t m_cursor = static_cast<size_t>(-1);
};

}  // namespace wovent
