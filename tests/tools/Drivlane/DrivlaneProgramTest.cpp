// The staged programs, run as the installer runs them, against a temporary root.
#include "../../support/FixtureHelpers.h"
#include "platform/AtomicFile.h"
#include "tools/Drivlane/DrivlaneCommandLine.h"
#include "tools/Drivlane/UdevRuleInstaller.h"

#include <QProcess>
#include <fstream>
#include <QStringList>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// What one run of a program leaves for the checks: the status the parent process receives, already
// cut to one byte on Linux, and the whole text the program printed.
struct Result {
    int code;
    std::string output;
};

// Runs one staged program to its end and hands back its status and text. The arguments go over as
// a list with no shell between, so a root path with spaces stays one argument.
Result RunProgram(const std::string& name, const QStringList& arguments)
{
    QProcess process;
    // Standard error is folded into standard output, so the text checks hold whichever of the two
    // streams a message is written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(std::string(DRIVLANE_STAGE) + "/" + name), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAll().toStdString()};
}

}  // namespace

TEST(DrivlaneProgram, BothProgramsInstallTheShippedRuleBelowTheRoot)
{
    std::string shipped;
    // An assertion, not an expectation: without the shipped text the comparison in the loop would
    // have nothing to compare with.
    ASSERT_TRUE(platform::ReadWholeFile(DRIVLANE_SHIPPED_RULE, shipped));
    for (const char* name : {"Drivlane64", "Drivlane86"}) {
        // A new root for each program, so that the second cannot pass on the rule file the first
        // one left.
        const fs::path root = fixture::MakeTemporaryFolder("drivlane-program");
        const Result result = RunProgram(name, {"--root", QString::fromStdString(root.string())});
        EXPECT_EQ(result.code, 0) << name << ": " << result.output;
        // Started without an argument, the final line names the driver, never "(null)".
        EXPECT_NE(result.output.find("Driver Zentusb success.\n"), std::string::npos) << name << ": " << result.output;
        EXPECT_EQ(result.output.find("(null)"), std::string::npos) << result.output;
        std::string installed;
        EXPECT_TRUE(platform::ReadWholeFile(root / "etc/udev/rules.d/70-ledcard.rules", installed)) << name;
        // The whole content is compared, so a rule that is cut short or altered on the way fails
        // too.
        EXPECT_EQ(installed, shipped) << name;
        fs::remove_all(root);
    }
}

TEST(DrivlaneProgram, FailureLineCarriesTheCode)
{
    const fs::path root = fixture::MakeTemporaryFolder("drivlane-program");
    // With a plain file named etc, the folders etc/udev/rules.d cannot be made below the root,
    // which forces the failure. The unnamed stream closes at the end of this statement, so the
    // file is there before the program starts.
    std::ofstream(root / "etc", std::ios::binary) << "a file where the etc folder belongs";
    const Result result = RunProgram("Drivlane64", {"setup", "--root", QString::fromStdString(root.string())});
    // Exit statuses are one byte: the parent reads the low byte of 1003.
    EXPECT_EQ(result.code, drivlane::ExitStatusOf(1003)) << result.output;
    // The number is written out as well, so that the check does not rest on ExitStatusOf alone:
    // 1003 - 3 * 256 = 235.
    EXPECT_EQ(result.code, 235);
    EXPECT_NE(result.output.find("setup driver failed with code 1003"), std::string::npos) << result.output;

    // The option is the last argument, so no folder follows it.
    const Result noFolder = RunProgram("Drivlane86", {"--root"});
    EXPECT_EQ(noFolder.code, drivlane::ExitStatusOf(1002)) << noFolder.output;
    EXPECT_NE(noFolder.output.find("--root needs a folder."), std::string::npos) << noFolder.output;
    fs::remove_all(root);
}

// Asking for the usage, or giving an option the program does not know, prints the
// usage and changes nothing: no rule below the root, no "success". (Each case carries
// --root, so that a program that took the option for a name would install below the
// test's folder, never into the machine's /etc.)
TEST(DrivlaneProgram, HelpAndUnknownOptionsPrintTheUsageAndChangeNothing)
{
    const struct {
        QStringList arguments;
        int code;
        const char* says;
    } cases[] = {
        {{"--help"}, 0, "usage: Drivlane64 [--root DIR] [NAME]"},
        {{"-h"}, 0, "usage: Drivlane64"},
        {{"--force"}, drivlane::kExitUsage, "unknown option --force."},
        {{"setup", "-x"}, drivlane::kExitUsage, "unknown option -x."},
    };
    for (const auto& c : cases) {
        const fs::path root = fixture::MakeTemporaryFolder("drivlane-usage");
        QStringList arguments = {"--root", QString::fromStdString(root.string())};
        // The case's arguments come after the root, so the root has been given before the help or
        // the unknown option is met.
        arguments += c.arguments;
        const Result result = RunProgram("Drivlane64", arguments);
        const std::string label = c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.code, c.code) << label << ": " << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << label << ": " << result.output;
        // This line of the usage is expected in every case, the refused ones included, where it
        // comes along with the error.
        EXPECT_NE(result.output.find("--help      show this text and change nothing"), std::string::npos) << label;
        EXPECT_EQ(result.output.find("success"), std::string::npos) << label << ": " << result.output;
        // Empty means that not even the etc folder was made.
        EXPECT_TRUE(fs::is_empty(root)) << label << ": something was installed";
        fs::remove_all(root);
    }
}

TEST(DrivlaneCommandLine, OptionsNameAndRefusals)
{
    using drivlane::DrivlaneCommandLine;
    using Action = DrivlaneCommandLine::Action;
    // The rows fix the parsing rules: Zentusb stands in when no name is given, the first of two
    // names wins, and a lone dash counts as a name. Help ends the parsing, so the /img after it
    // leaves the root empty. An empty folder is refused just as a missing one is.
    const struct {
        std::vector<std::string> arguments;
        Action action;
        const char* root;
        const char* echoed;
        int refusalCode;  // 0 unless refused
    } cases[] = {
        {{}, Action::Install, "", "Zentusb", 0},
        {{"setup"}, Action::Install, "", "setup", 0},
        {{"setup", "again"}, Action::Install, "", "setup", 0},
        {{"--root", "/img"}, Action::Install, "/img", "Zentusb", 0},
        {{"-"}, Action::Install, "", "-", 0},
        {{"--help"}, Action::Help, "", "Zentusb", 0},
        {{"setup", "--help", "--root", "/img"}, Action::Help, "", "setup", 0},
        {{"--root"}, Action::Refuse, "", "Zentusb", drivlane::kExitFilesMissing},
        {{"--root", ""}, Action::Refuse, "", "Zentusb", drivlane::kExitFilesMissing},
        {{"--verbose"}, Action::Refuse, "", "Zentusb", drivlane::kExitUsage},
    };
    for (const auto& c : cases) {
        std::string label;
        // The brackets keep an empty argument visible: "[--root][]" is told apart from "[--root]".
        for (const std::string& argument : c.arguments)
            label += "[" + argument + "]";
        const DrivlaneCommandLine line = DrivlaneCommandLine::Parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << label;
        EXPECT_EQ(line.root, c.root) << label;
        EXPECT_EQ(line.echoed, c.echoed) << label;
        // Here the code is compared as the parser sets it, before any cut to one byte.
        EXPECT_EQ(line.exitCode, c.refusalCode) << label;
        // Checked both ways: a refusal must carry a message, and an install or help must carry
        // none.
        EXPECT_EQ(line.error.empty(), c.action != Action::Refuse) << label << ": " << line.error;
    }
}
