/*
 * Supplies the new-box page with its choices and turns its entries into box parameters.
 * ReadDisplayChoices walks the configuration file forwards, ReadBoards converts the controller
 * catalogue, and Check tests the entries against those boards and fills the result when all tests
 * pass.
 */
#include "Caltrin/model/NewBoxSettings.h"

#include "Caltrin/model/BoardFiles.h"
#include "common/XmlDocument.h"
#include "common/design/lib/ControllerModelFile.h"

#include <algorithm>
#include <cwchar>

namespace caltrin {
namespace {

// Reads leading decimal digits and ignores what follows: "60Hz" gives 60, and text without a
// leading number gives 0.
long Number(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const long v = std::wcstol(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : v;
}

// Collects the items inside the current element, then steps back out so that the caller's search
// can continue among its siblings.
std::vector<std::wstring> ItemTexts(CXmlDocument& xml)
{
    std::vector<std::wstring> items;
    if (!xml.EnterElement())
        return items;
    while (xml.FindNextElement(L"Item"))
        items.push_back(xml.GetElementText());
    xml.LeaveElement();
    return items;
}

}  // namespace

DisplayChoices NewBoxSettings::ReadDisplayChoices(const std::wstring& path)
{
    DisplayChoices c;
    CXmlDocument xml;
    if (!xml.Load(path) || !xml.FindNextElement(L"main") || !xml.EnterElement())
        return c;
    if (xml.FindNextElement(L"FrameGHz")) {
        for (const std::wstring& text : ItemTexts(xml)) {
            const auto rate = static_cast<uint16_t>(Number(text));
            c.frameRates.push_back({text, rate});
            // Creates an empty list for the rate. The refresh lists read below are matched against
            // these keys, so one for an unlisted frame rate is ignored.
            c.refreshRates[rate];
        }
    }
    if (xml.FindNextElement(L"OutputGrayLevel"))
        c.greyLevels = ItemTexts(xml);
    // The refresh lists, then the shift lists, each search going on from the last.
    while (xml.FindNextElement(L"FlushGHz")) {
        const std::wstring id = xml.GetAttribute(L"id");
        if (id.empty())
            continue;
        auto it = c.refreshRates.find(static_cast<uint16_t>(Number(id)));
        if (it != c.refreshRates.end())
            for (std::wstring& text : ItemTexts(xml))
                it->second.push_back(std::move(text));
    }
    while (xml.FindNextElement(L"OutputShiftGHz")) {
        // Cleared for each element found, so the last one replaces those before it.
        c.shifts.clear();
        if (xml.EnterElement()) {
            while (xml.FindNextElement(L"Item"))
                c.shifts.push_back({xml.GetElementText(), xml.GetAttribute(L"val")});
            xml.LeaveElement();
        }
    }
    return c;
}

bool NewBoxSettings::ReadBoards(const std::wstring& path, std::vector<BoardRecord>& boards)
{
    boards.clear();
    const design::ControllerModelList list = design::ControllerModelFile::Read(path);
    // Stops at wholeModels, so models past that count are not offered.
    for (size_t i = 0; i < list.wholeModels; ++i)
        boards.push_back(BoardFiles::BoardOf(list.models[i]));
    return list.opened;
}

std::wstring NewBoxSettings::Check(const NewBoxEntries& e, const std::vector<BoardRecord>& boards,
                                   NewBoxParameters& out)
{
    if (e.name.empty())
        return L"规格为空.";
    if (e.hubs.empty())
        return L"未选择HUB文件.";
    // An empty chosen name matches nothing, even if a board in the list has no name.
    auto board = std::find_if(boards.begin(), boards.end(),
                              [&e](const BoardRecord& b) { return !e.boardName.empty() && b.name == e.boardName; });
    if (board == boards.end())
        return L"未选择主控板型号.";
    if (e.lockIndex < 0 || e.frameRate < 0 || e.greyLevel < 0 || e.refreshRate < 0 || e.shiftVal.empty())
        return L"帧频或者刷新频率错误.";
    const auto frame = static_cast<uint16_t>(e.frameRate);
    const auto refresh = static_cast<uint16_t>(e.refreshRate);
    // The zero test must come first, as it guards the remainder. At 60 frames a refresh rate of
    // 120 passes, while 100 leaves 40 and is refused.
    if (frame == 0 || refresh % frame != 0)
        return L"帧频或者刷新频率错误.";
    // Reached after the last check, so a refusal leaves `out` unchanged.
    out = NewBoxParameters();
    out.boxLock = static_cast<uint16_t>(e.lockIndex);
    out.frameRate = frame;
    out.outputGreyLevel = static_cast<uint16_t>(e.greyLevel);
    out.refreshFrequency = refresh;
    out.outputShift = static_cast<uint16_t>(Number(e.shiftVal));
    out.boxName = e.name;
    out.board = *board;
    out.hubs = e.hubs;
    return {};
}

}  // namespace caltrin
