/*
 * Turns an announced component path into a call on the settings page, answering -1 for a null or
 * empty path.
 */
#include "Caltrin/ui/CCaltrinImpl.h"

#include "platform/WidePath.h"

namespace caltrin {

int CCaltrinImpl::ComponentAnnounced(WPARAM flags, LPARAM path)
{
    const auto* text = reinterpret_cast<const wchar_t*>(path);
    if (!text || !*text)
        return -1;
    return EnsureSettingPage().AnnounceComponent(platform::PathFromWide(text), static_cast<uint32_t>(flags)) ? 0 : -1;
}

}  // namespace caltrin
