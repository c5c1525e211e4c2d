#include "RawTransportWrite.h"

#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SimulatedUsbBus.h"

#include <array>
#include <vector>

namespace rawtransport {
namespace {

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

}  // namespace

void MemoryWrites(benchmark::State& state)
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
    state.counters["transfers/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTransfersPerWrite, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * kPieceSize);
}

}  // namespace rawtransport
