/*
 * Carries out the USB exchanges with the sending card: memory reads and writes, packets for the
 * receiving cards and the collection of their answers. Reads are done step by step on the command,
 * status and data pipes, while writes are handed to the device object as one transaction.
 * WriteRQXData comes first and ReadRQXData then polls for the answer, which m_parser checks
 * against the request. The device pointer is not owned and may be null, in which case the
 * exchanges fail at once.
 */
#include "Halvern/link/UsbCommandTransport.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/PerformanceTimer.h"
#include "Halvern/link/TransferStatus.h"
#include "common/usb/CommandHeader.h"
#include "common/usb/ILPC23XXChipCommInterface.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <limits>
#include <algorithm>
#include <cstring>

using namespace ledcard;

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};

}  // namespace

UsbCommandTransport::UsbCommandTransport(ILinkClock& clock, RQXAnswerParser& parser) : m_clock(clock), m_parser(parser) {}

bool UsbCommandTransport::read_order(uint32_t address, uint8_t* buffer, uint16_t size)
{
    if (!m_device)
        return false;
    const auto header = MakeCommandHeader(kDirectionRead, kServiceReadMemory, address, size);
    if (m_device->Write(kPipeCommand, header.data(), kCommandHeaderSize, kTimeoutMs) != kCommandHeaderSize)
        return false;
    uint8_t status = 0;
    if (m_device->Read(kPipeStatus, &status, 1, kTimeoutMs) != 1 || status != kStatusReadReady)
        return false;
    // The answer is collected in a buffer of its own, so the caller's buffer stays unchanged
    // unless all size + 2 bytes arrive.
    std::vector<uint8_t> answer(size + 2u);
    if (m_device->Read(kPipeDataIn, answer.data(), size + 2, kTimeoutMs) != size + 2)
        return false;
    std::copy(answer.begin(), answer.end(), buffer);
    return true;
}

bool UsbCommandTransport::read_order16(uint32_t address, uint8_t* out)
{
    // Holds the 2-byte prefix and 16 data bytes; the prefix is dropped when copying.
    uint8_t answer[18];
    if (!read_order(address, answer, 16))
        return false;
    std::memcpy(out, answer + 2, 16);
    return true;
}

bool UsbCommandTransport::WriteTransaction(uint8_t service, uint32_t address, const uint8_t* data, uint16_t size,
                                           bool trace)
{
    if (!m_device)
        return false;
    const auto header = MakeCommandHeader(kDirectionWrite, service, address, size);
    // Header, acknowledgement, data and reply in one call of the device object.
    const int failed = m_device->WriteTransaction(header.data(), data, size, kTimeoutMs);
    if (failed != 0 && trace) {
        static const wchar_t* const kFailures[] = {L"[USB 0][conn error]", L"[USB 1][conn error]", L"[USB 2][conn error]",
                                                   L"[USB 3][conn error]"};
        // Clamping keeps the index inside the four texts: a result of 1 picks the first, and
        // anything above 4 picks the last.
        WriteTraceW(kTrace, kFailures[std::clamp(failed, 1, 4) - 1]);
    }
    return failed == 0;
}

bool UsbCommandTransport::write_data(uint32_t address, const uint8_t* data, uint16_t size)
{
    return WriteTransaction(kServiceWriteMemory, address, data, size, false);
}

bool UsbCommandTransport::WriteRQXData(int port, const uint8_t* packet, uint16_t size)
{
    // Any port other than 0 is treated as the second port.
    return WriteTransaction(kServicePassPacket, kPortSelector[port != 0 ? 1 : 0], packet, size, true);
}

