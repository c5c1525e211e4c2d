#pragma once
// The serial port of the walking test hardware, a setting of the design tool: the
// value "port" of section "walktest" of its runinfo.ini in the user's config folder
// (platform/UserFiles.h; the program folder's file, which names kDefaultPort, is the
// shipped default), read afresh each time a test starts. The environment variable
// LEDSUITE_WALK_TEST_PORT, when set and not empty, names the port in its place (the
// tests' test hardware stand-in). The line settings are the port's own (SerialPort.h).

#include <string>

namespace tesmara::walktest {

// The port when the user's file names none.
inline constexpr char kDefaultPort[] = "/dev/ttyUSB0";
inline constexpr wchar_t kPortSection[] = L"walktest";
inline constexpr wchar_t kPortKey[] = L"port";

std::string ConfiguredPort();

}  // namespace tesmara::walktest
