/*
 * Reads memory of one receiving card through the transport. ReadAnswer does a single exchange and
 * matches the serial number; the block read adds the length check and the copy, and the retry
 * forms repeat the whole exchange. ReadReceiverData splits long ranges into retried blocks, while
 * ReadReceiverCardInfo fills the information record. There is no locking here, so callers must
 * hold the device lock across a call.
 */
#include "Halvern/link/ReceiverBlockReader.h"

#include "Halvern/files/ReceiverTypeList.h"
#include "Halvern/link/PacketSerialCounter.h"
#include "Halvern/link/ReceiverPacket.h"
#include "Halvern/link/TransferStatus.h"
#include "Halvern/link/UsbCommandTransport.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <cstring>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
// Bytes an answer has besides its data: the header and the two CRC bytes, 18 in all.
constexpr int kAnswerOverhead = I2C_COMMAND::kSize + 2;

}  // namespace

ReceiverBlockReader::ReceiverBlockReader(UsbCommandTransport& transport, const LinkAddressing& addressing,
                                         PacketSerialCounter& serials)
    : m_transport(transport), m_addressing(addressing), m_serials(serials)
{
}

bool ReceiverBlockReader::ReadAnswer(uint32_t& status, int port, int index, uint32_t address, uint16_t length,
                                     std::vector<uint8_t>& answer)
{
    // Each attempt takes a new serial, retries included, so a late answer to an earlier attempt is
    // not mistaken for the current one.
    const uint16_t serial = m_serials.Next();
    const I2C_COMMAND request =
        ReceiverPacket::ReadHeader(m_addressing.Target(port, index), m_addressing.Source(port), address, length, serial);
    const std::vector<uint8_t> packet = ReceiverPacket::BuildReadRequest(request);
    if (!m_transport.WriteRQXData(port, packet.data(), static_cast<uint16_t>(packet.size()))) {
        status = kTransferUsbFailed;
        return false;
    }
    int answerLength = 0;
    if (!m_transport.ReadRQXData(port, request, answer, answerLength, status))
        return false;
    const I2C_COMMAND header = I2C_COMMAND::Decode(answer.data());
    // The card returns the request's serial in the fill field. Addresses alone cannot tell two
    // answers of the same card apart.
    if (header.fill != serial) {
        status = kTransferMismatch;
        WriteTraceW(kTrace, L"[R] Error serial-number of pack . info: P%d RQX%d dataaddress=%d pack.usRep(%d) != head.usRep(%d)",
                    port, index, static_cast<int>(address), header.fill, serial);
        return false;
    }
    return true;
}

bool ReceiverBlockReader::ReadAnswerWithRetry(uint32_t& status, int port, int index, uint32_t address, uint16_t length,
                                              std::vector<uint8_t>& answer)
{
    if (ReadAnswer(status, port, index, address, length, answer))
        return true;
    // The kind of the first failure fixes the number of further tries; later failures change
    // status but not the count. If it decodes to 3, there are at most four reads in total. On
    // failure, status describes the last attempt.
    for (int tries = DecodeTransferStatus(status); tries > 0; --tries) {
        if (ReadAnswer(status, port, index, address, length, answer))
            return true;
    }
    return false;
}

bool ReceiverBlockReader::ReadReceiverBlock(uint32_t& status, int port, int index, uint32_t address, uint16_t length,
                                            uint8_t* dst)
{
    std::vector<uint8_t> answer;
    if (!ReadAnswer(status, port, index, address, length, answer))
        return false;
    // An answer that is too long is refused as well, with the same status. dst is written only
    // after this check, so a failed read leaves it unchanged.
    if (answer.size() != static_cast<size_t>(length) + kAnswerOverhead) {
        status = kTransferShortAnswer;
        return false;
    }
    std::memcpy(dst, answer.data() + I2C_COMMAND::kSize, length);
    return true;
}

bool ReceiverBlockReader::ReadReceiverBlockWithRetry(uint32_t& status, int port, int index, uint32_t address,
                                                     uint16_t length, uint8_t* dst)
{
    if (ReadReceiverBlock(status, port, index, address, length, dst))
        return true;
    // Repeats ReadReceiverBlock rather than ReadAnswer, so an answer of the wrong length is
    // retried too.
    for (int tries = DecodeTransferStatus(status); tries > 0; --tries) {
        if (ReadReceiverBlock(status, port, index, address, length, dst))
            return true;
    }
    return false;
}

bool ReceiverBlockReader::ReadReceiverData(uint32_t& status, int port, int index, uint32_t address, uint8_t* dst,
                                           size_t length)
{
    uint8_t block[kBlockSize];
    // The card is read in whole blocks even when fewer bytes are wanted: 300 bytes take three
    // reads, at offsets 0, 128 and 256. A length of 0 reads nothing, returns true and leaves
    // status unset. If a later block fails, dst keeps the blocks copied before it.
    for (size_t done = 0; done < length; done += kBlockSize) {
        if (!ReadReceiverBlockWithRetry(status, port, index, address + static_cast<uint32_t>(done), kBlockSize, block))
            return false;
        // Going through the local block keeps the last read from overrunning dst; for 300 bytes
        // the third copy takes only 44.
        std::memcpy(dst + done, block, std::min<size_t>(kBlockSize, length - done));
    }
    return true;
}

bool ReceiverBlockReader::ReadReceiverCardInfo(ReceiverCardInfo& info, int port, int index, uint32_t& status,
                                               const ReceiverTypeList& types)
{
    // Cleared first, so a reused record does not pass for fresh data after a failure.
    info.valid = false;
    std::vector<uint8_t> answer;
    if (!ReadAnswerWithRetry(status, port, index, ledcard::kRegisterPage, ReceiverCardInfo::kSize, answer))
        return false;
    if (answer.size() != ReceiverCardInfo::kSize + kAnswerOverhead) {
        // The card did answer, so the result is still true and the flag is added to the status.
        // Callers must test info.valid before using the contents.
        status |= kTransferInfoWrongLength;
        return true;
    }
    info.valid = true;
    std::copy(answer.begin() + I2C_COMMAND::kSize, answer.begin() + I2C_COMMAND::kSize + ReceiverCardInfo::kSize,
              info.raw.begin());
    // Must follow the copy, because CardCode and CardVersion are decoded from raw.
    info.entry = types.Lookup(info.CardCode(), info.CardVersion());
    return true;
}
