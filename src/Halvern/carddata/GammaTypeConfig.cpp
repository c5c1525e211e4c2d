/*
 * Parses the gamma type files into lists and code sets, publishes both for the whole module, and
 * turns an operator's choices back into register codes. Loading works on local data and takes the
 * code mutex only to copy the set out and to put it back, so lookups do not wait for file access.
 * The lists themselves go through GammaCodeText, which guards them with its own mutex. Lookups by
 * list number search a copy, while the test for known codes reads the set under the lock.
 */
#include "Halvern/carddata/GammaTypeConfig.h"

#include "common/XmlDocument.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <mutex>

namespace gamma_types {
namespace {

std::mutex g_codeMutex;
std::set<int32_t> g_codes[2];

// The leading decimal digits after an optional sign; 0 for an empty or other text.
int32_t IntOf(const std::wstring& text)
{
    return static_cast<int32_t>(std::wcstol(text.c_str(), nullptr, 10));
}

double NumberOf(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }

std::wstring Format(const wchar_t* format, double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

// LookupGammaEntry compares this text character by character with the operator's choice, so the
// one-decimal form is part of the matching: a choice of "2.20" would not find "2.2".
std::wstring GammaText(double value) { return Format(L"%.1f", value); }

GammaItem MakeItem(double value, int32_t code)
{
    return GammaItem{GammaText(value), std::to_wstring(code), code};
}

}  // namespace

bool ReadGammaTypeFile(const std::wstring& path, GammaTypeList& list, std::set<int32_t>& codes)
{
    // Emptied before the file is opened, so an unreadable file leaves an empty list, and LoadList
    // publishes that too.
    list.clear();
    std::wstring text;
    if (!CXmlDocument::ReadFileText(path, text))
        return false;
    CXmlDocument doc;
    if (!doc.SetDocument(text.c_str()) || !doc.FindNextElement(L"gma") || !doc.EnterElement())
        return false;
    while (doc.FindNextElement(L"type")) {
        GammaTypeEntry entry;
        entry.typeValue = IntOf(doc.GetAttribute(L"val"));
        entry.name = doc.GetAttribute(L"name");
        entry.startGrayPoint = IntOf(doc.GetAttribute(L"startgraypoint"));
        if (!doc.EnterElement())
            return false;
        if (entry.name != L"Custom") {
            while (doc.FindNextElement(L"item")) {
                const int32_t code = IntOf(doc.GetAttribute(L"val"));
                // The added 0.001 keeps the number just above its decimal value and vanishes in
                // the one-decimal text: 2.201 reads "2.2".
                entry.items.push_back(MakeItem(NumberOf(doc.GetElementText()) + 0.001, code));
                codes.insert(code);
            }
            // This return comes before the entry is added to the list, but its item codes are
            // already in the set.
            if (!doc.FindNextElement(L"rangemin"))
                return true;
            const int32_t first = IntOf(doc.GetAttribute(L"val"));
            double value = NumberOf(doc.GetElementText()) + 0.001;
            if (!doc.FindNextElement(L"rangemax"))
                return true;
            const int32_t last = IntOf(doc.GetAttribute(L"val"));
            const double lastValue = NumberOf(doc.GetElementText()) + 0.001;
            // A run from code 5 to code 10 must give five steps here after the cut to an integer.
            // The code difference is taken in 64 bits so that extreme codes cannot overflow it.
            const auto steps = static_cast<int64_t>((lastValue - value) * 10.0);
            if (static_cast<int64_t>(last) - first != steps)
                return false;
            for (uint32_t code = static_cast<uint32_t>(first); code <= static_cast<uint32_t>(last); ++code) {
                codes.insert(static_cast<int32_t>(code));
                entry.items.push_back(MakeItem(value, static_cast<int32_t>(code)));
                value += 0.1;
                // An unsigned counter would wrap to 0 after this value and the loop condition
                // would hold forever, so the run ends by hand once its last code is added.
                if (code == UINT32_MAX)
                    break;
            }
        } else {
            if (!doc.FindNextElement(L"item"))
                return false;
            const std::wstring codeText = doc.GetAttribute(L"val");
            const int32_t code = IntOf(codeText);
            // The text is kept as written, without the one-decimal formatting, because it need not
            // be a number.
            entry.items.push_back(GammaItem{doc.GetElementText(), codeText, code});
            codes.insert(code);
        }
        list.push_back(std::move(entry));
        if (!doc.LeaveElement())
            return false;
    }
    return true;
}

namespace {

// Starts from the codes already known, so a reload adds to the set while the list is replaced.
// Both are published even when the reading failed.
bool LoadList(int number, const std::wstring& path)
{
    GammaTypeList list;
    std::set<int32_t> codes;
    {
        std::lock_guard<std::mutex> lock(g_codeMutex);
        codes = g_codes[number - 1];
    }
    const bool ok = ReadGammaTypeFile(path, list, codes);
    {
        std::lock_guard<std::mutex> lock(g_codeMutex);
        g_codes[number - 1] = std::move(codes);
    }
    SetGammaTypeList(number, std::move(list));
    return ok;
}

}  // namespace

bool LoadGMAConfig(const std::wstring& moduleFolder) { return LoadList(2, moduleFolder + L"GMAConfig.xml"); }

bool LoadGammaTypeConfig(const std::wstring& moduleFolder)
{
    LoadGMAConfig(moduleFolder);
    return LoadList(1, moduleFolder + L"config.xml");
}

void LookupGammaEntry(const GammaTypeList& list, const ColourChoice (&choices)[3], int32_t bValue, uint8_t (&codes)[3])
{
    // For example, a card value of 20 searches the type B entries with value 16, and 3 searches
    // those with 10.
    const int32_t b = bValue < 10 ? 10 : (bValue > 16 ? 16 : bValue);
    for (int colour = 0; colour < 3; ++colour) {
        const ColourChoice& choice = choices[colour];
        if (choice.type == kTypeCustom) {
            // The custom code comes from the first item of the last entry, whatever that entry's
            // name; the choice's text plays no part.
            if (!list.empty() && !list.back().items.empty())
                codes[colour] = static_cast<uint8_t>(list.back().items.front().code & 0xFF);
            continue;
        }
        if (choice.type != kTypeA && choice.type != kTypeB)
            continue;
        for (const GammaTypeEntry& entry : list) {
            const bool matches = choice.type == kTypeA
                                     ? entry.typeValue == 0
                                     : entry.typeValue == b && entry.startGrayPoint == choice.startGrayPoint;
            if (!matches)
                continue;
            for (const GammaItem& item : entry.items)
                if (item.text == choice.text) {
                    // Only the low byte is passed on, so code 300 would give 44. The break leaves
                    // just the item loop: a later entry that also matches overwrites this result.
                    codes[colour] = static_cast<uint8_t>(item.code & 0xFF);
                    break;
                }
        }
    }
}

void LookupGammaEntry(uint16_t listNumber, const ColourChoice (&choices)[3], int32_t bValue, uint8_t (&codes)[3])
{
    if (listNumber != 1 && listNumber != 2)
        return;
    LookupGammaEntry(GammaTypeListCopy(listNumber), choices, bValue, codes);
}

bool AreGammaCodesKnown(uint16_t first, uint16_t listNumber, uint16_t second, uint16_t third)
{
    if (listNumber != 1 && listNumber != 2)
        return false;
    // One hold of the lock covers all three tests, so they are answered from the same state of the
    // set.
    std::lock_guard<std::mutex> lock(g_codeMutex);
    const std::set<int32_t>& codes = g_codes[listNumber - 1];
    return codes.count(first) && codes.count(second) && codes.count(third);
}

}  // namespace gamma_types
