/*
 * Walks the XML with a single cursor: OpenMain() places it inside <main>, and ReadModel() then
 * consumes one <MCB> and brings the cursor back out to that level, which lets Read() search for
 * the next one. Read() and ReadDefault() share both helpers but judge the outcome differently: a
 * bad socket item still yields a usable model for the list, while it makes ReadDefault() return
 * -1.
 */
#include "Vesperon/model/McbConfigFile.h"

#include "common/SupportHelpers.h"
#include "common/XmlDocument.h"

#include <cwctype>

namespace vesperon {
namespace {

enum class ModelRead { Complete, MissingElement, BadSocket };

// Every EnterElement() is paired with a LeaveElement() on each way out, early returns included; a
// missed one would leave the caller searching at the wrong depth.
ModelRead ReadModel(CXmlDocument& xml, MCBConfigRecord& mcb)
{
    mcb = {};
    // The name is an attribute of <MCB>, so it is read before stepping inside, which also makes it
    // available for the error text when an element is missing.
    mcb.name = xml.GetAttribute(L"name");
    xml.EnterElement();
    const wchar_t* names[] = {L"MaxWidth", L"MaxHeight", L"MaxPixelCounts", L"PixelColorbits"};
    int32_t values[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!xml.FindNextElement(names[i])) {
            xml.LeaveElement();
            return ModelRead::MissingElement;
        }
        values[i] = McbConfigFile::ParseNumber(xml.GetElementText());
    }
    // Width, height and colour bits keep only their low 16 bits, while the pixel count keeps all
    // 32.
    mcb.maxWidth = static_cast<uint16_t>(values[0]);
    mcb.maxHeight = static_cast<uint16_t>(values[1]);
    mcb.maxPixelCounts = values[2];
    mcb.pixelColorBits = static_cast<uint16_t>(values[3]);
    if (!xml.FindNextElement(L"SocketCounts")) {
        xml.LeaveElement();
        return ModelRead::MissingElement;
    }
    mcb.socketCount = static_cast<uint16_t>(McbConfigFile::ParseNumber(xml.GetAttribute(L"counts")));
    xml.EnterElement();
    ModelRead result = ModelRead::Complete;
    while (xml.FindNextElement(L"SocketItem")) {
        xml.EnterElement();
        MCBSocketItem socket;
        const bool hasType = xml.FindNextElement(L"Type");
        if (hasType)
            socket.type = xml.GetElementText();
        const bool hasRate = hasType && xml.FindNextElement(L"BaudRate");
        if (hasRate)
            socket.baudRate = McbConfigFile::ParseNumber(xml.GetElementText());
        xml.LeaveElement();
        // Checked after leaving the item, so the two closing calls below fit this case as well.
        // Sockets read before the bad one stay in the model.
        if (!hasRate) {
            result = ModelRead::BadSocket;
            break;
        }
        mcb.sockets.push_back(std::move(socket));
    }
    xml.LeaveElement();
    xml.LeaveElement();
    return result;
}

bool OpenMain(CXmlDocument& xml, const std::wstring& path, std::wstring& error)
{
    if (!xml.Load(path)) {
        error = L"The sending-card models cannot be read from " + path + L": " + xml.GetError();
        return false;
    }
    if (!xml.FindNextElement(L"main") || !xml.EnterElement()) {
        error = L"The file " + path + L" holds no <main> element.";
        return false;
    }
    return true;
}

}  // namespace

int32_t McbConfigFile::ParseNumber(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    int64_t value = 0;
    // The mask keeps the running value below 2^32, so the next multiplication by ten cannot
    // overflow 64 bits. Long input wraps: "4294967297" gives 1.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = (value * 10 + (text[i] - L'0')) & 0xFFFFFFFFLL;
    const auto bits = static_cast<uint32_t>(value);
    // Negating as unsigned avoids signed overflow, so "-2147483648" comes out exactly.
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}

McbConfigList McbConfigFile::Read(const std::wstring& path)
{
    McbConfigList list;
    CXmlDocument xml;
    if (!OpenMain(xml, path, list.error))
        return list;
    while (xml.FindNextElement(L"MCB")) {
        MCBConfigRecord mcb;
        // Only a missing element stops the list; a BadSocket model is added with its shortened
        // socket list and sets no error.
        if (ReadModel(xml, mcb) == ModelRead::MissingElement) {
            list.error = L"The model \"" + mcb.name + L"\" in " + path +
                         L" lacks a required element; it and the models after it are left out.";
            break;
        }
        list.models.push_back(std::move(mcb));
    }
    return list;
}

int McbConfigFile::ReadDefault(const std::wstring& path, LargeScreenInfo& info)
{
    CXmlDocument xml;
    std::wstring error;
    if (!OpenMain(xml, path, error))
        return -1;
    // Cleared only once the file is open, which is what leaves the caller's record untouched when
    // it cannot be read.
    info.mcb = {};
    if (!xml.FindNextElement(L"MCB"))
        return -1;
    return ReadModel(xml, info.mcb) == ModelRead::Complete ? 0 : -1;
}

std::wstring McbConfigFile::DefaultPath() { return GetModuleFolder(L"Vesperon") + L"CMBConfig.xml"; }

}  // namespace vesperon
