// Closing modified designs in the staged design tool, as a user closes them: copies
// of the shipped module, hub and box opened with File > Open and each changed with
// the mouse, then closed by File > Close of each tab, by File > Exit or by the
// window's own close. The designers ask about each in the order of the tabs; the
// user answers Yes, No and Cancel by pressing the question's buttons. Yes writes the
// change, No gives it up for good (its file is never written, nor asked about again),
// Cancel keeps the design and its tab (and the window); a last File > Exit answered
// Yes then asks only about the design kept, and writes it.

#include "DesignToolHarness.h"
#include "support/UiRobot.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/pages/CBoxSettingParameterCtrl.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Garrowen/CGarrowenImpl.h"
#include "Garrowen/CHubDesignDlg.h"
#include "Garrowen/CSTRAddressDlg.h"
#include "Garrowen/HubGeometry.h"
#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/SocketFrameCanvas.h"
#include "common/design/lib/HubBoardFile.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "platform/AtomicFile.h"
#include "support/FixtureHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;

namespace {

enum Design { kModule, kHub, kBox };
enum class Way { CloseEachTab, Exit, WindowClose };


// One of the three designs: its shipped sample, the File > Open entry of its
// designer, its designer's question and the change a user makes.
struct DesignUnderTest {
    const char* sample;      // below the program folder
    const char* openAction;  // File > Open of its designer
    const char* question;    // asked when it is closed modified
};

const DesignUnderTest kDesigns[] = {
    {"ModLib/P10R32x16.MDR", "FileOpen_Tesmara", "是否保存当前编辑的模块设计 ?"},
    {"BoxLib/HUB12.HDR", "FileOpen_Garrowen", "是否保存当前编辑的HUB设计 ?"},
    {"BoxLib/BOX64x16.BDT", "FileOpen_Caltrin", "是否保存当前编辑的箱体设计 ?"},
};

struct ClosingCase {
    const char* name;
    Way way;
    // The designs in the order of their tabs; the user answers the first Yes, the
    // second No and the third Cancel.
    std::array<Design, 3> tabs;
};

const ClosingCase kCases[] = {
    {"File > Close of each tab", Way::CloseEachTab, {kModule, kHub, kBox}},
    {"File > Exit", Way::Exit, {kHub, kBox, kModule}},
    {"the window's close", Way::WindowClose, {kBox, kModule, kHub}},
};

class DesignClosingTest : public ::testing::Test {
protected:
    // A fresh design tool in `where`, with copies of the three samples beside it.
    void Start(const fs::path& where)
    {
        tool.reset();
        tool.emplace(where, "_zh-cn");
        ASSERT_TRUE(tool->Problem().empty()) << tool->Problem();
        fs::create_directories(where / "designs");
        for (size_t d = 0; d < 3; ++d) {
            files[d] = where / "designs" / fs::path(kDesigns[d].sample).filename();
            fs::copy_file(tool->ProgramFolder() / kDesigns[d].sample, files[d]);
            ASSERT_TRUE(platform::ReadWholeFile(files[d], shipped[d]));
        }
    }
    void TearDown() override
    {
        tool.reset();
        fs::remove_all(folder);
    }
    appframe::DesignFrameWindow& Window() { return tool->Window(); }
    tesmara::ModuleDesignPanelDlg& ModulePanel()
    {
        return *dynamic_cast<tesmara::CTesmaraImpl*>(tool->Plugin("Tesmara"))->Panel();
    }
    garrowen::CHubDesignDlg& HubPanel() { return *dynamic_cast<garrowen::CGarrowenImpl*>(tool->Plugin("Garrowen"))->Panel(); }
    caltrin::CBoxDesignPanelDlg& BoxPanel() { return *dynamic_cast<caltrin::CCaltrinImpl*>(tool->Plugin("Caltrin"))->Panel(); }
    // The tab of a design, -1 without one.
    int TabOf(Design design)
    {
        QWidget* panel = design == kModule ? static_cast<QWidget*>(&ModulePanel())
                         : design == kHub  ? static_cast<QWidget*>(&HubPanel())
                                           : static_cast<QWidget*>(&BoxPanel());
        for (int tab = 0; tab < Window().Tabs()->count(); ++tab)
            if (Window().Tabs()->widget(tab)->isAncestorOf(panel))
                return tab;
        return -1;
    }
    void ClickTab(int tab)
    {
        QTabBar* bar = Window().Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    // File > Open of the design's copy, then its change: the module's third pin (a
    // ground pin) becomes a data line with the socket toolbar; the hub's data pin
    // (pin 10) takes STR address 1 in the address window; the box's first module is
    // dragged one LED to the right.
    void OpenAndChange(UiRobot& robot, Design design)
    {
        const DesignUnderTest& d = kDesigns[design];
        robot.Then(std::string("File > Open of ") + d.sample, [] { return UiRobot::ActiveModal() == nullptr; },
                   [this, &d] { UiRobot::Trigger(tool->Action(d.openAction)); });
        robot.OnModal<QFileDialog>(std::string("the file ") + d.sample, [this, design](QFileDialog& dialog) {
            UiRobot::ChooseFile(dialog, QString::fromStdString(files[design].string()));
        });
        switch (design) {
        case kModule:
            robot.Then("the module's socket page", [this] { return UiRobot::ActiveModal() == nullptr && ModulePanel().Canvas()->isVisible(); },
                       [this] {
                           tesmara::SocketFrameCanvas* canvas = ModulePanel().Canvas();
                           QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->CellOf(2).center());
                           UiRobot::Click(UiRobot::ToolButton(&Window(), QStringLiteral("数据线")));
                       });
            break;
        case kHub:
            robot.Then("the hub board", [this] { return UiRobot::ActiveModal() == nullptr && HubPanel().Board().Sockets().size() == 1; },
                       [this] {
                           garrowen::CHubDesignDlg& panel = HubPanel();
                           const QPoint pin = panel.Board().Sockets().front().Grid().topLeft() +
                                              garrowen::HubGeometry::CellInGrid(9).center();
                           QTest::mouseClick(&panel, Qt::LeftButton, {}, pin - panel.Origin());
                           UiRobot::Click(UiRobot::ToolButton(&Window(), QStringLiteral("显示地址选择窗口")));
                       });
            robot.Then("the address window", [this] { return HubPanel().AddressWindow() && HubPanel().AddressWindow()->isVisible(); },
                       [this] {
                           garrowen::CSTRAddressDlg* addresses = HubPanel().AddressWindow();
                           QTest::mouseClick(addresses, Qt::LeftButton, {}, garrowen::CSTRAddressDlg::CellRect(1).center());
                       });
            break;
        case kBox:
            robot.Then("the box's canvas", [this] { return UiRobot::ActiveModal() == nullptr && BoxPanel().Canvas()->isVisible(); },
                       [this] {
                           caltrin::CBoxDesignCtrl* canvas = BoxPanel().Canvas();
                           const caltrin::PlacedModuleRecord& m = *BoxPanel().Document().layout.FindModule(1);
                           const int z = canvas->View().Zoom();
                           const QPoint from = QPoint(caltrin::CBoxDesignCtrl::kRuler, caltrin::CBoxDesignCtrl::kRuler) +
                                               QPoint(m.x * z - canvas->View().ScrollX() + 1, m.y * z - canvas->View().ScrollY() + 1);
                           const QPoint to = from + QPoint(z, 0);
                           QTest::mousePress(canvas, Qt::LeftButton, {}, from);
                           QMouseEvent move(QEvent::MouseMove, QPointF(to), canvas->mapToGlobal(QPointF(to)), Qt::NoButton,
                                            Qt::LeftButton, Qt::NoModifier);
                           QApplication::sendEvent(canvas, &move);
                           QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
                       });
            break;
        }
        robot.Then(std::string("the change of ") + d.sample, [this, design] { return Changed(design); }, [] {});
    }

