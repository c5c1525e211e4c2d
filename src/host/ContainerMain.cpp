// The plug-in host of one application folder: reads Mouleconfig/modules.xml, loads
// the active modules, hands them the host, initialises them, runs the main
// plug-in's modal window (the application's main loop) and releases the plug-ins.
//
// Host options (taken off the command line before the plug-ins see it):
//   --screenshot FILE [--screenshot-delay MS]   save a picture of the main window, then close
//   --widget-report FILE                        with --screenshot: also write what the main window shows
//   --solution FILE                             open the solution file in the editor and play it
//   --simulated-card[=TYPE]                     use the simulated sending card (device type TYPE, 1-3) in place of USB
//   --help                                      print the options and end
//
// A fatal start error (registry missing or damaged, main plug-in not loaded) goes to
// stderr and, when a display is present, into a message box; the modules that failed
// to load or initialise are summarised on stderr.

#include "common/ModuleRegistry.h"
#include "common/usb/UsbTransportChoice.h"
#include "common/widgets/MessageBoxCaptionWidth.h"
#include "host/HeapArenas.h"
#include "host/PluginHostImpl.h"
#include "host/StartReport.h"
#include "host/SolutionAutostart.h"
#include "host/WindowSnapshot.h"
#include "platform/Folders.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct HostOptions {
    QString screenshot;
    QString widgetReport;
    int screenshotDelayMs = 4000;
    QString solution;
    std::string error;  // an option that cannot be taken
};

HostOptions TakeHostOptions(int& argc, char** argv)
{
    HostOptions options;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--screenshot" && i + 1 < argc) {
            options.screenshot = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--widget-report" && i + 1 < argc) {
            options.widgetReport = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--screenshot-delay" && i + 1 < argc) {
            options.screenshotDelayMs = QString::fromLocal8Bit(argv[++i]).toInt();
        } else if (arg == "--solution" && i + 1 < argc) {
            options.solution = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--simulated-card" || arg.startsWith("--simulated-card=")) {
            // Read by the device manager when it opens its transport.
            const QString type = arg.mid(int(std::strlen("--simulated-card=")));
            if (arg.contains(u'=') && (type.size() != 1 || type[0] < u'1' || type[0] > QChar(u'0' + usbchoice::kSimulatedTypes))) {
                options.error = "--simulated-card= takes the device type 1, 2 or 3, not '" + type.toStdString() + "'";
                continue;
            }
            usbchoice::ChooseSimulated(arg.contains(u'=') ? type.toInt() : 1);
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    argv[argc] = nullptr;
    return options;
}

void Report(const std::string& text) { std::fprintf(stderr, "Container: %s\n", text.c_str()); }

void ReportFatal(const std::string& text)
{
    host::ReportStartError("Container", text, host::DisplayPresent(), host::ShowStartErrorBox);
}

}  // namespace

int main(int argc, char** argv)
{
    // Before any thread: the application runs for days without its heap growing.
    host::CapHeapArenas();
    if (host::AsksForHelp(argc, argv)) {
        std::fputs(host::StartOptionsHelp("Container").c_str(), stdout);
        return 0;
    }
    const HostOptions options = TakeHostOptions(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "Container: %s\n", options.error.c_str());
        return 2;
    }
    // The web engine that a plug-in may start later (the player's Flash items) shares
    // its OpenGL contexts with the windows: that is set before the application is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    MessageBoxCaptionWidth::Install();

    const std::string folder = platform::ProgramFolder();
    registry::ModuleRegistry modules;
    std::string error;
    if (!registry::ReadModuleRegistry(folder + "Mouleconfig/modules.xml", modules, error)) {
        ReportFatal(error);
        return 1;
    }

    host::PluginHostImpl pluginHost;
    pluginHost.LoadModules(modules, folder, Report);
    pluginHost.StartPlugins();
    if (const std::string summary = pluginHost.FailureSummary(); !summary.empty())
        Report(summary);

    // With a solution to play, the pictures wait until it has played for the delay.
    std::unique_ptr<host::WindowSnapshot> snapshot;
    if (!options.screenshot.isEmpty())
        snapshot = std::make_unique<host::WindowSnapshot>(options.screenshot, options.screenshotDelayMs,
                                                          options.solution.isEmpty(), nullptr, options.widgetReport);
    std::unique_ptr<host::SolutionAutostart> autostart;
    if (!options.solution.isEmpty()) {
        autostart = std::make_unique<host::SolutionAutostart>(&pluginHost, options.solution);
        if (snapshot)
            QObject::connect(autostart.get(), &host::SolutionAutostart::finished, snapshot.get(),
                             &host::WindowSnapshot::Start);
    }

    const int result = pluginHost.RunMainPlugin(error);
    if (result < 0 && !error.empty())
        ReportFatal(error);
    pluginHost.ReleasePlugins();
    return result < 0 ? 1 : 0;
}
