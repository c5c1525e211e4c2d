// Road: from the client logo of a player without a solution, File > New makes a
// solution in the default folder, and Project > Add builds on it a screen, a
// programme, a window and one item of each kind; each item's quick page opens, the
// property panel shows its rows, and a change there shows on the screen window.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/UiRobot.h"

#include "Annodel/screen/ScreenPlayerWidget.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/InPlaceEditEx.h"
#include "Dunmoray/views/NewScreenSolution.h"
#include "Ebbrel/QuickSettingDlg.h"
#include "Silvaro/PropertyPanel.h"
#include "common/widgets/PropertyGridView.h"
#include "Dunmoray/views/DockPanelManCtrl.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Pardoque/FlatDocuments.h"
#include "Silvaro/ItemRows.h"
#include "support/SwfWriter.h"
#include "Dunmoray/model/CaptureDeviceCatalog.h"
#include "Ebbrel/QuickPage.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/ILayoutControlInterface.h"

#include <QApplication>
#include <QProcess>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace stagedtest {
namespace {

using namespace ostrelle;

// The editor's objects, as the editor keeps them.
EditorContext& Context(PlayerHarness& player)
{
    return UiRobot::Find<CLayoutMainDlg>(player.Frame())->Editor().Context();
}

// A click on the object's line in the solution tree.
void ClickInTree(PlayerHarness& player, IProperty* object)
{
    auto* control = UiRobot::Find<dunmoray::CDockSolutionTreeCtrl>(player.Frame());
    ASSERT_NE(control, nullptr);
    QTreeWidgetItem* item = control->ItemOf(object);
    ASSERT_NE(item, nullptr);
    control->Tree()->scrollToItem(item);
    QTest::mouseClick(control->Tree()->viewport(), Qt::LeftButton, {}, control->Tree()->visualItemRect(item).center());
}

// A click on the item's row in the explorer view of its window.
void ClickInExplorer(PlayerHarness& player, size_t row)
{
    auto* explorer = UiRobot::Find<dunmoray::CExplorerViewCtrl>(player.Frame());
    ASSERT_NE(explorer, nullptr);
    const int y = dunmoray::ExplorerViewModel::kHeaderHeight + dunmoray::ExplorerViewModel::kRowHeight * static_cast<int>(row) +
                  dunmoray::ExplorerViewModel::kRowHeight / 2 - explorer->Model().Scroll().VerticalPosition();
    QTest::mouseClick(explorer, Qt::LeftButton, {}, QPoint(10, y));
}

// The property panel's grid, its rows built.
propgrid::PropertyGridView* Grid(PlayerHarness& player)
{
    auto* panel = UiRobot::Find<silvaro::CPropertyPanel>(player.Frame());
    if (!panel || !panel->isVisible() || !panel->View())
        return nullptr;
    panel->View()->Flush();
    return panel->View();
}

// What the grid shows in the value cell of a row; empty without that row.
std::wstring Shown(PlayerHarness& player, uint32_t row)
{
    propgrid::PropertyGridView* grid = Grid(player);
    QTreeWidgetItem* item = grid ? grid->ItemOf(row) : nullptr;
    return item ? item->text(1).toStdWString() : std::wstring();
}

// Opens the row's value cell in the grid, types `text` and presses Enter.
void EditInGrid(PlayerHarness& player, uint32_t row, const QString& text)
{
    propgrid::PropertyGridView* grid = Grid(player);
    ASSERT_NE(grid, nullptr);
    QTreeWidgetItem* item = grid->ItemOf(row);
    ASSERT_NE(item, nullptr) << "row " << row;
    grid->Tree()->setCurrentItem(item, 1);
    grid->Tree()->editItem(item, 1);
    auto* line = grid->Tree()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr) << "no in-place editor for row " << row;
    line->setText(text);
    QTest::keyClick(line, Qt::Key_Return);
}

bool AtTheFrame(PlayerHarness& player) { return UiRobot::ActiveModal() == player.Frame(); }

