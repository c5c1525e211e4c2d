/*
 * Finds, reads and switches the power card, keeping its last known state for other threads.
 * ReadSpecialCard leaves the current port on the one that answered, and SetPowerCardSwitch sends
 * all its writes there. SwitchPowerOutputs and PatrolPowerCard read the card's state first, derive
 * a switch value from it and go through SetPowerCardSwitch.
 */
#include "Halvern/detect/PowerCardControl.h"

#include "Halvern/detect/SpecialCards.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverPacket.h"
#include "common/SupportHelpers.h"

using namespace special_cards;

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr uint32_t kStoreMode = 10;

}  // namespace

bool PowerCardControl::ReadSpecialCard(MCBLinkCore& core, uint16_t& currentPort, int index, ReceiverCardInfo& info)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint32_t status = 0;
        if (core.ReadReceiverCardInfo(info, currentPort, index, status) && info.valid &&
            (info.StatusFlags() & ledcard::kStatusCardLost) == 0)
            return true;
        // The port changes only after the first miss. Starting on 0 with no answer on either port
        // leaves it on 1, and the next call begins there and then tries 0.
        if (attempt == 0)
            currentPort = currentPort != 0 ? 0 : 1;
    }
    return false;
}

bool PowerCardControl::SetPowerCardSwitch(uint8_t value)
{
    DeviceTransaction transaction(m_core);
    WriteTraceW(kTrace, L"[电源]--->开始写电源开关[%d]", value);
    ReceiverCardInfo info;
    // A power card that answers on neither port gets nothing written: the switch fails.
    if (!ReadSpecialCard(m_core, m_currentPort, kPowerCardIndex, info)) {
        WriteTraceW(kTrace, L"[电源]--->读取电源卡寄存器失败[PX=%d]", m_currentPort);
        return false;
    }
    // Copied after the read, which may have moved the current port.
    const int port = m_currentPort;
    const std::array<uint8_t, 4> record = {0x80, value, 0xFF, 0xFF};
    const LinkAddressing& addressing = m_core.Addressing();
    // The power card's source address is its own target with the source bit: the
    // ordinary source index 0xF0 is the power card's index 240.
    const I2C_COMMAND header = ReceiverPacket::WriteHeader(addressing.Target(port, kPowerCardIndex),
                                                           addressing.Source(port), kPowerSwitchRegister, 4);
    const std::vector<uint8_t> packet = ReceiverPacket::BuildWriteRequest(header, record.data(), record.size());
    if (!m_core.Transport().WriteRQXData(port, packet.data(), static_cast<uint16_t>(packet.size()))) {
        WriteTraceW(kTrace, L"[电源]--->写卡数据失败");
        return false;
    }
    ReceiverRegisterWriter& writer = m_core.Writer();
    if (!writer.EnableSDRAMWritePretect(port, kPowerCardIndex, true)) {
        WriteTraceW(kTrace, L"[电源]--->打开写失败");
        return false;
    }
    const wchar_t* failure = nullptr;
    // The flash step runs only when the SDRAM write succeeded. A failure is noted instead of
    // returned at once, because the protection has to be restored first.
    if (!writer.CWriteRQXSDRAMData(port, kPowerCardIndex, kPowerSwitchSdram, record))
        failure = L"[电源]--->写SDRAM失败";
    else if (!writer.WritedRQXResigerMirrorInfo(port, kPowerCardIndex, kPowerSwitchSector, 1, kStoreMode))
        failure = L"[电源]--->写FLASH失败";
    // The protection goes back on also after a failed write.
    const bool closed = writer.EnableSDRAMWritePretect(port, kPowerCardIndex, false);
    if (failure) {
        WriteTraceW(kTrace, L"%ls", failure);
        return false;
    }
    if (!closed) {
        WriteTraceW(kTrace, L"[电源]--->关闭写失败");
        return false;
    }
    WriteTraceW(kTrace, L"[电源]--->完成");
    return true;
}

bool PowerCardControl::SwitchPowerOutputs(uint8_t selected, bool on)
{
    DeviceTransaction transaction(m_core);
    ReceiverCardInfo info;
    // The outputs that are not selected keep their state, so the card's own state is
    // the base, not a value remembered from an earlier patrol.
    if (!ReadSpecialCard(m_core, m_currentPort, kPowerCardIndex, info))
        return false;
    const uint8_t current = info.raw[kPowerStateByte];
    // With outputs 1 and 3 on (0x05), switching on 0x02 gives 0x07, and switching off 0x01 gives
    // 0x04.
    const uint8_t value = on ? static_cast<uint8_t>(current | selected) : static_cast<uint8_t>(current & ~selected);
    if (!SetPowerCardSwitch(value))
        return false;
    // Updated only after a successful switch, so readers see the new state without waiting for the
    // next patrol.
    m_answered = true;
    m_powerState = value;
    return true;
}

void PowerCardControl::PatrolPowerCard(bool monitoring, bool patrolEnabled, int displayState)
{
    if (!monitoring || m_core.BusyFlag().load())
        return;
    {
        // The lock covers just the read; SetPowerCardSwitch opens its own transaction below.
        std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
        ReceiverCardInfo info;
        m_answered = ReadSpecialCard(m_core, m_currentPort, kPowerCardIndex, info);
        // Without an answer the last known state stays, so PowerState means something current only
        // together with Answered.
        if (m_answered)
            m_powerState = info.raw[kPowerStateByte];
    }
    // The read above happens even with the patrol off, which keeps the state shown elsewhere up to
    // date.
    if (!patrolEnabled || !m_answered)
        return;
    // The whole value is compared, so a card with only some outputs on is switched too. A display
    // state other than these two leaves the card alone. After a failed switch the old state is
    // kept and the next patrol tries again.
    if (displayState == kScreenOff && m_powerState != kPowerOff) {
        WriteTraceW(kTrace, L"[巡检电源]--->关");
        if (SetPowerCardSwitch(kPowerOff))
            m_powerState = kPowerOff;
    } else if (displayState == kScreenOn && m_powerState != kPowerOn) {
        WriteTraceW(kTrace, L"[巡检电源]--->开");
        if (SetPowerCardSwitch(kPowerOn))
            m_powerState = kPowerOn;
    }
}
