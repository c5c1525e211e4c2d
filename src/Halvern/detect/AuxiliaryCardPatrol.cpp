/*
 * Polls two fixed card indexes on both ports through ReadCard and stores the outcome per port,
 * which the getters return without touching the device.
 */
#include "Halvern/detect/AuxiliaryCardPatrol.h"

#include "Halvern/link/MCBLinkCore.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>

bool AuxiliaryCardPatrol::ReadCard(int port, int index, std::array<uint8_t, 9>* values)
{
    uint32_t status = 0;
    if (!m_core.Writer().SendPortBroadcastCommand(port, status))
        return false;
    ReceiverCardInfo info;
    if (!m_core.Reader().ReadReceiverCardInfo(info, port, index, status, m_core.ReceiverTypes()) || !info.valid)
        return false;
    if ((info.StatusFlags() & ledcard::kStatusCardLost) != 0)
        return false;
    // ledcard::kInfoEnvironmentCount must not exceed the array's nine places.
    if (values)
        std::copy_n(info.raw.begin() + ledcard::kInfoEnvironment, ledcard::kInfoEnvironmentCount, values->begin());
    return true;
}

void AuxiliaryCardPatrol::PatrolPowerCard()
{
    for (int port = 0; port < 2; ++port)
        m_power[Slot(port)] = ReadCard(port, kPowerIndex, nullptr);
}

void AuxiliaryCardPatrol::ReadEnvironmentMonitor()
{
    for (int port = 0; port < 2; ++port) {
        std::array<uint8_t, 9> values{};
        m_environment[Slot(port)] = ReadCard(port, kEnvironmentIndex, &values);
        // The presence flag follows each read, but the values are replaced only by a good one, so
        // the last known values remain after the card is lost.
        if (m_environment[Slot(port)])
            m_values[Slot(port)] = values;
    }
}
