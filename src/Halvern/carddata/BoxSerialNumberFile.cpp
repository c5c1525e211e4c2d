/*
 * Writes and reads the serial numbers of a box's modules as XML, one ModuleRowInfo element per hub
 * with its serials as children. Compose builds the text, Write saves it, and Read returns the rows
 * in file order. Read does not hand back the box name.
 */
#include "Halvern/carddata/BoxSerialNumberFile.h"

#include "common/XmlDocument.h"
#include "platform/WidePath.h"

#include <system_error>

namespace fs = std::filesystem;

std::wstring BoxSerialNumberFile::Compose(const std::wstring& boxName, const std::vector<ModuleRowInfo>& rows)
{
    CXmlDocument document;
    document.SetDocument(L"<BoxSerialNumberInfo Version=\"1.0\" Name=\"\">\r\n</BoxSerialNumberInfo>");
    document.FindNextElement(L"BoxSerialNumberInfo");
    // Set through the document so that the name is escaped whatever it holds.
    document.SetAttribute(L"Name", boxName.c_str());
    // Moves into the root so that the rows become its children; each row is entered and left the
    // same way, which keeps the rows side by side.
    document.EnterElement();
    for (const ModuleRowInfo& row : rows) {
        document.AddElement(L"ModuleRowInfo");
        document.SetIntAttribute(L"hub_id", row.hubId);
        document.EnterElement();
        for (const std::wstring& serial : row.serials)
            document.AddElement(L"ModuleSerialNumber", serial.c_str());
        document.LeaveElement();
    }
    return document.GetDocument();
}

bool BoxSerialNumberFile::Write(const fs::path& file, const std::wstring& boxName, const std::vector<ModuleRowInfo>& rows)
{
    std::error_code error;
    const fs::file_status before = fs::status(file, error);
    // Noted before saving, because the renamed copy does not carry over the old file's
    // permissions. A file that does not exist yet does not count as read-only.
    const bool readOnly = !error && fs::exists(before) && (before.permissions() & fs::perms::owner_write) == fs::perms::none;
    // The save replaces the file by renaming a finished copy over it.
    const bool saved = CXmlDocument::WriteFileText(platform::WideFromPath(file), Compose(boxName, rows));
    // Takes the write permission away again from the replaced file; an error here does not change
    // the result.
    if (readOnly)
        fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, error);
    return saved;
}

bool BoxSerialNumberFile::Read(const fs::path& file, std::vector<ModuleRowInfo>& rows)
{
    rows.clear();
    CXmlDocument document;
    if (!document.Load(platform::WideFromPath(file)) || !document.FindNextElement(L"BoxSerialNumberInfo") || !document.EnterElement())
        return false;
    while (document.FindNextElement(L"ModuleRowInfo")) {
        ModuleRowInfo row;
        // Text that does not begin with a number gives 0, and larger values keep their low 16
        // bits, so 65537 becomes 1.
        row.hubId = static_cast<uint16_t>(std::wcstoul(document.GetAttribute(L"hub_id").c_str(), nullptr, 10));
        if (document.EnterElement()) {
            while (document.FindNextElement(L"ModuleSerialNumber"))
                row.serials.push_back(document.GetElementText());
            // Back to the row level, or the search for the next row would go on among the serials.
            document.LeaveElement();
        }
        // A row that cannot be entered is kept with no serials.
        rows.push_back(std::move(row));
    }
    // A file with the right root but no rows is also a success.
    return true;
}
