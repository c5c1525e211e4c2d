// The connection chart page driven through its controls offscreen: the default box,
// the counts, the edits of the chosen places, the context menu, chart files and the
// picture; the hidden keys that open the correction data parser, and the parser
// dialog running its worker behind the prompt window.
#include "Vesperon/ui/CScreenSettingDlg.h"

#include "support/ScriptedPrompts.h"
#include "Vesperon/CVesperonImpl.h"
#include "Vesperon/model/BoxDesignFile.h"
#include "Vesperon/model/HiddenKeySequence.h"
#include "Vesperon/send/ChartSendJob.h"
#include "Vesperon/ui/CVerifyDataParserDlg.h"
#include "Vesperon/ui/ChartSettingPage.h"
#include "common/widgets/GridView.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/FixtureHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vesperon;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that box files can be compared byte for byte, without line-end
// translation. A file that cannot be opened gives an empty string, so a missing copy shows up as a
// failed comparison and not as an exception.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Deleter that lets a unique_ptr hold the plug-in. The plug-in is given back through Release, not
// delete, also when an ASSERT leaves the test early.
struct ReleasePlugin {
    void operator()(CVesperonImpl* p) const { p->Release(); }
};

class ChartPageTest : public ::testing::Test {
protected:
    // The folder must stay declared before boxFile, whose initializer reads it; members are
    // initialized in the order they are declared.
    fs::path folder = fixture::MakeTemporaryFolder("vesperon-chart-page");
    QString boxFile = QString::fromStdString((folder / "Cabinet.BDT").string());
    // SetUp hands this object to the page, which owns it from then on. The raw pointer is kept so
    // that tests can script answers and read messages, and it may only be used while the page
    // lives.
    testsupport::ScriptedPrompts* prompts = new testsupport::ScriptedPrompts();
    CScreenSettingDlg page;

    // Writes a box of 128 x 64 named Cabinet, the sizes that the width limits and cell texts below
    // count on. The prompts go in before any command runs, since file choices and messages pass
    // through them. The box folder lies inside the temporary folder, so copies the page makes go
    // away with it.
    void SetUp() override
    {
        designfiles::BdtFile box = designfiles::SampleBdt();
        box.header.boxName = "Cabinet";
        box.socket.pictureWidth = 128;
        box.socket.pictureHeight = 64;
        ASSERT_TRUE(platform::WriteFileAtomically(boxFile.toStdString(), designfiles::BuildBdt(box).bytes));
        page.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
        page.SetBoxFolder(QString::fromStdString((folder / "temp").string()));
        page.resize(900, 700);
        page.show();
    }
    void TearDown() override { fs::remove_all(folder); }

    // The mouse pressed on the first place and released on the last.
    void Select(gridkit::CellRange range)
    {
        // Gives the pixel at the middle of a place: a header of 20, then places of 75. Column 1
        // gives 57 and column 3 gives 207. The same formula serves the rows, because header and
        // places are as high as they are wide. A changed cell size would make every selection miss
        // its place.
        const auto x = [](int column) { return 20 + 75 * (column - 1) + 37; };
        gridkit::GridModel& grid = page.Grid().Model();
        grid.Press(x(range.left), x(range.top), gridkit::MouseButton::Left);
        grid.DragTo(x(range.right), x(range.bottom));
        grid.Release(x(range.right), x(range.bottom), gridkit::MouseButton::Left);
    }
    // QLineEdit::setText does not emit textEdited, which Qt keeps for input by the user. The
    // signal is therefore sent by hand after the text is in place, or the page would not treat the
    // text as typed.
    void Type(QLineEdit& edit, const QString& text)
    {
        edit.setText(text);
        emit edit.textEdited(text);
    }
    QString Path(const char* name) const { return QString::fromStdString((folder / name).string()); }
};

}  // namespace

