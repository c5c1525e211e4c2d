// The installer: Install [--payload FILE]. Without the option the payload is
// "payload.zip" beside the program.

#include "InstallStartup.h"
#include "InstallWizard.h"
#include "LanguageDialog.h"
#include "SetupCommon/PayloadFile.h"
#include "platform/Folders.h"

#include "common/identity/ProgramIcon.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>

using namespace setup;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The start-up's message boxes have no owner: they show the setup programs' icon too.
    QApplication::setWindowIcon(identity::ProgramIcon(identity::Program::Setup));
    SetupTexts texts(":/install");
    if (!texts.Read())
        return 0;
    const SetupPlaces places = SetupPlaces::Default();
    auto notify = [](const QString& caption, const QString& text) { QMessageBox::information(nullptr, caption, text); };
    auto ask = [](const QString& caption, const QString& text) {
        // Closing the box without a choice counts as Cancel.
        return QMessageBox::information(nullptr, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    };
    auto run = [](const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForStarted())
            return -1;
        // -1 means no time limit. The default would give up after 30 seconds, while an uninstaller
        // may wait for its user much longer.
        p.waitForFinished(-1);
        // A crash gives -1 as well, so the caller cannot tell it from a program that did not
        // start.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    // This result owns the install lock and must live until main ends; releasing it earlier would
    // let a second installer start beside the wizard.
    auto startup = InstallStartup::Run(texts, places, notify, ask, run);
    if (!startup.proceed)
        return 0;

    // The language has to be settled before the wizard is built, because its pages fetch their
    // labels in their constructors.
    LanguageDialog language(texts);
    if (language.exec() != QDialog::Accepted)
        return 0;

    // No separator is added, so ProgramFolder() has to end in '/'.
    QString payloadPath = QString::fromStdString(platform::ProgramFolder()) + "payload.zip";
    const QStringList args = app.arguments();
    // With "Install --payload x.zip", at is 1 and args[2] is taken. A final "--payload" without a
    // file name is ignored.
    if (const int at = static_cast<int>(args.indexOf("--payload")); at >= 0 && at + 1 < args.size())
        payloadPath = args[at + 1];
    QByteArray payload;
    SetupMessage error;
    if (!ReadPayloadFile(payloadPath, payload, error)) {
        notify(texts.Text("IDS_INSTALL_PROMP"), texts.Say(error));
        return 0;
    }
    InstallWizard wizard(texts, places, payload, InstallWizard::DefaultFolder(texts.Info()));
    wizard.exec();
    return 0;
}
