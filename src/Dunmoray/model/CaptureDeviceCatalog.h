#pragma once
// The friendly names of the video capture devices present on the machine, in the
// order the system lists them. The video-input item asks for them whenever it is
// built or copied, so that the property panel can offer them.
//
// On Linux the names are those of the Video4Linux devices (/sys/class/video4linux,
// primary node of each device, by device number). Tests put their own list in place.

#include <functional>
#include <string>
#include <vector>

class CCaptureDeviceCatalog {
public:
    using Enumerator = std::function<std::vector<std::wstring>()>;

    static std::vector<std::wstring> VideoDevices();

    // While one lives on a thread, VideoDevices lists the devices only once there and
    // hands out that list: a file load builds many video-input items, and the devices
    // do not change within it. Scopes may nest; the outermost one owns the list.
    class LoadScope {
    public:
        LoadScope();
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;
    };
    // Replaces the system enumeration; an empty function restores it.
    static void SetEnumerator(Enumerator enumerator);

    // The system enumeration below `sysfsFolder` (normally /sys/class/video4linux).
    static std::vector<std::wstring> EnumerateVideo4Linux(const std::string& sysfsFolder);
};