TEST_F(ChartPageTest, ControlsEditTheChartAndItsGrid)
{
    EXPECT_FALSE(page.ColumnsEdit().isEnabled()) << "no counts before a default box";
    page.ApplyDefaultBoxDriver(Path("missing.BDT"));
    EXPECT_TRUE(prompts->told.isEmpty()) << "silent when it cannot be read";
    EXPECT_FALSE(page.ColumnsEdit().isEnabled());

    // Chosen with "Load...", a file that is no box is named as failed.
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "damaged.BDT", "not a box"));
    // Queues the answer for the next file choice. It is set before each command that asks for a
    // file, since the command runs to its end inside the call and cannot be answered afterwards.
    prompts->paths = {Path("damaged.BDT")};
    page.ChooseDefaultBox();
    ASSERT_EQ(prompts->told.size(), 1);
    EXPECT_EQ(prompts->told.front(), QStringLiteral("Farsing failed"));
    EXPECT_TRUE(page.Chart().DefaultBox().path.empty());

    prompts->paths = {boxFile};
    page.ChooseDefaultBox();
    EXPECT_TRUE(page.ColumnsEdit().isEnabled());
    EXPECT_EQ(page.BoxInfo().text(), QStringLiteral("Name:Cabinet Horizontal points:128 Vertical points:64"));
    // Counts exclude the headers while the grid includes them: 3 columns and 2 rows of cards make
    // a grid of 4 columns and 3 rows. Place {2, 3} of the chart is therefore also cell {2, 3} of
    // the grid, with 0 as the header in both directions.
    page.ColumnsEdit().setValue(3);
    page.RowsEdit().setValue(2);
    gridkit::GridModel& grid = page.Grid().Model();
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.ColumnWidth(0), 20);
    EXPECT_EQ(grid.Text({2, 3}), L"Name   : Cabinet\nAP     : P0\nNo.    : 1\nWidth  : 128\nHeight : 64");

    // Two places chosen: a width above the box's is refused and the edit shows the
    // old text again; one within it is taken by both.
    Select({1, 1, 1, 2});
    // The range is top, left, bottom, right, so places (1,1) and (1,2) are chosen. Both are 128
    // wide, the width of the box and thus the upper limit: 200 is over it and "1x" is no number,
    // so the field falls back to 128 both times, while 100 is stored in both cards.
    EXPECT_EQ(page.WidthEdit().text(), QStringLiteral("128"));
    Type(page.WidthEdit(), QStringLiteral("200"));
    EXPECT_EQ(page.WidthEdit().text(), QStringLiteral("128"));
    Type(page.WidthEdit(), QStringLiteral("1x"));
    EXPECT_EQ(page.WidthEdit().text(), QStringLiteral("128"));
    Type(page.WidthEdit(), QStringLiteral("100"));
    EXPECT_EQ(page.Chart().At({1, 1})->width, 100);
    EXPECT_EQ(page.Chart().At({1, 2})->width, 100);
    // Cuts the text from its last "Width" on, so that only the size lines are compared and the
    // number and port above them do not matter here.
    EXPECT_EQ(grid.Text({1, 2}).substr(grid.Text({1, 2}).rfind(L"Width")), L"Width  : 100\nHeight : 64");

    // The port of the chosen places, then the layouts from the context menu.
    emit page.PortChoice().activated(1);
    EXPECT_EQ(grid.Background({1, 1}), 0x800080u);
    Select({2, 3, 2, 3});
    emit page.PortChoice().activated(2);
    EXPECT_EQ(grid.Background({2, 3}), 0xFFFFFFu);
    EXPECT_FALSE(page.NumberEdit().isEnabled()) << "after the port changed the focus place is empty";
    // A layout command is the first id of its port plus the layout index. Layout 0 on P0 passes
    // (1,3), then turns and meets (2,2) before (2,1), which gives 1, 2, 3. Layout 1 on P1 starts
    // at the right, so (1,2) gets 1 and (1,1) gets 2. Each port counts from 1 by itself, as
    // Validate demands.
    page.RunCommand(CScreenSettingDlg::kLayoutP0 + 0);
    page.RunCommand(CScreenSettingDlg::kLayoutP1 + 1);
    EXPECT_EQ(page.Chart().At({1, 3})->number, 1);  // P0: row 1 left to right, row 2 right to left
    EXPECT_EQ(page.Chart().At({2, 2})->number, 2);
    EXPECT_EQ(page.Chart().At({2, 1})->number, 3);
    EXPECT_EQ(page.Chart().At({1, 2})->number, 1);  // P1: row 1 right to left
    EXPECT_EQ(page.Chart().At({1, 1})->number, 2);
    EXPECT_EQ(page.Chart().Validate(true), ConnectionChart::kValid);

    // Click numbering from 5.
    page.NumberEdit().setValue(0);
    page.ClickNumbering().setChecked(true);
    Select({2, 2, 2, 2});
    EXPECT_EQ(page.Chart().At({2, 2})->number, 1);
    EXPECT_EQ(page.NumberEdit().value(), 1);

    // The backup commands, with the menu's check mark.
    page.RunCommand(CScreenSettingDlg::kDualSamePortBackup);
    // The menu is built after the command, so its check marks reflect the chart at that moment.
    // The loops go one level down, into the submenus, where each action carries its command id as
    // data. Counting the checked actions also catches a second mark that should have been cleared.
    const std::unique_ptr<QMenu> menu = page.MakeContextMenu();
    int checked = 0;
    for (QAction* top : menu->actions())
        if (top->menu())
            for (QAction* action : top->menu()->actions())
                if (action->isChecked()) {
                    ++checked;
                    EXPECT_EQ(action->data().toInt(), CScreenSettingDlg::kDualSamePortBackup);
                }
    EXPECT_EQ(checked, 1);
    // The same command a second time switches the mode off again, so the chart is back at no
    // backup.
    page.RunCommand(CScreenSettingDlg::kDualSamePortBackup);
    EXPECT_EQ(page.Chart().Backup(), BackupMode::None);
}

