/*
 * Builds one image buffer per port from the pixel windows of the first two line boards, sends both
 * to sender memory in pieces, and compares the CRC in the card's answer with that of the buffer
 * sent. ImageCommandData::Build fills the member buffers that the write, check and flash steps
 * then read, so it has to come first. Flash is reached only after both ports have got through, so
 * a failed transfer leaves the stored image alone. The send buffers take a separate path that
 * doesn't touch the image buffers: they are built on the stack and go to flash first, then to
 * memory.
 */
#include "Halvern/startup/SenderImageWriter.h"

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverPacket.h"
#include "Halvern/startup/SenderFlashCopy.h"
#include "common/SupportHelpers.h"

#include <algorithm>

namespace {

// __LINE__ is taken here, so a trace made with one of these positions reports this definition and
// not the place of the failure; the message text has to tell them apart.
const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
const TracePosition kFlashTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr int kAllCards = 255;

}  // namespace

bool SenderImageWriter::WriteImage(int port)
{
    const ImageCommandData::Buffer& buffer = m_buffers[static_cast<size_t>(port)];
    // With 4096 bytes and pieces of 512 this makes eight writes, the last at offset 3584. The
    // buffer size must stay a multiple of kPiece, or the last piece would read past the buffer.
    for (uint32_t at = 0; at < ImageCommandData::kBufferSize; at += kPiece) {
        if (!m_core.Transport().write_data(kImageAddress[port] + at, buffer.data() + at, kPiece)) {
            WriteTraceA(kTrace, "[USB] function WritePXImageCMD: write_data Failed!!!");
            return false;
        }
    }
    return true;
}

bool SenderImageWriter::CheckImage(int port, const char* readFailure)
{
    // The payload starts at index 2 of the answer, hence the two extra bytes here and the "2 +" in
    // the indexes below.
    uint8_t answer[64 + 2] = {};
    if (!m_core.Transport().read_order(kImageStatusAddress[port], answer, 64)) {
        WriteTraceA(kTrace, "%s", readFailure);
        return false;
    }
    const uint16_t t1 = ImageCommandData::BufferCrc(m_buffers[static_cast<size_t>(port)]);
    // The card's CRC is low byte first: payload bytes 60 and 61 holding 0x34 and 0x12 give 0x1234.
    const uint16_t t2 = static_cast<uint16_t>(answer[2 + 60] + 256 * answer[2 + 61]);
    if (t1 != t2) {
        WriteTraceA(kTrace, "[RQX] function WritePXImageCMD: t1!=t2 Failed!!!");
        return false;
    }
    return true;
}

