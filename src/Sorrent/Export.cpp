#include "Sorrent/CMultiDeviceUIPluginImpl.h"
#include "common/usb/UsbTransportChoice.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/LibUsbTransport.h"

namespace {

// Only the module opens a transport: the real cards through libusb unless the
// program was started with the simulated card.
std::shared_ptr<platform::IUsbTransport> MakeTransport()
{
    if (usbchoice::Chosen() == usbchoice::Transport::Simulated)
        return sim::MakeStandInTransport(usbchoice::SimulatedCardType());
    return std::make_shared<platform::LibUsbTransport>();
}

}  // namespace

PLUGIN_EXPORT IBasePlugins* CreatePlugin()
{
    return new CMultiDeviceUIPluginImpl(nullptr, std::wstring(), nullptr, MakeTransport);  // deleted by its own Release
}
