/*
 * Turns three register codes into one comma-separated text by searching a gamma type list, and
 * keeps the two shared lists behind a single mutex. A list is replaced or copied out as a whole,
 * so a reader gets the old or the new one and not a mixture. The overload that takes a list number
 * holds the mutex for the whole search, which the overload taking a list carries out without
 * locking.
 */
#include "Halvern/carddata/GammaCodeText.h"

#include <array>
#include <mutex>
#include <utility>

namespace {

std::mutex g_listMutex;
GammaTypeList g_lists[2];

std::wstring ItemText(const GammaTypeEntry& entry, const GammaItem& item)
{
    if (entry.name == L"Custom")
        return entry.name;
    if (entry.name == L"B")
        return entry.name + L"(" + item.text + L"," + std::to_wstring(entry.startGrayPoint) + L")";
    return entry.name + item.text;
}

}  // namespace

void SetGammaTypeList(int listNumber, GammaTypeList list)
{
    if (listNumber != 1 && listNumber != 2)
        return;
    std::lock_guard<std::mutex> lock(g_listMutex);
    g_lists[listNumber - 1] = std::move(list);
}

GammaTypeList GammaTypeListCopy(int listNumber)
{
    if (listNumber != 1 && listNumber != 2)
        return {};
    std::lock_guard<std::mutex> lock(g_listMutex);
    return g_lists[listNumber - 1];
}

void FormatGammaCodeText(std::wstring& text, uint16_t listNumber, uint16_t red, uint16_t green, uint16_t blue)
{
    if (listNumber != 1 && listNumber != 2) {
        text.clear();
        return;
    }
    std::lock_guard<std::mutex> lock(g_listMutex);
    FormatGammaCodeText(text, g_lists[listNumber - 1], red, green, blue);
}

void FormatGammaCodeText(std::wstring& text, const GammaTypeList& list, uint16_t red, uint16_t green, uint16_t blue)
{
    const std::array<uint16_t, 3> codes = {red, green, blue};
    std::array<std::wstring, 3> colours;
    const auto complete = [&colours] { return !colours[0].empty() && !colours[1].empty() && !colours[2].empty(); };
    // Until all three colours have a text, a later item with the same code replaces the text found
    // earlier.
    for (const GammaTypeEntry& entry : list) {
        if (complete())
            break;
        for (const GammaItem& item : entry.items) {
            for (size_t c = 0; c < 3; ++c) {
                if (codes[c] == item.code)
                    colours[c] = ItemText(entry, item);
            }
            if (complete())
                break;
        }
    }
    if (!colours[0].empty())
        text = colours[0] + L",";
    // The commas belong to red and green, so an unknown blue code leaves a trailing one, as in
    // "A2.2,A2.2,".
    if (!colours[1].empty())
        text += colours[1] + L",";
    if (!colours[2].empty())
        text += colours[2];
}
