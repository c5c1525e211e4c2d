/*
 * Keeps device ids with their driver paths and load flags in one XML file. Nothing is cached:
 * lookup and update each call ReadAll, which parses the whole file into a list. The update changes
 * or appends an entry in that list, builds a new document on the text of EmptyFileText and writes
 * it over the old file, so only what ReadAll returned is carried along. The path is stored as
 * given and resolved against the program folder on lookup.
 */
#include "Halvern/files/DeviceDriverAssociationFile.h"

#include "Halvern/files/ControllerFiles.h"
#include "common/ShippedRelativePath.h"
#include "common/XmlDocument.h"
#include "platform/WidePath.h"

#include <cwchar>

std::filesystem::path DeviceDriverAssociationFile::DefaultPath(const std::filesystem::path& programFolder)
{
    return ControllerFiles::UserFile(programFolder, "userdata/DeviceAssDriverSetting.xml");
}

const char* DeviceDriverAssociationFile::EmptyFileText()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n</OrvaneDoc>";
}

// The list is emptied before anything can fail, so a caller that ignores the result still works on
// an empty list and never on old entries. False means unreadable text, XML that does not parse or
// no OrvaneDoc root; a root without devices gives true and an empty list.
bool DeviceDriverAssociationFile::ReadAll(std::vector<Association>& associations) const
{
    associations.clear();
    std::wstring text;
    if (!CXmlDocument::ReadFileText(platform::WideFromPath(m_file), text))
        return false;
    CXmlDocument document;
    if (!document.SetDocument(text.c_str()) || !document.FindNextElement(L"OrvaneDoc") || !document.EnterElement())
        return false;
    while (document.FindNextElement(L"MCBDevice")) {
        Association entry;
        for (int i = 0; i < 8; ++i) {
            const std::wstring name = L"n" + std::to_wstring(i);
            // Text without digits gives 0, and the cast keeps the low 8 bits, so "255" gives 255
            // and "256" gives 0.
            entry.id[static_cast<size_t>(i)] =
                static_cast<uint8_t>(std::wcstol(document.GetAttribute(name.c_str()).c_str(), nullptr, 10));
        }
        if (!document.EnterElement())
            continue;
        const bool hasFile = document.FindNextElement(L"DirverFile");
        if (hasFile)
            entry.driverPath = document.GetElementText();
        const bool hasFlag = hasFile && document.FindNextElement(L"DirverMan");
        const std::wstring flag = hasFlag ? document.GetElementText() : std::wstring();
        // The element is left before its completeness is judged, so that the next search for
        // MCBDevice runs among its siblings again. If leaving fails the loop ends, and the entries
        // read so far still count as a successful read.
        if (!document.LeaveElement())
            break;
        // An incomplete element is passed over; the ones after it still count.
        if (!hasFlag)
            continue;
        entry.load = flag.empty() || flag == L"1";
        associations.push_back(std::move(entry));
    }
    return true;
}

std::wstring DeviceDriverAssociationFile::GetDeviceDriverAssociation(const DeviceId& id, bool& load) const
{
    std::vector<Association> associations;
    // A failed read leaves the list empty, so the caller gets an empty path and its load value
    // untouched, the same as for a device that is not listed.
    ReadAll(associations);
    for (const Association& entry : associations) {
        if (entry.id == id) {
            load = entry.load;
            return ResolveShippedPath(entry.driverPath, platform::WideFromPath(m_programFolder));
        }
    }
    return {};
}

bool DeviceDriverAssociationFile::SetDeviceDriverAssociation(const DeviceId& id, const std::wstring& driverPath, bool load)
{
    std::vector<Association> associations;
    // An unreadable or rootless file starts again empty.
    ReadAll(associations);
    bool found = false;
    // The loop does not stop at the first match: with duplicate ids every entry gets the new path,
    // and the lookup, which takes the first one, finds it too.
    for (Association& entry : associations) {
        if (entry.id == id) {
            entry.driverPath = driverPath;
            found = true;
        }
    }
    if (!found)
        associations.push_back({driverPath, id, load});

    CXmlDocument document;
    const std::string empty = EmptyFileText();
    // The text is plain ASCII, so widening it character by character is exact. The root has to be
    // entered first, otherwise the devices would not be added as its children.
    if (!document.SetDocument(std::wstring(empty.begin(), empty.end()).c_str()) || !document.FindNextElement(L"OrvaneDoc") ||
        !document.EnterElement())
        return false;
    for (const Association& entry : associations) {
        if (!document.AddElement(L"MCBDevice"))
            return false;
        for (int i = 0; i < 8; ++i) {
            const std::wstring name = L"n" + std::to_wstring(i);
            if (!document.SetIntAttribute(name.c_str(), entry.id[static_cast<size_t>(i)]))
                return false;
        }
        if (!document.EnterElement() || !document.AddElement(L"DirverFile", entry.driverPath.c_str()) ||
            !document.AddIntElement(L"DirverMan", entry.load ? 1 : 0) || !document.LeaveElement())
            return false;
    }
    // The error code keeps this call from throwing and is not looked at; the result of the write
    // decides. Each failure above returns before this point and leaves the existing file as it
    // was.
    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    return CXmlDocument::WriteFileText(platform::WideFromPath(m_file), document.GetDocument());
}
