/*
 * Builds, copies, stores and loads a programme: its play and end rules, its play periods, an
 * optional insert setting and a music list. Store writes the newest layout without looking at a
 * version; Load follows the same order and leaves out what the file's version lacks. The loop
 * count and the play time are separate fields, and the end mode decides which of them the end
 * information means.
 */
#include "Dunmoray/model/ProgramPropertyImpl.h"

#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/RecordCodec.h"

#include <limits>

using platform::CArchive;
using platform::CArchiveException;

namespace {

// The smallest stored play period: three absent parts and the weekday bits.
constexpr uint64_t kMinPeriodBytes = 1 + 1 + 1 + 2;
// The smallest stored music path: an empty short text.
constexpr uint64_t kMinPathBytes = 2;

}  // namespace

CProgramPropertyImpl::CProgramPropertyImpl() : m_insert(std::make_unique<ProgramInsertSetting>())
{
    const CPropertyDefaults defaults(L"programinfo");
    if (auto name = defaults.Text(L"name"))
        m_name = *name;
    if (auto mode = defaults.Number(L"playmode"))
        m_playMode = *mode;
    if (auto mode = defaults.Number(L"endmode"))
        m_endMode = *mode;
    if (auto info = defaults.Number(L"endinfo"))
        SetEndInfo(*info);
}

// Written out because a unique_ptr cannot be copied: the insert setting is cloned, so each
// programme owns its own, and null stays null. A new field must be added to this list too, or
// copies get its default value.
CProgramPropertyImpl::CProgramPropertyImpl(const CProgramPropertyImpl& other)
    : TPropertyImpl(other),
      m_playMode(other.m_playMode),
      m_periods(other.m_periods),
      m_endMode(other.m_endMode),
      m_loopCount(other.m_loopCount),
      m_playTime(other.m_playTime),
      m_insert(other.m_insert ? std::make_unique<ProgramInsertSetting>(*other.m_insert) : nullptr),
      m_pauseOnTimedStart(other.m_pauseOnTimedStart),
      m_musicEnabled(other.m_musicEnabled),
      m_music(other.m_music),
      m_musicOrder(other.m_musicOrder)
{
}

int CProgramPropertyImpl::GetEndInfo() const
{
    if (m_endMode == END_BY_LOOPS)
        return m_loopCount;
    if (m_endMode == END_BY_TIME)
        return m_playTime;
    return 0;
}

// The field of the other mode keeps its value: set 3 under END_BY_LOOPS, change to END_BY_TIME and
// set 10, and going back to END_BY_LOOPS gives 3 again. Under a mode that is neither, the value is
// dropped.
void CProgramPropertyImpl::SetEndInfo(int info)
{
    if (m_endMode == END_BY_LOOPS)
        m_loopCount = info;
    else if (m_endMode == END_BY_TIME)
        m_playTime = info;
}

// Takes ownership of the record, which must come from new and must not be deleted by the caller
// afterwards.
void CProgramPropertyImpl::AddTimeRecord(tagPlayTimeInfo* record)
{
    m_periods.Append(std::unique_ptr<tagPlayTimeInfo>(record));
}

void CProgramPropertyImpl::SetRandomOrder(const int* order)
{
    if (order)
        m_musicOrder = *order;
}

bool CProgramPropertyImpl::Serialize(CArchive& archive)
{
    return StoreOrLoad(*this, archive, &CProgramPropertyImpl::Store, &CProgramPropertyImpl::Load);
}

// Each optional part is a presence flag, followed by its values only when it is set, so a period
// has no fixed length. LoadPeriod must mirror this order exactly.
void CProgramPropertyImpl::StorePeriod(CArchive& ar, const tagPlayTimeInfo& period)
{
    ar << period.startDate.has_value();
    if (period.startDate)
        ar << period.startDate->year << period.startDate->month << period.startDate->day;
    ar << period.endDate.has_value();
    if (period.endDate)
        ar << period.endDate->year << period.endDate->month << period.endDate->day;
    ar << period.time.has_value();
    if (period.time)
        ar << period.time->hour << period.time->minute;
    ar << period.weekdays;
}

