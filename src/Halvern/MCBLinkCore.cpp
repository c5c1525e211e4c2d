/*
 * Owns the attached device and ties together the parts that talk to it: transport, sender, reader,
 * writer, table building and flash sync. The operations here take the device lock and pass the
 * work on to one of these parts. The lock is recursive, so a thread that already holds it can call
 * them.
 */
#include "Halvern/MCBLinkCore.h"

#include "Sorrent/ILPC23XXChipCommInterface.h"
#include "common/SupportHelpers.h"

namespace {

// A configured folder is used as it stands; an empty one gives LOG/ below the module's folder.
std::string DumpFolderOf(const LinkCoreSettings& settings)
{
    if (!settings.dumpFolder.empty())
        return settings.dumpFolder;
    return WideToAnsi(GetModuleFolder().c_str()) + "LOG/";
}

}  // namespace

MCBLinkCore::MCBLinkCore(ILinkClock& clock, const LinkCoreSettings& settings, PacketSerialCounter& serials)
    : m_parser(DumpFolderOf(settings), clock), m_transport(clock, m_parser), m_sender(m_transport),
      m_reader(m_transport, m_addressing, serials), m_writer(m_transport, m_addressing, m_reader, m_receiverTypes),
      m_flashSync(m_memoryData, m_sender, m_busy), m_tables(m_memoryData, m_flashSync),
      m_designAreas(m_memoryData, m_sender, m_busy)
{
    m_transport.SetAnswerTiming(settings.timing);
    m_memoryData.bExtendedBlocks = settings.extendedBlocks ? 1 : 0;
}

MCBLinkCore::~MCBLinkCore()
{
    DetachDevice();
}

// Takes over the caller's reference: no reference is added here, and the core releases the device
// when another replaces it or on detach. Attaching the same pointer again releases nothing, so the
// device stays usable. Null empties the link and sets type and number to 0.
void MCBLinkCore::AttachDevice(ILPC23XXChipCommInterface* device)
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    if (m_device && m_device != device)
        m_device->Release();
    m_device = device;
    m_transport.SetDevice(device);
    m_deviceType = device ? device->GetDeviceType() : 0;
    m_addressing.deviceNumber = device ? device->GetDeviceNumber() : 0;
}

void MCBLinkCore::DetachDevice()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    if (m_device)
        m_device->Release();
    // Cleared after the release so that a second detach, such as the one in the destructor, does
    // not release again.
    m_device = nullptr;
    m_transport.SetDevice(nullptr);
}

bool MCBLinkCore::HasDevice() const
{
    return m_device != nullptr;
}

void MCBLinkCore::SetPortTargetFlag(int port, int flag)
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    // Any port other than 0 shares the second flag.
    m_addressing.portTargetFlag[port != 0 ? 1 : 0] = flag;
}

// Takes the device lock before the grid lock; code that needs both must keep this order, or two
// threads can block each other. The grid lock is not recursive, so the caller must not hold it
// already.
MCBLinkCore::DeviceAndGridLock MCBLinkCore::LockDeviceAndGrid()
{
    DeviceAndGridLock locks;
    locks.device = std::unique_lock<std::recursive_mutex>(m_deviceLock);
    locks.grid = std::unique_lock<std::mutex>(m_gridLock);
    return locks;
}

bool MCBLinkCore::WriteReceiverSdram(int port, int index, uint32_t address, const uint8_t* data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    if (!m_writer.EnableSDRAMWritePretect(port, index, true))
        return false;
    const bool written = m_writer.WriteRQXSDRAMData(port, index, address, data, length);
    // Runs after a failed write too, so that the card does not stay in the state set for writing.
    // Success needs both the write and this call.
    const bool restored = m_writer.EnableSDRAMWritePretect(port, index, false);
    return written && restored;
}

bool MCBLinkCore::ReadReceiverCardInfo(ReceiverCardInfo& info, int port, int index, uint32_t& status)
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    return m_reader.ReadReceiverCardInfo(info, port, index, status, m_receiverTypes);
}

bool MCBLinkCore::ReadVGAParameter()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    // Read into a local first: a failed read leaves the former picture parameters in place.
    PictureParameters read;
    if (!m_transport.ReadVGAParameter(m_deviceType, read))
        return false;
    m_picture = read;  // no picture parameters read as zeros
    return true;
}

void MCBLinkCore::SyncParameterBlock()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    m_flashSync.SyncParameterBlock();
}

void MCBLinkCore::SyncMemoryDataBlocks()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    // The flash sync is built without the design areas, so their write is handed to it as a
    // callback.
    m_flashSync.SyncMemoryDataBlocks([this] { return m_designAreas.WriteSenderMemoryBlocks(m_boxDesigns); });
}

bool MCBLinkCore::WriteSenderMemoryBlocks()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    return m_designAreas.WriteSenderMemoryBlocks(m_boxDesigns);
}

void MCBLinkCore::BuildReceiverOrderTables()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    m_tables.BuildReceiverOrderTables(m_groups);
}
