/*
 * Runs LibreOffice once per conversion and reports success only when the expected output file is
 * there. Convert checks the source, finds the program, writes a settings file into a scratch
 * folder, starts the process group, waits for it and then works out the output name itself. A step
 * that fails returns at once, with ok still false and the reason in error. The scratch folder is a
 * local of Convert, so it goes on every return after its creation.
 */
#include "common/office/OfficeConverter.h"

#include "platform/Folders.h"
#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <unistd.h>

namespace office {

namespace {

// Macros never run, whatever the document asks; no first-start dialogs.
constexpr const char kProfileSettings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
    "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop oor:name=\"MacroSecurityLevel\" "
    "oor:op=\"fuse\"><value>3</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Security/Scripting\"><prop oor:name=\"DisableMacrosExecution\" "
    "oor:op=\"fuse\"><value>true</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop oor:name=\"FirstRun\" "
    "oor:op=\"fuse\"><value>false</value></prop></item>\n"
    "</oor:items>\n";

// The paths are joined without a separator, so profile has to end with '/', as
// ScratchFolder::Path() does.
bool WriteProfile(const QString& profile)
{
    if (!QDir().mkpath(profile + QStringLiteral("user")))
        return false;
    QFile file(profile + QStringLiteral("user/registrymodifications.xcu"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // sizeof counts the closing zero byte, which write() leaves out, hence the minus one. A short
    // write counts as failure, so LibreOffice is not started with half of the macro settings.
    return file.write(kProfileSettings) == qint64(sizeof(kProfileSettings) - 1);
}

}  // namespace

ScratchFolder::ScratchFolder()
{
    const std::string base = platform::PrivateTempFolder();
    if (base.empty())
        return;
    // mkdtemp overwrites the six X in place and so needs a writable buffer. m_path is set only
    // once the folder exists; until then IsValid() answers false.
    std::string pattern = base + "office-XXXXXX";
    if (::mkdtemp(pattern.data()))
        m_path = QString::fromStdString(pattern) + QLatin1Char('/');
}

ScratchFolder::~ScratchFolder()
{
    // QDir takes an empty path as the current directory, so without this test a failed constructor
    // could lead to that directory being deleted.
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

OfficeConverter::OfficeConverter() : OfficeConverter(Options{}) {}

OfficeConverter::OfficeConverter(Options options) : m_options(std::move(options)) {}

QString OfficeConverter::Executable() const
{
    // A configured program that is not executable gives an empty answer; there is no falling back
    // to the PATH search.
    if (!m_options.executable.isEmpty())
        return QFileInfo(m_options.executable).isExecutable() ? m_options.executable : QString();
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

ConversionResult OfficeConverter::Convert(const QString& source, const QString& target,
                                          const QString& outputFolder) const
{
    ConversionResult result;
    const QFileInfo input(source);
    if (!input.isFile()) {
        result.error = QStringLiteral("no document at %1").arg(source);
        return result;
    }
    const QString program = Executable();
    if (program.isEmpty()) {
        result.error = QStringLiteral("LibreOffice is not installed");
        return result;
    }
    ScratchFolder profile;
    if (!profile.IsValid() || !WriteProfile(profile.Path())) {
        result.error = QStringLiteral("cannot make a private LibreOffice profile");
        return result;
    }
    // An absolute path never reads as an option, whatever the file is called.
    const std::vector<std::string> arguments = {
        "-env:UserInstallation=" + QUrl::fromLocalFile(profile.Path()).toString(QUrl::FullyEncoded).toStdString(),
        "--headless",
        "--invisible",
        "--nologo",
        "--nodefault",
        "--norestore",
        "--nolockcheck",
        "--convert-to",
        target.toStdString(),
        "--outdir",
        QDir(outputFolder).absolutePath().toStdString(),
        input.absoluteFilePath().toStdString(),
    };
    // In a process group of its own: LibreOffice's start script runs the office
    // program as its child, and both go when the conversion is given up.
    const platform::ProcessStart started = platform::StartProcessGroup(program.toStdString(), arguments);
    if (!started.ok()) {
        result.error = QStringLiteral("LibreOffice did not start: %1").arg(QString::fromStdString(started.error));
        return result;
    }
    int exitCode = -1;
    const platform::WaitResult waited =
        platform::WaitForProcess(started.pid, int(m_options.timeout.count()), &exitCode);
    // Every result but Ended lands here, not just the time-out. The group is ended before the
    // return because the return destroys profile, and with it the folder the processes work in.
    if (waited != platform::WaitResult::Ended) {
        platform::EndProcessGroup(started.pid, int(m_options.grace.count()));
        result.error = QStringLiteral("LibreOffice did not finish in time and was stopped");
        return result;
    }
    // A target may carry filter options after a colon: "csv:..." gives the extension csv, "pdf"
    // stays pdf. completeBaseName() drops only the last suffix, so plan.v2.docx is expected as
    // plan.v2.pdf.
    const QString extension = target.section(QLatin1Char(':'), 0, 0);
    const QString output = QDir(outputFolder).filePath(input.completeBaseName() + QLatin1Char('.') + extension);
    if (exitCode != 0 || !QFileInfo(output).isFile()) {
        result.error = QStringLiteral("LibreOffice could not convert %1 (exit %2)").arg(source).arg(exitCode);
        return result;
    }
    result.ok = true;
    result.outputPath = output;
    return result;
}

}  // namespace office
