// Bulk write throughput through the USB transport interface into the simulated
// sending card: 512-byte memory writes (header, acknowledgement, data, reply),
// beside the baseline of storing the same bytes into the card's memory directly.
// Prints transactions and transfers per second and MB/s of data.

#include "platform/LedCardFirmware.h"
#include "support/SimulatedCard/SimulatedUsbBus.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr int kPieceSize = 512;
constexpr int kTransfersPerWrite = 4;

std::array<uint8_t, 16> WriteHeader(uint32_t address)
{
    std::array<uint8_t, 16> header{};
    header[0] = ledcard::kDirectionWrite;
    header[1] = ledcard::kServiceWriteMemory;
    for (int i = 0; i < 4; ++i)
        header[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(address >> (8 * i));
    header[12] = static_cast<uint8_t>(kPieceSize & 0xFF);
    header[13] = static_cast<uint8_t>(kPieceSize >> 8);
    return header;
}

void SetRates(benchmark::State& state, int transfersPerItem)
{
    const double items = static_cast<double>(state.iterations());
    state.counters["transfers/s"] = benchmark::Counter(items * transfersPerItem, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * kPieceSize);
}

void BM_TransportMemoryWrite(benchmark::State& state)
{
    sim::SimulatedUsbBus bus;
    sim::SimulatedSendingCard& card = bus.AddCard();
    card.SetLogging(false);
    std::unique_ptr<platform::IUsbConnection> connection = bus.Open(bus.PathOf(0));
    std::vector<uint8_t> data(kPieceSize, 0x5A);
    uint32_t address = 0x100000;
    for (auto _ : state) {
        const auto header = WriteHeader(address);
        uint8_t ack = 0;
        uint8_t reply[2];
        connection->Write(ledcard::kPipeCommand, header.data(), 16, 2000);
        connection->Read(ledcard::kPipeStatus, &ack, 1, 2000);
        connection->Write(ledcard::kPipeDataOut, data.data(), kPieceSize, 2000);
        const auto result = connection->Read(ledcard::kPipeStatus, reply, 2, 2000);
        if (ack != ledcard::kAckWrite || result.transferred != 2) {
            state.SkipWithError("the simulated card refused the write");
            break;
        }
        address = 0x100000 + (address + kPieceSize) % 0x100000;
    }
    SetRates(state, kTransfersPerWrite);
}

void BM_BaselineDirectMemoryStore(benchmark::State& state)
{
    sim::SparseMemory memory;
    std::vector<uint8_t> data(kPieceSize, 0x5A);
    uint32_t address = 0x100000;
    for (auto _ : state) {
        memory.Write(address, data.data(), data.size());
        benchmark::ClobberMemory();
        address = 0x100000 + (address + kPieceSize) % 0x100000;
    }
    SetRates(state, 1);
}

}  // namespace

BENCHMARK(BM_TransportMemoryWrite);
BENCHMARK(BM_BaselineDirectMemoryStore);
BENCHMARK_MAIN();
