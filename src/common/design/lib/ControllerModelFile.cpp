/*
 * Reads sending-card models from an XML file by moving one cursor through it. OpenMain enters the
 * main element, ReadModel takes the fields of one model, and ReadSockets its sockets. Both Read
 * and ReadFirst use this path but judge the result differently: Read keeps a model with a broken
 * socket, ReadFirst reports it as failed. Each element entered must be left again before the
 * search for its next sibling.
 */
#include "common/design/lib/ControllerModelFile.h"

#include "common/XmlDocument.h"
#include "common/design/SharedDesignFiles.h"
#include "platform/CodePage.h"

#include <cwctype>
#include <utility>

namespace design {
namespace {

// MissingElement makes Read drop the model and stop; BadSocket only cuts the model's socket list
// short.
enum class ModelRead { Complete, MissingElement, BadSocket };

// Leaves `value` alone when the element is missing. An element without digits counts as found and
// gives 0.
bool NextNumber(CXmlDocument& xml, const wchar_t* name, int32_t& value)
{
    if (!xml.FindNextElement(name))
        return false;
    value = ControllerModelFile::ParseNumber(xml.GetElementText());
    return true;
}

// The sockets of the SocketCounts element under the cursor.
ModelRead ReadSockets(CXmlDocument& xml, MCBRecord& model)
{
    // A SocketCounts element that cannot be entered counts as an empty list, not as an error.
    if (!xml.EnterElement())
        return ModelRead::Complete;
    ModelRead result = ModelRead::Complete;
    while (xml.FindNextElement(L"SocketItem")) {
        if (!xml.EnterElement()) {
            result = ModelRead::BadSocket;
            break;
        }
        MCBSocketRecord socket;
        int32_t rate = 0;
        const bool hasType = xml.FindNextElement(L"Type");
        if (hasType)
            socket.strName = xml.GetElementText();
        const bool hasRate = hasType && NextNumber(xml, L"BaudRate", rate);
        // Left before the result is tested, so that the break below also ends on the item level
        // and the last LeaveElement closes SocketCounts.
        xml.LeaveElement();
        if (!hasRate) {
            result = ModelRead::BadSocket;
            break;
        }
        // Undoes the sign that ParseNumber gives to large numbers: 3000000000 comes back negative
        // and is 3000000000 again after the cast.
        socket.ulValue = static_cast<uint32_t>(rate);
        model.lstSockets.push_back(std::move(socket));
    }
    xml.LeaveElement();
    return result;
}

// The MCB element under the cursor into `model` (reset first; the fields read
// before a missing one stay).
ModelRead ReadModel(CXmlDocument& xml, MCBRecord& model)
{
    model = MCBRecord{};
    model.strName = xml.GetAttribute(L"name");
    if (!xml.EnterElement())
        return ModelRead::MissingElement;
    // Every return after a successful EnterElement goes through this, or Read would look for the
    // next MCB inside the current one.
    const auto leave = [&xml](ModelRead result) {
        xml.LeaveElement();
        return result;
    };
    int32_t value = 0;
    if (!NextNumber(xml, L"MaxWidth", value))
        return leave(ModelRead::MissingElement);
    model.sParam1 = static_cast<int16_t>(value);
    if (!NextNumber(xml, L"MaxHeight", value))
        return leave(ModelRead::MissingElement);
    model.sParam2 = static_cast<int16_t>(value);
    if (!NextNumber(xml, L"MaxPixelCounts", value))
        return leave(ModelRead::MissingElement);
    model.lParam3 = value;
    if (!NextNumber(xml, L"PixelColorbits", value))
        return leave(ModelRead::MissingElement);
    model.sParam4 = static_cast<int16_t>(value);
    if (!xml.FindNextElement(L"SocketCounts"))
        return leave(ModelRead::MissingElement);
    // The declared count is stored as it stands and is not compared with the sockets read.
    model.usSocketCount = static_cast<uint16_t>(ControllerModelFile::ParseNumber(xml.GetAttribute(L"counts")));
    return leave(ReadSockets(xml, model));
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

int32_t ControllerModelFile::ParseNumber(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    int64_t value = 0;
    // Masking at each digit keeps the value below 2^32, so the next step cannot overflow 64 bits;
    // 4294967297 ends as 1.
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = (value * 10 + (text[i] - L'0')) & 0xFFFFFFFFLL;
    // Negated as unsigned, where wrapping is defined: "-5" becomes 0xFFFFFFFB, which is -5 as a
    // signed number.
    const auto bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}

ControllerModelList ControllerModelFile::Read(const std::wstring& path)
{
    ControllerModelList list;
    CXmlDocument xml;
    if (!OpenMain(xml, path, list.error))
        return list;
    list.opened = true;
    bool whole = true;
    while (xml.FindNextElement(L"MCB")) {
        MCBRecord model;
        const ModelRead read = ReadModel(xml, model);
        if (read == ModelRead::MissingElement) {
            list.error = L"The model \"" + model.strName + L"\" in " + path +
                         L" lacks a required element; it and the models after it are left out.";
            break;
        }
        // Once false, this stays false. If the second of three models has a bad socket, all three
        // are kept but wholeModels stays 1.
        whole = whole && read == ModelRead::Complete;
        list.models.push_back(std::move(model));
        if (whole)
            list.wholeModels = list.models.size();
    }
    return list;
}

int ControllerModelFile::ReadFirst(const std::wstring& path, MCBRecord& model)
{
    CXmlDocument xml;
    std::wstring error;
    if (!OpenMain(xml, path, error) || !xml.FindNextElement(L"MCB"))
        return -1;
    return ReadModel(xml, model) == ModelRead::Complete ? 0 : -1;
}

std::wstring ControllerModelFile::DefaultPath(std::string_view reader)
{
    return platform::Utf8ToWide(designshare::ReadPath(designshare::SharedFile::ControllerModels, reader).string());
}

}  // namespace design
