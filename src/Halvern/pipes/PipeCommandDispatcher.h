#pragma once
// The command and status protocols of the controller manager's pipes (layouts in
// common/HalvernPipe.h): one request in, the reply out (empty: none).
//
// Every length and path of a request is checked against its field before anything
// is done: a path must end inside its field and name an existing regular file. A
// command for a key that no attached controller has fails, as does one on an
// empty list.

#include "Halvern/pipes/PipeDevices.h"

#include <cstdint>
#include <vector>

class PipeCommandDispatcher {
public:
    PipeCommandDispatcher(IPipeDeviceList& devices, IPipePanelSettings& panel) : m_devices(devices), m_panel(panel) {}

    std::vector<uint8_t> Command(const std::vector<uint8_t>& request);
    std::vector<uint8_t> Status(const std::vector<uint8_t>& request);

private:
    using Block = std::vector<uint8_t>;
    // The devices a request selects: all of them, or those with the key.
    static std::vector<PipeDevicePtr> Select(const std::vector<PipeDevicePtr>& devices, bool all, const uint8_t* key);
    template <typename Operation>
    static uint32_t OnSelected(const std::vector<PipeDevicePtr>& devices, bool all, const uint8_t* key, Operation op);

    Block SwitchDriver(Block block);
    Block CountReceiverCards(Block block);
    Block CountFaultyBoxes(Block block);
    Block SendDriverFile(Block block);
    Block SetBrightness(Block block);
    Block AutoPower(Block block);
    Block SetOffsets(Block block);
    Block QueryDriverText(Block block);
    Block SwitchDeviceDriver(Block block);
    Block BoxDisplay(Block block);
    Block DisconnectLine(Block block);
    void FixedBrightnessOn(const Block& block);

    IPipeDeviceList& m_devices;
    IPipePanelSettings& m_panel;
};

// The wide form of a peer's path when it names an existing regular file; empty otherwise.
std::wstring CheckedPeerPath(const std::string& ansiPath);