std::unique_ptr<tagPlayTimeInfo> CProgramPropertyImpl::LoadPeriod(CArchive& ar)
{
    auto period = std::make_unique<tagPlayTimeInfo>();
    bool present = false;
    ar >> present;
    if (present) {
        PlayDate date;
        ar >> date.year >> date.month >> date.day;
        period->startDate = date;
    }
    ar >> present;
    if (present) {
        PlayDate date;
        ar >> date.year >> date.month >> date.day;
        period->endDate = date;
    }
    ar >> present;
    if (present) {
        PlayClock clock;
        ar >> clock.hour >> clock.minute;
        period->time = clock;
    }
    ar >> period->weekdays;
    return period;
}

void CProgramPropertyImpl::Store(CArchive& ar) const
{
    CRecordCodec::WriteShortText(ar, m_name);
    ar << m_playMode;
    ar << static_cast<bool>(m_insert);
    if (m_insert)
        ar << m_insert->minutes << m_insert->seconds << m_insert->target << m_insert->pause;
    // The count is stored in 16 bits, so without this check 65536 periods would be written as 0.
    // The name, play mode and insert setting are already in the archive when it throws.
    if (m_periods.Count() > std::numeric_limits<uint16_t>::max())
        throw CArchiveException(CArchiveException::Cause::TooLong, "too many play periods for the record");
    ar << static_cast<uint16_t>(m_periods.Count());
    for (size_t i = 0; i < m_periods.Count(); ++i)
        StorePeriod(ar, m_periods.At(i));
    ar << m_endMode << m_loopCount << m_pauseOnTimedStart;
    ar << m_playTime;
    ar << m_musicEnabled;
    ar << static_cast<int32_t>(m_music.size());
    for (const std::wstring& path : m_music)
        CRecordCodec::WriteShortText(ar, path);
}

void CProgramPropertyImpl::Load(CArchive& ar)
{
    CRecordCodec::ReadShortText(ar, m_name);
    ar >> m_playMode;
    bool hasInsert = false;
    ar >> hasInsert;
    if (hasInsert) {
        // An existing setting is filled in place, so a pointer obtained earlier from
        // GetInsertSetting stays valid.
        if (!m_insert)
            m_insert = std::make_unique<ProgramInsertSetting>();
        ar >> m_insert->minutes >> m_insert->seconds >> m_insert->target >> m_insert->pause;
    }
    uint16_t periods = 0;
    ar >> periods;
    if (periods != 0) {
        // The check works with the smallest size, 5 bytes a period, so a count of 1000 calls for
        // at least 5000 bytes. It comes before Clear, so the old periods survive if it throws.
        CRecordCodec::RequireFits(ar, periods, kMinPeriodBytes);
        m_periods.Clear();
        for (uint16_t i = 0; i < periods; ++i)
            m_periods.Append(LoadPeriod(ar));
    }
    ar >> m_endMode >> m_loopCount >> m_pauseOnTimedStart;

    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    if (!version)
        return;
    // A 1.3.22 file holds the play time but no music; a 1.3.24 file holds both.
    if (version->Above(1, 3, 21))
        ar >> m_playTime;
    if (version->AtLeast(1, 3, 24)) {
        ar >> m_musicEnabled;
        int32_t count = 0;
        ar >> count;
        if (count > 0) {
            CRecordCodec::RequireFits(ar, static_cast<uint64_t>(count), kMinPathBytes);
            for (int32_t i = 0; i < count; ++i) {
                std::wstring path;
                CRecordCodec::ReadShortText(ar, path);
                // An empty path is part of the stored count and has to be read, but it is not
                // kept, so the list may end up shorter than the count.
                if (!path.empty())
                    m_music.push_back(path);
            }
        }
    }
}
