#pragma once
// The protocol state and operations of one controller (sending card), without a
// window: the device object, the screen records, the locks and the link protocol
// to the sending card and the receiving cards behind it. The controller dialog
// owns one and shows it.
//
// Locks: the device lock (recursive) covers every whole transaction with the cards
// and every change of the screen records; the grid lock is always taken after it
// (LockDeviceAndGrid). The components below take no lock: callers hold DeviceLock()
// while they use them. The operations of this class take the device lock themselves.

#include "Halvern/files/ReceiverTypeList.h"
#include "Halvern/link/DeviceTurnGate.h"
#include "Halvern/link/LinkAddressing.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/PacketSerialCounter.h"
#include "Halvern/link/RQXAnswerParser.h"
#include "Halvern/link/ReceiverBlockReader.h"
#include "Halvern/link/ReceiverRegisterWriter.h"
#include "Halvern/link/SenderCardTransactions.h"
#include "Halvern/link/UsbCommandTransport.h"
#include "Halvern/models/ControlDialogState.h"
#include "Halvern/screen/BoxDesignRecord.h"
#include "Halvern/screen/LogicScreenGroup.h"
#include "Halvern/startup/ReceiverTableBuilder.h"
#include "Halvern/startup/SenderDesignAreaWriter.h"
#include "Halvern/startup/SenderFlashSynchroniser.h"
#include "Halvern/startup/SenderMemoryData.h"
#include "Halvern/startup/SenderMemoryDataBuilder.h"
#include "Halvern/startup/SenderMemoryImages.h"
#include "Halvern/startup/SenderRamInitialiser.h"
#include "Halvern/startup/SenderSettingsReader.h"
#include "Halvern/startup/SenderSettingsRecord.h"

#include <atomic>
#include <list>
#include <mutex>
#include <string>
#include <vector>

class ILPC23XXChipCommInterface;

struct LinkCoreSettings {
    AnswerTiming timing;           // ReadLinkSettings().answer: "rqx_time_out", "rqx_sleep_time"
    bool extendedBlocks = false;   // "wirte_flash_detect_data" / "enable" is "true"
    std::string dumpFolder;        // refused answers; empty: the user's "LOG/" (platform/UserFiles.h)
};

class MCBLinkCore {
public:
    // Both locks, device lock first.
    struct DeviceAndGridLock {
        std::unique_lock<std::recursive_mutex> device;
        std::unique_lock<std::mutex> grid;
    };

    MCBLinkCore(ILinkClock& clock, const LinkCoreSettings& settings, PacketSerialCounter& serials = PacketSerialCounter::Shared());
    ~MCBLinkCore();
    MCBLinkCore(const MCBLinkCore&) = delete;
    MCBLinkCore& operator=(const MCBLinkCore&) = delete;

    // Takes the device object (released when replaced or at destruction) and keeps
    // its device number and device type.
    void AttachDevice(ILPC23XXChipCommInterface* device);
    void DetachDevice();
    bool HasDevice() const;
    ILPC23XXChipCommInterface* Device() const { return m_device; }
    int DeviceType() const { return m_deviceType; }
    uint16_t DeviceNumber() const { return m_addressing.deviceNumber; }
    // Nonzero when the card answers the keep-alive reversed; the flash copies of the
    // oldest generation's data are kept only then.
    int AnswerByteOrder() const { return m_answerByteOrder; }
    void SetPortTargetFlag(int port, int flag);

    std::recursive_mutex& DeviceLock() { return m_deviceLock; }
    DeviceAndGridLock LockDeviceAndGrid();
    std::atomic<bool>& BusyFlag() { return m_busy; }
    // The hand-over of the device between the detection cycle and polling clients.
    DeviceTurnGate& Turns() { return m_turns; }

    // Records.
    std::vector<LogicScreenGroup>& LogicScreenGroups() { return m_groups; }
    std::list<BoxDesignRecord>& BoxDesignList() { return m_boxDesigns; }
    SenderMemoryData& MemoryData() { return m_memoryData; }
    ReceiverTypeList& ReceiverTypes() { return m_receiverTypes; }
    ControlDialogState& DialogState() { return m_dialogState; }
    SenderMemoryImages& MemoryImages() { return m_images; }
    const LinkAddressing& Addressing() const { return m_addressing; }

    // Components (hold DeviceLock()).
    UsbCommandTransport& Transport() { return m_transport; }
    SenderCardTransactions& Sender() { return m_sender; }
    ReceiverBlockReader& Reader() { return m_reader; }
    ReceiverRegisterWriter& Writer() { return m_writer; }
    SenderFlashSynchroniser& FlashSync() { return m_flashSync; }
    ReceiverTableBuilder& Tables() { return m_tables; }
    SenderDesignAreaWriter& DesignAreas() { return m_designAreas; }
    RQXAnswerParser& AnswerParser() { return m_parser; }

    // ---- Operations (take the device lock) ----
    // An SDRAM write bracketed by lifting and restoring the card's write protection;
    // the protection is restored also when the write fails.
    bool WriteReceiverSdram(int port, int index, uint32_t address, const uint8_t* data, size_t length);
    bool ReadReceiverCardInfo(ReceiverCardInfo& info, int port, int index, uint32_t& status);
    // Reads the card's picture parameters; keeps width, height and rate and tells
    // which changed.
    bool ReadVGAParameter();
    int ScreenWidth() const { return m_picture.width; }
    int ScreenHeight() const { return m_picture.height; }
    int RefreshRate() const { return m_picture.refreshRate; }
    // The detection cycle's flash steps.
    void SyncParameterBlock();
    void SyncMemoryDataBlocks();
    bool WriteSenderMemoryBlocks();
    void BuildReceiverOrderTables();
    // The per-port memory blocks, the video block and the receiver entry tables from
    // the screen records.
    void BuildSenderMemoryData();
    // The parameter sector image (memory block 0) with the settings of section
    // "init_tqx_ram_data" of the user settings; true when its copy was written.
    bool InitSenderRamData();
    // 0 for device types 2 and 3 (and without a device); else 1 with the record filled.
    int GetSenderSettingTexts(SenderSettingsRecord& record);

private:
    std::recursive_mutex m_deviceLock;
    std::mutex m_gridLock;
    std::atomic<bool> m_busy{false};
    DeviceTurnGate m_turns;

    ILPC23XXChipCommInterface* m_device = nullptr;
    int m_deviceType = 0;
    int m_answerByteOrder = 0;
    LinkAddressing m_addressing;
    PictureParameters m_picture;

    std::vector<LogicScreenGroup> m_groups;
    std::list<BoxDesignRecord> m_boxDesigns;
    SenderMemoryData m_memoryData;
    ReceiverTypeList m_receiverTypes;
    ControlDialogState m_dialogState;
    SenderMemoryImages m_images;

    RQXAnswerParser m_parser;
    UsbCommandTransport m_transport;
    SenderCardTransactions m_sender;
    ReceiverBlockReader m_reader;
    ReceiverRegisterWriter m_writer;
    SenderFlashSynchroniser m_flashSync;
    ReceiverTableBuilder m_tables;
    SenderDesignAreaWriter m_designAreas;
    SenderMemoryDataBuilder m_memoryBuilder;
    SenderRamInitialiser m_ramInitialiser;
    SenderSettingsReader m_settingsReader;
};
