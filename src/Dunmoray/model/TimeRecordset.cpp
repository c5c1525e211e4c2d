/*
 * Owns a list of play time records and walks it with one cursor, where a cursor at the list's size
 * means past the end and GetData answers null.
 */
#include "Dunmoray/model/TimeRecordset.h"

CTimeRecordset::CTimeRecordset(const CTimeRecordset& other) : ITimeRecordset()
{
    m_records.reserve(other.m_records.size());
    for (const auto& record : other.m_records)
        m_records.push_back(std::make_unique<tagPlayTimeInfo>(*record));
}

bool CTimeRecordset::MoveFirst()
{
    m_cursor = 0;
    return !m_records.empty();
}

bool CTimeRecordset::MoveNext()
{
    if (m_records.empty())
        return false;
    // Stops at the size: with two records the second call sets 2 and answers false, and further
    // calls stay there.
    if (m_cursor < m_records.size())
        ++m_cursor;
    return m_cursor < m_records.size();
}

tagPlayTimeInfo* CTimeRecordset::GetData()
{
    return m_cursor < m_records.size() ? m_records[m_cursor].get() : nullptr;
}

void CTimeRecordset::Append(std::unique_ptr<tagPlayTimeInfo> record)
{
    if (record)
        m_records.push_back(std::move(record));
}

void CTimeRecordset::Clear()
{
    m_records.clear();
    m_cursor = 0;
}
