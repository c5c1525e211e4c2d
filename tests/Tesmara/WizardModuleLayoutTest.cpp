// The intelligent-setting wizard run headless with the real module designer
// answering its notification 18: the designer lays the wizard's module out, its
// first pass walked on the hardware through the controller manager in the layout
// step, and writes the socket and module files that the wizard packs into the box
// component file.

#include "Nimrelle/CNimrelleImpl.h"
#include "support/InProcessHost.h"
#include "support/ScriptedPrompts.h"
#include "WizardSupport.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/CResetModuleRangeDlg.h"
#include "Tesmara/ui/wizard/CISStepSix.h"
#include "common/HalvernDeviceRequest.h"
#include "common/design/lib/BoxComponentFile.h"
#include "platform/Folders.h"
#include "platform/LocalIpc.h"
#include "platform/LocalMessageReader.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>

using namespace tesmara;
using testsupport::ScriptedPrompts;
using namespace tesmaratest;

namespace {

// The notification bus with the real module designer behind the module designer's
// id; the hub designer writes a small hub file.
class PanelBus final : public SilentNotifyService {
public:
    PanelBus(ModuleDesignPanelDlg& panel, const WizardFiles& files) : m_panel(panel), m_files(files) {}
    int Send(const char* target, int msg, WPARAM wparam, LPARAM lparam) override
    {
        calls.emplace_back(target, msg);
        if (std::string(target) == WizardPeers::kModuleDesigner)
            return m_panel.OnNotify(msg, wparam, lparam);
        if (msg == WizardPeers::kBuildHub)
            WriteFile(m_files.Hub(), ".HDR");
        return 0;
    }
    std::vector<std::pair<std::string, int>> calls;

private:
    ModuleDesignPanelDlg& m_panel;
    const WizardFiles& m_files;
};

class Steps final : public IWizardStepRunner {
public:
    bool RunPolarityStep(PolarityStep&) override { return true; }
    std::optional<uint16_t> RunScanIntervalStep() override { return 2; }
    bool RunLineColourStep(LineColourStep& step) override
    {
        for (int i = 0; i < 4; ++i)
            step.SetColour(i, colours[size_t(i)]);
        return true;
    }
    void RunFinishStep(IntelligentSettingWizard&) override { finished = true; }
    std::array<int, 4> colours{0, 1, 2, LineColourStep::kBlack};
    bool finished = false;
};

class WizardModuleLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::chmod(dir.path.c_str(), 0700);
        platform::SetProgramFolderOverride((dir.path / "").string());
        platform::SetLocalIpcFolderOverride((dir.path / "").string());
        files = WizardFiles::InUserTemp();
        fs::create_directories(files.folder);
        // The controller manager takes every walking-point command.
        manager.SetAnswerer([this](const platform::LocalMessage&, const platform::PeerCredentials&) {
            ++walkCommands;
            return std::optional<uint32_t>(halvernrequest::kDone);
        });
        ASSERT_TRUE(manager.Open(platform::kControllerManagerEndpoint));
        prompts = new ScriptedPrompts();
        panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
        panel.resize(800, 600);
        // The stand-in answers at once, but a loaded machine may take longer than
        // the real 50 ms to hand the answer over.
        panel.LayoutView()->SetWalkPointTimeout(std::chrono::seconds(5));
    }
    void TearDown() override
    {
        manager.Close();
        platform::SetLocalIpcFolderOverride("");
        platform::SetProgramFolderOverride("");
    }

    // The layout step: the top row of the module walked cell by cell on the
    // hardware, then "Finish" on the walking-point strip.
    void WalkTheTopRowInTheLayoutStep()
    {
        prompts->fillDialog = [this](QDialog& step) {
            stepTitles << step.windowTitle();
            CLedLayoutCtrl* canvas = panel.LayoutView();
            stepShowedCanvas = canvas->window() == &step;
            LayoutModel& model = canvas->Model();
            for (int c = 0; c < model.Columns(); ++c) {
                model.WalkTo(c, 0);
                ASSERT_TRUE(QTest::qWaitFor([&model] { return !model.Waiting(); }, 5000));
            }
            panel.WalkPointStrip()->Button(CIEPToolbar::kFinish)->click();
        };
    }

    IntelligentSettingWizard::Outcome Run(const WizardInput& input)
    {
        return IntelligentSettingWizard(chips, controller, steps, &bus, files, [](const wchar_t*) {}).Next(input);
    }

    ScratchDir dir;
    WizardFiles files;
    platform::LocalMessageReader manager;
    int walkCommands = 0;
    ModuleDesignPanelDlg panel;
    ScriptedPrompts* prompts = nullptr;
    PanelBus bus{panel, files};
    RecordingController controller;
    Steps steps;
    QStringList stepTitles;
    bool stepShowedCanvas = false;
    std::vector<ChipRecord> chips{{L"DRV16", 0, 0, 0x100}, {L"DEC3-8", 0, 1, 0x30}};
};

