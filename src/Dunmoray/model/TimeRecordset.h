#pragma once
// The play periods of a programme, in the order they were added.

#include "common/property/IProgramProperty.h"

#include <memory>
#include <vector>

class CTimeRecordset final : public ITimeRecordset {
public:
    CTimeRecordset() = default;
    CTimeRecordset(const CTimeRecordset& other);  // deep copy, cursor at the start
    CTimeRecordset& operator=(const CTimeRecordset&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    bool MoveFirst() override;
    bool MoveNext() override;
    tagPlayTimeInfo* GetData() override;

    void Append(std::unique_ptr<tagPlayTimeInfo> record);
    void Clear();
    size_t Count() const { return m_records.size(); }
    const tagPlayTimeInfo& At(size_t index) const { return *m_records[index]; }

private:
    std::vector<std::unique_ptr<tagPlayTimeInfo>> m_records;
    size_t m_cursor = 0;
};
