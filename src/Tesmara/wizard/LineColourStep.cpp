/*
 * Keeps one colour for each data line and turns the choices into two parallel lists at the end.
 * ShowLine changes only the display flags of the stored command, while SetColour sends nothing.
 */
#include "Tesmara/wizard/LineColourStep.h"

namespace tesmara {

LineColourStep::LineColourStep(const TestPatternCommand& command, ITestPatternChannel& channel, uint32_t displayFlags,
                               uint32_t colourCount)
    : m_command(command), m_channel(channel), m_displayFlags(displayFlags)
{
    for (uint32_t i = 0; i < uint32_t(kLines); ++i)
        m_colours[i] = i < colourCount ? 0 : kBlack;
}

SendResult LineColourStep::ShowLine(int line)
{
    if (line < 1 || line > kLines)
        return SendResult::NotSent;
    m_command.displayFlags = m_displayFlags | (0x10u << (line - 1));
    return m_channel.Send(m_command) ? SendResult::Taken : SendResult::Refused;
}

void LineColourStep::SetColour(int lineIndex, int colour)
{
    if (lineIndex >= 0 && lineIndex < kLines && colour >= 0 && colour <= kBlack)
        m_colours[size_t(lineIndex)] = colour;
}

bool LineColourStep::Finish(std::vector<int>& colours, std::vector<uint8_t>& lineOrder) const
{
    // Collected in locals, so the caller's vectors stay untouched when false is returned. Colours
    // {0, 3, 2, 3} give {0, 2} with line order {0, 2}.
    std::vector<int> used;
    std::vector<uint8_t> order;
    for (int i = 0; i < kLines; ++i) {
        if (m_colours[size_t(i)] == kBlack)
            continue;
        used.push_back(m_colours[size_t(i)]);
        order.push_back(uint8_t(i));
    }
    if (used.empty())
        return false;
    colours = std::move(used);
    lineOrder = std::move(order);
    return true;
}

}  // namespace tesmara
