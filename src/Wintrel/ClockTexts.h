#pragma once
// The solar date format and the weekday names that every clock player of the module
// shows. They are read from the language service once, by the first player made
// after a host was set, and never rewritten while other players' workers read them.

#include <array>
#include <memory>
#include <string>

class IPluginHost;

namespace wintrel {

struct ClockTexts {
    std::wstring dateFormat;                // at most 127 characters
    std::array<std::wstring, 7> weekdays;  // 0 Sunday ... 6 Saturday
};

// Reads the texts through the host's language service; a key the service does not
// deliver (or no service) leaves an empty text.
ClockTexts ReadClockTexts(IPluginHost* host);

// The module's texts: loaded on the first call with a host, then kept. Before that
// (no host yet) the empty texts.
std::shared_ptr<const ClockTexts> ModuleClockTexts(IPluginHost* host);

// Tests only: forget the module's texts so that the next call loads them again.
void ResetModuleClockTextsForTest();

}  // namespace wintrel
