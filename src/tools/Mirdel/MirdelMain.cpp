// The error-code lookup tool: one window, centred on the screen; no arguments.
#include "common/identity/ProgramIcon.h"
#include "tools/Mirdel/MirdelProgram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Mirdel));
    MirdelProgram program;
    program.Run();
    return 0;
}
