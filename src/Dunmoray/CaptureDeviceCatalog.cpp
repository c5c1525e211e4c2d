#include "Dunmoray/CaptureDeviceCatalog.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

CCaptureDeviceCatalog::Enumerator& Override()
{
    static CCaptureDeviceCatalog::Enumerator enumerator;
    return enumerator;
}

std::string FirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

std::vector<std::wstring> CCaptureDeviceCatalog::VideoDevices()
{
    if (Override())
        return Override()();
    return EnumerateVideo4Linux("/sys/class/video4linux");
}

void CCaptureDeviceCatalog::SetEnumerator(Enumerator enumerator) { Override() = std::move(enumerator); }

std::vector<std::wstring> CCaptureDeviceCatalog::EnumerateVideo4Linux(const std::string& sysfsFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::map<int, std::wstring> byNumber;
    for (const fs::directory_entry& entry : fs::directory_iterator(sysfsFolder, error)) {
        const std::string node = entry.path().filename().string();
        if (node.rfind("video", 0) != 0)
            continue;
        // A device may have several nodes (metadata, ...); its first one has index 0.
        const std::string index = FirstLine(entry.path() / "index");
        if (!index.empty() && index != "0")
            continue;
        const std::string name = FirstLine(entry.path() / "name");
        if (name.empty())
            continue;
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