// Each case: a full-colour module of 8 x 4 points in two data line groups, two
// scan rows; the top row (8 points) is walked. Without split the designer lays out
// the module itself; split horizontally it lays out one group's half (8 x 2) and
// then builds the walk of the whole module from the doubled templates.
TEST_F(WizardModuleLayoutTest, TheWizardGetsTheModuleFileOfTheModuleWalkedInTheLayoutStep)
{
    const struct {
        const char* name;
        bool split;
        size_t groups;  // walk groups: channels x data groups of the laid out module
        size_t points;  // points of each scan row of a group
    } cases[] = {{"two data groups", false, 6, 8}, {"split by its groups", true, 3, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(files.Module());
        WalkTheTopRowInTheLayoutStep();
        walkCommands = 0;
        WizardInput in;
        in.horizontalPoints = 8;
        in.verticalPoints = 4;
        in.dataLineGroups = 2;
        in.split = c.split;
        in.scanChip = L"DEC3-8";
        IntelligentSettingWizard wizard(chips, controller, steps, &bus, files, [](const wchar_t*) {});
        ASSERT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Finished);
        EXPECT_EQ(stepTitles.last(), QStringLiteral("Intelligent setting--step 5"));
        EXPECT_TRUE(stepShowedCanvas) << "the layout step shows the canvas";
        EXPECT_GE(walkCommands, 8) << "every walked point was lit through the controller manager";
        EXPECT_EQ(std::tie(wizard.Module().width, wizard.Module().height), std::make_tuple(8u, 4u))
            << "the wizard reads back the module's final size";

        ModuleDocument read;
        QString error;
        ASSERT_EQ(ModuleDriverFile::Open(files.Module(), read, &error), ModuleDriverFile::kOk) << error.toStdString();
        const ModuleInfo& info = read.info;
        EXPECT_EQ(std::tie(info.pins, info.scans, info.width, info.height),
                  std::make_tuple(uint16_t(40), uint16_t(2), uint16_t(8), uint16_t(4)));
        EXPECT_EQ(info.Name(), L"zv2module");
        EXPECT_EQ(info.driverChip, (ChipDescription{L"DRV16", 0, 0, 0x100}));
        EXPECT_EQ(info.scanChip, (ChipDescription{L"DEC3-8", 0, 1, 0x30}));
        // The wizard's socket: the data lines, clock, latch, OE, then a scan chip
        // with bit 4 takes the row-driver signals.
        const uint16_t lines = c.split ? 3 : 6;
        std::vector<uint8_t> socket(40, SocketPins::kNoSignal);
        std::fill_n(socket.begin(), lines, SocketPins::kDataLine);
        const uint8_t after[] = {0x10, 0x2F, 0x3F, 0x51, 0x70, 0x8F};
        std::copy(std::begin(after), std::end(after), socket.begin() + lines);
        EXPECT_EQ(read.socket.Codes(), socket);
        EXPECT_TRUE(read.socket.IsComplete());
        EXPECT_EQ(ReadFile(files.Socket()), read.socket.EncodeSocketFile());

        // The walk: every point of the module once per colour, in two scan rows
        // per group.
        ASSERT_TRUE(read.layout.walkFinished);
        ASSERT_EQ(read.layout.groups.size(), c.groups);
        std::map<int, std::multiset<std::pair<int, int>>> perColour;
        for (const ExecPointGroup& g : read.layout.groups) {
            ASSERT_EQ(g.rows.size(), 2u) << "one row per scan row";
            for (const ExecPointRow& row : g.rows) {
                EXPECT_EQ(row.points.size(), c.points);
                for (const ExecPoint& p : row.points)
                    perColour[p.colour].emplace(p.column, p.row);
            }
        }
        std::multiset<std::pair<int, int>> everyPoint;
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 4; ++y)
                everyPoint.emplace(x, y);
        ASSERT_EQ(perColour.size(), 3u);
        for (const auto& [colour, points] : perColour)
            EXPECT_EQ(points, everyPoint) << "colour " << colour;

        // The wizard packed exactly that module file.
        design::BoxComponent component;
        std::string reason;
        ASSERT_TRUE(design::BoxComponentFile::Load(files.Component(), component, &reason)) << reason;
        EXPECT_EQ(component.moduleFile, ReadFile(files.Module()));
        EXPECT_TRUE(steps.finished);
        if (!c.split)
            continue;

        // Step six's "Range" (the split module carries the parameter block): the
        // designer writes the module file of the chosen 5 x 3 cells from (1, 0), and
        // the wizard packs it into the component with the range's size.
        CISStepSix six(wizard, *prompts);
        std::pair<int, int> rangeTable;
        prompts->fillDialog = [&rangeTable](QDialog& dialog) {
            auto& range = dynamic_cast<CResetModuleRangeDlg&>(dialog);
            QTableWidget* table = range.Table();
            rangeTable = {table->columnCount(), table->rowCount()};
            for (auto [column, row] : {std::pair{1, 0}, {5, 0}, {3, 2}})
                table->selectionModel()->select(table->model()->index(row, column), QItemSelectionModel::Select);
            range.accept();
        };
        bus.calls.clear();
        six.RangeButton()->click();
        EXPECT_EQ(rangeTable, std::make_pair(8, 4)) << "the module's points";
        ModuleDocument ranged;
        ASSERT_EQ(ModuleDriverFile::Open(files.Module(), ranged, &error), ModuleDriverFile::kOk)
            << error.toStdString();
        EXPECT_EQ(std::tie(ranged.info.width, ranged.info.height), std::make_tuple(uint16_t(5), uint16_t(3)));
        EXPECT_EQ(ranged.layout.cells.size(), 15u);
        size_t real = 0;
        for (const ExecPointGroup& g : ranged.layout.groups)
            for (const ExecPointRow& row : g.rows)
                for (const ExecPoint& p : row.points)
                    real += p.colour != 4;
        EXPECT_EQ(real, 3u * 3u) << "the three chosen cells, three colours each";
        design::BoxComponent rewritten;
        ASSERT_TRUE(design::BoxComponentFile::Load(files.Component(), rewritten, &reason)) << reason;
        ASSERT_TRUE(rewritten.parameters.has_value());
        EXPECT_EQ(std::tie(rewritten.parameters->horizontalPoints, rewritten.parameters->verticalPoints),
                  std::make_tuple(5, 3));
        EXPECT_EQ(rewritten.moduleFile, ReadFile(files.Module()));
        ASSERT_EQ(bus.calls.size(), 2u);
        EXPECT_EQ(bus.calls[0], std::make_pair(std::string(WizardPeers::kModuleDesigner), 33));
        EXPECT_EQ(bus.calls[1], std::make_pair(std::string(WizardPeers::kBoxDesigner), 23));
        EXPECT_EQ(std::tie(read.info.width, panel.Document().info.width), std::make_tuple(uint16_t(8), uint16_t(8)))
            << "the design keeps its own size";
    }
}

