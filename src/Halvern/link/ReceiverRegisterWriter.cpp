/*
 * Turns register values and SDRAM blocks into write requests for the receiving cards of a port.
 * Most writers only lay out their bytes and call Send, which addresses, wraps and passes on the
 * packet and traces the given text on failure. The status writers first read the card's current
 * register through m_reader, while the SDRAM block write and the port broadcast build their
 * packets themselves. A true result means that the transport reported success; nothing is read
 * back from the receiving card to confirm the write.
 */
#include "Halvern/link/ReceiverRegisterWriter.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/ReceiverBlockReader.h"
#include "Halvern/link/ReceiverPacket.h"
#include "Halvern/link/TransferStatus.h"
#include "Halvern/link/UsbCommandTransport.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>

using namespace ledcard;

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
// The position in the table is the mask bit, so the order must not change: bit 5 gives 0x225000.
// The 0 at bit 6 marks a bit without an address.
constexpr uint32_t kStartupAddresses[9] = {0x220000, 0x222000, 0x223000, 0x226000, 0x228000,
                                           0x225000, 0,        0x221000, 0x224000};

}  // namespace

// Returns 0 both for a bit outside 0-8 and for bit 6, so callers must treat 0 as "nothing to
// write" and not as an address.
uint32_t ReceiverRegisterWriter::StartupSettingAddress(int bit)
{
    return bit >= 0 && bit < 9 ? kStartupAddresses[bit] : 0;
}

ReceiverRegisterWriter::ReceiverRegisterWriter(UsbCommandTransport& transport, const LinkAddressing& addressing,
                                               ReceiverBlockReader& reader, const ReceiverTypeList& types)
    : m_transport(transport), m_addressing(addressing), m_reader(reader), m_types(types)
{
}

bool ReceiverRegisterWriter::Send(int port, int index, uint32_t address, const uint8_t* data, size_t size,
                                  const char* failure)
{
    // The size is narrowed to 16 bits here and the finished packet is 20 bytes longer than the
    // data, so size + 20 must fit 16 bits as well.
    const I2C_COMMAND header = ReceiverPacket::WriteHeader(m_addressing.Target(port, index), m_addressing.Source(port),
                                                           address, static_cast<uint16_t>(size));
    const std::vector<uint8_t> packet = ReceiverPacket::BuildWriteRequest(header, data, size);
    if (m_transport.WriteRQXData(port, packet.data(), static_cast<uint16_t>(packet.size())))
        return true;
    WriteTraceA(kTrace, "%s", failure);
    return false;
}

