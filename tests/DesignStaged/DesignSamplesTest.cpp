// The sample parts the design tool ships in its program folder (a hub board, a module
// and a box of both), each opened as a user opens it on a fresh install (File > Open
// of its designer, the file chosen in the designer's own file dialog) and found
// whole in its tab.

#include "DesignToolHarness.h"
#include "support/UiRobot.h"

#include "Caltrin/model/BoxChainCheck.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Garrowen/CGarrowenImpl.h"
#include "Garrowen/CHubDesignDlg.h"
#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/SocketFrameCanvas.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"

#include <QFileDialog>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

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

// The signals of the HUB12 connector, pin 1 first: OE, A, GND, B, GND, CLK, GND,
// LAT, GND, R (the data line), then ground.
constexpr uint8_t kHub12[16] = {0x3F, 0x40, 0xFF, 0x41, 0xFF, 0x10, 0xFF, 0x2F,
                                0xFF, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

void ExpectTheModule(DesignToolHarness& tool)
{
    auto* plugin = dynamic_cast<tesmara::CTesmaraImpl*>(tool.Plugin("Tesmara"));
    ASSERT_NE(plugin, nullptr);
    tesmara::ModuleDesignPanelDlg& panel = *plugin->Panel();
    const tesmara::ModuleDocument& doc = panel.Document();
    EXPECT_EQ(doc.info.Name(), L"P10R32x16");
    EXPECT_EQ(std::make_tuple(doc.info.width, doc.info.height, doc.info.scans, doc.info.pins),
              std::make_tuple(uint16_t(32), uint16_t(16), uint16_t(4), uint16_t(16)));
    // The socket page shows the HUB12 connector's signals.
    EXPECT_EQ(panel.VisiblePage(), tesmara::ModuleDesignPanelDlg::Page::Socket);
    EXPECT_TRUE(panel.Canvas()->isVisible());
    ASSERT_EQ(doc.socket.PinCount(), 16);
    for (int pin = 0; pin < 16; ++pin)
        EXPECT_EQ(doc.socket.Code(pin), kHub12[pin]) << "pin " << pin + 1;
    // Every point holds one red LED.
    ASSERT_EQ(doc.layout.cells.size(), 32u * 16u);
    for (const tesmara::LayoutCell& cell : doc.layout.cells) {
        ASSERT_EQ(cell.leds.size(), 1u) << "cell " << cell.column << ", " << cell.row;
        EXPECT_EQ(cell.leds.front().colour, 0) << "cell " << cell.column << ", " << cell.row;
    }
    // The walk: one data line in four scan rows, scan row k driving the module rows
    // k, k + 4, k + 8 and k + 12; every point walked once.
    ASSERT_TRUE(doc.layout.walkFinished);
    ASSERT_EQ(doc.layout.groups.size(), 1u);
    const tesmara::ExecPointGroup& line = doc.layout.groups.front();
    ASSERT_EQ(line.rows.size(), 4u);
    std::set<std::pair<int, int>> walked;
    for (size_t scan = 0; scan < 4; ++scan) {
        ASSERT_EQ(line.rows[scan].points.size(), 128u) << "scan row " << scan;
        for (const tesmara::ExecPoint& point : line.rows[scan].points) {
            EXPECT_EQ(point.row % 4, static_cast<int>(scan)) << "scan row " << scan << " at row " << point.row;
            walked.emplace(point.column, point.row);
        }
    }
    EXPECT_EQ(walked.size(), 32u * 16u) << "every point once";
}

void ExpectTheBox(DesignToolHarness& tool)
{
    auto* plugin = dynamic_cast<caltrin::CCaltrinImpl*>(tool.Plugin("Caltrin"));
    ASSERT_NE(plugin, nullptr);
    caltrin::CBoxDesignPanelDlg& panel = *plugin->Panel();
    EXPECT_TRUE(panel.Canvas()->isVisible()) << "the box's canvas is shown";
    const caltrin::BoxDocument& doc = panel.Document();
    EXPECT_EQ(doc.header.boxName, L"BOX64x16");
    EXPECT_EQ(doc.header.board.name, L"RCV-1") << "the first board of the catalogue";
    // Two of the shipped module side by side, chained behind the hub's one plug from
    // the right, joined by one line.
    const caltrin::BoxLayout& layout = doc.layout;
    ASSERT_EQ(layout.Modules().size(), 2u);
    for (int32_t number : {1, 2}) {
        SCOPED_TRACE("module " + std::to_string(number));
        const caltrin::PlacedModuleRecord* m = layout.FindModule(number);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, L"P10R32x16");
        EXPECT_EQ(std::make_tuple(m->x, m->y, m->width, m->height),
                  std::make_tuple(int16_t(32 * (number - 1)), int16_t(0), uint16_t(32), uint16_t(16)));
    }
    ASSERT_EQ(layout.HubPlugs().size(), 1u) << "the hub's HUB12 connector";
    EXPECT_EQ(layout.HubPlugs()[0].chain, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(layout.Lines().size(), 1u);
    // Saved as it is, no module is marked: each module's socket is the plug's.
    caltrin::BoxLayout checked = layout;
    uint16_t failed = 0xFFFF;
    EXPECT_TRUE(caltrin::BoxChainCheck::CheckChains(checked, &failed)) << QString::fromStdWString(caltrin::BoxChainCheck::Message(failed)).toStdString();
    EXPECT_EQ(failed, caltrin::BoxChainCheck::NoError);
}

const ShippedSample kSamples[] = {
    {"FileOpen_Garrowen", "BoxLib/HUB12.HDR", "HUB12.HDR", ExpectTheHub},
    // The module opens on its socket page, which names the module's socket.
    {"FileOpen_Tesmara", "ModLib/P10R32x16.MDR", "P10R32x16.mjk", ExpectTheModule},
    {"FileOpen_Caltrin", "BoxLib/BOX64x16.BDT", "BOX64x16.BDT", ExpectTheBox},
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
