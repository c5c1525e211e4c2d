/*
 * Keeps the choice in two environment variables, which programs started later inherit; the readers
 * look them up on each call, so a change takes effect at once.
 */
#include "common/usb/UsbTransportChoice.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace usbchoice {

Transport Chosen()
{
    const char* value = std::getenv(kTransportVariable);
    return value && std::strcmp(value, kSimulated) == 0 ? Transport::Simulated : Transport::Usb;
}

int SimulatedCardType()
{
    const char* value = std::getenv(kSimulatedTypeVariable);
    // Exactly one digit passes: "2" gives 2, "4" and "12" give 1.
    const int type = value && value[0] >= '1' && value[0] <= '0' + kSimulatedTypes && value[1] == '\0' ? value[0] - '0' : 1;
    return type;
}

void ChooseSimulated(int type)
{
    ::setenv(kTransportVariable, kSimulated, 1);
    ::setenv(kSimulatedTypeVariable, std::to_string(type >= 1 && type <= kSimulatedTypes ? type : 1).c_str(), 1);
}

}  // namespace usbchoice