// A virtual-pixel module (R1-G-B-R2) of 8 x 4 points: the walk made on the real
// module moves onto the doubled grid of its decomposition, where the two reds, green
// and blue of each point take the four places of its 2 x 2 block.
TEST_F(WizardModuleLayoutTest, AVirtualPixelModulesWalkCoversItsDecomposedGrid)
{
    WalkTheTopRowInTheLayoutStep();
    steps.colours = {0, 1, 2, 0};
    WizardInput in;
    in.kind = ModuleKind::Virtual;
    in.virtualPixelMode = 1;
    in.horizontalPoints = 8;
    in.verticalPoints = 4;
    in.dataLineGroups = 2;
    in.scanChip = L"DEC3-8";
    IntelligentSettingWizard wizard(chips, controller, steps, &bus, files, [](const wchar_t*) {});
    ASSERT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Finished);
    EXPECT_EQ(std::tie(wizard.Module().width, wizard.Module().height), std::make_tuple(16u, 8u));

    ModuleDocument read;
    QString error;
    ASSERT_EQ(ModuleDriverFile::Open(files.Module(), read, &error), ModuleDriverFile::kOk) << error.toStdString();
    EXPECT_EQ(std::tie(read.info.width, read.info.height), std::make_tuple(uint16_t(16), uint16_t(8)));
    ASSERT_TRUE(read.layout.walkFinished);
    EXPECT_EQ(read.layout.groups.size(), 8u) << "four channels in each of two data groups";
    std::multiset<std::pair<int, int>> walked, everyPoint;
    for (const ExecPointGroup& g : read.layout.groups)
        for (const ExecPointRow& row : g.rows)
            for (const ExecPoint& p : row.points)
                walked.emplace(p.column, p.row);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            everyPoint.emplace(x, y);
    EXPECT_EQ(walked, everyPoint);
}

