/*
 * Hands out serial numbers under a mutex, so threads sharing the counter never race on an
 * increment.
 */
#include "Halvern/link/PacketSerialCounter.h"

PacketSerialCounter& PacketSerialCounter::Shared()
{
    static PacketSerialCounter counter;
    return counter;
}

uint16_t PacketSerialCounter::Next()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_value;
    // After 0xFFFE the next value is 0; a new counter starts with 1.
    if (m_value == 0xFFFF)
        m_value = 0;
    return m_value;
}

void PacketSerialCounter::Set(uint16_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_value = value;
}

uint16_t PacketSerialCounter::Current() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_value;
}
