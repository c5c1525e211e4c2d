// The correction data tool. The player starts it with "/start"; it reads no command
// line, so it always starts the same way.

#include "CKorvaneDlg.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    korvane::CKorvaneDlg dialog;
    dialog.exec();
    return 0;
}
