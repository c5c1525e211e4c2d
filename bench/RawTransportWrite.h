#pragma once
// The raw transport figure: 512-byte memory writes (header, acknowledgement, data,
// reply: four USB transfers) straight through the transport interface into the
// simulated sending card. The transport benchmark and the link benchmark both print
// it, the latter beside its write through the whole stack.

#include "common/usb/sim/SimulatedUsbBus.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace rawtransport {

constexpr int kPieceSize = 512;
constexpr int kTransfersPerWrite = 4;

// A simulated card and an open connection to it, writing pieces into its memory.
class RawWriter {
public:
    RawWriter();
    // `pieces` writes of 512 bytes each; false when the card refused one.
    bool Write(int pieces);
    long long Transfers() const { return m_card->TransferCount(); }

private:
    sim::SimulatedUsbBus m_bus;
    sim::SimulatedSendingCard* m_card;
    std::unique_ptr<platform::IUsbConnection> m_connection;
    std::vector<uint8_t> m_data;
    uint32_t m_address = 0x100000;
};

void MemoryWrites(benchmark::State& state);

}  // namespace rawtransport
