/*
 * Composes the help text, decides whether a message box is possible and delivers a fatal start
 * error. The decision and the delivery are separate: a caller passes the result of DisplayPresent
 * to ReportStartError, together with the box to use, for which ShowStartErrorBox has the fitting
 * signature. Environment values, stream and box all arrive as arguments, so these paths can run
 * without a real display.
 */
#include "host/StartReport.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace host {

// playsSolutions changes two places, the delay's explanation and the --solution entry. The text in
// more is inserted as it is, so it must bring its own indentation and final line break.
std::string StartOptionsHelp(const std::string& program, bool playsSolutions, const std::string& more)
{
    return "usage: " + program +
           " [options] [arguments for the application]\n"
           "Starts the application of this program folder.\n"
           "\n"
           "options:\n"
           "  --help                     print these options and end\n"
           "  --screenshot FILE          save a picture of the main window to FILE and of each screen\n"
           "                             window beside it (FILE1, FILE2, ... before the extension), then close\n" +
           std::string(playsSolutions ? "  --screenshot-delay MS      wait MS milliseconds before the pictures (default 4000; with\n"
                                        "                             --solution, counted from the start of playback)\n"
                                      : "  --screenshot-delay MS      wait MS milliseconds before the pictures (default 4000)\n") +
           "  --widget-report FILE       with --screenshot: also write the main window's widgets and\n"
           "                             their texts to FILE\n" +
           std::string(playsSolutions ? "  --solution FILE            open the solution FILE in the editor and play it\n" : "") +
           "  --simulated-card[=TYPE]    use a simulated sending card in place of the USB cards, of the\n"
           "                             device type TYPE (1, 2 or 3; 1 when not given)\n" +
           more +
           "\n"
           "trace: the plug-ins the host loaded and the plug-ins' other trace lines go to standard\n"
           "error when the trace plug-in is on: set <Active>1</Active> for the module Lunthrop in\n"
           "Mouleconfig/modules.xml of the program folder (the host loads no inactive module).\n";
}

bool AsksForHelp(int argc, char** argv)
{
    // Index 0 is the program name. Whole arguments are compared wherever they stand, so --help
    // counts even right after an option that expects a value.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

bool DisplayPresent(const char* qpaPlatform, const char* display, const char* waylandDisplay)
{
    // Qt's platform choice outranks the display variables: offscreen with DISPLAY=:0 still gives
    // false.
    if (qpaPlatform && (std::strcmp(qpaPlatform, "offscreen") == 0 || std::strcmp(qpaPlatform, "minimal") == 0))
        return false;
    // A variable that is set but empty counts as unset; one named display of either kind is
    // enough.
    return (display && *display) || (waylandDisplay && *waylandDisplay);
}

bool DisplayPresent()
{
    return DisplayPresent(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

void ReportStartError(const std::string& program, const std::string& text, bool displayPresent, const ErrorBox& box,
                      std::FILE* err)
{
    // The terminal text goes out and is flushed before the box, which may block until the user
    // dismisses it. A null stream skips this part.
    if (err) {
        std::fprintf(err, "%s: %s\n", program.c_str(), text.c_str());
        std::fflush(err);
    }
    // Calling an empty std::function would throw, so a missing box is skipped.
    if (displayPresent && box)
        box(program, text);
}

void ShowStartErrorBox(const std::string& title, const std::string& text)
{
    // Stays empty when an application object already exists, since Qt allows just one; otherwise
    // it ends with this function, after the box has closed.
    std::unique_ptr<QApplication> own;
    if (!QApplication::instance()) {
        // QApplication keeps references to argc and argv for its whole life, hence static storage,
        // and it may modify them, hence a writable array for the name.
        static int argc = 1;
        static char name[] = "launcher";
        static char* argv[] = {name, nullptr};
        own = std::make_unique<QApplication>(argc, argv);
    }
    QMessageBox::critical(nullptr, QString::fromStdString(title), QString::fromStdString(text));
}

}  // namespace host
