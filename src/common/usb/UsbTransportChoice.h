#pragma once
// Which sending-card transport the programs of this process use. The launcher's
// --simulated-card option sets the environment setting below for everything it
// starts; without it the real USB cards are used.

namespace usbchoice {

inline constexpr const char* kTransportVariable = "LEDSUITE_SENDING_CARD";
inline constexpr const char* kSimulated = "simulated";

enum class Transport { Usb, Simulated };

Transport Chosen();
// Chooses the simulated card for this process and the programs it starts.
void ChooseSimulated();

}  // namespace usbchoice
