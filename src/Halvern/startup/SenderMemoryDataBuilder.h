#pragma once
// Builds the controller's images of the sending card's memory data from the screen
// records: the two per-port memory blocks, the video block with its two headers and
// the per-port receiver entry tables. The first logic screen group fills port 0,
// every later group port 1. Settles the video values of the controller state first.

#include "Halvern/models/ControlDialogState.h"
#include "Halvern/screen/BoxDesignRecord.h"
#include "Halvern/screen/LogicScreenGroup.h"
#include "Halvern/startup/SenderMemoryImages.h"

#include <array>
#include <cstdint>
#include <list>
#include <vector>

class SenderMemoryDataBuilder {
public:
    // The port's receiver command headers (from byte 896 of its memory block).
    static constexpr uint8_t kServicePortReset = 0x33;
    static constexpr uint32_t kHeaderAddresses[3] = {0, 0x350000CC, 0x350000BB};
    static constexpr uint16_t kFixedEntryValues[2] = {228, 232};
    static constexpr uint8_t kFixedEntryMark = 0x20;

    SenderMemoryDataBuilder(SenderMemoryImages& images, ControlDialogState& state) : m_images(images), m_state(state) {}

    void BuildSenderMemoryData(const std::vector<LogicScreenGroup>& groups, const std::list<BoxDesignRecord>& designs,
                               uint16_t deviceNumber);

    // A receiver command header of a port's memory data: addressed to all cards of
    // the port (index 255) from the controller (0x40F0), both with 0x8000 added when
    // the group value of the port is 0; fields high byte first, checksum
    // ComputeCommandChecksumBE.
    static std::array<uint8_t, 16> PortCommandHeader(uint8_t service, uint32_t address, uint16_t dataSize, int port,
                                                     uint16_t deviceNumber, uint32_t groupValue);
    // The screen name (at most 24 characters) in the ANSI code page.
    static std::string NarrowScreenName(const std::wstring& name);

private:
    void FillPortBlock(int port, const LogicScreenGroup& group, uint16_t deviceNumber);
    void FillVideoBlock();
    void FillEntryTables(const std::vector<LogicScreenGroup>& groups, const std::list<BoxDesignRecord>& designs);

    SenderMemoryImages& m_images;
    ControlDialogState& m_state;
};
