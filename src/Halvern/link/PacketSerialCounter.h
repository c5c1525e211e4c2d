#pragma once
// The serial number of receiving-card read requests: incremented before every
// request, 0xFFFF is never sent (the increment that gives it gives 0 instead). One
// counter serves every thread of the process that talks to receiving cards.

#include <cstdint>
#include <mutex>

class PacketSerialCounter {
public:
    static PacketSerialCounter& Shared();

    uint16_t Next();
    void Set(uint16_t value);
    uint16_t Current() const;

private:
    mutable std::mutex m_mutex;
    uint16_t m_value = 0;
};
