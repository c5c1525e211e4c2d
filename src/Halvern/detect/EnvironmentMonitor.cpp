/*
 * Turns one read of the monitoring card per call into status texts and, with automatic brightness
 * on, into a code for the screen. ReadEnvironmentMonitor reads the card under the device lock,
 * updates texts and rule under m_lock, applies the brightness without m_lock, then takes m_lock
 * again to record the outcome. The setter and the getters take m_lock alone, so they do not wait
 * for a card transaction.
 */
#include "Halvern/detect/EnvironmentMonitor.h"

#include "Halvern/detect/PowerCardControl.h"
#include "Halvern/detect/SpecialCards.h"
#include "Halvern/link/MCBLinkCore.h"

using namespace special_cards;

uint8_t EnvironmentMonitor::BrightnessCode(unsigned percent) { return AutoBrightnessRule::BrightnessCode(percent); }

std::wstring EnvironmentMonitor::BrightnessText(const std::array<uint8_t, 3>& codes)
{
    std::wstring text;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i)
            text += L',';
        // Integer arithmetic, multiplied before dividing: codes 128, 64 and 127 give
        // "100%,50%,99%".
        text += std::to_wstring(codes[i] * 100 / 128) + L'%';
    }
    return text;
}

// m_rule may refer to m_steadyClock, which therefore has to stay declared before it. The core, the
// port and a given clock are held by reference and must outlive this object.
EnvironmentMonitor::EnvironmentMonitor(MCBLinkCore& core, uint16_t& currentPort, std::wstring unknown,
                                       std::function<void(uint8_t)> applyBrightness, ILinkClock* clock)
    : m_core(core),
      m_currentPort(currentPort),
      m_unknown(std::move(unknown)),
      m_applyBrightness(std::move(applyBrightness)),
      m_rule(clock ? *clock : m_steadyClock)
{
    m_status.displayBrightness = m_status.temperature1 = m_status.temperature2 = m_status.humidity =
        m_status.ambientLight = m_unknown;
}

void EnvironmentMonitor::SetAutoBrightness(bool enabled, std::vector<AutoBrightnessStep> steps)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_autoEnabled = enabled;
    m_rule.SetSteps(std::move(steps));
    if (!enabled)
        m_inForce.reset();
}

void EnvironmentMonitor::ReadEnvironmentMonitor(bool monitoring, const std::array<uint8_t, 3>& codes)
{
    if (!monitoring)
        return;
    ReceiverCardInfo info;
    bool answered = false;
    {
        std::lock_guard<std::recursive_mutex> device(m_core.DeviceLock());
        answered = PowerCardControl::ReadSpecialCard(m_core, m_currentPort, kEnvironmentCardIndex, info);
    }
    // All bits of the mask must be set. A card that answers without them leaves the four sensor
    // texts unknown but still gets a brightness text.
    const bool reading = answered && (info.raw[kSensorStatusByte] & kSensorReadingMask) == kSensorReadingMask;
    std::optional<uint8_t> autoCode;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_status.haveReading = reading;
        if (reading) {
            m_status.temperature1 = std::to_wstring(info.raw[kTemperature1Byte]);
            m_status.temperature2 = std::to_wstring(info.raw[kTemperature2Byte]);
            m_status.humidity = std::to_wstring(info.raw[kHumidityByte]);
            m_status.ambientLight = std::to_wstring(info.raw[kAmbientLightByte]);
            if (m_autoEnabled)
                autoCode = m_rule.OnReading(info.raw[kAmbientLightByte]);
        } else {
            m_status.temperature1 = m_status.temperature2 = m_status.humidity = m_status.ambientLight = m_unknown;
        }
    }
    std::array<uint8_t, 3> shown = codes;
    const bool applied = autoCode && !m_core.BusyFlag().load() && m_applyBrightness;
    if (applied) {
        // Called without m_lock, which is not recursive, so the callback may ask this object for
        // its status.
        m_applyBrightness(*autoCode);
        shown = {*autoCode, *autoCode, *autoCode};
    }
    std::lock_guard<std::mutex> lock(m_lock);
    // The rule has already issued its code, so it has to be told when a busy device or a missing
    // callback kept it from the screen.
    if (autoCode && !applied)
        m_rule.NotApplied();
    // Tested again because SetAutoBrightness may have switched the automatic off between the two
    // locks; its reset must not be undone here.
    if (applied && m_autoEnabled)
        m_inForce = *autoCode;
    // While the automatic brightness holds the screen, that is its brightness, also
    // on the readings that change nothing.
    if (m_inForce)
        shown = {*m_inForce, *m_inForce, *m_inForce};
    // Without a monitoring card nothing of the environment is known, the brightness included.
    m_status.displayBrightness = answered ? BrightnessText(shown) : m_unknown;
}

std::optional<uint8_t> EnvironmentMonitor::AutoBrightnessInForce() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_inForce;
}

EnvironmentStatus EnvironmentMonitor::GetEnvironmentStatus() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_status;
}
