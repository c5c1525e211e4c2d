#pragma once
// Writes of one register, or one block of SDRAM, of one receiving card (index
// 0-253) or of every card of a port (index 255): each is one write request passed
// on by the sending card. Nothing is retried here; the caller holds the device lock
// and brackets every SDRAM write with lifting and restoring the write protection.

#include "Halvern/link/LinkAddressing.h"

#include <array>
#include <cstddef>
#include <cstdint>

class ReceiverBlockReader;
class ReceiverTypeList;
class UsbCommandTransport;

class ReceiverRegisterWriter {
public:
    static constexpr int kSdramPiece = 512;
    // Start-up setting addresses by mask bit (bit 0 = 0x01 ... bit 8 = 0x100).
    static uint32_t StartupSettingAddress(int bit);

    ReceiverRegisterWriter(UsbCommandTransport& transport, const LinkAddressing& addressing, ReceiverBlockReader& reader,
                           const ReceiverTypeList& types);

    bool EnableSDRAMWritePretect(int port, int index, bool enable);
    bool WritedRQXResigerMirrorInfo(int port, int index, uint32_t firstSector, uint32_t sectorCount, uint32_t mode);
    bool WriteRQXResigerSDRAMOrFLASHStatus(int port, int index, uint8_t value);
    bool WriteRQXResigerSDRAMOrFLASHImageStatus(int port, int index, uint8_t value);
    bool WriteRQXResigerSDRAMOrFLASHVerifyStatus(int port, int index, uint8_t value);
    bool WriteRQXResigerStartupSettingDataStatus(int port, int index, uint8_t value);
    bool WriteReceiverDisplayMode(int port, int index, bool on, bool modeFlag);
    bool WriteReceiverControlParameter(int port, const uint8_t* parameter8);
    bool WriteReceiverRegister0(int port, int index, uint8_t first, uint8_t second, uint8_t third);
    bool WriteRQXResigerBPVVal(int port, int index, uint8_t value);
    bool WriteRQXResigerLUMVal(int port, int index, uint8_t first, uint8_t second, uint8_t third);
    bool WriteRQXResigerDisconnectLineVal(int port, int index, const std::array<uint8_t, 2>& setting, uint8_t value);
    bool WriteRQXResigerVal(int port, int index, const uint8_t* block36);
    bool CWriteRQXSDRAMData(int port, int index, uint32_t address, const std::array<uint8_t, 4>& value);
    bool WriteRQXSDRAMData(int port, int index, uint32_t address, const uint8_t* data, size_t length);
    // One 4-byte write per mask bit, values indexed by the bit number.
    bool WriteStartupSettings(int port, int index, uint32_t mask, const std::array<std::array<uint8_t, 4>, 9>& values);

    // The port-wide link command to every card of the port (22 bytes, no CRC).
    bool SendPortBroadcastCommand(int port, uint32_t& status);
    bool SendPortBroadcastChecked(int port);

private:
    bool Send(int port, int index, uint32_t address, const uint8_t* data, size_t size, const char* failure);
    bool WriteStatusField(int port, int index, int field, uint8_t value, const char* failure);

    UsbCommandTransport& m_transport;
    const LinkAddressing& m_addressing;
    ReceiverBlockReader& m_reader;
    const ReceiverTypeList& m_types;
};
