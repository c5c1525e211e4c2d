/*
 * Carries out commands that reach past a single box, through the link core's receiver writer, its
 * sender and the power card. The current port is a reference to the owner's variable: the display
 * switch moves it to the port that answered, and the control parameter then goes to that port.
 * Most commands take the device lock and busy flag through a DeviceTransaction, but the display
 * switch sets the flag by hand because it has to outlast the call. The control parameter can also
 * be dumped to a file, as the trace settings decide.
 */
#include "Halvern/models/ScreenWideCommands.h"

#include "Halvern/detect/PowerCardControl.h"
#include "Halvern/detect/SpecialCards.h"
#include "Halvern/files/OffsetSettings.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/TransferStatus.h"
#include "Halvern/link/WriteBufferToFile.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

#include <filesystem>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr int kAllCards = 255;
constexpr uint8_t kDisplayByteOn = 10;

}  // namespace

int ScreenWideCommands::ApplyAutoPowerCommand(int value)
{
    WriteTraceW(kTrace, L"[自动电源]--->%d", value);
    // Stored before the value is looked at, so LastAutoPowerValue also reports a value that does
    // nothing here or a power switch that failed.
    m_lastAutoPower = value;
    if (value == 0 || value == 1) {
        const bool enable = value == 1;
        // The state starts as enabled, so a first command of 1 returns here without sending
        // anything.
        if (enable == m_imageEnabled)
            return 1;
        m_imageEnabled = enable;
        WriteTraceA(kTrace, "m_bEnbaleImageCMD(%d) = bEnable(%d)", int(enable), int(enable));
        DeviceTransaction transaction(m_core);
        ReceiverRegisterWriter& writer = m_core.Writer();
        writer.SendPortBroadcastChecked(0);
        writer.SendPortBroadcastChecked(1);
        writer.WriteReceiverDisplayMode(0, kAllCards, m_imageEnabled, false);
        writer.WriteReceiverDisplayMode(1, kAllCards, m_imageEnabled, false);
    } else if (value == 2) {
        WriteTraceW(kTrace, L"[自动电源]--->关");
        return m_power.SetPowerCardSwitch(special_cards::kPowerOff) ? 1 : 0;
    } else if (value == 3) {
        WriteTraceW(kTrace, L"[自动电源]--->开");
        return m_power.SetPowerCardSwitch(special_cards::kPowerOn) ? 1 : 0;
    }
    return 1;
}

bool ScreenWideCommands::SwitchDisplayMode(int flag)
{
    // The result is that of the card write alone. The sender flag goes to false only when the card
    // took a non-zero flag; a failed start and the switch back both set it to true.
    const bool written = m_core.Writer().WriteReceiverDisplayMode(m_currentPort, 0, true, flag != 0);
    if (written && flag != 0) {
        m_core.Sender().SendSenderDisplayFlag(false);
        return written;
    }
    m_core.Sender().SendSenderDisplayFlag(true);  // 0x55; its answer is not checked
    return written;
}

int ScreenWideCommands::SwitchDisplayOnAnsweringPort(int flag)
{
    // The lock ends with this call while the busy flag may stay set, which is why no
    // DeviceTransaction is used.
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    if (flag == 0) {
        SwitchDisplayMode(0);
        m_core.BusyFlag() = false;
        return 0;
    }
    m_core.BusyFlag() = true;
    for (int port = 0; port < 2; ++port) {
        uint32_t status = 0;
        // A port is skipped only when the send failed and its status also decodes below 1;
        // otherwise the read of card 0 decides.
        if (!m_core.Writer().SendPortBroadcastCommand(port, status) && DecodeTransferStatus(status) < 1)
            continue;
        ReceiverCardInfo info;
        uint32_t readStatus = 0;
        if (m_core.ReadReceiverCardInfo(info, port, 0, readStatus) && info.valid) {
            // Must be set before the switch below, which writes to the current port.
            m_currentPort = static_cast<uint16_t>(port);
            // The busy flag stays set: the detection cycle waits for the end call.
            return SwitchDisplayMode(flag) ? 1 : 0;
        }
    }
    // No end call follows a failed start, so the detection cycle is let go here.
    m_core.BusyFlag() = false;
    return 0;
}

int ScreenWideCommands::ApplyControlParameter(const uint8_t* parameter8)
{
    DeviceTransaction transaction(m_core);
    const int result = m_core.Writer().WriteReceiverControlParameter(m_currentPort, parameter8) ? 1 : 0;
    // Runs after the write and inside the same transaction, so a block read back for the dump is
    // taken after the write. It runs after a failed write too and does not alter the result.
    DumpControlParameter(parameter8);
    return result;
}

void ScreenWideCommands::DumpControlParameter(const uint8_t* parameter8)
{
    if (!m_traceSettings)
        return;
    // The match is exact: "true" or "1" counts as off, as does a key that cannot be read.
    const auto isTrue = [this](const wchar_t* key) {
        std::wstring value;
        return m_traceSettings->Read(L"TRACE", key, value) && value == L"True";
    };
    if (!isTrue(L"PrintFile"))
        return;
    std::string folder = m_moduleFolder + "Log/";
    std::wstring path;
    std::error_code error;
    // With the error argument a path that cannot be examined yields false instead of throwing, and
    // the dump goes to the default folder.
    if (m_traceSettings->Read(L"TRACE", L"Path", path) && !path.empty() &&
        std::filesystem::is_directory(platform::PathFromWide(path), error)) {
        folder = platform::PathFromWide(path).string();
        if (folder.back() != '/')
            folder += '/';
    }
    std::filesystem::create_directories(folder, error);
    const std::string file = folder + "SDRAMepcontrolparameter.data";
    if (isTrue(L"ReadSDRAM")) {
        ReceiverCardInfo info;
        uint32_t status = 0;
        // A failed or invalid read falls through to the 8 bytes that were passed in.
        if (m_core.ReadReceiverCardInfo(info, m_currentPort, 0, status) && info.valid) {
            WriteBufferToFile(file, info.raw.data(), info.raw.size());
            return;
        }
    }
    WriteBufferToFile(file, parameter8, 8);
}

int ScreenWideCommands::SetAllBoxesDisplayFlag(int flag, const std::function<void()>& saveDeviceData)
{
    // Held until the return, so saveDeviceData runs under the device lock as well.
    DeviceTransaction transaction(m_core);
    for (auto& group : m_core.LogicScreenGroups())
        for (auto& screen : group.screens)
            for (LogicScreenBoxRecord& box : screen->boxes)
                box.status.displayFlag = flag != 0 ? kDisplayByteOn : 0;
    if (saveDeviceData)
        saveDeviceData();
    return 1;
}
