/*
 * Builds the list document in memory, writes it out and reads the numbers back in document order.
 * Write has the whole text ready before it hands anything to the file, and takes an empty text
 * from Compose as failure. A list without numbers is no failure in Compose, whereas Read refuses a
 * document without an Item.
 */
#include "common/correction/ScreenBoxListFile.h"

#include "common/correction/ReadOnlyFile.h"
#include "common/XmlDocument.h"
#include "platform/WidePath.h"

namespace correction {

std::wstring ScreenBoxListFile::Compose(const std::vector<std::wstring>& numbers)
{
    CXmlDocument document;
    if (!document.SetDocument(L"<ScreenBoxSNList Version=\"1.0\">\r\n</ScreenBoxSNList>") ||
        !document.FindNextElement(L"ScreenBoxSNList") || !document.EnterElement())
        return {};
    for (const std::wstring& number : numbers)
        if (!document.AddElement(L"Item", number.c_str()))
            return {};
    return document.GetDocument();
}

bool ScreenBoxListFile::Write(const std::filesystem::path& file, const std::vector<std::wstring>& numbers)
{
    if (ReadOnlyFile::Is(file))
        return false;
    const std::wstring text = Compose(numbers);
    return !text.empty() && CXmlDocument::WriteFileText(platform::WideFromPath(file), text);
}

bool ScreenBoxListFile::Read(const std::filesystem::path& file, std::vector<std::wstring>& numbers)
{
    CXmlDocument document;
    if (!document.Load(platform::WideFromPath(file)) || !document.FindNextElement(L"ScreenBoxSNList") || !document.EnterElement())
        return false;
    // Collected apart and moved over only after the last check, so the caller's list is never left
    // half filled.
    std::vector<std::wstring> items;
    while (document.FindNextElement(L"Item"))
        items.push_back(document.GetElementText());
    if (items.empty())
        return false;
    numbers = std::move(items);
    return true;
}

}  // namespace correction