    // The design holds the user's change (and is marked modified).
    bool Changed(Design design)
    {
        switch (design) {
        case kModule: return ModulePanel().IsDocumentOpen() && ModulePanel().Document().socket.Code(2) == 0x0F;
        case kHub: {
            const auto& sockets = HubPanel().Board().Sockets();
            return HubPanel().IsModified() && sockets.size() == 1 && sockets.front().record.pins.at(9).address == 1;
        }
        default: return BoxPanel().IsDocumentOpen() && BoxPanel().Document().layout.FindModule(1)->x == 1;
        }
    }
    // The design's file holds the change.
    void ExpectWritten(Design design)
    {
        SCOPED_TRACE(kDesigns[design].sample);
        switch (design) {
        case kModule: {
            tesmara::ModuleDocument read;
            ASSERT_EQ(tesmara::ModuleDriverFile::Open(files[kModule], read, nullptr), tesmara::ModuleDriverFile::kOk);
            EXPECT_EQ(read.socket.Code(2), 0x0F) << "the module's third pin a data line";
            EXPECT_TRUE(fs::exists(SocketPath().toStdString())) << "the socket file written first";
            break;
        }
        case kHub: {
            const std::optional<design::HubBoardRecord> read = design::HubBoardFile::Read(files[kHub]);
            ASSERT_TRUE(read.has_value());
            ASSERT_EQ(read->sockets.size(), 1u);
            EXPECT_EQ(read->sockets.front().pins.at(9).address, 1) << "the hub's data pin at STR address 1";
            break;
        }
        case kBox: {
            caltrin::BoxDocument read;
            ASSERT_TRUE(caltrin::BoxFile::Load(files[kBox], read));
            ASSERT_NE(read.layout.FindModule(1), nullptr);
            EXPECT_EQ(read.layout.FindModule(1)->x, 1) << "the box's first module one LED to the right";
            break;
        }
        }
    }
    // The design's file is the sample as it was copied.
    bool Unwritten(Design design)
    {
        std::string bytes;
        return platform::ReadWholeFile(files[design], bytes) && bytes == shipped[design];
    }

