/*
 * Builds the serial-number XML of a box and saves it. Compose works from the root down, entering
 * an element before adding its children, and gives up with an empty string at the first failed
 * step. Write touches the file only after the read-only check and Compose have both succeeded.
 */
#include "common/correction/BoxSerialNumberFile.h"

#include "common/correction/ReadOnlyFile.h"
#include "common/XmlDocument.h"
#include "platform/WidePath.h"

namespace correction {
namespace {

// Widens char by char without decoding, which is right for ASCII such as digits.
std::wstring Wide(const std::string& digits) { return std::wstring(digits.begin(), digits.end()); }

}  // namespace

std::wstring BoxSerialNumberFile::Compose(const std::string& boxNumber, const BoxLayout& box)
{
    CXmlDocument document;
    if (!document.SetDocument(L"<BoxSerialNumberInfo Version=\"1.0\" Name=\"\">\r\n</BoxSerialNumberInfo>") ||
        !document.FindNextElement(L"BoxSerialNumberInfo") ||
        !document.SetAttribute(L"Name", Wide(boxNumber).c_str()) || !document.EnterElement())
        return {};
    for (const BoxModuleRow& row : box.rows) {
        // Hubs without modules are left out: with hubs 1, 2 and 3 and none on 2, the file lists 1
        // and 3.
        if (row.modules.empty())
            continue;
        if (!document.AddElement(L"ModuleRowInfo") || !document.SetIntAttribute(L"hub_id", row.hubNumber) ||
            !document.EnterElement())
            return {};
        for (const BoxModule& module : row.modules)
            if (!document.AddElement(L"ModuleSerialNumber", Wide(module.serial).c_str()))
                return {};
        // Returns to the root's level, so the next row becomes a sibling of this one.
        if (!document.LeaveElement())
            return {};
    }
    return document.GetDocument();
}

BoxSerialNumberFile::Result BoxSerialNumberFile::Write(const std::filesystem::path& file, const std::string& boxNumber,
                                                       const BoxLayout& box)
{
    if (ReadOnlyFile::Is(file))
        return Result::CannotCreate;
    const std::wstring text = Compose(boxNumber, box);
    // Stops a failed Compose from replacing the old file with an empty one.
    if (text.empty())
        return Result::CannotCreate;
    return CXmlDocument::WriteFileText(platform::WideFromPath(file), text) ? Result::Written : Result::CannotSave;
}

}  // namespace correction
