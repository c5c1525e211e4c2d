#pragma once
// The raw transport figures. 512-byte memory writes (header, acknowledgement, data,
// reply: four USB transfers) straight through the transport interface into the
// simulated sending card's own memory: the transport benchmark and the link benchmark
// both print it. And a replay: the transfers a card recorded while the link wrote,
// made again through the transport into a card of the same make-up, so the very same
// CRC'd packets reach a receiving card (the simulated card checks and routes them as
// for the link) without the link stack in between.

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

// The transfers of a card's log, made again in their order: each OUT transfer with its
// bytes, each IN transfer asking for as many bytes as were read.
class TransferReplay {
public:
    // Only completed transfers are kept; Valid() tells whether the log held others.
    explicit TransferReplay(const std::vector<sim::TransferRecord>& transfers);
    bool Valid() const { return m_valid; }
    // False as soon as a transfer does not complete as it did in the log.
    bool Replay(platform::IUsbConnection& connection);
    size_t Transfers() const { return m_transfers.size(); }

private:
    struct Transfer {
        int pipe;
        bool out;
        std::vector<uint8_t> bytes;
    };
    std::vector<Transfer> m_transfers;
    std::vector<uint8_t> m_readBuffer;
    bool m_valid = true;
};

void MemoryWrites(benchmark::State& state);

}  // namespace rawtransport
