// The test-pattern tool. The player starts it with "/start"; no argument is read.
#include "common/identity/ProgramIcon.h"
#include "platform/Folders.h"
#include "tools/Tolvik/TolvikProgram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Every window of the tool, its messages too, shows the tool's icon.
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Tolvik));
    // The main window and the pattern window are two windows side by side; the
    // program lives as long as the main window, which ends the loop as it closes.
    app.setQuitOnLastWindowClosed(false);
    TolvikProgram program(platform::ProgramFolder());
    program.Show();
    return app.exec();
}