TEST_F(ChartPageTest, ChartFilesAndPictureThroughThePage)
{
    page.ApplyDefaultBoxDriver(boxFile);
    page.ColumnsEdit().setValue(4);
    page.RowsEdit().setValue(3);

    prompts->paths = {Path("hall.BCN")};
    page.SaveChartFile();
    EXPECT_EQ(prompts->told.last(), QStringLiteral("Save successfully"));

    prompts->paths = {Path("chart.png")};
    page.RunCommand(CScreenSettingDlg::kSavePicture);
    const QImage picture(Path("chart.png"), "PNG");
    // The picture covers the whole grid with its headers: 20 + 75 * 4 = 320 wide and 20 + 75 * 3 =
    // 245 high. The pixel at (92, 21) lies in the first card's place, three pixels before its
    // right end and one below its top.
    EXPECT_EQ(picture.size(), QSize(320, 245));
    EXPECT_EQ(picture.pixelColor(20 + 75 - 3, 21), QColor(0, 0, 0));

    // The chart changed, then opened from the file again.
    page.ColumnsEdit().setValue(1);
    prompts->paths = {Path("hall.BCN")};
    page.OpenChartFile();
    EXPECT_EQ(page.Chart().Columns(), 4);
    EXPECT_EQ(page.ColumnsEdit().value(), 4);
    EXPECT_EQ(page.Grid().Model().ColumnCount(), 5);
    // Opening a chart also writes the box that the chart file carries into the page's box folder,
    // under the box's name with the chart's extension.
    EXPECT_TRUE(fs::exists(folder / "temp" / "Cabinet.BCN"));

    // A file that is no chart leaves the chart.
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "box.BCN", ".BDT and more"));
    prompts->paths = {Path("box.BCN")};
    page.OpenChartFile();
    EXPECT_EQ(prompts->told.last(), QStringLiteral("Farsing failed"));
    EXPECT_EQ(page.Chart().Columns(), 4);
}

