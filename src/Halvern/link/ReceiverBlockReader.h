#pragma once
// Block reads from one receiving card: a read request with a fresh packet serial,
// the answer collected through the sending card and checked (addresses, checksum,
// CRC, serial, length), and the retried form whose number of further tries comes
// from the first failure's kind.

#include "Halvern/link/LinkAddressing.h"
#include "Halvern/link/ReceiverCardInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class PacketSerialCounter;
class ReceiverTypeList;
class UsbCommandTransport;

class ReceiverBlockReader {
public:
    static constexpr int kBlockSize = 128;

    ReceiverBlockReader(UsbCommandTransport& transport, const LinkAddressing& addressing, PacketSerialCounter& serials);

    // One read of `length` bytes; the answer must be length + 18 bytes long.
    bool ReadReceiverBlock(uint32_t& status, int port, int index, uint32_t address, uint16_t length, uint8_t* dst);
    bool ReadReceiverBlockWithRetry(uint32_t& status, int port, int index, uint32_t address, uint16_t length,
                                    uint8_t* dst);
    // `length` bytes from `address` on, 128 bytes per retried read.
    bool ReadReceiverData(uint32_t& status, int port, int index, uint32_t address, uint8_t* dst, size_t length);
    // The information block; false only when no answer passed the checks. An answer
    // of the wrong length sets kTransferInfoWrongLength in status and leaves the
    // record invalid.
    bool ReadReceiverCardInfo(ReceiverCardInfo& info, int port, int index, uint32_t& status,
                              const ReceiverTypeList& types);

private:
    // Steps of one read up to the serial check; the answer as received.
    bool ReadAnswer(uint32_t& status, int port, int index, uint32_t address, uint16_t length,
                    std::vector<uint8_t>& answer);
    bool ReadAnswerWithRetry(uint32_t& status, int port, int index, uint32_t address, uint16_t length,
                             std::vector<uint8_t>& answer);

    UsbCommandTransport& m_transport;
    const LinkAddressing& m_addressing;
    PacketSerialCounter& m_serials;
};
