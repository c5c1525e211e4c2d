/*
 * Fills the placeholder's labels and background colour from the XML file in one forward pass. Each
 * value is written only when its element is found, so the caller's defaults show through. Numbers
 * go through one forgiving decimal reader, which colours, sizes and modes share.
 */
#include "Ostrelle/skin/SkinCustomization.h"

#include "common/XmlDocument.h"
#include "common/gui/ColorRef.h"

#include <algorithm>
#include <cwctype>

namespace ostrelle {

namespace {

constexpr size_t kMaxText = 259;  // characters, without the terminator

QColor ReadColour(const std::wstring& text)
{
    return ColorRefToQColor(static_cast<unsigned>(ReadSkinDecimal(text)));
}

bool IsTrue(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text == L"true";
}

// The searches must keep this order, as each goes on from the last element found.
void ReadLabel(CXmlDocument& xml, SkinLabel& label)
{
    xml.EnterElement();
    if (xml.FindNextElement(L"text"))
        label.text = xml.GetElementText().substr(0, kMaxText);
    if (xml.FindNextElement(L"font"))
        label.font = xml.GetElementText().substr(0, kMaxText);
    // The file gives tenths of a pixel: "115" is read as 11.5.
    if (xml.FindNextElement(L"size"))
        label.size = static_cast<float>(ReadSkinDecimal(xml.GetElementText())) / 10.0f;
    if (xml.FindNextElement(L"bold"))
        label.bold = IsTrue(xml.GetElementText()) ? 1 : 0;
    if (xml.FindNextElement(L"color1"))
        label.color1 = ReadColour(xml.GetElementText());
    if (xml.FindNextElement(L"color2"))
        label.color2 = ReadColour(xml.GetElementText());
    if (xml.FindNextElement(L"drawmode")) {
        const long mode = ReadSkinDecimal(xml.GetElementText());
        // A mode outside the four gradient directions draws horizontally.
        label.drawmode = mode >= 0 && mode <= 3 ? static_cast<int>(mode) : 0;
    }
    // Returns to the label's own level, so that the search for the next label goes on among its
    // siblings.
    xml.LeaveElement();
}

}  // namespace

// Never fails: "  -12px" gives -12, and "px" gives 0.
long ReadSkinDecimal(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    long long value = 0;
    // Capping after each digit keeps a long run of digits from overflowing; 0xffffffff still lets
    // through every 32-bit colour value.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - L'0'), 0xffffffffLL);
    return static_cast<long>(negative ? -value : value);
}

void LoadSkinCustomization(const std::wstring& path, SkinCustomization& skin)
{
    CXmlDocument xml;
    // Nothing has been written to the skin at this point or at the two returns below.
    if (!xml.Load(path))
        return;
    if (!xml.FindNextElement(L"skincustomize") || !xml.EnterElement())
        return;
    if (!xml.FindNextElement(L"client") || !xml.EnterElement())
        return;
    if (xml.FindNextElement(L"label1"))
        ReadLabel(xml, skin.label1);
    if (xml.FindNextElement(L"label2"))
        ReadLabel(xml, skin.label2);
    if (xml.FindNextElement(L"background")) {
        xml.EnterElement();
        // The value is not used, but finding the element moves the search on, so a color1 that
        // stands before it is not read.
        xml.FindNextElement(L"usecolor");
        if (xml.FindNextElement(L"color1"))
            skin.background.color1 = static_cast<unsigned>(ReadSkinDecimal(xml.GetElementText()));
        xml.LeaveElement();
    }
}

}  // namespace ostrelle
