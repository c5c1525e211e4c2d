/*
 * Lists video capture devices by reading the Video4Linux folder, or by calling a replacement
 * function when one is set. VideoDevices normally lists afresh on each call; inside a LoadScope it
 * fills a per-thread list on the first call and hands out copies of it until the outermost scope
 * ends.
 */
#include "Dunmoray/model/CaptureDeviceCatalog.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

// A function-local static is built on first use, so the replacement can be set even during static
// initialisation.
CCaptureDeviceCatalog::Enumerator& Override()
{
    static CCaptureDeviceCatalog::Enumerator enumerator;
    return enumerator;
}

// Empty when the file is missing or cannot be read; the callers rely on that instead of checking
// first.
std::string FirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The depth counts the open scopes. The optional separates "not listed yet" from "listed, no
// devices", so an empty result is not listed again.
struct LoadList {
    int depth = 0;
    std::optional<std::vector<std::wstring>> devices;
};

thread_local LoadList t_loadList;

std::vector<std::wstring> Enumerate()
{
    if (Override())
        return Override()();
    return CCaptureDeviceCatalog::EnumerateVideo4Linux("/sys/class/video4linux");
}

}  // namespace

std::vector<std::wstring> CCaptureDeviceCatalog::VideoDevices()
{
    if (t_loadList.depth == 0)
        return Enumerate();
    if (!t_loadList.devices)
        t_loadList.devices = Enumerate();
    return *t_loadList.devices;
}

CCaptureDeviceCatalog::LoadScope::LoadScope() { ++t_loadList.depth; }

CCaptureDeviceCatalog::LoadScope::~LoadScope()
{
    // Dropping the list lets the next load notice devices plugged in or removed meanwhile.
    if (--t_loadList.depth == 0)
        t_loadList.devices.reset();
}

void CCaptureDeviceCatalog::SetEnumerator(Enumerator enumerator) { Override() = std::move(enumerator); }

std::vector<std::wstring> CCaptureDeviceCatalog::EnumerateVideo4Linux(const std::string& sysfsFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::map<int, std::wstring> byNumber;
    // With the error code, a folder that cannot be opened yields an empty range and so an empty
    // list, not an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(sysfsFolder, error)) {
        const std::string node = entry.path().filename().string();
        if (node.rfind("video", 0) != 0)
            continue;
        // A device may have several nodes (metadata, ...); its first one has index 0.
        const std::string index = FirstLine(entry.path() / "index");
        // A node without a readable index counts as a primary one.
        if (!index.empty() && index != "0")
            continue;
        const std::string name = FirstLine(entry.path() / "name");
        if (name.empty())
            continue;
        // The number is parsed because text order would put video10 before video2. A name without
        // digits after "video" makes stoi throw, and the node is skipped.
        int number = 0;
        try {
            number = std::stoi(node.substr(5));
        } catch (...) {
            continue;
        }
        byNumber[number] = platform::Utf8ToWide(name);
    }
    std::vector<std::wstring> names;
    for (auto& [number, name] : byNumber)
        names.push_back(name);
    return names;
}
