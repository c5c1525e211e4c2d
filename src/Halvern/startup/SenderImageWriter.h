#pragma once
// The oldest generation's image command (one 4096-byte buffer per port, written to
// sender memory and checked against the CRC the card reports back) and the ports'
// 256-byte send buffers with the two broadcast packets; both keep their flash
// copies in line when the card answers the keep-alive reversed. The caller holds
// the device lock.
//
// Send buffer: bytes 192-209 and 224-241 each hold an 18-byte header-only write
// request to every card of the port (data addresses 0x350000CC and 0x350000BB);
// the rest is zero.

#include "Halvern/startup/ImageCommandData.h"

#include <array>
#include <cstdint>

class MCBLinkCore;
struct LinkOperationState;

class SenderImageWriter {
public:
    static constexpr uint32_t kImageAddress[2] = {0x40000, 0x50000};
    static constexpr uint32_t kImageStatusAddress[2] = {0x80180, 0x801C0};
    static constexpr uint32_t kImageFlashSector[2] = {2, 3};
    static constexpr uint16_t kPiece = 512;
    static constexpr size_t kSendBufferSize = 256;
    static constexpr size_t kPacketOffsets[2] = {192, 224};
    static constexpr uint32_t kPacketAddresses[2] = {0x350000CC, 0x350000BB};
    static constexpr uint32_t kSendBufferFlashPort1 = 0x1300;

    SenderImageWriter(MCBLinkCore& core, LinkOperationState& state) : m_core(core), m_state(state) {}

    // 1 when the image data went to the card and the card confirmed it (also
    // without line boards), else 0. A flash copy that differs and cannot be
    // rewritten also gives 0.
    int WritePXImageCMD();
    int WritePortSendBuffer(int port, uint32_t address);

    std::array<uint8_t, kSendBufferSize> BuildPortSendBuffer(int port) const;
    const ImageCommandData::Buffer& ImageBuffer(int port) const { return m_buffers[port != 0 ? 1 : 0]; }

private:
    bool WriteImage(int port);
    bool CheckImage(int port, const char* readFailure);

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    std::array<ImageCommandData::Buffer, 2> m_buffers{};
};
