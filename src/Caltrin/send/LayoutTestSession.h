#pragma once
// The layout test around the module connection layout dialog: while the user lays
// out the module connections, the receiving cards show the layout test. The
// commands go to the controller manager's local endpoint as 12-byte records of
// message 10 (command, little-endian, then the 8-byte control parameter):
//
//   9    switch the receiving cards' display for the layout test
//   19   write the control parameter (only when 9 was answered)
//   ...  the dialog runs
//   19   the control parameter with its first byte 0
//   17   switch the display back
//
// The control parameter comes from the box component's layout block:
//
//   byte 0..3   (value 3 | value 4) most significant byte first, byte 0 then 0xA0
//   byte 4..7   (first short << 8) | 0x03FF00F3, most significant byte first

#include "common/design/lib/BoxComponentFile.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace caltrin {

class LayoutTestSession {
public:
    using ControlParameter = std::array<uint8_t, 8>;
    // Delivers one command record; the controller manager's answer, none when it
    // could not be reached.
    using Sender = std::function<std::optional<uint32_t>(const std::vector<uint8_t>& record)>;

    static constexpr uint32_t kStartLayoutTest = 9;
    static constexpr uint32_t kControlParameter = 19;
    static constexpr uint32_t kEndLayoutTest = 17;

    static ControlParameter ControlParameterOf(const design::ComponentParameterBlock& layout);
    static std::vector<uint8_t> Record(uint32_t command, const ControlParameter& parameter = {});
    // The controller manager's endpoint of this user, each command waiting at most `timeout`.
    static Sender LocalEndpoint(std::chrono::milliseconds timeout);

    explicit LayoutTestSession(Sender sender) : m_sender(std::move(sender)) {}

    // The commands around `dialog`; false when the controller manager did not answer
    // the switch (the dialog runs all the same: the user lays out without the test).
    bool Run(const ControlParameter& parameter, const std::function<void()>& dialog);

private:
    Sender m_sender;
};

}  // namespace caltrin
