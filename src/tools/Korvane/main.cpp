// The correction data tool. The player starts it with "/start"; it reads no command
// line, so it always starts the same way.

#include "Korvane/KorvaneProgram.h"

#include "common/identity/ProgramIcon.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Korvane));
    korvane::KorvaneProgram program;
    program.Run();
    return 0;
}
