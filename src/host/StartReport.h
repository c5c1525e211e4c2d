#pragma once
// What the launchers and the host tell the user when they start: the options they
// take (--help) and a fatal start error, which goes to stderr and, when a display
// is present, into a message box as well (someone who started the program from the
// desktop sees no terminal).

#include <cstdio>
#include <functional>
#include <string>

namespace host {

// The options of the host and the launchers that start it with their command line:
// the usage and the options (--solution only for an application that plays
// solutions), then `more` (the launcher's own options), then where the trace goes.
std::string StartOptionsHelp(const std::string& program, bool playsSolutions = true, const std::string& more = {});

// Whether any argument after the program name asks for the option text.
bool AsksForHelp(int argc, char** argv);

// Whether a message box can be shown: a display is named, and Qt is not told to
// run without one. The arguments are the values of QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY (null when unset).
bool DisplayPresent(const char* qpaPlatform, const char* display, const char* waylandDisplay);
// The same for this process's environment.
bool DisplayPresent();

using ErrorBox = std::function<void(const std::string& title, const std::string& text)>;

// Writes "program: text" to `err` and shows the text in `box` when a display is present.
void ReportStartError(const std::string& program, const std::string& text, bool displayPresent, const ErrorBox& box,
                      std::FILE* err = stderr);
// The message box of a fatal start error (makes the application object when there is none).
void ShowStartErrorBox(const std::string& title, const std::string& text);

}  // namespace host
