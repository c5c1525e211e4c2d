// The sample parts the design tool ships in its program folder, each opened as a
// user opens it on a fresh install (File > Open of its designer, the file chosen in
// the designer's own file dialog) and found whole in its tab.

#include "DesignToolHarness.h"
#include "support/UiRobot.h"

#include "Garrowen/CGarrowenImpl.h"
#include "Garrowen/CHubDesignDlg.h"
#include "outside/AppFrame/DesignFrameWindow.h"

#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;

namespace {

struct ShippedSample {
    const char* openAction;  // the File > Open entry of its designer
    const char* file;        // below the program folder
    const char* title;       // the tab's title once it is open
    // What the user sees of the part in its designer, checked.
    std::function<void(DesignToolHarness& tool)> expectWhole;
};

void ExpectTheHub(DesignToolHarness& tool)
{
    auto* hub = dynamic_cast<garrowen::CGarrowenImpl*>(tool.Plugin("Garrowen"));
    ASSERT_NE(hub, nullptr);
    const garrowen::HubBoard& board = hub->Panel()->Board();
    ASSERT_EQ(board.Sockets().size(), 1u) << "one HUB12 connector";
    const design::HubSocketRecord& socket = board.Sockets().front().record;
    ASSERT_EQ(socket.pins.size(), 16u);
    int strPins = 0;
    for (const design::HubPin& pin : socket.pins)
        if (pin.type == design::HubPin::kStrType) {
            ++strPins;
            EXPECT_EQ(pin.address, 0) << "the data pin of the connector, pin " << pin.number + 1;
        }
    EXPECT_EQ(strPins, 1) << "HUB12 has one data line";
    EXPECT_TRUE(board.IsDesignComplete()) << "a box takes the hub as it ships";
}

const ShippedSample kSamples[] = {
    {"FileOpen_Garrowen", "BoxLib/HUB12.HDR", "HUB12.HDR", ExpectTheHub},
};

}  // namespace

TEST(DesignSamplesTest, EachShippedSampleOpensWholeInItsDesigner)
{
    for (const ShippedSample& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        DesignToolHarness tool(folder.path().toStdString(), "_zh-cn");
        ASSERT_TRUE(tool.Problem().empty()) << tool.Problem();
        const fs::path shipped = tool.ProgramFolder() / sample.file;
        ASSERT_TRUE(fs::is_regular_file(shipped)) << "shipped in the program folder";

        UiRobot robot;
        robot.Then("File > Open", [] { return true; }, [&] { UiRobot::Trigger(tool.Action(sample.openAction)); });
        robot.OnModal<QFileDialog>("the designer's file dialog", [&](QFileDialog& dialog) {
            UiRobot::ChooseFile(dialog, QString::fromStdString(shipped.string()));
        });
        robot.Then("the part's tab", [] { return UiRobot::ActiveModal() == nullptr; }, [] {});
        ASSERT_TRUE(robot.Play()) << robot.FailureText();
        QTabWidget* tabs = tool.Window().Tabs();
        ASSERT_GE(tabs->currentIndex(), 0) << "a tab for the part";
        EXPECT_TRUE(tabs->tabText(tabs->currentIndex()).startsWith(QString::fromLatin1(sample.title)))
            << tabs->tabText(tabs->currentIndex()).toStdString();
        sample.expectWhole(tool);
    }
}