TEST_F(ChartPageTest, ChineseNamedBoxAndChartFilesThroughThePageButtons)
{
    // The box and the chart in a Chinese folder, under Chinese names, chosen with the
    // page's own buttons.
    const fs::path hall = folder / platform::PathFromWide(L"大屏工程");
    fs::create_directories(hall);
    const fs::path box = hall / platform::PathFromWide(L"默认箱体.BDT");
    fs::copy_file(boxFile.toStdString(), box);
    // Goes through wide characters, because path::string() uses the narrow encoding of the system
    // on Windows, which need not hold Chinese characters. The other tests can use the short way
    // since their names are plain ASCII.
    const auto chosen = [](const fs::path& path) { return QString::fromStdWString(platform::WideFromPath(path)); };
    page.SetBoxFolder(chosen(folder / platform::PathFromWide(L"临时")));
    prompts->paths = {chosen(box)};
    // A click is delivered synchronously: the handler has asked for the path, read the box and
    // reported any failure when mouseClick returns. The checks can follow at once without waiting
    // for events.
    QTest::mouseClick(&page.LoadBoxButton(), Qt::LeftButton);
    ASSERT_TRUE(prompts->told.isEmpty()) << prompts->told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page.Chart().DefaultBox().path, platform::WideFromPath(box));
    page.ColumnsEdit().setValue(3);
    page.RowsEdit().setValue(2);

    const fs::path chart = hall / platform::PathFromWide(L"连接图.BCN");
    prompts->paths = {chosen(chart)};
    QTest::mouseClick(&page.SaveFileButton(), Qt::LeftButton);
    EXPECT_EQ(prompts->told.last(), QStringLiteral("Save successfully"));
    ASSERT_TRUE(fs::is_regular_file(chart));

    page.ColumnsEdit().setValue(1);
    prompts->paths = {chosen(chart)};
    QTest::mouseClick(&page.LoadFileButton(), Qt::LeftButton);
    EXPECT_EQ(page.Chart().Columns(), 3) << prompts->told.last().toStdString();
    // After opening, the default box no longer points at the file chosen at first but at the copy
    // in the box folder set above. Later uses of the chart thus do not depend on the original box
    // file.
    EXPECT_EQ(page.Chart().DefaultBox().path, platform::WideFromPath(folder / platform::PathFromWide(L"临时/默认箱体.BCN")))
        << "the chart's own copy of the box, named as the file names it";

    const fs::path picture = hall / platform::PathFromWide(L"连接图.png");
    prompts->paths = {chosen(picture)};
    page.RunCommand(CScreenSettingDlg::kSavePicture);
    EXPECT_EQ(QImage(chosen(picture), "PNG").size(), QSize(20 + 75 * 3, 20 + 75 * 2));
}

TEST_F(ChartPageTest, AFileCommandThatFailsUnforeseenIsToldAndThePageGoesOn)
{
    page.ApplyDefaultBoxDriver(boxFile);
    page.ColumnsEdit().setValue(2);
    page.RowsEdit().setValue(2);
    // Makes the scripted prompts fail at the moment a file is asked for, instead of returning a
    // path. The commands must catch this themselves, because an exception must not travel through
    // Qt's event handling.
    prompts->failChoosing = true;
    const struct {
        const char* name;
        std::function<void()> press;
        QString told;
    } cases[] = {
        {"Open", [this] { QTest::mouseClick(&page.LoadFileButton(), Qt::LeftButton); }, QStringLiteral("Open failed")},
        {"Save", [this] { QTest::mouseClick(&page.SaveFileButton(), Qt::LeftButton); }, QStringLiteral("Save failed")},
        {"Load the default box", [this] { QTest::mouseClick(&page.LoadBoxButton(), Qt::LeftButton); },
         QStringLiteral("Open failed")},
        {"Save the picture", [this] { page.RunCommand(CScreenSettingDlg::kSavePicture); }, QStringLiteral("Save failed")},
    };
    for (const auto& c : cases) {
        // The list is emptied before each case, and comparing it as a whole then demands exactly
        // one message per command. The column count shows that the chart of 2 columns outlives
        // each failure.
        prompts->told.clear();
        c.press();
        EXPECT_EQ(prompts->told, QStringList{c.told}) << c.name;
        EXPECT_EQ(page.Chart().Columns(), 2) << c.name;
    }
}

