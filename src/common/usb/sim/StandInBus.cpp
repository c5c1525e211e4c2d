#include "common/usb/sim/StandInBus.h"

namespace sim {

std::shared_ptr<SimulatedUsbBus> MakeStandInBus(int deviceType)
{
    auto bus = std::make_shared<SimulatedUsbBus>();
    SimulatedSendingCard& card = bus->AddCard();
    card.SetSerial({0x53, 0x49, 0x4D, 0x00, 0x00, 0x01});
    card.PresentModel(deviceType);
    for (int i = 0; i < kStandInCardsPort0; ++i)
        card.Port(0).AddCard();
    for (int i = 0; i < kStandInCardsPort1; ++i)
        card.Port(1).AddCard();
    return bus;
}

}  // namespace sim