    // The question about `design`, answered with `button`.
    void Answer(UiRobot& robot, Design design, QMessageBox::StandardButton button, std::vector<QString>& asked)
    {
        const QString question = QString::fromUtf8(kDesigns[design].question);
        robot.OnModal<QMessageBox>(
            std::string("the question about ") + kDesigns[design].sample,
            [button, &asked](QMessageBox& box) {
                asked.push_back(box.text());
                UiRobot::Click(box.button(button));
            },
            [question](QMessageBox& box) { return box.text() == question; });
        if (design == kBox && button == QMessageBox::Yes)
            robot.OnModal<caltrin::CBoxSettingParameterCtrl>("the box's display parameters before its save",
                                                             [](caltrin::CBoxSettingParameterCtrl& page) { AcceptParameters(page); });
        // A module kept on Yes writes its socket file first, asking where.
        if (design == kModule && button == QMessageBox::Yes)
            robot.OnModal<QFileDialog>("the module's socket file before its save",
                                       [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, SocketPath()); });
    }
    // Where the module's socket file is written: beside the case's designs.
    QString SocketPath() const { return QString::fromStdString((files[kModule].parent_path() / "kept.mjk").string()); }

    // The display parameter page a box's save shows before it writes, taken with OK.
    static void AcceptParameters(caltrin::CBoxSettingParameterCtrl& page)
    {
        if (auto* buttons = page.findChild<QDialogButtonBox*>())
            UiRobot::Click(buttons->button(QDialogButtonBox::Ok));
    }

    fs::path folder = fixture::MakeTemporaryFolder("design-closing");
    std::optional<DesignToolHarness> tool;
    std::array<fs::path, 3> files;
    std::array<std::string, 3> shipped;
};

}  // namespace

