#pragma once
// Where the two special cards of a port keep what the controller reads from them,
// in their 128-byte information block (register page 0xCA000000 on):
// - the power card (index 240) holds its switch record at register 0xCA00001C
//   (0x80, switch value, 0xFF, 0xFF), so its state byte is information byte 0x1D;
// - the environment card (index 241) keeps its values from byte 0x50 on (the card's
//   environment bytes): sensor status, temperature 1, temperature 2, humidity,
//   ambient light. A reading counts when the status has both bits of 0xA0 and bit 0.

#include "platform/LedCardFirmware.h"

#include <cstdint>

namespace special_cards {

constexpr int kPowerCardIndex = ledcard::kReceiverIndexPower;
constexpr int kEnvironmentCardIndex = ledcard::kReceiverIndexEnvironment;

constexpr uint32_t kPowerSwitchRegister = 0xCA00001C;
constexpr uint32_t kPowerSwitchSdram = 0x227000;
constexpr uint32_t kPowerSwitchSector = kPowerSwitchSdram / 4096;  // 551
constexpr int kPowerStateByte = 0x1D;
constexpr uint8_t kPowerOff = 0;
constexpr uint8_t kPowerOn = 255;

constexpr int kSensorStatusByte = ledcard::kInfoEnvironment;
constexpr int kTemperature1Byte = kSensorStatusByte + 1;
constexpr int kTemperature2Byte = kSensorStatusByte + 2;
constexpr int kHumidityByte = kSensorStatusByte + 3;
constexpr int kAmbientLightByte = kSensorStatusByte + 4;
constexpr uint8_t kSensorReadingMask = 0xA1;

}  // namespace special_cards
