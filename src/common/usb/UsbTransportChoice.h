#pragma once
// Which sending-card transport the programs of this process use. The launcher's
// --simulated-card option sets the environment settings below for everything it
// starts; without it the real USB cards are used. The simulated card is of device
// type 1 unless a type (1, 2 or 3) is given, so that the pages of every type can be
// tried without hardware.

namespace usbchoice {

inline constexpr const char* kTransportVariable = "LEDSUITE_SENDING_CARD";
inline constexpr const char* kSimulated = "simulated";
inline constexpr const char* kSimulatedTypeVariable = "LEDSUITE_SIMULATED_CARD_TYPE";
inline constexpr int kSimulatedTypes = 3;

enum class Transport { Usb, Simulated };

Transport Chosen();
// The device type of the simulated card: the setting's when it is 1 to 3, else 1.
int SimulatedCardType();
// Chooses the simulated card of that device type for this process and the programs it starts.
void ChooseSimulated(int type = 1);

}  // namespace usbchoice
