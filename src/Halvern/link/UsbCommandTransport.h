#pragma once
// The four transactions with the sending card over its device object: read and
// write sender memory, pass a packet to the receiving cards of a port and collect
// their answer. Each is a 16-byte command header on endpoint 1 followed by status,
// acknowledgement and data on the other endpoints. The caller holds the device
// lock around each whole transaction (and around a request and its answer).

#include "Halvern/link/I2C_COMMAND.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/RQXAnswerParser.h"
#include "common/usb/LinkSettings.h"

#include <cstdint>
#include <vector>

class ILPC23XXChipCommInterface;

// What the picture-parameter read of the sending card gives.
struct PictureParameters {
    bool none = false;  // the card has no picture parameters (prefix 0xDD 0xDD)
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // hundredths of a hertz
};

class UsbCommandTransport {
public:
    static constexpr int kTimeoutMs = 2000;

    UsbCommandTransport(ILinkClock& clock, RQXAnswerParser& parser);

    void SetDevice(ILPC23XXChipCommInterface* device) { m_device = device; }
    ILPC23XXChipCommInterface* Device() const { return m_device; }
    void SetAnswerTiming(const AnswerTiming& timing) { m_timing = timing; }
    const AnswerTiming& Timing() const { return m_timing; }

    // buffer receives size + 2 bytes: the 2-byte answer prefix, then the data.
    bool read_order(uint32_t address, uint8_t* buffer, uint16_t size);
    // out receives the 16 data bytes without the prefix.
    bool read_order16(uint32_t address, uint8_t* out);
    bool write_data(uint32_t address, const uint8_t* data, uint16_t size);
    bool WriteRQXData(int port, const uint8_t* packet, uint16_t size);
    // Waits (bounded by the answer time-out) for the answer of the port to the request
    // just sent and checks it against the request's header.
    bool ReadRQXData(int port, const I2C_COMMAND& request, std::vector<uint8_t>& out, int& length, uint32_t& status);
    bool ReadVGAParameter(int deviceType, PictureParameters& out);

private:
    bool WriteTransaction(uint8_t service, uint32_t address, const uint8_t* data, uint16_t size, bool trace);

    ILinkClock& m_clock;
    RQXAnswerParser& m_parser;
    ILPC23XXChipCommInterface* m_device = nullptr;
    AnswerTiming m_timing;
};
