/*
 * Reads controller board models from an XML list into MCBRecord values. Both loaders open the file
 * and step into its root through EnterList, then hand each MCB element to ReadModel, which moves
 * the shared document cursor down and back up again. They differ in strictness: LoadFirst fails on
 * a cut socket list, while LoadAll keeps such a model and stops only at a missing number.
 */
#include "Renquist/model/ControllerModelList.h"

#include "common/SupportHelpers.h"
#include "common/XmlDocument.h"

#include <cwchar>

namespace renquist {
namespace {

// Leading digits as the C library reads them; 0 when there are none.
long Number(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

// Leaves `value` untouched when the element is not found, so callers must test the result before
// using it. An element without digits still counts as found and gives 0.
bool NextText(CXmlDocument& doc, const wchar_t* name, long& value)
{
    if (!doc.FindNextElement(name))
        return false;
    value = Number(doc.GetElementText());
    return true;
}

// Reads the MCB element under the cursor. False when one of its numbers is missing
// (the fields read so far stay); `socketsComplete` false when a socket was cut.
bool ReadModel(CXmlDocument& doc, design::MCBRecord& model, bool& socketsComplete)
{
    model = design::MCBRecord{};
    socketsComplete = true;
    model.strName = doc.GetAttribute(L"name");
    if (!doc.EnterElement())
        return false;
    long value = 0;
    // Each return after EnterElement goes through here, which brings the cursor back to the MCB
    // level where LoadAll looks for the next model.
    const auto leave = [&doc](bool result) {
        doc.LeaveElement();
        return result;
    };
    if (!NextText(doc, L"MaxWidth", value))
        return leave(false);
    model.sParam1 = static_cast<int16_t>(value);
    if (!NextText(doc, L"MaxHeight", value))
        return leave(false);
    model.sParam2 = static_cast<int16_t>(value);
    if (!NextText(doc, L"MaxPixelCounts", value))
        return leave(false);
    model.lParam3 = static_cast<int32_t>(value);
    if (!NextText(doc, L"PixelColorbits", value))
        return leave(false);
    model.sParam4 = static_cast<int16_t>(value);
    if (!doc.FindNextElement(L"SocketCounts"))
        return leave(false);
    // The count comes from the attribute, not from the items read. With counts="2" and a second
    // item lacking its baud rate, usSocketCount is 2 while lstSockets holds one entry.
    model.usSocketCount = static_cast<uint16_t>(Number(doc.GetAttribute(L"counts")));
    if (doc.EnterElement()) {
        while (doc.FindNextElement(L"SocketItem")) {
            if (!doc.EnterElement()) {
                socketsComplete = false;
                break;
            }
            design::MCBSocketRecord socket;
            long baud = 0;
            const bool hasType = doc.FindNextElement(L"Type");
            if (hasType)
                socket.strName = doc.GetElementText();
            // The baud rate is looked for only after a type was found; a socket lacking either is
            // not added.
            const bool hasBaud = hasType && NextText(doc, L"BaudRate", baud);
            // Leaving the item before the test keeps the cursor level right on both paths, so the
            // LeaveElement after the loop closes SocketCounts.
            doc.LeaveElement();
            if (!hasBaud) {
                socketsComplete = false;
                break;
            }
            socket.ulValue = static_cast<uint32_t>(baud);
            model.lstSockets.push_back(socket);
        }
        doc.LeaveElement();
    }
    return leave(true);
}

// True leaves the cursor inside `main`, ready to search for MCB elements.
bool EnterList(CXmlDocument& doc, const std::wstring& path)
{
    return doc.Load(path) && doc.FindNextElement(L"main") && doc.EnterElement();
}

}  // namespace

std::wstring ControllerModelList::DefaultPath() { return GetModuleFolder(L"Vesperon") + L"CMBConfig.xml"; }

int ControllerModelList::LoadFirst(const std::wstring& path, design::MCBRecord& model)
{
    model = design::MCBRecord{};
    CXmlDocument doc;
    if (!EnterList(doc, path) || !doc.FindNextElement(L"MCB"))
        return -1;
    bool socketsComplete = true;
    // && binds tighter than ?:, so 0 needs both all the numbers and a full socket list.
    return ReadModel(doc, model, socketsComplete) && socketsComplete ? 0 : -1;
}

std::vector<design::MCBRecord> ControllerModelList::LoadAll(const std::wstring& path)
{
    std::vector<design::MCBRecord> models;
    CXmlDocument doc;
    if (!EnterList(doc, path))
        return models;
    while (doc.FindNextElement(L"MCB")) {
        design::MCBRecord model;
        bool socketsComplete = true;
        // `socketsComplete` is not tested here, so a model with a shortened socket list is still
        // added.
        if (!ReadModel(doc, model, socketsComplete))
            break;
        models.push_back(std::move(model));
    }
    return models;
}

}  // namespace renquist