TEST_F(ChartPageTest, ChangeBoxDriverGivesTheChosenCardsAnotherBoxAndBackAgain)
{
    page.ApplyDefaultBoxDriver(boxFile);
    page.ColumnsEdit().setValue(3);
    page.RowsEdit().setValue(2);
    page.Chart().SetPort({{2, 1}}, kPortEmpty);
    EXPECT_FALSE(page.ChangeBoxButton().isEnabled()) << "nothing chosen yet";

    designfiles::BdtFile narrow = designfiles::SampleBdt();
    narrow.header.boxName = "Narrow";
    narrow.socket.pictureWidth = 96;
    narrow.socket.pictureHeight = 48;
    // The trailer is the key of the box: the copy kept by the chart is named after it, and
    // FindBoxDriver looks entries up by it. It must differ from the default box's trailer here, or
    // the box could not be told apart by its key.
    narrow.trailer = "{11111111-2222-3333-4444-555555555555}";
    const std::string narrowBytes = designfiles::BuildBdt(narrow).bytes;
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "Narrow.BDT", narrowBytes));

    // Two cards and an empty place chosen: the cards take the box and its size, the
    // chart keeps a copy of the file under the box's key.
    Select({1, 1, 2, 2});
    EXPECT_TRUE(page.ChangeBoxButton().isEnabled());
    prompts->paths = {Path("Narrow.BDT")};
    page.ChangeBoxButton().click();
    gridkit::GridModel& grid = page.Grid().Model();
    for (const ChartPlace place : {ChartPlace{1, 1}, ChartPlace{1, 2}, ChartPlace{2, 2}}) {
        const ReceivingCardCell* cell = page.Chart().At(place);
        EXPECT_EQ(cell->usesDefaultBox, 0);
        // The index points into BoxDrivers(), whose first entry is the box just taken. Yellow text
        // marks a card with a box of its own, green one that follows the default box.
        EXPECT_EQ(cell->boxIndex, 0);
        EXPECT_EQ(cell->width, 96);
        EXPECT_EQ(cell->height, 48);
        EXPECT_EQ(grid.Foreground({place.row, place.column}), ConnectionChartGrid::kYellow);
        EXPECT_EQ(grid.Text({place.row, place.column}).substr(0, 15), L"Name   : Narrow");
    }
    EXPECT_EQ(page.Chart().At({1, 3})->usesDefaultBox, 1) << "not chosen";
    EXPECT_EQ(page.Chart().At({2, 1})->port, kPortEmpty) << "an empty place stays empty";
    EXPECT_EQ(page.Chart().At({2, 1})->usesDefaultBox, 1);
    ASSERT_EQ(page.Chart().BoxDrivers().size(), 1u);
    const fs::path copy = folder / "temp" / "{11111111-2222-3333-4444-555555555555}.BDT";
    EXPECT_EQ(fs::path(page.Chart().BoxDrivers()[0].path), copy);
    EXPECT_TRUE(ReadAll(copy) == narrowBytes) << "a copy of the chosen file";

    // The same box on another card shares the entry; the send takes the copy for the
    // cards that carry it.
    Select({2, 3, 2, 3});
    prompts->paths = {Path("Narrow.BDT")};
    page.ChangeBoxButton().click();
    EXPECT_EQ(page.Chart().BoxDrivers().size(), 1u);
    EXPECT_EQ(page.Chart().At({2, 3})->usesDefaultBox, 0);
    // The cards still carry the number 1 they were created with, which Validate refuses on a port
    // with several cards. The layout numbers them first, and Validate then fills the port lists
    // that the send job is made from. Five cells come out, as six places less the empty one.
    page.RunCommand(CScreenSettingDlg::kLayoutP0);
    ASSERT_EQ(page.Chart().Validate(true), ConnectionChart::kValid);
    const ScreenSendJob job = ChartSendJob(page.Chart());
    ASSERT_EQ(job.p0Cells.size(), 5u);
    EXPECT_EQ(job.defaultBoxPath, boxFile.toStdWString());
    for (const PortScreenCell& cell : job.p0Cells) {
        // Width 96 tells the four cards with the narrow box from the one default card, which is
        // 128 wide. A default card has an empty path in its cell and relies on the job's
        // defaultBoxPath.
        const bool own = cell.width == 96;
        EXPECT_EQ(cell.usesDefaultBox, own ? 0 : 1) << cell.number;
        EXPECT_EQ(fs::path(cell.boxPath), own ? copy : fs::path()) << cell.number;
    }

    // A file of the default box's own design turns the cards back to default cards
    // without a new entry; a file that is no box changes nothing.
    fs::copy_file(boxFile.toStdString(), folder / "Again.BDT");
    Select({1, 1, 1, 3});
    prompts->paths = {Path("Again.BDT")};
    page.ChangeBoxButton().click();
    for (const ChartPlace place : {ChartPlace{1, 1}, ChartPlace{1, 2}, ChartPlace{1, 3}}) {
        EXPECT_EQ(page.Chart().At(place)->usesDefaultBox, 1);
        EXPECT_EQ(page.Chart().At(place)->width, 128);
        EXPECT_EQ(grid.Foreground({place.row, place.column}), ConnectionChartGrid::kGreen);
    }
    EXPECT_EQ(page.Chart().BoxDrivers().size(), 1u);
    EXPECT_TRUE(prompts->told.isEmpty());
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "damaged.BDT", "not a box"));
    Select({2, 3, 2, 3});
    prompts->paths = {Path("damaged.BDT")};
    page.ChangeBoxButton().click();
    EXPECT_EQ(prompts->told.last(), QStringLiteral("Farsing failed"));
    EXPECT_EQ(page.Chart().At({2, 3})->usesDefaultBox, 0);

    // Two keys that name the same file once made safe keep files of their own.
    std::string bytes[2];
    const char* keys[2] = {"key/1", "key\\1"};
    for (int i = 0; i < 2; ++i) {
        designfiles::BdtFile box = designfiles::SampleBdt();
        box.trailer = keys[i];
        box.socket.pictureWidth = 64 + i;
        box.socket.pictureHeight = 32;
        bytes[i] = designfiles::BuildBdt(box).bytes;
        const std::string name = "alike" + std::to_string(i) + ".BDT";
        ASSERT_TRUE(platform::WriteFileAtomically(folder / name, bytes[i]));
        Select({1, 1 + i, 1, 1 + i});
        prompts->paths = {Path(name.c_str())};
        page.ChangeBoxButton().click();
    }
    ASSERT_EQ(page.Chart().BoxDrivers().size(), 3u);
    const BoxDriverEntry* first = page.Chart().FindBoxDriver(keys[0]);
    const BoxDriverEntry* second = page.Chart().FindBoxDriver(keys[1]);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->path, second->path);
    EXPECT_TRUE(ReadAll(first->path) == bytes[0]) << "the first file kept";
    EXPECT_TRUE(ReadAll(second->path) == bytes[1]);
    EXPECT_EQ(page.Chart().At({1, 2})->width, 65);
}

