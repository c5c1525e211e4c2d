#include "Ostrelle/screen_control/DriverAssociationFile.h"

#include "Ostrelle/screen_control/ScheduleFiles.h"
#include "common/ShippedRelativePath.h"
#include "common/XmlDocument.h"
#include "platform/WidePath.h"

#include <QString>

#include <sstream>
#include <system_error>

namespace ostrelle {

namespace {

std::string Escaped(const std::wstring& text)
{
    QString escaped = QString::fromStdWString(text).toHtmlEscaped();
    return escaped.toStdString();
}

}  // namespace

AssociationLoad LoadDriverAssociations(const std::filesystem::path& file, DriverAssociations& entries,
                                       const std::filesystem::path& managerFolder)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return AssociationLoad::Missing;
    CXmlDocument xml;
    if (!xml.Load(platform::WideFromPath(file)) || !xml.FindNextElement(L"OrvaneDoc") || !xml.EnterElement())
        return AssociationLoad::Unreadable;
    while (xml.FindNextElement(L"MCBDevice")) {
        DeviceId id{};
        for (size_t i = 0; i < id.size(); ++i)
            id[i] = static_cast<uint8_t>(QString::fromStdWString(xml.GetAttribute((L"n" + std::to_wstring(i)).c_str())).toUInt());
        if (!xml.EnterElement())
            continue;
        DriverAssociation entry;
        const bool hasFile = xml.FindNextElement(L"DirverFile");
        if (hasFile)
            entry.path = ResolveShippedPath(xml.GetElementText(), platform::WideFromPath(managerFolder));
        const bool hasFlag = hasFile && xml.FindNextElement(L"DirverMan");
        const std::wstring flag = hasFlag ? xml.GetElementText() : std::wstring();
        if (!xml.LeaveElement())
            break;
        // An incomplete element is passed over, as the controller manager does.
        if (!hasFlag)
            continue;
        entry.on = flag.empty() || flag == L"1";
        entries[id] = entry;
    }
    return AssociationLoad::Loaded;
}

std::string DriverAssociationFileText(const DriverAssociations& entries)
{
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n";
    for (const auto& [id, entry] : entries) {
        text << "<MCBDevice";
        for (size_t i = 0; i < id.size(); ++i)
            text << " n" << i << "=\"" << static_cast<int>(id[i]) << "\"";
        text << ">\r\n<DirverFile>" << Escaped(entry.path) << "</DirverFile>\r\n<DirverMan>" << (entry.on ? "1" : "0")
             << "</DirverMan>\r\n</MCBDevice>\r\n";
    }
    text << "</OrvaneDoc>";
    return text.str();
}

bool SaveDriverAssociations(const std::filesystem::path& file, const DriverAssociations& entries, AssociationLoad loaded,
                            std::string* error)
{
    if (loaded == AssociationLoad::Unreadable) {
        std::error_code code;
        std::filesystem::path kept = file;
        kept += ".unreadable";
        std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing, code);
        if (code) {
            if (error)
                *error = "cannot keep the unreadable file: " + code.message();
            return false;
        }
    }
    return WriteScheduleFile(file, DriverAssociationFileText(entries), error);
}

}  // namespace ostrelle