TEST_F(WizardModuleLayoutTest, ACancelledLayoutStepEndsTheWizardWithoutAModuleFile)
{
    prompts->fillDialog = [](QDialog& step) { step.reject(); };
    WizardInput in;
    in.horizontalPoints = 8;
    in.verticalPoints = 4;
    in.scanChip = L"DEC3-8";
    EXPECT_EQ(Run(in), IntelligentSettingWizard::Outcome::Cancelled);
    EXPECT_FALSE(fs::exists(files.Module()));
    EXPECT_FALSE(fs::exists(files.Component()));
    ASSERT_FALSE(bus.calls.empty());
    EXPECT_EQ(bus.calls.back(), std::make_pair(std::string(WizardPeers::kModuleDesigner), 18))
        << "the hub designer is not asked";
    EXPECT_EQ(controller.got.back().subCommand, TestPatternCommand::kEndPattern);
    EXPECT_EQ(panel.LayoutView()->CurrentTool(), CLedLayoutCtrl::Tool::None);
}

// The layout step as the user sees it, with the lamp library's red lamp: at the
// default zoom the module's first row lies below the ruler, its cells show their LED,
// a cell walked by a click shows it dimmed, and a module taller than the canvas is
// reached through the page's vertical scroll bar.
class WizardWalkCanvasTest : public WizardModuleLayoutTest {
protected:
    void SetUp() override
    {
        WizardModuleLayoutTest::SetUp();
        fs::create_directories(dir.path / "Lightlibrary");
        QImage lamp(8, 8, QImage::Format_RGB32);
        lamp.fill(QColor(250, 0, 0));
        ASSERT_TRUE(lamp.save(QString::fromStdString((dir.path / "Lightlibrary" / "red.png").string())));
        std::ofstream(dir.path / "lightlibconfig.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\" ?><main><light><FileName>red.png</FileName><XLen>50</XLen>"
               "<YLen>50</YLen><RGBType>0</RGBType><AttachComment></AttachComment>"
               "<ControlAttribute>3</ControlAttribute></light></main>";
        host.Load(new nimrelle::CNimrelleImpl((dir.path / "lightlibconfig.xml").wstring()));
        SetHost(&host);
    }
    void TearDown() override
    {
        SetHost(nullptr);
        host.ReleaseAll();
        WizardModuleLayoutTest::TearDown();
    }
    // The window pixel at the middle of a cell, where the one LED of the default cell lies.
    static QRgb LedPixel(CLedLayoutCtrl& canvas, int column, int row)
    {
        const LayoutViewport& view = canvas.Viewport();
        return canvas.grab().toImage().pixel(view.ToWindow(view.CellRect(column, row).center()));
    }
    InProcessHost host;
};

TEST_F(WizardWalkCanvasTest, TheFirstRowShowsItsLedsBelowTheRulerAndAWalkedCellIsDimmed)
{
    const struct {
        int rows;
        bool taller;  // than the canvas
    } cases[] = {{4, false}, {16, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        bool checked = false;
        prompts->fillDialog = [&](QDialog& step) {
            EXPECT_TRUE(step.windowState() & Qt::WindowMaximized) << "the step opens maximised";
            step.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&step));
            CLedLayoutCtrl& canvas = *panel.LayoutView();
            const LayoutViewport& view = canvas.Viewport();
            ASSERT_LT(canvas.height(), 16 * 64) << "16 rows do not fit";
            const QRect first(view.ToWindow(view.CellRect(0, 0).topLeft()), QSize(view.PitchX(), view.PitchY()));
            EXPECT_GE(first.top(), LayoutViewport::kRuler) << "row 0 below the top ruler";
            EXPECT_GE(first.left(), LayoutViewport::kRuler) << "column 0 right of the left ruler";
            EXPECT_LE(first.bottom(), canvas.height());
            const QRgb unwalked = LedPixel(canvas, 1, 0);
            EXPECT_GT(qRed(unwalked), 200) << "the cell's red LED";
            EXPECT_LT(qGreen(unwalked), 40);

            QTest::mouseClick(&canvas, Qt::LeftButton, {}, first.center());
            ASSERT_TRUE(QTest::qWaitFor([&canvas] { return !canvas.Model().Waiting(); }, 5000));
            ASSERT_EQ(canvas.Model().NextPointNumber(), 2) << "the click walked the cell";
            canvas.StopBlinkTimer();  // the walked cell in its lit phase
            const QRgb walked = LedPixel(canvas, 0, 0);
            EXPECT_LT(qRed(walked), qRed(unwalked) * 2 / 3) << "the walked cell's LED is dimmed";
            EXPECT_GT(qRed(walked), 60);
            EXPECT_EQ(LedPixel(canvas, 1, 0), unwalked) << "the cell beside it is not";

            QScrollBar* bar = step.findChild<QScrollBar*>(QStringLiteral("LayoutVerticalScrollBar"));
            ASSERT_NE(bar, nullptr);
            EXPECT_TRUE(bar->isVisible());
            EXPECT_EQ(bar->x(), canvas.geometry().right() + 1) << "right of the canvas";
            EXPECT_EQ(bar->isEnabled(), true);
            if (c.taller) {
                // The bar's position that puts the last row at the canvas's bottom.
                const int bottom = view.CellRect(0, c.rows - 1).bottom() + 1 - (canvas.height() - LayoutViewport::kRuler);
                ASSERT_LE(bottom, bar->maximum()) << "the bar reaches the last row";
                bar->setValue(bottom);
                EXPECT_EQ(view.VerticalOffset(), bottom);
                const QRect last(view.ToWindow(view.CellRect(0, c.rows - 1).topLeft()), QSize(64, 64));
                EXPECT_GE(last.top(), LayoutViewport::kRuler);
                EXPECT_LE(last.bottom(), canvas.height() - 1) << "the last row in the canvas";
                EXPECT_GT(qRed(LedPixel(canvas, 1, c.rows - 1)), 200);
            }
            checked = true;
            step.reject();
        };
        WizardInput in;
        in.kind = ModuleKind::SingleColour;
        in.horizontalPoints = 8;
        in.verticalPoints = uint16_t(c.rows);
        in.scanChip = L"DEC3-8";
        steps.colours = {0, LineColourStep::kBlack, LineColourStep::kBlack, LineColourStep::kBlack};
        EXPECT_EQ(Run(in), IntelligentSettingWizard::Outcome::Cancelled);
        EXPECT_TRUE(checked);
    }
}

// A socket file the module's plug names that is no regular file (a FIFO in the pin
// library, a folder) ends the wizard at the layout step at once, with no step shown
// and no module written: the step never waits for a FIFO's writer.
TEST_F(WizardModuleLayoutTest, ASocketFileThatIsNoRegularFileEndsTheLayoutStepAtOnce)
{
    const fs::path fifo = dir.path / "plug.mjk";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folder = dir.path / "folder.mjk";
    fs::create_directories(folder);
    for (const fs::path& socket : {fifo, folder}) {
        bool stepShown = false;
        prompts->fillDialog = [&stepShown](QDialog& step) {
            stepShown = true;
            step.reject();
        };
        WizardInput in;
        in.horizontalPoints = 8;
        in.verticalPoints = 4;
        in.scanChip = L"DEC3-8";
        in.socketFile = socket.wstring();
        EXPECT_EQ(Run(in), IntelligentSettingWizard::Outcome::Cancelled) << socket;
        EXPECT_FALSE(stepShown) << socket;
        EXPECT_FALSE(fs::exists(files.Module())) << socket;
        EXPECT_FALSE(fs::exists(files.Component())) << socket;
    }
}

}  // namespace
