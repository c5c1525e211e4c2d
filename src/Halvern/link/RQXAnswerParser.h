#pragma once
// The checks applied to every answer of the receiving cards: length, addresses,
// header checksum, CRC-16. A refused answer is traced and saved as a dump file
// named by the tick count in hexadecimal in the dump folder.

#include "Halvern/link/I2C_COMMAND.h"
#include "Halvern/link/LinkClock.h"

#include <cstdint>
#include <mutex>
#include <string>

class RQXAnswerParser {
public:
    // dumpFolder ends with '/'; it is created on the first dump.
    RQXAnswerParser(std::string dumpFolder, const ILinkClock& clock);

    // True when the answer passes every check; status gets the transfer status word.
    // expectedTarget/expectedSource are the request's target and source addresses.
    bool ParseRQXAnswer(uint16_t expectedTarget, uint32_t& status, uint16_t expectedSource, const uint8_t* answer,
                        int length);

    I2C_COMMAND LastAnswerHeader() const;
    void DumpCommandHeader() const;
    const std::string& DumpFolder() const { return m_dumpFolder; }

private:
    std::string SaveDump(const uint8_t* answer, int length) const;
    void TraceRequest(uint16_t expectedTarget) const;

    std::string m_dumpFolder;
    const ILinkClock& m_clock;
    mutable std::mutex m_mutex;
    I2C_COMMAND m_lastHeader;
};