bool ReceiverRegisterWriter::EnableSDRAMWritePretect(int port, int index, bool enable)
{
    // Passing true for enable sends the lift value, which opens the SDRAM for writing; false sends
    // 0x00 and restores the protection.
    const uint8_t data[4] = {0xFF, 0x00, 0x00, enable ? kWriteProtectLift : uint8_t{0x00}};
    return Send(port, index, kRegisterWriteProtect, data, 4, "[USB] function EnableSDRAMWritePretect::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WritedRQXResigerMirrorInfo(int port, int index, uint32_t firstSector, uint32_t sectorCount,
                                                        uint32_t mode)
{
    uint8_t data[4];
    // The three values are added, not masked: the first sector starts at bit 20, the count at bit
    // 10 and the mode at bit 0. Sector 2, count 3 and mode 1 add 0x200C01 to the marker. A count
    // or mode of 1024 or more would carry into the field above it.
    halvern::PutBe32(data, kMirrorInfoMarker + (firstSector << 20) + (sectorCount << 10) + mode);
    return Send(port, index, kRegisterMirrorInfo, data, 4,
                "[USB] function WritedRQXResigerMirrorInfo::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteStatusField(int port, int index, int field, uint8_t value, const char* failure)
{
    // The register is written as four bytes at once, so the current ones are read first and only
    // one is replaced; the other three go back as they were read. Another writer between the read
    // and the write would have its change undone, hence the need for the caller's lock across
    // both.
    ReceiverCardInfo info;
    uint32_t status = 0;
    // Without a valid reading there is nothing to merge with, so no write is sent. This path
    // leaves the failure text untraced.
    if (!m_reader.ReadReceiverCardInfo(info, port, index, status, m_types) || !info.valid)
        return false;
    std::array<uint8_t, 4> data = info.StatusRegister();
    // The field is used as an index without a check and must be 0-3.
    data[static_cast<size_t>(field)] = value;
    return Send(port, index, kRegisterStatus, data.data(), 4, failure);
}

bool ReceiverRegisterWriter::WriteRQXResigerSDRAMOrFLASHStatus(int port, int index, uint8_t value)
{
    return WriteStatusField(port, index, kStatusFieldSdramOrFlash, value,
                            "[USB] function WriteRQXResigerSDRAMOrFLASHStatus: !WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteRQXResigerSDRAMOrFLASHImageStatus(int port, int index, uint8_t value)
{
    return WriteStatusField(port, index, kStatusFieldImage, value,
                            "[USB] function WriteRQXResigerSDRAMOrFLASHImageStatus::!WriteRQXData");
}

bool ReceiverRegisterWriter::WriteRQXResigerSDRAMOrFLASHVerifyStatus(int port, int index, uint8_t value)
{
    return WriteStatusField(port, index, kStatusFieldVerify, value,
                            "[USB] function WriteRQXResigerSDRAMOrFLASHVerifyStatus::!WriteRQXData");
}

bool ReceiverRegisterWriter::WriteRQXResigerStartupSettingDataStatus(int port, int index, uint8_t value)
{
    return WriteStatusField(port, index, kStatusFieldStartupSetting, value,
                            "[USB] function WriteRQXResigerStartupSettingDataStatus::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteReceiverDisplayMode(int port, int index, bool on, bool modeFlag)
{
    // Switching off wins over modeFlag: the value is 0x00 either way. When on, the flag chooses
    // between 0xA0 and 0x0A.
    const uint8_t value = !on ? 0x00 : (modeFlag ? 0xA0 : 0x0A);
    const uint8_t data[4] = {0x00, 0x00, 0x00, value};
    return Send(port, index, kRegisterDisplayMode, data, 4,
                "[USB] function CMCBPhysicsScreenManControlDlg::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteReceiverControlParameter(int port, const uint8_t* parameter8)
{
    // Addressed to all cards of the port at once; parameter8 must point to at least 8 readable
    // bytes.
    return Send(port, kReceiverIndexAll, kRegisterControlParameter, parameter8, 8,
                "[USB] function CMCBPhysicsScreenManControlDlg::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteReceiverRegister0(int port, int index, uint8_t first, uint8_t second, uint8_t third)
{
    // Goes to the same register address as WriteRQXResigerVal, but replaces 4 bytes where that one
    // sends 36.
    const uint8_t data[4] = {0xFF, first, second, third};
    return Send(port, index, kRegisterPage, data, 4, "[USB] function CMCBPhysicsScreenManControlDlg::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteRQXResigerBPVVal(int port, int index, uint8_t value)
{
    const uint8_t data[4] = {0x80, 0x00, 0x00, value};
    return Send(port, index, kRegisterBpv, data, 4, "[USB] function WriteRQXResigerBPVVal::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteRQXResigerLUMVal(int port, int index, uint8_t first, uint8_t second, uint8_t third)
{
    const uint8_t data[4] = {0xFF, first, second, third};
    return Send(port, index, kRegisterBrightness, data, 4, "[USB] function WriteRQXResigerLUMVal::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteRQXResigerDisconnectLineVal(int port, int index, const std::array<uint8_t, 2>& setting,
                                                              uint8_t value)
{
    const uint8_t data[4] = {setting[0], setting[1], 0x00, value};
    return Send(port, index, kRegisterDisconnectLine, data, 4,
                "[USB] function WriteRQXResigerDisconnectLineVal::!WriteRQXData failed!!!");
}

bool ReceiverRegisterWriter::WriteRQXResigerVal(int port, int index, const uint8_t* block36)
{
    // The block must hold at least 36 readable bytes, as no length is passed along to check.
    return Send(port, index, kRegisterPage, block36, 36, "[USB] function WriteRQXResigerVal::!WriteRQXData");
}

bool ReceiverRegisterWriter::CWriteRQXSDRAMData(int port, int index, uint32_t address, const std::array<uint8_t, 4>& value)
{
    return Send(port, index, address, value.data(), 4, "[USB] function CWriteRQXSDRAMData::!WriteRQXData");
}

bool ReceiverRegisterWriter::WriteRQXSDRAMData(int port, int index, uint32_t address, const uint8_t* data, size_t length)
{
    // One buffer serves all pieces, so after the first full piece no further allocation is needed.
    std::vector<uint8_t> packet;
    const uint16_t target = m_addressing.Target(port, index);
    const uint16_t source = m_addressing.Source(port);
    // A length of 1300 goes out as 512, 512 and 276 bytes at address offsets 0, 512 and 1024. A
    // length of 0 sends nothing and returns true.
    for (size_t done = 0; done < length; done += kSdramPiece) {
        const size_t piece = std::min<size_t>(kSdramPiece, length - done);
        const I2C_COMMAND header =
            ReceiverPacket::WriteHeader(target, source, address + static_cast<uint32_t>(done), static_cast<uint16_t>(piece));
        ReceiverPacket::BuildWriteRequest(header, data + done, piece, packet);
        if (!m_transport.WriteRQXData(port, packet.data(), static_cast<uint16_t>(packet.size()))) {
            WriteTraceA(kTrace, "CMCBPhysicsScreenManControlDlg::WriteRQXSDRAMData %s_LEN[%d]", "[USB] failed",
                        static_cast<int>(piece));
            // Stops at the first failed piece. The earlier ones have already been sent, so the
            // caller must regard the range as partly written.
            return false;
        }
    }
    return true;
}

bool ReceiverRegisterWriter::WriteStartupSettings(int port, int index, uint32_t mask,
                                                  const std::array<std::array<uint8_t, 4>, 9>& values)
{
    for (int bit = 0; bit < 9; ++bit) {
        // A selected bit without an address is skipped and does not count as a failure: mask 0x41
        // writes bit 0 at 0x220000, passes over bit 6 and returns true.
        if ((mask & (1u << bit)) == 0 || StartupSettingAddress(bit) == 0)
            continue;
        // A failure ends the loop, with the settings of the lower bits already sent.
        if (!CWriteRQXSDRAMData(port, index, StartupSettingAddress(bit), values[static_cast<size_t>(bit)]))
            return false;
    }
    return true;
}

bool ReceiverRegisterWriter::SendPortBroadcastCommand(int port, uint32_t& status)
{
    const uint8_t zeros[4] = {0, 0, 0, 0};
    const I2C_COMMAND header = ReceiverPacket::WriteHeader(m_addressing.Target(port, kReceiverIndexAll),
                                                           m_addressing.Source(port), kAddressIssueCommand, 4);
    // Send cannot be used here, because it would append a CRC that this command does not carry.
    const std::vector<uint8_t> packet = ReceiverPacket::BuildLinkCommand(header, zeros, 4);
    if (m_transport.WriteRQXData(port, packet.data(), static_cast<uint16_t>(packet.size())))
        return true;
    // The status is stored only on failure; after a success the caller's value stays as it was, so
    // it should be set beforehand.
    status = kTransferUsbFailed;
    return false;
}

bool ReceiverRegisterWriter::SendPortBroadcastChecked(int port)
{
    uint32_t status = 0;
    // A failed send stores kTransferUsbFailed, which decodes to 0, so the result is then false.
    return SendPortBroadcastCommand(port, status) || DecodeTransferStatus(status) > 0;
}