TEST(HiddenKeySequenceTest, FiveKeysInTurnComplete)
{
    struct Case {
        std::vector<int> keys;
        bool completes;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, true},
        {{1, 2, 9, 3, 4, 5}, false},     // another key starts anew
        {{1, 2, 4, 3, 4, 5}, true},      // a key of the sequence out of turn changes nothing
        {{1, 2, 1, 2, 3, 4, 5}, true},   // the first key starts again
        {{2, 3, 4, 5}, false},
    };
    for (const Case& c : cases) {
        // A fresh sequence for each case, since it remembers how far it has come. In {1, 2, 4, 3,
        // 4, 5} the early 4 leaves the progress at two keys, so 3, 4, 5 still complete it; in {1,
        // 2, 9, 3, 4, 5} the 9 throws the progress away and 3 is no valid start. Only the result
        // of the last Feed counts.
        HiddenKeySequence keys({1, 2, 3, 4, 5});
        bool completed = false;
        for (const int key : c.keys)
            completed = keys.Feed(key);
        EXPECT_EQ(completed, c.completes) << c.keys.size();
        EXPECT_EQ(keys.State(), completed ? 0 : keys.State());
    }
}

TEST_F(ChartPageTest, HiddenKeysOpenTheParserWithTheCheckedChart)
{
    page.ApplyDefaultBoxDriver(boxFile);
    page.ColumnsEdit().setValue(2);
    page.RowsEdit().setValue(1);
    page.RunCommand(CScreenSettingDlg::kLayoutP0);
    int opened = 0;
    // Stands in for showing the dialog, so nothing blocks the test. The cast counts only parser
    // dialogs; another kind of dialog would leave the count as it is.
    prompts->fillDialog = [&](QDialog& dialog) {
        opened += dynamic_cast<CVerifyDataParserDlg*>(&dialog) != nullptr;
    };
    for (const auto key : {Qt::Key_V, Qt::Key_E, Qt::Key_R, Qt::Key_I})
        QTest::keyClick(&page, key);
    EXPECT_EQ(opened, 0);
    QTest::keyClick(&page, Qt::Key_1);
    EXPECT_EQ(opened, 1);

    // A chart whose numbers do not run 1, 2 is refused.
    page.Chart().SetNumber({1, 1}, 2);
    for (const auto key : {Qt::Key_V, Qt::Key_E, Qt::Key_R, Qt::Key_I, Qt::Key_1})
        QTest::keyClick(&page, key);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(prompts->told.last(), QStringLiteral("No. connection error"));
}