ScreenPlayerWidget* ScreenWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* screen = qobject_cast<ScreenPlayerWidget*>(window); screen && screen->isVisible())
            return screen;
    return nullptr;
}

// The columns of the screen window's row `y` that show the red outline of a frame
// (the screen's edge and the selected window's edges, two pixels wide).
std::vector<int> RedColumns(int y)
{
    std::vector<int> columns;
    ScreenPlayerWidget* screen = ScreenWindow();
    if (!screen)
        return columns;
    const QImage shown = screen->grab().toImage();
    for (int x = 0; x < shown.width(); ++x) {
        const QColor colour = shown.pixelColor(x, y);
        if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
            columns.push_back(x);
    }
    return columns;
}

// The pixels between the frame's caption and its control bar that show the client
// logo's coloured dots (bright green, as no other part of the frame or the editor
// is).
int LogoDots(PlayerHarness& player)
{
    const QImage shown = player.Frame()->grab().toImage();
    const QRect place(4, 62, shown.width() - 8, shown.height() - 131);
    int dots = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            const QColor colour = shown.pixelColor(x, y);
            dots += colour.green() > colour.red() + 80 && colour.green() >= colour.blue() ? 1 : 0;
        }
    return dots;
}

// A video the GStreamer tools write: `frames` frames of the test pattern.
bool WriteVideo(const std::filesystem::path& path)
{
    QProcess process;
    process.start("gst-launch-1.0",
                  QProcess::splitCommand("-q videotestsrc num-buffers=10 ! video/x-raw,width=160,height=120,framerate=25/1 ! "
                                         "jpegenc ! avimux ! filesink location=" + QString::fromStdString(path.string())));
    return process.waitForFinished(30000) && process.exitCode() == 0 && std::filesystem::file_size(path) > 0;
}

struct ItemKind {
    const char* name;
    int entry;                   // in the programme window's add menu
    int type;                    // PROPERTY_...
    std::filesystem::path file;  // chosen in the file dialog; empty: none is asked
};

constexpr int kVideoDevice = 16064;  // the live-video page's device list

