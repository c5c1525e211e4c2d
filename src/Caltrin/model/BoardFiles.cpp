#include "Caltrin/model/BoardFiles.h"

#include "common/SupportHelpers.h"
#include "common/XmlDocument.h"
#include "common/design/lib/DesignFilePath.h"
#include "common/design/lib/DesignStream.h"
#include "platform/Archive.h"

#include <cwchar>
#include <new>

namespace caltrin {
namespace {

int Number(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const long v = std::wcstol(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : static_cast<int>(v);
}

}  // namespace

int BoardFiles::ReadControllerBoardCatalogue(const std::wstring& path, BoardRecord& board)
{
    CXmlDocument xml;
    if (!xml.Load(path) || !xml.FindNextElement(L"main") || !xml.EnterElement())
        return -1;
    board = BoardRecord();
    if (!xml.FindNextElement(L"MCB"))
        return -1;
    board.name = xml.GetAttribute(L"name");
    if (!xml.EnterElement())
        return -1;
    if (!xml.FindNextElement(L"MaxWidth"))
        return -1;
    board.maxWidth = static_cast<uint16_t>(Number(xml.GetElementText()));
    if (!xml.FindNextElement(L"MaxHeight"))
        return -1;
    board.maxHeight = static_cast<uint16_t>(Number(xml.GetElementText()));
    if (!xml.FindNextElement(L"MaxPixelCounts"))
        return -1;
    board.maxPixelCounts = Number(xml.GetElementText());
    if (!xml.FindNextElement(L"PixelColorbits"))
        return -1;
    board.pixelColorbits = static_cast<uint16_t>(Number(xml.GetElementText()));
    if (!xml.FindNextElement(L"SocketCounts"))
        return -1;
    board.socketCounts = static_cast<uint16_t>(Number(xml.GetAttribute(L"counts")));
    if (!xml.EnterElement())
        return 0;
    while (xml.FindNextElement(L"SocketItem")) {
        if (!xml.EnterElement())
            return -1;
        BoardSocketItem item;
        if (!xml.FindNextElement(L"Type"))
            return -1;
        item.type = xml.GetElementText();
        if (!xml.FindNextElement(L"BaudRate"))
            return -1;
        item.baudRate = Number(xml.GetElementText());
        board.sockets.push_back(std::move(item));
        xml.LeaveElement();
    }
    return 0;
}

int BoardFiles::ReadHubFile(const std::wstring& path, std::vector<HubRecord>& hubs)
{
    hubs.clear();
    try {
        std::optional<platform::CArchive> archive = platform::CArchive::LoadFile(design::PathFromWide(path.c_str()));
        if (!archive)
            return -1;
        design::DesignStream in(*archive);
        if (!in.Marker(".HDR"))
            return -1;
        in.U32();
        in.U32();
        in.U32();
        if (!in.Marker("B80B16B7-269C-4271-B0A2-3D89B99AC56A"))
            return -1;
        std::vector<HubRecord> read;
        const uint16_t sockets = in.Count(4);
        for (uint16_t s = 0; s < sockets; ++s) {
            HubRecord hub;
            hub.pinCount = in.U16();
            hub.secondValue = in.U16();
            in.RequireItems(hub.pinCount, 4);
            hub.sum = hub.pinCount;
            for (uint16_t p = 0; p < hub.pinCount; ++p) {
                HubPin pin;
                pin.second = in.U8();
                pin.first = in.U8();
                pin.value = in.I16();
                hub.sum += p + pin.first;
                hub.pins.push_back(pin);
            }
            read.push_back(std::move(hub));
        }
        hubs = std::move(read);
        return 0;
    } catch (const platform::CArchiveException&) {
        return -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

std::vector<HubPlugEntry> BoardFiles::ToHubPlugs(const std::vector<HubRecord>& hubs)
{
    std::vector<HubPlugEntry> plugs;
    for (size_t i = 0; i < hubs.size(); ++i) {
        HubPlugEntry e;
        e.valueA = static_cast<int16_t>(hubs[i].pinCount);
        e.plugNumber = static_cast<int16_t>(i + 1);
        // The plug's signal value: the sum over its pins that a module's socket
        // checksum gives for the same pins, which the chain check compares.
        e.plugValue = hubs[i].sum;
        e.pins = hubs[i].pins;
        plugs.push_back(std::move(e));
    }
    return plugs;
}

}  // namespace caltrin