TEST_F(ChartPageTest, SettingPageMakesItsWindowInTheDialog)
{
    // The plug-in serves one page under the settings id. A box file saved before the
    // page was asked for is not kept; one saved after it is the chart's default box.
    std::unique_ptr<CVesperonImpl, ReleasePlugin> plugin(new CVesperonImpl());
    void* sink = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    // The void pointer holds an IBaseInterface address, so it is cast to that type first and only
    // then down to the wanted interface. A direct cast would skip the address adjustment that
    // classes with several bases need.
    auto* notify = static_cast<INotifySink*>(static_cast<IBaseInterface*>(sink));
    const std::wstring saved = boxFile.toStdWString();
    // The path travels as a bare pointer in the LPARAM, so the string must live until OnNotify
    // returns. The call answers 0 although there is no window yet.
    EXPECT_EQ(notify->OnNotify(DESIGN_NOTIFY_BOX_FILE_SAVED, 0, reinterpret_cast<LPARAM>(saved.c_str())), 0);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &first));
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(static_cast<ISettingBase*>(static_cast<IBaseInterface*>(first)), &plugin->ChartPage());
    {
        QWidget area;
        // The parent handle is the address of a QWidget in the form of an HWND, and the page turns
        // it back. The widget must therefore outlive the call.
        ASSERT_EQ(plugin->ChartPage().Create(reinterpret_cast<HWND>(&area), 0, 0, 600, 400), 0);
        EXPECT_TRUE(plugin->ChartPage().Window()->Chart().DefaultBox().path.empty()) << "saved before the page was made";
        EXPECT_EQ(notify->OnNotify(DESIGN_NOTIFY_BOX_FILE_SAVED, 0, reinterpret_cast<LPARAM>(saved.c_str())), 0);
        EXPECT_EQ(plugin->ChartPage().Window()->Chart().DefaultBox().path, saved);
        EXPECT_EQ(plugin->ChartPage().Window()->Chart().DefaultBox().width, 128);
    }

    ChartSettingPage settings;
    EXPECT_EQ(std::wstring(settings.GetTitle()), L"Screen connection");
    EXPECT_EQ(settings.Hide(), -1) << "no window yet";
    // Unlike the notification above, a box applied directly to the page before Create is
    // remembered and handed to the window when it is made.
    settings.ApplyDefaultBoxDriver(boxFile);  // kept for the window
    QWidget area;
    ASSERT_EQ(settings.Create(reinterpret_cast<HWND>(&area), 0, 0, 600, 400), 0);
    ASSERT_NE(settings.Window(), nullptr);
    EXPECT_EQ(settings.Window()->Chart().DefaultBox().width, 128);
    // A Qt widget inside a parent is visible only once the parent is shown, so the area is shown
    // before Hide is expected to succeed.
    area.show();
    EXPECT_EQ(settings.Hide(), 0);
    EXPECT_EQ(settings.Hide(), -1) << "already hidden";
    EXPECT_EQ(settings.Create(nullptr, 0, 0, 1, 1), -1);
}

namespace {

// The smallest screen data the parser takes: 24 bytes and no pixel data behind them, as a width of
// 0 needs none. The height of 4 comes back through DataHeight, which shows that the file was
// really read.
std::string EmptyVu1()
{
    std::string bytes(24, '\0');
    bytes[8] = 4;  // width 0, height 4: no pixels
    return bytes;
}

ReceivingCardCell Card()
{
    ReceivingCardCell cell;
    cell.width = 128;
    cell.height = 64;
    return cell;
}

}  // namespace

