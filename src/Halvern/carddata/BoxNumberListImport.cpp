/*
 * Reads a number list and hands its entries by position to the boxes of one kind. Import reads the
 * whole file first, then collects the matching boxes, and changes the records and saves them
 * within one device transaction.
 */
#include "Halvern/carddata/BoxNumberListImport.h"

#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/link/MCBLinkCore.h"
#include "common/XmlDocument.h"
#include "platform/WidePath.h"

bool BoxNumberListImport::ReadList(const std::filesystem::path& file, std::vector<std::wstring>& numbers)
{
    // Cleared first, so a failed load leaves no numbers of an earlier list.
    numbers.clear();
    CXmlDocument document;
    if (!document.Load(platform::WideFromPath(file)) || !document.FindNextElement(L"ScreenBoxSNList") || !document.EnterElement())
        return false;
    while (document.FindNextElement(L"Item"))
        numbers.push_back(document.GetElementText());
    return !numbers.empty();
}

int BoxNumberListImport::Import(MCBLinkCore& core, const std::filesystem::path& file, Kind kind,
                                const std::function<void()>& saveDeviceData)
{
    std::vector<std::wstring> numbers;
    if (!ReadList(file, numbers))
        return 0;
    std::vector<LogicScreenBoxRecord*> boxes;
    for (auto& group : core.LogicScreenGroups())
        for (auto& screen : group.screens)
            for (LogicScreenBoxRecord& box : screen->boxes)
                if (box.kind == kind)
                    boxes.push_back(&box);
    DeviceTransaction transaction(core);
    // The shorter list sets the end: three numbers for five boxes change the first three.
    for (size_t i = 0; i < numbers.size() && i < boxes.size(); ++i)
        boxes[i]->storedCardData.boxNumberText = numbers[i];
    // Saved after all records are set and while the transaction is still open; without a callback
    // the import still returns 1.
    if (saveDeviceData)
        saveDeviceData();
    return 1;
}
