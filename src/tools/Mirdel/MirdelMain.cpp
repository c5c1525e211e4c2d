// The error-code lookup tool: one window, centred on the screen; no arguments.
#include "common/identity/ProgramIcon.h"
#include "tools/Mirdel/CMirdelDlg.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Mirdel));
    CMirdelDlg dialog;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    dialog.exec();
    return 0;
}
