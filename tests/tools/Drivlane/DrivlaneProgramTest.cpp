// The staged programs, run as the installer runs them, against a temporary root.
#include "../../support/FixtureHelpers.h"
#include "platform/AtomicFile.h"
#include "tools/Drivlane/UdevRuleInstaller.h"

#include <QProcess>
#include <fstream>
#include <QStringList>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string output;
};

Result RunProgram(const std::string& name, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QString::fromStdString(std::string(DRIVLANE_STAGE) + "/" + name), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAll().toStdString()};
}

}  // namespace

TEST(DrivlaneProgram, BothProgramsInstallTheShippedRuleBelowTheRoot)
{
    std::string shipped;
    ASSERT_TRUE(platform::ReadWholeFile(DRIVLANE_SHIPPED_RULE, shipped));
    for (const char* name : {"Drivlane64", "Drivlane86"}) {
        const fs::path root = fixture::MakeTemporaryFolder("drivlane-program");
        const Result result = RunProgram(name, {"--root", QString::fromStdString(root.string())});
        EXPECT_EQ(result.code, 0) << name << ": " << result.output;
        // Started without an argument, the final line names the driver, never "(null)".
        EXPECT_NE(result.output.find("Driver Zentusb success.\n"), std::string::npos) << name << ": " << result.output;
        EXPECT_EQ(result.output.find("(null)"), std::string::npos) << result.output;
        std::string installed;
        EXPECT_TRUE(platform::ReadWholeFile(root / "etc/udev/rules.d/99-ledcard.rules", installed)) << name;
        EXPECT_EQ(installed, shipped) << name;
        fs::remove_all(root);
    }
}

TEST(DrivlaneProgram, FailureLineCarriesTheCode)
{
    const fs::path root = fixture::MakeTemporaryFolder("drivlane-program");
    std::ofstream(root / "etc", std::ios::binary) << "a file where the etc folder belongs";
    const Result result = RunProgram("Drivlane64", {"setup", "--root", QString::fromStdString(root.string())});
    // Exit statuses are one byte: the parent reads the low byte of 1003.
    EXPECT_EQ(result.code, drivlane::ExitStatusOf(1003)) << result.output;
    EXPECT_EQ(result.code, 235);
    EXPECT_NE(result.output.find("setup driver failed with code 1003"), std::string::npos) << result.output;

    const Result noFolder = RunProgram("Drivlane86", {"--root"});
    EXPECT_EQ(noFolder.code, drivlane::ExitStatusOf(1002)) << noFolder.output;
    EXPECT_NE(noFolder.output.find("--root needs a folder."), std::string::npos) << noFolder.output;
    fs::remove_all(root);
}
