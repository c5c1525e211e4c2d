#include "Dunmoray/model/CalTimePropertyImpl.h"

#include "Dunmoray/model/ItemFont.h"
#include "Dunmoray/model/RecordCodec.h"

#include <QDate>

#include <ctime>

using platform::CArchive;

namespace {

// Today's local date. The local-time conversion looks at the time-zone files on
// every call and a file load builds many of these items, so the date is kept for
// the second it was taken in.
QDate Today()
{
    thread_local std::time_t second = -1;
    thread_local QDate date;
    const std::time_t now = std::time(nullptr);
    if (now != second || !date.isValid()) {
        date = QDate::currentDate();
        second = now;
    }
    return date;
}

}  // namespace

CCalTimePropertyImpl::CCalTimePropertyImpl() : m_font(MakeDefaultItemFont())
{
    const QDate today = Today();
    m_arrival = DefaultArrival(today.year(), today.month(), today.day());
}

SYSTEMTIME CCalTimePropertyImpl::DefaultArrival(int year, int month, int day)
{
    SYSTEMTIME arrival;
    arrival.wYear = static_cast<uint16_t>(year + 2);
    arrival.wMonth = static_cast<uint16_t>(month);
    // Two years after a leap day there is no 29 February.
    const bool leapDay = month == 2 && day == 29;
    arrival.wDay = static_cast<uint16_t>(leapDay && !QDate::isLeapYear(year + 2) ? 28 : day);
    return arrival;
}

bool CCalTimePropertyImpl::Serialize(CArchive& archive)
{
    return StoreOrLoadCatching(*this, archive, &CCalTimePropertyImpl::Store, &CCalTimePropertyImpl::Load);
}

void CCalTimePropertyImpl::Store(CArchive& ar) const
{
    CRecordCodec::WriteLongText(ar, m_name);
    ar << m_bkColor << m_bkImageEnabled << m_transparent;
    CRecordCodec::WriteLongText(ar, m_bkImage);
    CRecordCodec::WriteTime(ar, m_arrival);
    CRecordCodec::WriteLongText(ar, m_showText);
    ar << m_singleLine << m_showDay << m_showHour << m_showMinute << m_showSecond << m_extraUnit << m_textColor;
    CRecordCodec::WriteFont(ar, m_font);
}

void CCalTimePropertyImpl::Load(CArchive& ar)
{
    CRecordCodec::ReadLongText(ar, m_name);
    CRecordCodec::ReadFields(ar, m_bkColor, m_bkImageEnabled, m_transparent);
    CRecordCodec::ReadLongText(ar, m_bkImage);
    CRecordCodec::ReadTime(ar, m_arrival);
    CRecordCodec::ReadLongText(ar, m_showText);
    CRecordCodec::ReadFields(ar, m_singleLine, m_showDay, m_showHour, m_showMinute, m_showSecond, m_extraUnit, m_textColor);
    CRecordCodec::ReadFont(ar, m_font);
}
