#pragma once
// The run-info log: rare events of a plug-in, one line each, appended to
// "RunInfo.log" of the running program in the user's cache (platform/UserFiles.h).
// A line reads
//   MM/DD/YY HH:MM:SS : [__FILE__ [<file>] ][__LINE__ [<line>] ]<message>CR LF
// in the ANSI code page. A message of 2047 characters or more is dropped; once the
// file has reached 204,800 bytes it is begun anew before the next line. Failures are
// never reported to the caller.

#include <ctime>
#include <functional>

struct TraceLocation {
    const char* file;  // source name, or null
    int line;          // -1 for none
};

// Wide printf-style format: %s takes a wide string.
void WriteRunInfoLog(const TraceLocation* location, const wchar_t* format, ...);
// Narrow printf-style format; the message is written as it is formatted.
void WriteRunInfoLogA(const TraceLocation* location, const char* format, ...);

namespace runinfolog {

constexpr long kRestartSize = 200 * 1024;
constexpr int kMessageBuffer = 2048;

// The local time the lines are stamped with. Tests set their own clock; an empty
// function restores the system's local time.
using Clock = std::function<std::tm()>;
void SetClock(Clock clock);

}  // namespace runinfolog
