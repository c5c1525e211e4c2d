#pragma once
// The device manager's look at a newly found card through its own endpoint table,
// with fixed 2000 ms waits: the keep-alive probe, the serial number and the card's
// 64-byte parameter block.

#include "Sorrent/EndpointTable.h"
#include "Sorrent/SerialBlockDecoder.h"

#include <array>
#include <optional>

class CCardProbe {
public:
    explicit CCardProbe(CEndpointTable& endpoints) : m_endpoints(endpoints) {}

    // The answer byte order (0 forward, 1 reversed); null when the card did not answer right.
    std::optional<int> KeepAlive();
    // The 16-byte serial block; null when the exchange failed or the answer does not start with 0xAD.
    std::optional<std::array<uint8_t, 16>> ReadSerialBlock();
    std::optional<std::array<uint8_t, 64>> ReadParameterBlock();

private:
    // Header out, status byte 1, then size + 2 bytes into answer.
    bool ReadExchange(uint8_t service, uint32_t address, uint16_t size, uint8_t* answer);
    bool WriteAll(int endpoint, const uint8_t* data, int count);
    bool ReadAll(int endpoint, uint8_t* data, int count);

    CEndpointTable& m_endpoints;
};
