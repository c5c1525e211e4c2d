#pragma once
// The simulated sending card a program is started with in place of the USB cards
// (the launcher's --simulated-card): one card of the device type asked for (1 to 3,
// the model of that type) with receiving cards behind both of its ports, and behind
// port 0 a power card (every output off at the start) and a monitoring card whose
// readings change as the weather would (temperatures, humidity and ambient light
// step at each reading), so the whole controller path can be tried without hardware.
//
// When the environment variable below names a file, the card keeps its flash and
// memory in it (CardStateFile): they are read from it when the program starts and
// written to it after they change (at the first transfer once the card has been left
// unchanged for 300 ms, and when the program ends), as a real card keeps its flash
// when unplugged; and what the card was sent can be read from it.

#include "common/usb/sim/SimulatedUsbBus.h"

#include <cstdint>
#include <memory>

namespace sim {

inline constexpr int kStandInCardsPort0 = 4;
inline constexpr int kStandInCardsPort1 = 3;
inline constexpr const char* kCardStateVariable = "LEDSUITE_SIMULATED_CARD_STATE";

// What the stand-in's monitoring card reads at its n-th reading (from 1): the two
// temperatures, the humidity and the ambient light.
struct StandInWeather {
    uint8_t temperature1, temperature2, humidity, light;
};
StandInWeather StandInWeatherAt(int reading);

std::shared_ptr<SimulatedUsbBus> MakeStandInBus(int deviceType = 1);
// The stand-in card's bus, keeping its state in the file the variable names; the
// card is of `deviceType` whatever type the file's card was.
std::shared_ptr<platform::IUsbTransport> MakeStandInTransport(int deviceType = 1);

}  // namespace sim
