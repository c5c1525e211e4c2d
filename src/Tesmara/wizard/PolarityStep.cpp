/*
 * Holds the driver polarity during a step and sends it after each change of the step's bit. Choose
 * and Retry flip the bit first, then Send builds word 1 anew from both polarities.
 */
#include "Tesmara/wizard/PolarityStep.h"

namespace tesmara {

PolarityStep::PolarityStep(Kind kind, const TestPatternCommand& command, ITestPatternChannel& channel,
                           uint32_t scanPolarity, uint32_t driverPolarity)
    : m_kind(kind), m_command(command), m_channel(channel), m_scanPolarity(scanPolarity), m_driverPolarity(driverPolarity)
{
}

bool PolarityStep::Status1() const
{
    const bool set = (m_driverPolarity & Bit()) != 0;
    return m_kind == Kind::First ? !set : set;
}

SendResult PolarityStep::Choose(bool status1)
{
    // The XOR below reaches the wanted state only because the current one differs; without this
    // test a repeated click would undo the choice.
    if (Status1() == status1)
        return SendResult::NotSent;
    m_driverPolarity ^= Bit();
    return Send();
}

SendResult PolarityStep::Retry()
{
    m_driverPolarity ^= Bit();
    return Send();
}

SendResult PolarityStep::Send()
{
    m_command.scanSettings =
        TestPatternCommand::WithFirstByte(m_driverPolarity | m_scanPolarity, TestPatternCommand::kTesting);
    return m_channel.Send(m_command) ? SendResult::Taken : SendResult::Refused;
}

}  // namespace tesmara
