/*
 * Holds everything one sending card needs: the device object, the screen records and the
 * components that talk to the card. The public operations are thin: each takes the recursive
 * device lock, then hands shared state such as the groups, box designs or memory data to a
 * component, which takes no lock itself. Because the lock is recursive, a thread that already
 * holds DeviceLock() can call these operations. AttachDevice comes first for work with a card, as
 * it gives the transport its device and fills the device number used in addressing.
 */
#include "Halvern/link/MCBLinkCore.h"

#include "common/usb/ILPC23XXChipCommInterface.h"
#include "common/SupportHelpers.h"
#include "platform/Folders.h"
#include "platform/UserFiles.h"

#include <cwchar>

namespace {

// The result is used as a plain prefix for dump file names, so a configured folder must end with
// its own slash.
std::string DumpFolderOf(const LinkCoreSettings& settings)
{
    if (!settings.dumpFolder.empty())
        return settings.dumpFolder;
    return platform::UserPath("LOG/");
}

constexpr int kSettingLength = 260;

// Section "init_tqx_ram_data": "init_flag" counts only when "enable" is "true".
RamInitSettings ReadRamInitSettings()
{
    RamInitSettings settings;
    wchar_t value[kSettingLength] = {};
    // The comparison is exact and case-sensitive: "True" or "1" leaves the feature off, just like
    // a missing setting.
    settings.enabled = ReadUserSetting(L"init_tqx_ram_data", L"enable", value, kSettingLength) &&
                       std::wcscmp(value, L"true") == 0;
    if (!settings.enabled)
        return settings;
    // Clears the "true" left by the first read, since both reads share one buffer.
    value[0] = L'\0';
    if (ReadUserSetting(L"init_tqx_ram_data", L"init_flag", value, kSettingLength)) {
        settings.flagRead = true;
        // Parsed as decimal, though the trace prints hexadecimal: the text "16" is logged as
        // 00000010. Text that does not start with a number gives 0, and flagRead is still set.
        settings.initFlag = static_cast<uint32_t>(std::wcstoul(value, nullptr, 10));
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "init_tqx_ram_data=init_flag = %.8X", settings.initFlag);
    }
    return settings;
}

}  // namespace

// Members are constructed in the order the class declares them, not in the order of this list. The
// state and the parser are declared before the components that receive them, and m_reader before
// m_writer, so keep that order when adding a member. The clock and the serial counter are held by
// reference further down and must outlive this object.
MCBLinkCore::MCBLinkCore(ILinkClock& clock, const LinkCoreSettings& settings, PacketSerialCounter& serials)
    : m_parser(DumpFolderOf(settings), clock), m_transport(clock, m_parser), m_sender(m_transport),
      m_reader(m_transport, m_addressing, serials), m_writer(m_transport, m_addressing, m_reader, m_receiverTypes),
      m_flashSync(m_memoryData, m_sender, m_busy), m_tables(m_memoryData, m_flashSync),
      m_designAreas(m_memoryData, m_sender, m_busy), m_memoryBuilder(m_images, m_dialogState),
      m_ramInitialiser(m_dialogState), m_settingsReader(m_sender)
{
    m_transport.SetAnswerTiming(settings.timing);
    m_memoryData.bExtendedBlocks = settings.extendedBlocks ? 1 : 0;
}

MCBLinkCore::~MCBLinkCore()
{
    // Runs before any member is destroyed, so the lock and the transport still exist while the
    // device is released.
    DetachDevice();
}

// Passing null is allowed: it releases the current device and resets type, byte order and number
// to 0.
void MCBLinkCore::AttachDevice(ILPC23XXChipCommInterface* device)
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    // Attaching the same pointer again must not release it, because it stays in use afterwards.
    if (m_device && m_device != device)
        m_device->Release();
    m_device = device;
    m_transport.SetDevice(device);
    m_deviceType = device ? device->GetDeviceType() : 0;
    m_answerByteOrder = device ? device->GetAnswerByteOrder() : 0;
    m_addressing.deviceNumber = device ? device->GetDeviceNumber() : 0;
}

// Unlike attaching null, this keeps the last device type, byte order and number. A second call
// finds m_device null and releases nothing.
void MCBLinkCore::DetachDevice()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    if (m_device)
        m_device->Release();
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
    // Two slots exist, so port 0 uses the first and every other value the second; port 5 would
    // land in slot 1.
    m_addressing.portTargetFlag[port != 0 ? 1 : 0] = flag;
}

MCBLinkCore::DeviceAndGridLock MCBLinkCore::LockDeviceAndGrid()
{
    DeviceAndGridLock locks;
    // The device lock has to come before the grid lock; a thread taking them the other way round
    // could deadlock with this one. Both stay held for as long as the caller keeps the returned
    // struct.
    locks.device = std::unique_lock<std::recursive_mutex>(m_deviceLock);
    locks.grid = std::unique_lock<std::mutex>(m_gridLock);
    return locks;
}

bool MCBLinkCore::WriteReceiverSdram(int port, int index, uint32_t address, const uint8_t* data, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    if (!m_writer.EnableSDRAMWritePretect(port, index, true))
        return false;
    // Both results are kept in variables so that the closing call runs even after a failed write;
    // joining the calls with && would skip it.
    const bool written = m_writer.WriteRQXSDRAMData(port, index, address, data, length);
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
    // Read into a local first, so a failed read leaves the previous width, height and rate in
    // place.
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
    // The synchroniser is not constructed with the box designs, so the callback supplies them
    // together with the design area writer.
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

void MCBLinkCore::BuildSenderMemoryData()
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    m_memoryBuilder.BuildSenderMemoryData(m_groups, m_boxDesigns, m_addressing.deviceNumber);
}

bool MCBLinkCore::InitSenderRamData()
{
    // The user settings are read before the lock is taken, so that file access does not hold up
    // other users of the device.
    const RamInitSettings settings = ReadRamInitSettings();
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    return m_ramInitialiser.InitSenderRamData(m_memoryData.blocks[0], m_groups, settings, platform::ProgramFolder());
}

int MCBLinkCore::GetSenderSettingTexts(SenderSettingsRecord& record)
{
    std::lock_guard<std::recursive_mutex> lock(m_deviceLock);
    if (!m_device)
        return 0;
    const int result = m_settingsReader.GetSenderSettingTexts(m_deviceType, record);
    // On 0 the four fields below are left as the caller passed them.
    if (result == 0)
        return 0;
    record.deviceId = m_dialogState.deviceKey;
    // Rate, width and height come from the last successful ReadVGAParameter; nothing is read from
    // the card for them here.
    record.refreshRate = m_picture.refreshRate;
    record.width = m_picture.width;
    record.height = m_picture.height;
    return result;
}
