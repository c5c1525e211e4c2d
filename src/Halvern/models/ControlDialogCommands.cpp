/*
 * Ties the special-card and screen-wide helpers to one core and one current port, and passes their
 * results to the dialog's hooks. A monitoring reading may come back through the callback given to
 * the environment monitor, which ends in ApplyAutoBrightness and writes the new brightness to the
 * cards. Hooks held as functions may be empty and are tested before each call.
 */
#include "Halvern/models/ControlDialogCommands.h"

#include "Halvern/files/DeviceDataFile.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/link/MCBLinkCore.h"

#include <algorithm>

namespace {

constexpr int kAllCards = 255;

}  // namespace

// The parameter is moved into m_hooks first, so everything after it must read m_hooks. The members
// are built in the order the header declares them, which puts m_power before m_screenWide, as the
// latter takes it.
ControlDialogCommands::ControlDialogCommands(MCBLinkCore& core, IScreenDataSource& screenData, ILinkClock& clock,
                                             ControlDialogCommandHooks hooks)
    : m_core(core), m_hooks(std::move(hooks)), m_power(core, m_currentPort),
      m_environment(core, m_currentPort, m_hooks.unknownText, [this](uint8_t code) { ApplyAutoBrightness(code); },
                    &clock),
      m_screenWide(core, m_currentPort, m_power), m_transfer(core, screenData, clock)
{
    m_screenWide.SetTraceSettings(m_hooks.traceSettings, m_hooks.moduleFolder);
}

int ControlDialogCommands::SetAllBoxesDisplayFlag(int flag)
{
    return m_screenWide.SetAllBoxesDisplayFlag(flag, [this] {
        if (m_hooks.saveDeviceData)
            m_hooks.saveDeviceData();
    });
}

void ControlDialogCommands::SetAutoBrightness(uint32_t enable, const std::vector<AutoBrightnessRow>& rows)
{
    std::vector<AutoBrightnessStep> steps;
    steps.reserve(rows.size());
    // Caps the percentage at 100: a row with 130 is passed on as 100.
    for (const AutoBrightnessRow& row : rows)
        steps.push_back({row.value3, row.value4, static_cast<uint16_t>(std::min<uint16_t>(row.value1, 100)),
                         static_cast<int16_t>(row.value2)});
    m_environment.SetAutoBrightness(enable != 0, std::move(steps));
}

void ControlDialogCommands::PatrolSpecialCards(bool monitoring, bool powerPatrol, int displayState,
                                               const std::array<uint8_t, 3>& codes)
{
    m_power.PatrolPowerCard(monitoring, powerPatrol, displayState);
    m_environment.ReadEnvironmentMonitor(monitoring, codes);
}

void ControlDialogCommands::PatrolPowerCard()
{
    m_power.PatrolPowerCard(true, m_powerPatrol, m_screenWide.LastAutoPowerValue());
}

void ControlDialogCommands::ReadEnvironmentMonitor(const std::array<uint8_t, 3>& codes)
{
    m_environment.ReadEnvironmentMonitor(true, codes);
}

void ControlDialogCommands::ApplyAutoBrightness(uint8_t code)
{
    // One code serves for the three colour values.
    const std::array<uint8_t, 3> codes{code, code, code};
    {
        // The inner block ends the transaction before the device data is saved. Within it the
        // sending card's hook runs first, then each of the two ports gets its broadcast followed
        // by the brightness write.
        DeviceTransaction transaction(m_core);
        if (m_hooks.saveSenderBrightness)
            m_hooks.saveSenderBrightness(codes);
        ReceiverRegisterWriter& writer = m_core.Writer();
        for (int port = 0; port < 2; ++port) {
            writer.SendPortBroadcastChecked(port);
            writer.WriteRQXResigerLUMVal(port, kAllCards, code, code, code);
        }
    }
    if (m_hooks.saveDeviceData)
        m_hooks.saveDeviceData();
}
