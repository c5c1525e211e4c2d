/*
 * Reads two XML schedules into vectors, walking the document with a cursor that first finds an
 * element and then enters it. Both loaders empty the caller's vector before they open the file, so
 * a failed load never leaves rows of an earlier one. Numbers pass through ParseDecimal and are
 * stored without a range check.
 */
#include "Ostrelle/settings/FrameSchedules.h"

#include "Ostrelle/settings/RunInfoFile.h"
#include "common/XmlDocument.h"

namespace ostrelle {

namespace {

int32_t IntAttribute(const CXmlDocument& xml, const wchar_t* name) { return ParseDecimal(xml.GetAttribute(name)); }

// Keeps the low 16 bits of the number, so a text of 65537 is stored as 1.
int16_t ShortAttribute(const CXmlDocument& xml, const wchar_t* name)
{
    return static_cast<int16_t>(IntAttribute(xml, name));
}

}  // namespace

bool LoadPowerPlan(const std::wstring& path, std::vector<PowerPlanItem>& plan)
{
    plan.clear();
    CXmlDocument xml;
    if (!xml.Load(path) || !xml.FindNextElement(L"acscreen") || !xml.EnterElement())
        return false;
    // The result stays true here, so a caller can't tell a missing switch element from one without
    // items.
    if (!xml.FindNextElement(L"globalswitch") || !xml.EnterElement())
        return true;
    while (xml.FindNextElement(L"item")) {
        PowerPlanItem item;
        // Monday 08:30 is 1 * 16777216 + 8 * 65536 + 30, thus 17301534 in the file.
        item.begin = IntAttribute(xml, L"time");
        // An item without its end lasts the one minute of its start.
        item.end = xml.GetAttribute(L"end_time").empty() ? item.begin : IntAttribute(xml, L"end_time");
        item.switchValue = IntAttribute(xml, L"switch");
        plan.push_back(item);
    }
    return true;
}

void LoadTimedBrightness(const std::wstring& path, std::vector<TimedBrightnessItem>& items)
{
    items.clear();
    CXmlDocument xml;
    if (!xml.Load(path) || !xml.FindNextElement(L"TL") || !xml.EnterElement())
        return;
    // Rows keep their document order, which matters because the first row that covers a minute
    // applies.
    while (xml.FindNextElement(L"Item")) {
        TimedBrightnessItem item;
        item.beginWeek = ShortAttribute(xml, L"begin_week");
        item.beginHour = ShortAttribute(xml, L"begin_hour");
        item.beginMinute = ShortAttribute(xml, L"begin_minute");
        item.endWeek = ShortAttribute(xml, L"end_week");
        item.endHour = ShortAttribute(xml, L"end_hour");
        item.endMinute = ShortAttribute(xml, L"end_minute");
        item.red = ShortAttribute(xml, L"red");
        item.green = ShortAttribute(xml, L"green");
        item.blue = ShortAttribute(xml, L"blue");
        items.push_back(item);
    }
}

}  // namespace ostrelle