TEST(PlayerBuildRoad, ASolutionIsBuiltFromTheLogoToOneItemOfEachKindAndTheirPropertiesShowOnTheScreen)
{
    if (!office::OfficeConverter().IsAvailable())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    PlayerHarness player({});
    ASSERT_EQ(player.Problem(), "");
    // The machine's capture devices, as the system lists them: here none.
    const std::filesystem::path noDevices = player.Documents() / "video4linux";
    std::filesystem::create_directories(noDevices);
    CCaptureDeviceCatalog::SetEnumerator([noDevices] { return CCaptureDeviceCatalog::EnumerateVideo4Linux(noDevices.string()); });
    // The user's media: the demo's picture, a video, a Flash movie, and a document and
    // a presentation that LibreOffice wrote.
    const std::filesystem::path media = player.Documents() / "media";
    std::filesystem::create_directories(media);
    const QString folder = QString::fromStdString(media.string());
    ASSERT_TRUE(WriteVideo(media / "clip.avi")) << "install the GStreamer tools (scripts/setup.sh)";
    QFile swf(QString::fromStdString((media / "movie.swf").string()));
    ASSERT_TRUE(swf.open(QIODevice::WriteOnly) && swf.write(testsupport::WriteSwf({})) > 0);
    swf.close();
    const QString docx = flatdocs::MakeDocument(folder, "notice", "fodt", flatdocs::TextDocument(2), "docx", "MS Word 2007 XML");
    const QString pptx = flatdocs::MakeDocument(folder, "slides", "fodp", flatdocs::Presentation(2), "pptx",
                                                "Impress MS PowerPoint 2007 XML");
    ASSERT_FALSE(docx.isEmpty() || pptx.isEmpty()) << "LibreOffice made no test documents";
    const std::vector<ItemKind> kinds = {
        {"picture", 10006, PROPERTY_PICTURE, player.ProgramFolder() / "Demo" / "pictures" / "sunrise.png"},
        {"text", 10010, PROPERTY_TEXT, {}},
        {"single-line text", 10014, PROPERTY_LINE_TEXT, {}},
        {"video", 10008, PROPERTY_MEDIA, media / "clip.avi"},
        {"Office document", 10007, PROPERTY_OFFICE, docx.toStdString()},
        {"Flash", 10012, PROPERTY_FLASH, media / "movie.swf"},
        {"clock", 10013, PROPERTY_DATE_TIME, {}},
        {"countdown", 10015, PROPERTY_CAL_TIME, {}},
        {"live video", 10011, PROPERTY_VIDEO_INPUT, {}},
        {"slide show", 10007, PROPERTY_OFFICE, pptx.toStdString()},
    };
    const std::filesystem::path projects = player.Documents() / "VELMORA" / "Projects";
    const auto screens = [&player]() -> ScreenList& { return Context(player).screens; };
    const auto window = [&]() -> WindowEntry* {
        if (screens().empty() || screens()[0]->programs.empty() || screens()[0]->programs[0]->windows.empty())
            return nullptr;
        return screens()[0]->programs[0]->windows[0].get();
    };
    UiRobot robot(std::chrono::seconds(20));

    // No solution: the client logo fills the frame.
    AtTheMainWindow(robot, player, [&] {
        EXPECT_FALSE(EditorShown(player));
        EXPECT_GT(LogoDots(player), 100) << "the client logo's screen of coloured dots";
        Choose(player, menu::kFile, ID_FILE_NEW);
    });
    // File > New, in the place the dialog offers.
    robot.OnModal<dunmoray::CNewScreenSolution>("the new-solution dialog", [&](dunmoray::CNewScreenSolution& dialog) {
        EXPECT_EQ(dialog.LocationBox()->currentText().toStdString(), projects.string()) << "the default folder";
        dialog.NameEdit()->setText("Hall");
        UiRobot::Click(dialog.OkButton());
    });
    robot.Then("the new solution in the editor", [&] { return EditorShown(player); }, [&] {
        EXPECT_EQ(LogoDots(player), 0) << "the editor in place of the logo";
        Choose(player, menu::kItem, ID_ITEM_ADD);
    });
    // Project > Add on the solution, its screen, its programme.
    robot.Then("a screen", [&] { return AtTheFrame(player) && screens().size() == 1; }, [&] {
        ClickInTree(player, screens()[0]->object.get());
        Choose(player, menu::kItem, ID_ITEM_ADD);
    });
    robot.Then("a programme", [&] { return AtTheFrame(player) && screens()[0]->programs.size() == 1; }, [&] {
        ClickInTree(player, screens()[0]->programs[0]->object.get());
        Choose(player, menu::kItem, ID_ITEM_ADD);
    });
    robot.Then("a window", [&] { return AtTheFrame(player) && window(); }, [&] {
        ClickInTree(player, window()->object.get());
    });
    // Project > Add on the window: its menu of item kinds, the file dialog where the
    // kind has a file, then the item's quick page.
    for (size_t i = 0; i < kinds.size(); ++i) {
        const ItemKind& kind = kinds[i];
        const std::string of = std::string(" of a ") + kind.name;
        robot.Then("Project > Add" + of, [&, i] { return AtTheFrame(player) && window()->items.size() == i; },
                   [&] { Choose(player, menu::kItem, ID_ITEM_ADD); });
        robot.Then("the window's add menu" + of, [] { return PlayerHarness::OpenDropDown() != nullptr; }, [&] {
            std::string why;
            EXPECT_TRUE(PlayerHarness::ChooseEntry(*PlayerHarness::OpenDropDown(), kind.entry, &why)) << kind.name << ": " << why;
        });
        if (!kind.file.empty())
            robot.OnModal<QFileDialog>("the file dialog" + of, [&kind](QFileDialog& dialog) {
                UiRobot::ChooseFile(dialog, QString::fromStdString(kind.file.string()));
            });
        robot.OnModal<ebbrel::CQuickSettingDlg>("the quick page" + of, [&](ebbrel::CQuickSettingDlg& dialog) {
            ASSERT_NE(dialog.Property(), nullptr);
            EXPECT_EQ(dialog.Property()->GetType(), kind.type) << kind.name;
            EXPECT_TRUE(dialog.Page() && dialog.Page()->isVisible()) << kind.name;
            if (!kind.file.empty()) {
                EXPECT_EQ(std::wstring(dialog.Property()->GetName()), kind.file.filename().wstring()) << kind.name;
            }
            if (kind.type == PROPERTY_VIDEO_INPUT) {
                // Without a capture device there is none to choose.
                auto* devices = dynamic_cast<QComboBox*>(ebbrel::FindControl(dialog.Page(), kVideoDevice));
                ASSERT_NE(devices, nullptr);
                EXPECT_EQ(devices->count(), 0);
            }
            UiRobot::Click(dialog.ExitButton());
        });
    }
    // The property panel, in front in its tab: each item's rows, named after it.
    robot.Then("every item added", [&] { return AtTheFrame(player) && window()->items.size() == kinds.size(); },
               [&] { Choose(player, menu::kView, ID_VIEW_PROPERTY); });
    robot.Then("the property panel", [&] { return AtTheFrame(player) && Grid(player); }, [&] {
        QTabBar* tabs = UiRobot::Find<dunmoray::CDockPanelManCtrl>(player.Frame())->TabStrip();
        const QString title = QString::fromWCharArray(UiRobot::Find<silvaro::CPropertyPanel>(player.Frame())->GetTitle());
        int tab = 0;
        while (tab < tabs->count() && tabs->tabText(tab).trimmed() != title.trimmed())
            ++tab;
        ASSERT_LT(tab, tabs->count()) << "a tab for the property panel";
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        for (size_t i = 0; i < kinds.size(); ++i) {
            ClickInExplorer(player, i);
            IProperty* item = window()->items[i]->object.get();
            EXPECT_EQ(UiRobot::Find<silvaro::CPropertyPanel>(player.Frame())->Core().Current(), item) << kinds[i].name;
            EXPECT_EQ(Shown(player, silvaro::kNameRow), std::wstring(item->GetName())) << kinds[i].name;
            EXPECT_GT(Grid(player)->Tree()->topLevelItemCount(), 1) << kinds[i].name << ": its groups of rows";
        }
        // The window's rows: its left edge moved there moves its outline on the screen.
        ClickInTree(player, screens()[0]->programs[0]->object.get());
        ClickInTree(player, window()->object.get());
        EXPECT_EQ(Shown(player, 1), L"0");
        EXPECT_EQ(RedColumns(200), (std::vector<int>{0, 1, 298, 299, 398, 399}))
            << "the screen's edges and the window's right edge";
        EditInGrid(player, 1, "80");
    });
    robot.Then("the window moved", [&] { return AtTheFrame(player) && window()->object->GetXPos() == 80; }, [&] {
        EXPECT_EQ(Shown(player, 1), L"80");
        EXPECT_EQ(RedColumns(200), (std::vector<int>{0, 1, 80, 81, 378, 379, 398, 399})) << "the window's outline from 80 on the screen window";
        Choose(player, menu::kFile, ID_FILE_SAVE);
    });
    // Saved in the default folder: the solution's folder below the projects folder.
    robot.Then("the saved solution", [&] { return AtTheFrame(player) && std::filesystem::exists(projects / "Hall" / "Hall.slw"); }, [&] {
        EXPECT_EQ(CountFiles(player.Documents(), "Hall.slw"), 1);
        Choose(player, menu::kFile, ID_FILE_EXIT);
    });
    robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
    EXPECT_FALSE(player.Running());
    CCaptureDeviceCatalog::SetEnumerator({});
}

}  // namespace
}  // namespace stagedtest
