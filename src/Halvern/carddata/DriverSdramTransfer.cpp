#include "Halvern/carddata/DriverSdramTransfer.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverCardInfo.h"
#include "Halvern/link/TransferStatus.h"
#include "Halvern/models/ControlDialogSeams.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <exception>
#include <memory>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr int kAllCards = 255;
constexpr size_t kSdramBlock = 512;
constexpr uint8_t kReadyBits = 0x03;

struct Releaser {
    void operator()(IDesignPlugin* object) const
    {
        if (object)
            object->Release();
    }
};

template <typename T>
std::unique_ptr<T, Releaser> Own(T* object)
{
    return std::unique_ptr<T, Releaser>(object);
}

struct ListReleaser {
    void operator()(IObjectIteratorInterface* list) const
    {
        if (list)
            list->Release();
    }
};

// The data of the first box design, or false when the driver has none.
bool ReadFirstDesign(IPhysicsScreenDataInterface& screen, DriverSdramData& data)
{
    std::unique_ptr<IBoxDesignDataListInterface, ListReleaser> designs(screen.GetBoxDesignDataList());
    if (!designs || !designs->MoveFirst())
        return false;
    const uint32_t length = designs->GetSDRAMTemplateDataLen();
    if (length > DriverSdramData::kTableAddress)
        return false;  // it would overwrite the tables behind it
    if (uint8_t* bytes = designs->GetSDRAMTemplateData()) {
        data.boxTemplate.assign(bytes, bytes + length);
        delete[] bytes;
    }
    data.boxTemplate.resize((data.boxTemplate.size() + kSdramBlock - 1) / kSdramBlock * kSdramBlock, 0);
    data.table.assign(DriverSdramData::kTableSize, 0);
    if (uint32_t* table = designs->GetRegisterTable()) {
        for (size_t i = 0; i < DriverSdramData::kTableSize / 4; ++i)
            halvern::PutLe32(&data.table[i * 4], table[i]);
        delete[] table;
    }
    data.moduleTable.assign(DriverSdramData::kModuleTableSize, 0);
    if (const uint8_t* block = designs->GetParamBlock())
        data.moduleTable.assign(block, block + DriverSdramData::kModuleTableSize);
    return true;
}

// The port of the driver's screen: the port number of its last line board. A line
// board is one port of the sending card and carries that port's number; the
// controller model's sockets carry their kind and baud rate (1073741824 for the
// gigabit sockets of the shipped models), which name no port.
int LastPort(IPhysicsScreenDataInterface& screen)
{
    std::unique_ptr<ILineboradDataInterface, ListReleaser> boards(screen.GetLineboardData());
    int port = -1;
    if (boards)
        for (bool more = boards->MoveFirst(); more; more = boards->MoveNext())
            port = boards->GetParam2();
    return port;
}

}  // namespace

int DriverSdramTransfer::SendDataToCard(const std::wstring& driverPath)
{
    DeviceTransaction transaction(m_core);
    try {
        return Transfer(driverPath) ? 1 : 0;
    } catch (const std::exception&) {
        WriteTraceA(kTrace, "[%s] exception !!!", "SendDataToCard");
        return 0;
    }
}

bool DriverSdramTransfer::Transfer(const std::wstring& driverPath)
{
    auto screen = Own(m_source.CreateScreenData());
    if (!screen || screen->Load(driverPath.c_str()) != 0)
        return false;
    DriverSdramData data;
    data.port = LastPort(*screen);
    // Only the two ports of the sending card address receiving cards.
    if (data.port != 0 && data.port != 1)
        return false;
    ReceiverRegisterWriter& writer = m_core.Writer();
    uint32_t status = 0;
    if (!writer.SendPortBroadcastCommand(data.port, status) && DecodeTransferStatus(status) < 1)
        return false;
    if (!ReadFirstDesign(*screen, data))
        return false;

    if (!writer.WriteReceiverDisplayMode(data.port, 0, false, false))
        return false;
    WriteTraceA(kTrace, "off screen ");
    bool written = writer.EnableSDRAMWritePretect(data.port, kAllCards, true);
    written = written && (data.boxTemplate.empty() ||
                          writer.WriteRQXSDRAMData(data.port, kAllCards, DriverSdramData::kTemplateAddress,
                                                   data.boxTemplate.data(), data.boxTemplate.size()));
    written = written && writer.WriteRQXSDRAMData(data.port, kAllCards, DriverSdramData::kTableAddress,
                                                  data.table.data(), data.table.size());
    written = written && writer.WriteRQXSDRAMData(data.port, kAllCards, DriverSdramData::kModuleTableAddress,
                                                  data.moduleTable.data(), data.moduleTable.size());
    // The picture and the protection come back even after a failed write: a dark,
    // writable screen would be worse than the failure itself.
    const bool shown = writer.WriteReceiverDisplayMode(data.port, 0, true, false);
    const bool protectedAgain = writer.EnableSDRAMWritePretect(data.port, kAllCards, false);
    if (!written || !shown || !protectedAgain)
        return false;
    return WaitReady(data.port);
}

bool DriverSdramTransfer::WaitReady(int port)
{
    for (int poll = 0; poll < kReadyPolls; ++poll) {
        if (poll > 0)
            m_clock.SleepMs(kPollIntervalMs);
        ReceiverCardInfo info;
        uint32_t status = 0;
        if (m_core.ReadReceiverCardInfo(info, port, 0, status) && info.valid &&
            (info.CrcStatus() & kReadyBits) == kReadyBits)
            return true;
    }
    return false;
}
