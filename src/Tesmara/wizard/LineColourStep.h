#pragma once
// Step four of the intelligent-setting wizard, without its dialog: button n (1 to 4)
// lights data line n alone (word 2 = the display flags | 0x10 << (n - 1)), and the
// user sets the colour each line shows: 0 red, 1 green, 2 blue, 3 black (unused).
// As many lines as the module has colours start at red (the first three of a
// full-colour module), the others at black, so that the defaults are a line list
// the module's type accepts.

#include "Tesmara/wizard/PolarityStep.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tesmara {

class LineColourStep {
public:
    static constexpr int kLines = 4;
    static constexpr int kBlack = 3;

    // `colourCount`: the colours of the module's type (1 to 4), the lines used at first.
    LineColourStep(const TestPatternCommand& command, ITestPatternChannel& channel, uint32_t displayFlags,
                   uint32_t colourCount = 3);

    // Lights line n (1 to 4).
    SendResult ShowLine(int line);
    void SetColour(int lineIndex, int colour);
    int Colour(int lineIndex) const { return m_colours[size_t(lineIndex)]; }

    // The colour of every used line in line order, and the indexes (0 to 3) of those
    // lines; false when every line is black (the step stays open).
    bool Finish(std::vector<int>& colours, std::vector<uint8_t>& lineOrder) const;

    const TestPatternCommand& Command() const { return m_command; }

private:
    TestPatternCommand m_command;
    ITestPatternChannel& m_channel;
    uint32_t m_displayFlags;
    std::array<int, kLines> m_colours{0, 0, 0, kBlack};
};

}  // namespace tesmara