bool UsbCommandTransport::ReadRQXData(int port, const I2C_COMMAND& request, std::vector<uint8_t>& out, int& length,
                                      uint32_t& status)
{
    // Both outputs are reset first, so that no value of an earlier exchange survives an early
    // return.
    status = 0;
    length = 0;
    if (!m_device) {
        status = kTransferUsbFailed;
        return false;
    }
    const int p = port != 0 ? 1 : 0;
    const auto header = MakeCommandHeader(kDirectionRead, kServiceCollectAnswer, kPortSelector[p], 0);
    // The wait is bounded twice: by the time that has passed since the first poll
    // (sleeps included) and by the number of polls that fit into the time-out.
    const int interval = std::max(1, m_timing.pollIntervalMs);
    // With a time-out of 100 ms and an interval of 10 ms this allows 11 polls. The lower limits of
    // 1 prevent a division by zero and guarantee one poll even with a zero time-out.
    const int maxPolls = std::max(1, m_timing.timeoutMs / interval + 1);
    PerformanceTimer timer;
    timer.Start(m_clock);
    uint8_t portStatus[3] = {0, 0, 0};
    for (int poll = 1;; ++poll) {
        // The card is asked anew on every poll, so the header is written again before each status
        // read.
        if (m_device->Write(kPipeCommand, header.data(), kCommandHeaderSize, kTimeoutMs) != kCommandHeaderSize) {
            WriteTraceA(kTrace, "[USB 3][conn error] ret != sizeof(I2C_COMMAND)");
            status = kTransferUsbFailed;
            return false;
        }
        if (m_device->Read(kPipeStatus, portStatus, 3, kTimeoutMs) != 3) {
            WriteTraceA(kTrace, "[USB 2][conn error] ret != 3");
            status = kTransferUsbFailed;
            return false;
        }
        // Any non-zero status ends the wait, even one for the other port. Checking the poll limit
        // here avoids a sleep after the last poll.
        if (portStatus[0] != 0 || poll >= maxPolls)
            break;
        m_clock.SleepMs(interval);
        if (GetElapsedMilliseconds(timer, m_clock) >= m_timing.timeoutMs)
            break;
    }
    // The first status byte is 1 for an answer on port 0, 2 for port 1 and 3 for both. Anything
    // else, such as 2 while port 0 was asked, is reported as no answer.
    if (portStatus[0] != p + 1 && portStatus[0] != 3) {
        status = kTransferNoAnswer;
        return false;
    }
    // The two bytes after the status hold the answer length of each port, so an answer has at most
    // 255 bytes.
    const int wanted = portStatus[1 + p];
    std::vector<uint8_t> answer(static_cast<size_t>(wanted));
    // A length of 0 skips the pipe read, and the parser is then given the empty answer to judge.
    const int read = wanted > 0 ? m_device->Read(kPipeDataIn, answer.data(), wanted, kTimeoutMs) : 0;
    if (read != wanted) {
        if (portStatus[0] == 3)
            WriteTraceW(kTrace, L"[USB EP2 R2 3P%d][read data conn error info : ret = %d , len = %d timout = %dms]", p, read,
                        wanted, kTimeoutMs);
        else
            WriteTraceW(kTrace, L"[USB=EP2=R2 P%d][read data conn error info : ret = %d , len = %d timout = %dms]", p, read,
                        wanted, kTimeoutMs);
        length = 0;
        status = kTransferUsbFailed;
        return false;
    }
    length = wanted;
    // When the parser rejects the answer, out keeps its old content although length already holds
    // the number of bytes read.
    if (!m_parser.ParseRQXAnswer(request.target, status, request.source, answer.data(), wanted))
        return false;
    out = std::move(answer);
    return true;
}

bool UsbCommandTransport::ReadVGAParameter(int deviceType, PictureParameters& out)
{
    // Types 1-3 keep the block at another address and in big-endian order; all others are read as
    // little-endian with different offsets.
    const bool newer = deviceType >= 1 && deviceType <= 3;
    uint8_t answer[2 + kParameterBlockSize] = {};
    if (!read_order(newer ? kParameterBlockAddress : kParameterBlockAddressType0, answer, kParameterBlockSize)) {
        WriteTraceA(kTrace, "[USB] function ReadVGAParameter: !read_order(0x00060000,(unsigned char*)recbuff,64)");
        return false;
    }
    // Cleared only after a successful read, so a failed one leaves the caller's values alone.
    out = PictureParameters{};
    if (answer[0] == kNoPictureParametersPrefix && answer[1] == kNoPictureParametersPrefix) {
        out.none = true;
        return true;
    }
    const uint8_t* d = answer + 2;
    uint32_t periods = 0;
    if (newer) {
        // The width is the difference of two positions, and the operands are swapped between the
        // two layouts.
        out.width = halvern::GetBe16(d + 4) - halvern::GetBe16(d + 6);
        out.height = halvern::GetBe16(d + 12) + 1;
        // The count is a 24-bit value plus one, so it cannot be 0 and the division below is always
        // defined.
        periods = ((uint32_t{d[17]} << 16) | (uint32_t{d[18]} << 8) | d[19]) + 1;
    } else {
        out.width = halvern::GetLe16(d + 6) - halvern::GetLe16(d + 4);
        out.height = halvern::GetLe16(d + 14) + 1;
        periods = (uint32_t{d[16]} | (uint32_t{d[17]} << 8) | (uint32_t{d[18]} << 16)) + 1;
    }
    // Hundredths of a hertz. A nonsense period count (a few clock periods a frame)
    // gives a rate beyond an int: keep the largest value instead of an undefined one.
    const float rate = 1000000000.0f / (static_cast<float>(periods) * 20.0f) * 100.0f;
    // A count of 833333 gives 6000, that is 60.00 Hz. A count of 1 would give 5000000000 and is
    // capped, while 3 still fits an int.
    out.refreshRate = rate >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                  : static_cast<int>(rate);
    return true;
}
