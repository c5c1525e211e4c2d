// The test-pattern tool. The player starts it with "/start"; no argument is read.
#include "common/identity/ProgramIcon.h"
#include "platform/Folders.h"
#include "tools/Tolvik/CFullScreenWnd.h"
#include "tools/Tolvik/CLanguageClass.h"
#include "tools/Tolvik/CTolvikDlg.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Every window of the tool, its messages too, shows the tool's icon.
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Tolvik));
    const std::filesystem::path folder = platform::ProgramFolder();
    CLanguageClass language(folder);
    CFullScreenWnd fullScreen(folder);
    TolvikContext context{language, fullScreen,
                          [] {
                              const QScreen* screen = QGuiApplication::primaryScreen();
                              return screen ? QRect(QPoint(0, 0), screen->size()) : QRect(0, 0, 1920, 1080);
                          },
                          [](const QString& text) { QMessageBox::information(nullptr, QString(), text); }};
    CTolvikDlg dialog(context);
    dialog.exec();
    return 0;
}
