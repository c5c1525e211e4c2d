#pragma once
// Steps one and two of the intelligent-setting wizard, without their dialogs: the
// user switches between two states of one bit of the driver polarity and watches the
// module. Step one works on bit 1 (value 2): "status 1" is the bit clear, "status 2"
// the bit set, and "Retry" toggles it. Step two works on bit 3 (value 8) the other
// way round: "status 1" is the bit set. A click that changes the bit sends the
// command again; a click on the state already chosen sends nothing.
//
// Sending puts driver polarity | scan chip polarity into word 1 with the first byte
// 0xA0; words 0 and 2 stay as given. A refused command leaves the new polarity, so
// the next click goes on from there.

#include "Tesmara/wizard/TestPatternChannel.h"

#include <cstdint>

namespace tesmara {

enum class SendResult { NotSent, Taken, Refused };

class PolarityStep {
public:
    enum class Kind { First, Second };

    PolarityStep(Kind kind, const TestPatternCommand& command, ITestPatternChannel& channel, uint32_t scanPolarity,
                 uint32_t driverPolarity);

    Kind StepKind() const { return m_kind; }
    // Whether "status 1" is the state of the driver polarity (checked at start).
    bool Status1() const;
    SendResult ChooseStatus1() { return Choose(true); }
    SendResult ChooseStatus2() { return Choose(false); }
    // Step one's "Retry": toggles the bit and sends.
    SendResult Retry();

    uint32_t DriverPolarity() const { return m_driverPolarity; }
    const TestPatternCommand& Command() const { return m_command; }

private:
    uint32_t Bit() const { return m_kind == Kind::First ? 0x2u : 0x8u; }
    SendResult Choose(bool status1);
    SendResult Send();

    Kind m_kind;
    TestPatternCommand m_command;
    ITestPatternChannel& m_channel;
    uint32_t m_scanPolarity;
    uint32_t m_driverPolarity;
};

}  // namespace tesmara