int SenderImageWriter::WritePXImageCMD()
{
    const std::vector<LineBoardPixels>& boards = m_state.lineBoards;
    if (boards.empty())
        return 1;
    std::array<ImageWindowList, 2> lists;
    // A controller with one line board has an empty port 1 list, which takes port 0's below.
    if (!ImageWindowList::From(boards[0], lists[0]) ||
        (boards.size() > 1 && !ImageWindowList::From(boards[1], lists[1]))) {
        WriteTraceA(kTrace, "[ALG] function WritePXImageCMD: more than %u valid pixel windows!!!",
                    static_cast<unsigned>(ImageWindowList::kMaxWindows));
        return 0;
    }
    // Borrowing works in both directions. If both lists are empty they stay so, and the two CRC
    // checks below are skipped although the buffers are still written.
    if (lists[0].word0 == 0)
        lists[0] = lists[1];
    else if (lists[1].word0 == 0)
        lists[1] = lists[0];

    const uint8_t number = static_cast<uint8_t>(m_core.DeviceNumber());
    // The second number is cut to 8 bits, so 250 gives 10 (266 - 256). Only the low byte of the
    // result is tested for failure.
    const int result = ImageCommandData::Build(lists[0], m_buffers[0], lists[1], m_buffers[1],
                                               {number, static_cast<uint8_t>(number + 16)});
    if ((result & 0xFF) == ImageCommandData::kFailed) {
        WriteTraceA(kTrace, "[ALG] function WritePXImageCMD: MakeData 0xFF Failed!!!");
        return 0;
    }
    if (!WriteImage(0))
        return 0;
    if (lists[0].word0 != 0 && !CheckImage(0, "[USB] function WritePXImageCMD: !read_order(0x00080180,recbuff,64)"))
        return 0;
    if (!WriteImage(1))
        return 0;
    if (lists[1].word0 != 0 && !CheckImage(1, "[USB] function WritePXImageCMD: !read_order(0x000801C0,recbuff,64)"))
        return 0;

    if (m_core.AnswerByteOrder() == 0)
        return 1;
    SenderFlashCopy copy(m_core.Sender());
    int ok = 1;
    for (size_t port = 0; port < 2; ++port) {
        const ImageCommandData::Buffer& buffer = m_buffers[port];
        // A sector is 0x1000 bytes, so port 0's image starts at flash address 0x2000 and port 1's
        // at 0x3000. Only the two CRC bytes are handed over for the comparison, together with the
        // whole buffer for a rewrite.
        const uint32_t crcAddress = kImageFlashSector[port] * 0x1000 + ImageCommandData::kCrcOffset;
        const FlashCopyResult flash = copy.Sync(crcAddress, buffer.data() + ImageCommandData::kCrcOffset, 2,
                                                kImageFlashSector[port], buffer.data(), buffer.size());
        // A failure is remembered but doesn't end the loop, so port 1 still gets its flash copy
        // when port 0's fails.
        if (flash == FlashCopyResult::EraseFailed || flash == FlashCopyResult::WriteFailed) {
            WriteTraceA(kFlashTrace, "[E] function WritePXImageCMD: flash copy of port %u not written", static_cast<unsigned>(port));
            ok = 0;
        }
    }
    return ok;
}

std::array<uint8_t, SenderImageWriter::kSendBufferSize> SenderImageWriter::BuildPortSendBuffer(int port) const
{
    std::array<uint8_t, kSendBufferSize> buffer{};
    const LinkAddressing& addressing = m_core.Addressing();
    for (size_t i = 0; i < 2; ++i) {
        const I2C_COMMAND header = ReceiverPacket::WriteHeader(addressing.Target(port, kAllCards), addressing.Source(port),
                                                               kPacketAddresses[i], 0);
        const std::vector<uint8_t> packet = ReceiverPacket::BuildLinkCommand(header, nullptr, 0);
        // The copy has no bounds check. A packet must stay within 32 bytes: a longer first one
        // would run into the second at 224, a longer second one past the end at 256.
        std::copy(packet.begin(), packet.end(), buffer.begin() + static_cast<std::ptrdiff_t>(kPacketOffsets[i]));
    }
    return buffer;
}

int SenderImageWriter::WritePortSendBuffer(int port, uint32_t address)
{
    const std::array<uint8_t, kSendBufferSize> buffer = BuildPortSendBuffer(port);
    int flashOk = 1;
    if (m_core.AnswerByteOrder() != 0 && (port == 0 || port == 1)) {
        SenderFlashCopy copy(m_core.Sender());
        // Port 0 uses the same address in flash as in sender memory, while port 1 has a fixed
        // place in flash whatever address the caller gives.
        const uint32_t flashAddress = port == 0 ? address : kSendBufferFlashPort1;
        const FlashCopyResult flash = copy.SyncAt(static_cast<uint32_t>(port), flashAddress, buffer.data(), buffer.size());
        if (flash == FlashCopyResult::EraseFailed || flash == FlashCopyResult::WriteFailed) {
            WriteTraceA(kFlashTrace, port == 0 ? "WriteFlash p0 sendbuf failed" : "WriteFlash p1 sendbuf failed");
            flashOk = 0;
        }
    }
    // The memory write goes ahead even after a flash failure, so the card can work with the new
    // packets; the result is still 0 then.
    const bool written = m_core.Transport().write_data(address, buffer.data(), static_cast<uint16_t>(buffer.size()));
    return written ? flashOk : 0;
}
