/*
 * Reads socket files through the host's socket service and turns their type bytes into pins
 * without addresses, and lists the files to choose from. Paths are wide strings at the interface
 * and UTF-8 inside, so each function converts on the way in or out.
 */
#include "Garrowen/SocketLibrary.h"

#include "common/SupportHelpers.h"
#include "common/design/DesignLibrary.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/ISocketDesign.h"
#include "platform/CodePage.h"

#include <filesystem>
#include <memory>

namespace garrowen {

namespace fs = std::filesystem;

std::optional<std::vector<uint8_t>> SocketLibrary::ReadPinTypes(IPluginHost* host, const std::wstring& path)
{
    ISocketDesign* socket =
        QueryPluginInterface<ISocketDesign>(design_ids::kUlvenorClsid, design_ids::IID_SOCKET_DESIGN, host);
    if (!socket)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> types;
    if (socket->Load(path.c_str()) == 0) {
        const int32_t count = socket->GetPinCount();
        // The returned array is owned here and freed with delete[], also when the count is refused
        // below.
        std::unique_ptr<uint8_t[]> codes(socket->GetPinCodes());
        // A null array is accepted only with a count of 0, which gives an empty list; that differs
        // from nothing, which means the read failed.
        if (count >= 0 && (codes || count == 0))
            types.emplace(codes.get(), codes.get() + count);
    }
    // Reached after a failed load too, so the interface is released on each path that obtained it.
    socket->Release();
    return types;
}

std::vector<design::HubPin> SocketLibrary::PinsOf(const std::vector<uint8_t>& types)
{
    std::vector<design::HubPin> pins;
    for (size_t k = 0; k < types.size(); ++k)
        pins.push_back(design::HubPin{types[k], design::HubPin::kNoAddress, static_cast<uint16_t>(k)});
    // The position in the file becomes the pin number, so the type bytes must keep their order.
    return pins;
}

std::optional<SocketChoice> SocketLibrary::ReadChoice(IPluginHost* host, const std::wstring& path)
{
    const auto types = ReadPinTypes(host, path);
    if (!types)
        return std::nullopt;
    SocketChoice choice;
    choice.name = platform::Utf8ToWide(fs::path(platform::WideToUtf8(path)).filename().string());
    choice.pins = PinsOf(*types);
    return choice;
}

std::vector<std::wstring> SocketLibrary::ScanSocketFolder(const std::wstring& folder)
{
    std::vector<std::wstring> files;
    for (const fs::path& path : designlib::ScanFolder(fs::path(platform::WideToUtf8(folder)), {}))
        files.push_back(platform::Utf8ToWide(path.string()));
    return files;
}

std::vector<std::wstring> SocketLibrary::ScanLibrary()
{
    std::vector<std::wstring> files;
    for (const fs::path& path : designlib::ListFiles(designlib::Library::Sockets, {}))
        files.push_back(platform::Utf8ToWide(path.string()));
    return files;
}

}  // namespace garrowen
