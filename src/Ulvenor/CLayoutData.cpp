/*
 * Reads the layout entries, each with its own LED recordset, and moves a cursor over them. Read
 * clears the old state first and sets the status to 0 at the end, so entries left by a read that
 * threw stay hidden behind Ready. Recordsets from GetLEDList belong to the entries and end with
 * them, at the next Read or with this object.
 */
#include "Ulvenor/CLayoutData.h"

#include "common/design/lib/RecordReads.h"

#include <new>

namespace ulvenor {
namespace {

// 14 bytes of numbers, three one-byte flags and the 2-byte count of an empty LED list: 14 + 3 + 2
// = 19.
constexpr uint32_t kMinEntryBytes = 19;

}  // namespace

bool CLayoutData::Read(design::DesignStream& in)
{
    m_status = -1;
    m_entries.clear();
    try {
        // The lists are dropped, yet each count must be read to find where the entries begin.
        for (int list = 0; list < 4; ++list) {
            const uint16_t count = in.Count(design::kLEDBytes);
            in.Skip(uint64_t{count} * design::kLEDBytes);
        }
        const uint16_t entryCount = in.Count(kMinEntryBytes);
        m_entries.reserve(entryCount);
        for (uint16_t i = 0; i < entryCount; ++i) {
            LayoutEntry entry;
            entry.lParam1 = static_cast<int32_t>(in.U32());
            entry.lParam2 = static_cast<int32_t>(in.U32());
            entry.leading = in.U16();
            entry.sParam3 = in.I16();
            entry.sParam4 = in.I16();
            entry.byParam5 = in.Flag() ? 1 : 0;
            entry.byParam6 = in.Flag() ? 1 : 0;
            entry.further = in.Flag() ? 1 : 0;
            entry.leds = std::make_unique<CLEDData>(
                in.List<design::LEDRecord>(design::kLEDBytes, [&in] { return design::ReadLED(in); }));
            m_entries.push_back(std::move(entry));
        }
    } catch (const std::bad_alloc&) {
        m_entries.clear();
        return false;
    }
    m_cursor = 0;
    // A layout without entries reads successfully but keeps status -1, so the return value and the
    // status tell different things.
    if (!m_entries.empty())
        m_status = 0;
    return true;
}

const CLayoutData::LayoutEntry& CLayoutData::Entry() const
{
    static const LayoutEntry kNone{};
    return m_cursor < m_entries.size() ? m_entries[m_cursor] : kNone;
}

bool CLayoutData::MoveFirst()
{
    if (!Ready() || m_entries.empty())
        return false;
    m_cursor = 0;
    return true;
}

bool CLayoutData::MoveNext()
{
    if (!Ready() || m_cursor >= m_entries.size())
        return false;
    ++m_cursor;
    return m_cursor < m_entries.size();
}

ILEDDataRecordset* CLayoutData::GetLEDList()
{
    if (!Ready() || m_cursor >= m_entries.size())
        return nullptr;
    return m_entries[m_cursor].leds.get();
}

}  // namespace ulvenor
