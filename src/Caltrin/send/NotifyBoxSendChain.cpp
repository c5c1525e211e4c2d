/*
 * Carries out the steps of the box send by calling other plug-ins. The writing steps differ only
 * in the target and the two values they give Send, while LoadBox queries an interface and talks to
 * it directly. Results pass through unchanged, with 0 as success.
 */
#include "Caltrin/send/NotifyBoxSendChain.h"

#include "common/INotifyService.h"
#include "common/SupportHelpers.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/IBoxDesignDataInterface.h"
#include "common/design/IDesignUIPlugin.h"
#include "platform/WidePath.h"

#include <memory>

namespace caltrin {

IPluginHost* NotifyBoxSendChain::Host() const { return m_host ? m_host : GetPluginHost(); }

// The lparam points at data that lasts only for the call, so a receiver has to finish with it or
// copy it before returning. A missing service gives -1, which callers see as a failed step.
int NotifyBoxSendChain::Send(const char* target, WPARAM wparam, LPARAM lparam) const
{
    INotifyService* service = GetNotifyService(Host());
    if (!service)
        return -1;
    const int result = service->Send(target, DESIGN_NOTIFY_EXPORT_FILE, wparam, lparam);
    service->Release();
    return result;
}

int NotifyBoxSendChain::WriteBoxFile(uint16_t videoFrameRate, const std::filesystem::path& path)
{
    const std::wstring wide = platform::WideFromPath(path);
    return Send(design_ids::kCaltrinClsid, videoFrameRate, reinterpret_cast<LPARAM>(wide.c_str()));
}

bool NotifyBoxSendChain::LoadBox(const std::filesystem::path& path, uint16_t& width, uint16_t& height)
{
    struct Release {
        void operator()(IBoxDesignDataInterface* box) const { box->Release(); }
    };
    // The deleter calls Release, so each return path below gives the interface back.
    std::unique_ptr<IBoxDesignDataInterface, Release> box(
        QueryPluginInterface<IBoxDesignDataInterface>(design_ids::kPraxonClsid, design_ids::IID_BOX_DESIGN_DATA, Host()));
    if (!box || box->Load(platform::WideFromPath(path).c_str()) != 0)
        return false;
    // The box's size in pixels, as the large-screen designer places it.
    width = static_cast<uint16_t>(box->GetParam9());
    height = static_cast<uint16_t>(box->GetParam10());
    // A box with a zero side counts as not loaded, since no screen could be laid out from it. The
    // test sees the values after they are cut to 16 bits.
    return width != 0 && height != 0;
}

int NotifyBoxSendChain::WritePortScreen(const PortScreenRequest& request)
{
    return Send(design_ids::kVesperonClsid, 0, reinterpret_cast<LPARAM>(&request));
}

// Bit 0 of portFlags stands for port 0 and bit 1 for port 1, as the send worker sets them.
int NotifyBoxSendChain::CombineScreens(unsigned portFlags, const std::filesystem::path& pdtPath)
{
    const std::wstring wide = platform::WideFromPath(pdtPath);
    return Send(design_ids::kRenquistClsid, static_cast<WPARAM>(portFlags), reinterpret_cast<LPARAM>(wide.c_str()));
}

}  // namespace caltrin