// A box file saved elsewhere goes to the chart page of the plug-in that was told,
// however many other pages there are.
TEST_F(ChartPageTest, ABoxFileSavedGoesToThePlugInsOwnPage)
{
    std::unique_ptr<CVesperonImpl, ReleasePlugin> plugin(new CVesperonImpl());
    void* sink = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    auto* notify = static_cast<INotifySink*>(static_cast<IBaseInterface*>(sink));
    QWidget area;
    ASSERT_EQ(plugin->ChartPage().Create(reinterpret_cast<HWND>(&area), 0, 0, 600, 400), 0);
    // Made last on purpose: if the notification went to the newest page instead of the plug-in's
    // own, the box would land here.
    ChartSettingPage other;  // another page, made after the plug-in's
    QWidget otherArea;
    ASSERT_EQ(other.Create(reinterpret_cast<HWND>(&otherArea), 0, 0, 600, 400), 0);
    const std::wstring saved = boxFile.toStdWString();
    EXPECT_EQ(notify->OnNotify(DESIGN_NOTIFY_BOX_FILE_SAVED, 0, reinterpret_cast<LPARAM>(saved.c_str())), 0);
    EXPECT_EQ(plugin->ChartPage().Window()->Chart().DefaultBox().path, saved);
    EXPECT_TRUE(other.Window()->Chart().DefaultBox().path.empty()) << "not the other page's";
}

TEST_F(ChartPageTest, ParserDialogRunsBehindThePromptAndListsTheBoxes)
{
    std::wstring why;
    auto box = LoadBoxDesign(boxFile.toStdWString(), why);
    ASSERT_TRUE(box);
    const auto defaultBox = std::make_shared<const design::BoxDesignRecord>(*box);
    ASSERT_TRUE(platform::WriteFileAtomically(folder / "screen.vu1", EmptyVu1()));
    fs::create_directories(folder / "out");

    CVerifyDataParserDlg dialog;
    dialog.SetPrompts(prompts);
    // Two cards on P0 and one on P1. The serial numbers run on across the ports, so with the base
    // 200000000000 the P0 cards get ...001 and ...002 and the P1 card gets ...003.
    dialog.SetScreenData(defaultBox, {Card(), Card()}, {Card()});
    dialog.DataPathEdit().setText(Path("screen.vu1"));

    // A base number of 11 characters is refused before anything runs.
    dialog.BaseNumberEdit().setText(QStringLiteral("10000000000"));
    prompts->folders = {Path("out")};
    dialog.Export();
    EXPECT_EQ(prompts->told.last(), QStringLiteral("Invalid parameter"));
    EXPECT_TRUE(fs::is_empty(folder / "out"));

    dialog.BaseNumberEdit().setText(QStringLiteral("200000000000"));
    prompts->folders = {Path("out")};
    dialog.Export();
    EXPECT_EQ(dialog.LastPromptText(), QStringLiteral("Parsing is completed"));
    EXPECT_TRUE(fs::exists(folder / "out" / "P0200000000000.SNL"));
    EXPECT_TRUE(fs::exists(folder / "out" / "200000000003.MSN"));
    gridkit::GridModel& p0 = dialog.PortList(kPortP0).Model();
    ASSERT_EQ(p0.RowCount(), 2);
    // These lists have no header row, so row 1 is the second P0 card. Each card holds two modules
    // and the module numbers run on too: card 1 takes 1 and 2, card 2 takes 3 and 4, and the P1
    // card takes 5 and 6.
    EXPECT_EQ(p0.Text({1, 0}), L"SN [200000000002] Width[128] Height[64] Module[2] Module SN[2000000000000003~2000000000000004]");
    EXPECT_EQ(dialog.PortList(kPortP1).Model().Text({0, 0}),
              L"SN [200000000003] Width[128] Height[64] Module[2] Module SN[2000000000000005~2000000000000006]");
    EXPECT_EQ(dialog.DataHeight(), 4u);

    // Again into the same folder, with the first box's file in the way: the question
    // comes on the dialog's thread, Cancel ends the run; the lists were emptied first.
    fs::remove(folder / "out" / "200000000001.MSN");
    fs::create_directories(folder / "out" / "200000000001.MSN");
    prompts->folders = {Path("out")};
    prompts->retries = {UserPrompts::Retry::Cancel};
    dialog.Export();
    EXPECT_EQ(prompts->asked.last(),
              QStringLiteral("Failed to create \"%1\" !").arg(Path("out/200000000001.MSN")));
    EXPECT_EQ(dialog.LastPromptText(), QStringLiteral("Parsing failed"));
    EXPECT_EQ(p0.RowCount(), 0);
}
