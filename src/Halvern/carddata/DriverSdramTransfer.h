#pragma once
// Pushes a physical-screen driver's receiver data into the SDRAM of one port's
// receiving cards without storing it in flash: the box template at address 0, the
// 4096-byte register table at 0xEF000 and the 8192-byte module table at 0xF0000,
// with the display switched off and the write protection lifted meanwhile. The
// data comes from the driver's first box design (the receiving cards of a screen
// share one design); the port is the last one of the driver's port list.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ILinkClock;
class IScreenDataSource;
class MCBLinkCore;

struct DriverSdramData {
    static constexpr uint32_t kTemplateAddress = 0;
    static constexpr uint32_t kTableAddress = 0xEF000;
    static constexpr size_t kTableSize = 4096;
    static constexpr uint32_t kModuleTableAddress = 0xF0000;
    static constexpr size_t kModuleTableSize = 8192;

    int port = -1;
    std::vector<uint8_t> boxTemplate;  // padded with zero bytes to a multiple of 512
    std::vector<uint8_t> table;        // 1024 values, low byte first
    std::vector<uint8_t> moduleTable;
};

class DriverSdramTransfer {
public:
    static constexpr int kReadyPolls = 20;
    static constexpr int kPollIntervalMs = 50;

    DriverSdramTransfer(MCBLinkCore& core, IScreenDataSource& source, ILinkClock& clock)
        : m_core(core), m_source(source), m_clock(clock)
    {
    }

    // 1 when every write went through and receiving card 0 of the port reports its
    // data ready, else 0.
    int SendDataToCard(const std::wstring& driverPath);

private:
    bool Transfer(const std::wstring& driverPath);
    bool WaitReady(int port);

    MCBLinkCore& m_core;
    IScreenDataSource& m_source;
    ILinkClock& m_clock;
};
