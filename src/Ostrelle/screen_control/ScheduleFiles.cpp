/*
 * Builds the text of the two schedule files from rows and writes either one to disk. A new
 * brightness file is put together from scratch, while an existing one has its Item elements cut
 * out and the new rows put in before its last closing tag. The writer takes finished bytes and
 * does not look at their content.
 */
#include "Ostrelle/screen_control/ScheduleFiles.h"

#include "Ostrelle/controller_manager/DeviceMonitor.h"
#include "platform/AtomicFile.h"

#include <regex>
#include <sstream>
#include <system_error>

namespace ostrelle {

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

}  // namespace

bool SpanAccepted(int32_t begin, int32_t end) { return end >= begin; }

int32_t RowBeginKey(const TimedBrightnessItem& row) { return ScheduleKey(row.beginWeek, row.beginHour, row.beginMinute); }

int32_t RowEndKey(const TimedBrightnessItem& row) { return ScheduleKey(row.endWeek, row.endHour, row.endMinute); }

std::string TimerLumSkeleton() { return std::string(kDeclaration) + "\r\n<TL>\r\n</TL>"; }

namespace {

std::string ItemsText(const std::vector<TimedBrightnessItem>& rows)
{
    std::ostringstream text;
    for (const TimedBrightnessItem& row : rows)
        text << "<Item red=\"" << row.red << "\" green=\"" << row.green << "\" blue=\"" << row.blue << "\" begin_week=\""
             << row.beginWeek << "\" begin_hour=\"" << row.beginHour << "\" begin_minute=\"" << row.beginMinute
             << "\" end_week=\"" << row.endWeek << "\" end_hour=\"" << row.endHour << "\" end_minute=\"" << row.endMinute
             << "\"/>\r\n";
    return text.str();
}

}  // namespace

std::string TimerLumFileText(const std::vector<TimedBrightnessItem>& rows)
{
    return std::string(kDeclaration) + "\r\n<TL>\r\n" + ItemsText(rows) + "</TL>";
}

std::optional<std::string> TimerLumFileText(const std::string& existing, const std::vector<TimedBrightnessItem>& rows)
{
    // The self-closed form comes first: the second alternative would take "<Item .../>" for an
    // opening tag and run on to a later "</Item>". The line break after an element goes with it,
    // so repeated saves do not pile up blank lines.
    static const std::regex items(R"(<Item\b[^>]*/>[ \t]*(\r?\n)?|<Item\b[^>]*>[\s\S]*?</Item>[ \t]*(\r?\n)?)");
    std::string text = std::regex_replace(existing, items, "");
    const size_t end = text.rfind("</TL>");
    if (end == std::string::npos)
        return std::nullopt;
    text.insert(end, ItemsText(rows));
    return text;
}

std::string PowerPlanFileText(const std::vector<PowerPlanItem>& plan)
{
    std::ostringstream text;
    text << kDeclaration << "\r\n<acscreen>\r\n<globalswitch status=\"off\">\r\n";
    for (const PowerPlanItem& item : plan)
        text << "<item time=\"" << static_cast<uint32_t>(item.begin) << "\" switch=\"" << (item.switchValue & 0xFF)
             << "\" end_time=\"" << static_cast<uint32_t>(item.end) << "\"/>\r\n";
    text << "</globalswitch>\r\n</acscreen>";
    return text.str();
}

bool WriteScheduleFile(const std::filesystem::path& file, const std::string& bytes, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    fs::create_directories(file.parent_path(), code);
    // The permissions are read before the write, which may put a new file in the old one's place.
    const fs::file_status before = fs::status(file, code);
    const bool existed = fs::exists(before);
    if (!platform::WriteFileAtomically(file, bytes, error))
        return false;
    // A file made just now has no earlier permissions to restore. A failure here does not change
    // the result, as the bytes are already written.
    if (existed)
        fs::permissions(file, before.permissions(), fs::perm_options::replace, code);
    return true;
}

}  // namespace ostrelle
