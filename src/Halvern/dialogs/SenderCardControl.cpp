/*
 * Answers a sender card dialog from the controller's link core and passes its writes on. The
 * getters cache nothing and ask the core's dialog state anew, and each parameter write builds a
 * short-lived SenderParameterWriter for the section of the device key held at that moment. The
 * core and the settings store must be set, since they are dereferenced directly; the power card,
 * the box counter and the patrol callback may be absent and are checked before use.
 */
#include "Halvern/dialogs/SenderCardControl.h"

#include "Halvern/detect/PowerCardControl.h"
#include "Halvern/files/ControllerFiles.h"
#include "Halvern/files/ControllerIdText.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderParameterWriter.h"

#include <mutex>

int SenderCardControl::DeviceType() const
{
    return m_parts.core->DeviceType();
}

uint8_t SenderCardControl::AvFlag() const
{
    return m_parts.core->DialogState().avFlag;
}

uint16_t SenderCardControl::FrameMode() const
{
    return m_parts.core->DialogState().frameMode;
}

std::wstring SenderCardControl::ParameterSection() const
{
    return ControllerSection(m_parts.core->DialogState().deviceKey, L"Parameter");
}

bool SenderCardControl::WriteAvFlag(bool on)
{
    return SenderParameterWriter(*m_parts.core, *m_parts.settings, ParameterSection()).WriteAvFlag(on);
}

bool SenderCardControl::WriteFMode(uint16_t mode)
{
    return SenderParameterWriter(*m_parts.core, *m_parts.settings, ParameterSection()).WriteFMode(mode);
}

int SenderCardControl::GetSenderFlashStatus(SenderFlashStatusRecord& record)
{
    return SenderFlashStatus::GetSenderFlashStatus(*m_parts.core, record);
}

std::string SenderCardControl::AvLogoFile() const
{
    return ControllerFiles::GetAvLogoFile(m_parts.programFolder, m_parts.core->DialogState().deviceKey);
}

bool SenderCardControl::WriteAvLogo()
{
    return SenderParameterWriter(*m_parts.core, *m_parts.settings, ParameterSection())
        .WriteAvLogoFile(m_parts.programFolder, m_parts.core->DialogState().deviceKey);
}

int SenderCardControl::PatrolPowerEnabled() const
{
    return m_parts.patrolPowerEnabled ? m_parts.patrolPowerEnabled() : 0;
}

uint8_t SenderCardControl::PowerSwitchValue() const
{
    // 0 stands for a missing power card as well as for a card that reports 0.
    return m_parts.power ? m_parts.power->PowerState() : 0;
}

bool SenderCardControl::SwitchPowerOutputs(uint8_t selected, bool on)
{
    return m_parts.power && m_parts.power->SwitchPowerOutputs(selected, on);
}

bool SenderCardControl::CountBoxStates(BoxStateTotals& totals)
{
    if (!m_parts.counts)
        return false;
    // The lock is recursive, so a thread that already holds the device lock can count without
    // blocking itself.
    const std::lock_guard<std::recursive_mutex> lock(m_parts.core->DeviceLock());
    return m_parts.counts->CountBoxStates(totals);
}