TEST_F(DesignClosingTest, YesWritesNoGivesUpForGoodAndCancelKeepsTheDesign)
{
    for (const ClosingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Start(folder / std::to_string(&c - kCases));
        const auto [yes, no, cancel] = c.tabs;

        UiRobot open;
        for (Design design : c.tabs)
            OpenAndChange(open, design);
        ASSERT_TRUE(open.Play()) << open.FailureText();
        ASSERT_EQ(Window().Tabs()->count(), 3);
        for (size_t tab = 0; tab < 3; ++tab)
            ASSERT_EQ(TabOf(c.tabs[tab]), static_cast<int>(tab)) << "the tabs in the order the designs were opened";

        UiRobot close;
        std::vector<QString> asked;
        switch (c.way) {
        case Way::CloseEachTab:
            for (Design design : c.tabs) {
                close.Then(std::string("File > Close of ") + kDesigns[design].sample,
                           [] { return UiRobot::ActiveModal() == nullptr; }, [this, design] {
                               ClickTab(TabOf(design));
                               UiRobot::Trigger(tool->Action("FileClose"));
                           });
                Answer(close, design, design == yes ? QMessageBox::Yes : design == no ? QMessageBox::No : QMessageBox::Cancel,
                       asked);
            }
            break;
        case Way::Exit:
        case Way::WindowClose:
            close.Then(c.name, [] { return true; }, [this, &c] {
                if (c.way == Way::Exit)
                    UiRobot::Trigger(tool->Action("FileExit"));
                else
                    UiRobot::Later([this] { Window().close(); });
            });
            Answer(close, yes, QMessageBox::Yes, asked);
            Answer(close, no, QMessageBox::No, asked);
            Answer(close, cancel, QMessageBox::Cancel, asked);
            break;
        }
        close.Then("every question answered", [] { return UiRobot::ActiveModal() == nullptr; }, [] {});
        ASSERT_TRUE(close.Play()) << close.FailureText();
        EXPECT_EQ(asked.size(), 3u) << "one question a design";

        // Cancel kept the window, the design and its tab; the others' tabs are gone.
        EXPECT_TRUE(Window().isVisible());
        EXPECT_EQ(Window().Tabs()->count(), 1);
        EXPECT_EQ(TabOf(cancel), 0) << "the design kept by Cancel";
        EXPECT_TRUE(Changed(cancel)) << "its change is kept";
        EXPECT_TRUE(Unwritten(cancel)) << "and not written";
        ExpectWritten(yes);
        EXPECT_TRUE(Unwritten(no)) << "the design given up is not written";

        // File > Exit, every question answered Yes: only the design kept is asked about.
        UiRobot exit;
        std::vector<QString> last;
        exit.Then("File > Exit", [] { return UiRobot::ActiveModal() == nullptr; },
                  [this] { UiRobot::Trigger(tool->Action("FileExit")); });
        exit.Repeat(
            "each question, Yes",
            [] {
                return dynamic_cast<QMessageBox*>(UiRobot::ActiveModal()) ||
                       dynamic_cast<caltrin::CBoxSettingParameterCtrl*>(UiRobot::ActiveModal()) ||
                       dynamic_cast<QFileDialog*>(UiRobot::ActiveModal());
            },
            [this, &last] {
                if (auto* page = dynamic_cast<caltrin::CBoxSettingParameterCtrl*>(UiRobot::ActiveModal()))
                    return AcceptParameters(*page);
                if (auto* dialog = dynamic_cast<QFileDialog*>(UiRobot::ActiveModal())) {
                    // Taken at once, so that the next poll does not find it again.
                    dialog->selectFile(SocketPath());
                    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                        name->setText(SocketPath());
                    return static_cast<QDialog*>(dialog)->accept();
                }
                auto* box = dynamic_cast<QMessageBox*>(UiRobot::ActiveModal());
                last.push_back(box->text());
                UiRobot::Click(box->button(QMessageBox::Yes));
            },
            [this] { return !Window().isVisible(); });
        ASSERT_TRUE(exit.Play()) << exit.FailureText();
        ASSERT_EQ(last.size(), 1u) << "asked about a design already closed";
        EXPECT_EQ(last.front(), QString::fromUtf8(kDesigns[cancel].question));
        ExpectWritten(cancel);
        EXPECT_TRUE(Unwritten(no)) << "the design given up is never written";
    }
}
