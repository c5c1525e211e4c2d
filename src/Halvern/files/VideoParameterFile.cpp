/*
 * Reads video modes and their rows from an XML file into a list, in file order.
 */
#include "Halvern/files/VideoParameterFile.h"

#include "common/XmlDocument.h"

#include <cwchar>

namespace {

uint16_t Number(const CXmlDocument& document, const wchar_t* name)
{
    // Text without digits gives 0, and larger numbers keep their low 16 bits: "65537" gives 1.
    return static_cast<uint16_t>(std::wcstoul(document.GetAttribute(name).c_str(), nullptr, 10));
}

}  // namespace

std::vector<VideoParameterMode> ReadVideoParameterFile(const std::wstring& path)
{
    std::vector<VideoParameterMode> list;
    CXmlDocument document;
    if (!document.Load(path) || !document.FindNextElement(L"VPDoc") || !document.EnterElement())
        return list;
    while (document.FindNextElement(L"video_parameter")) {
        // The entry joins the list before its items are read, so a mode that cannot be entered
        // stays listed without rows.
        VideoParameterMode& mode = list.emplace_back();
        mode.mode = Number(document, L"fmode");
        if (!document.EnterElement())
            continue;
        while (document.FindNextElement(L"item"))
            mode.rows.push_back({Number(document, L"frame"), Number(document, L"xn"), Number(document, L"yn"),
                                 Number(document, L"hid")});
        // Returns to the level of the modes, where the outer loop searches on.
        document.LeaveElement();
    }
    return list;
}
