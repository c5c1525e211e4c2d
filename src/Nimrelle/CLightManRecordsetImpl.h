/*
 * Keeps its own list of lamps and a cursor into it, and answers each getter from the record under
 * the cursor. Without such a record the getters return null, 0 or -1.
 */
#pragma once
#include "Nimrelle/LampRecord.h"
#include "common/design/ILightManRecordset.h"

#include <cstddef>
#include <vector>

namespace nimrelle {

// The lamp library as the caller's recordset. No record is current until MoveFirst.
class CLightManRecordsetImpl final : public ILightManRecordset {
public:
    explicit CLightManRecordsetImpl(std::vector<LampRecord> lamps) : m_lamps(std::move(lamps)) {}
    virtual ~CLightManRecordsetImpl() = default;

    int GetStatus() override { return 0; }
    int Release() override;
    bool MoveFirst() override;
    bool MoveNext() override;
    // The pointer leads into the stored record, so it ends with Release.
    const wchar_t* GetName() override { return Current() ? Current()->fileName.c_str() : nullptr; }
    int32_t GetXLen() override { return Current() ? Current()->xLen : 0; }
    int32_t GetYLen() override { return Current() ? Current()->yLen : 0; }
    int32_t GetRGBType() override { return Current() ? Current()->rgbType : 0; }
    // 0 is an attribute a lamp can have, so a missing record gives -1 here.
    int32_t GetControlAttribute() override { return Current() ? Current()->controlAttribute : -1; }
    const wchar_t* GetComment() override { return Current() ? Current()->comment.c_str() : nullptr; }

private:
    const LampRecord* Current() const { return m_cursor < m_lamps.size() ? &m_lamps[m_cursor] : nullptr; }

    std::vector<LampRecord> m_lamps;
    // The largest size_t is never below the list's size, so Current gives null.
    size_t m_cursor = static_cast<size_t>(-1);
};

}  // namespace nimrelle
