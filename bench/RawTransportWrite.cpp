/*
 * Drives a simulated card through the USB connection interface in two ways. RawWriter builds its
 * own memory writes as a fixed sequence of command, acknowledgement, data and reply, while
 * TransferReplay repeats a recorded list on a connection the caller supplies. Both report failure
 * as false, and MemoryWrites turns that into a benchmark error.
 */
#include "RawTransportWrite.h"

#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <array>

namespace rawtransport {
namespace {

std::array<uint8_t, 16> WriteHeader(uint32_t address)
{
    std::array<uint8_t, 16> header{};
    header[0] = ledcard::kDirectionWrite;
    header[1] = ledcard::kServiceWriteMemory;
    // The address goes in lowest byte first: 0x00100200 fills bytes 8 to 11 with 00 02 10 00.
    for (int i = 0; i < 4; ++i)
        header[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(address >> (8 * i));
    // The length is split the same way: 512 is 0x200, so byte 12 is 0 and byte 13 is 2.
    header[12] = static_cast<uint8_t>(kPieceSize & 0xFF);
    header[13] = static_cast<uint8_t>(kPieceSize >> 8);
    return header;
}

}  // namespace

RawWriter::RawWriter() : m_card(&m_bus.AddCard()), m_data(kPieceSize, 0x5A)
{
    m_card->SetLogging(false);
    m_connection = m_bus.Open(m_bus.PathOf(0));
}

bool RawWriter::Write(int pieces)
{
    for (int i = 0; i < pieces; ++i) {
        const auto header = WriteHeader(m_address);
        uint8_t ack = 0;
        uint8_t reply[2];
        m_connection->Write(ledcard::kPipeCommand, header.data(), 16, 2000);
        m_connection->Read(ledcard::kPipeStatus, &ack, 1, 2000);
        m_connection->Write(ledcard::kPipeDataOut, m_data.data(), kPieceSize, 2000);
        const auto result = m_connection->Read(ledcard::kPipeStatus, reply, 2, 2000);
        // Both answers are judged only after the fourth transfer. Of the reply just the count of 2
        // matters, not its contents.
        if (ack != ledcard::kAckWrite || result.transferred != 2)
            return false;
        // Keeps the address between 0x100000 and 0x1FFE00: after 0x1FFE00 the sum is 0x200000, the
        // remainder 0, and writing starts again at 0x100000.
        m_address = 0x100000 + (m_address + kPieceSize) % 0x100000;
    }
    return true;
}

TransferReplay::TransferReplay(const std::vector<sim::TransferRecord>& transfers)
{
    size_t longestRead = 0;
    for (const sim::TransferRecord& t : transfers) {
        if (t.status != platform::UsbTransferStatus::Completed) {
            m_valid = false;
            continue;
        }
        // For an IN transfer only the length matters later, so zeros stand in for the recorded
        // bytes.
        m_transfers.push_back({t.pipe, t.out, t.out ? t.bytes : std::vector<uint8_t>(t.bytes.size())});
        if (!t.out)
            longestRead = std::max(longestRead, t.bytes.size());
    }
    // One buffer as long as the longest read serves them all, so Replay allocates nothing itself.
    m_readBuffer.resize(longestRead);
}

bool TransferReplay::Replay(platform::IUsbConnection& connection)
{
    for (const Transfer& t : m_transfers) {
        const int count = static_cast<int>(t.bytes.size());
        const platform::UsbTransferResult result =
            t.out ? connection.Write(t.pipe, t.bytes.data(), count, 2000)
                  : connection.Read(t.pipe, m_readBuffer.data(), count, 2000);
        // The bytes read are not compared with the log, only status and count.
        if (result.status != platform::UsbTransferStatus::Completed || result.transferred != count)
            return false;
    }
    return true;
}

void MemoryWrites(benchmark::State& state)
{
    RawWriter writer;
    for (auto _ : state) {
        if (!writer.Write(1)) {
            state.SkipWithError("the simulated card refused the write");
            break;
        }
    }
    state.counters["transfers/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTransfersPerWrite, benchmark::Counter::kIsRate);
    // Counts payload only; the 16 header bytes and the answers are left out.
    state.SetBytesProcessed(state.iterations() * kPieceSize);
}

}  // namespace rawtransport
