#include "common/usb/UsbTransportChoice.h"

#include <cstdlib>
#include <cstring>

namespace usbchoice {

Transport Chosen()
{
    const char* value = std::getenv(kTransportVariable);
    return value && std::strcmp(value, kSimulated) == 0 ? Transport::Simulated : Transport::Usb;
}

void ChooseSimulated() { ::setenv(kTransportVariable, kSimulated, 1); }

}  // namespace usbchoice
