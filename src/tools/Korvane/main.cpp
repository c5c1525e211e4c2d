// The correction data tool. The player starts it with "/start"; it reads no command
// line, so it always starts the same way.

#include "CKorvaneDlg.h"

#include "common/identity/ProgramIcon.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Korvane));
    korvane::CKorvaneDlg dialog;
    dialog.exec();
    return 0;
}
