// The two pages of the tool driven offscreen, with the main window around them: the
// correction data page from its files to the exported .MVD and .MSN files, and the
// box serial-number page's grid, ports and lists.

#include "KorvaneTestFiles.h"

#include "Halvern/carddata/VerifyDataFile.h"
#include "Korvane/CCreateSSNDlg.h"
#include "Korvane/CKorvaneDlg.h"
#include "Korvane/CParserVUDataCreateBoxDataDlg.h"
#include "common/correction/ScreenBoxListFile.h"
#include "support/ScriptedPrompts.h"
#include "../support/ProgramIconCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using korvanetest::ModuleAt;
using testsupport::ScriptedPrompts;

namespace {

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Members are built in the order they stand and torn down in reverse, so the prompts outlive the
// window that holds their address. The page is tested inside a real main window, not on its own.
class CorrectionPageTest : public ::testing::Test {
protected:
    // A 32 x 16 box: row 1 two 8 x 8 modules, row 2 none, row 3 one 16 x 8 module.
    void LoadBoxAndData()
    {
        // Each module is given as width, height, x and y, so the 16 x 8 module fills the lower
        // right quarter of the box. The data is 2 pixels short of the box each way, which shows
        // where it gets placed.
        const fs::path box = dir.Write("box.BDT", korvanetest::BoxBytes(32, 16, {{{8, 8, 0, 0}, {8, 8, 8, 0}}, {}, {{16, 8, 16, 8}}}));
        ASSERT_TRUE(page.LoadBoxFile(Q(box)));
        ASSERT_TRUE(page.ReadCorrectionData(Q(dir.Write("box.vu1", korvanetest::PositionVu1(30, 14)))));
    }

    korvanetest::TempDir dir;
    ScriptedPrompts prompts;
    korvane::CKorvaneDlg window{&prompts};
    korvane::CParserVUDataCreateBoxDataDlg& page = *window.CorrectionPage();
};

TEST_F(CorrectionPageTest, WindowShowsBothPagesOnATabStripAtTheBottom)
{
    fixture::ExpectProgramIcon(window.windowIcon(), fixture::kKorvaneTile, "the correction data tool's window");
    EXPECT_EQ(window.windowTitle().toStdString(), "逐点校验数据解析工具V1.0.5.0");
    ASSERT_EQ(window.Tabs()->count(), 2);
    EXPECT_EQ(window.Tabs()->tabText(0).toStdString(), "箱体校验数据");
    EXPECT_EQ(window.Tabs()->tabText(1).toStdString(), "大屏箱体编号");
    EXPECT_EQ(window.Tabs()->currentWidget(), &page);
    EXPECT_EQ(window.Tabs()->tabPosition(), QTabWidget::South);
    // The page's background gradient in the margin beside the controls: light blue
    // at the top, darker blue at the bottom.
    const QImage image = page.grab().toImage();
    const QColor top = image.pixelColor(1, 0);
    const QColor bottom = image.pixelColor(1, image.height() - 1);
    EXPECT_EQ(top.rgb(), QColor(191, 219, 255).rgb());
    EXPECT_NEAR(bottom.red(), 118, 3);
    EXPECT_NEAR(bottom.green(), 152, 3);
    EXPECT_NEAR(bottom.blue(), 197, 3);
    EXPECT_EQ(page.BoxNumberEdit()->text().toStdString(), "000000000000");
    EXPECT_TRUE(page.ZeroFillBox()->isChecked());
}

// Generate numbers the modules across the whole box, adding a four-digit running number to the
// twelve-digit box number. Export then writes one .MVD file per module and one .MSN list. The
// empty second row takes neither a number nor a grid row, so the third module is 0003 and stands
// in grid row 1.
TEST_F(CorrectionPageTest, GenerateAndExportWriteEveryModuleAndTheBoxList)
{
    LoadBoxAndData();
    EXPECT_EQ(page.DesignSizeLabel()->text().toStdString(), "设计大小:32,16");
    EXPECT_EQ(page.DataSizeLabel()->text().toStdString(), "实际大小:30,14");
    page.BoxNumberEdit()->setText(QStringLiteral("012345678901"));
    page.OnGenerate();
    EXPECT_TRUE(prompts.told.empty());
    const QTableWidget* grid = page.SerialGridWidget();
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text().toStdString(), "0123456789010002");
    EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "0123456789010003");
    // The grid is as wide as the fullest row. A shorter row has no item in its spare cells, so
    // code that reads the grid must expect null.
    EXPECT_EQ(grid->item(1, 1), nullptr);
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);

    // The second round writes over the files of the first, and the count must stay at four: three
    // .MVD files and the .MSN list.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first export" : "second export into the same folder");
        const fs::path out = dir.Path() / "out";
        fs::create_directories(out);
        page.ExportTo(Q(out));
        EXPECT_TRUE(prompts.told.empty());
        EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 4);
        VerifyDataRecord record;
        ASSERT_TRUE(VerifyDataFile::Read(out / "0123456789010003.MVD", record));
        EXPECT_EQ(record.moduleParamA, 16);
        EXPECT_EQ(record.moduleParamB, 8);
        // Module pixel (0, 0) is box pixel (16, 8): data column 14, row 6 (the 30 x 14
        // data lies in the bottom-right corner, 2 columns and 2 rows in).
        const uint8_t* p = record.data.data();
        // The four bytes are read with the highest first. The low 9 bits hold the column and the
        // next 9 the row, so column 14 and row 6 make 6 * 512 + 14 = 3086; the bits above are not
        // looked at here.
        const uint32_t word = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        EXPECT_EQ(word & 0x1FF, 14u);
        EXPECT_EQ((word >> 9) & 0x1FF, 6u);
        ASSERT_TRUE(VerifyDataFile::Read(out / "0123456789010001.MVD", record));
        EXPECT_EQ(record.data[0] | record.data[1] | record.data[2] | record.data[3], 0) << "box pixel (0, 0) has no data";
        const std::string msn = korvanetest::ReadBytes(out / "012345678901.MSN");
        EXPECT_NE(msn.find("Name=\"012345678901\""), std::string::npos);
        // The rows of the test box carry the hub numbers 10, 11 and 12.
        EXPECT_EQ(msn.find("hub_id=\"11\""), std::string::npos) << "the row without modules is left out";
        EXPECT_NE(msn.find("hub_id=\"12\""), std::string::npos);
    }
}

// The messages are not cleared between the steps, so the list at the end checks their order too.
// The first call lacks number, box and data, yet reports only the number: Generate stops at the
// first fault, looking at the number, then the box, then the data.
TEST_F(CorrectionPageTest, GenerateRefusesWhatIsMissing)
{
    page.BoxNumberEdit()->setText(QStringLiteral("12345"));
    page.OnGenerate();
    page.BoxNumberEdit()->setText(QStringLiteral("123456789012"));
    page.OnGenerate();
    // A 24-byte file of width 0 reads, but holds no coefficients.
    ASSERT_TRUE(page.LoadBoxFile(Q(dir.Write("box.BDT", korvanetest::BoxBytes(16, 8, {{{16, 8, 0, 0}}})))));
    std::string empty = korvanetest::Vu1Bytes(0, 5, {});
    ASSERT_TRUE(page.ReadCorrectionData(Q(dir.Write("empty.vu1", empty))));
    EXPECT_EQ(page.DataSizeLabel()->text().toStdString(), "实际大小:0,5");
    page.OnGenerate();
    page.OnExport();
    EXPECT_EQ(prompts.told,
              (QStringList{"模块编号无效参数", "箱体驱动错误", "校验数据错误", "未检测到校正数据"}));
    EXPECT_EQ(page.SerialGridWidget()->columnCount(), 0);
}

TEST_F(CorrectionPageTest, BadFilesAreRefusedWithAMessageAndClearThePage)
{
    // Good files go in first, so that a page that was cleared can be told from one that was never
    // filled.
    LoadBoxAndData();
    const std::string valid = korvanetest::PositionVu1(30, 14);
    // The first text is 9 bytes short, the second one byte too long, the third plain junk. The
    // reader must match the size exactly, not just find enough bytes.
    const std::string bad[] = {valid.substr(0, valid.size() - 9), valid + "x", std::string(10, '\x7F')};
    for (const std::string& bytes : bad) {
        prompts.told.clear();
        EXPECT_FALSE(page.ReadCorrectionData(Q(dir.Write("bad.vu1", bytes))));
        ASSERT_EQ(prompts.told.size(), 1u);
        EXPECT_TRUE(prompts.told[0].startsWith(QString::fromUtf8("解析失败"))) << prompts.told[0].toStdString();
        EXPECT_TRUE(page.Correction().coefficients.empty());
        EXPECT_EQ(page.DataSizeLabel()->text(), QString());
    }
    // A damaged box file counts as no box; Generate then names the box.
    EXPECT_FALSE(page.LoadBoxFile(Q(dir.Write("bad.BDT", std::string(200, 'B')))));
    EXPECT_FALSE(page.Pixels());
    ASSERT_TRUE(page.ReadCorrectionData(Q(dir.Write("good.vu1", valid))));
    prompts.told.clear();
    page.OnGenerate();
    EXPECT_EQ(prompts.told, QStringList{QString::fromUtf8("箱体驱动错误")});
}

// Rows of four, none and six modules give two grid rows of six columns. The running number does
// not restart with a row: the first takes 1 to 4, the last 5 to 10, written in decimal as 0010.
// The box number stays at its default of twelve zeros, which Generate accepts although the list
// page marks it as invalid.
TEST_F(CorrectionPageTest, GridHasOneRowPerRowWithModules)
{
    std::vector<std::vector<ModuleAt>> rows(3);
    for (int i = 0; i < 4; ++i)
        rows[0].push_back({4, 4, static_cast<int16_t>(4 * i), 0});
    for (int i = 0; i < 6; ++i)
        rows[2].push_back({4, 4, static_cast<int16_t>(4 * i), 4});
    ASSERT_TRUE(page.LoadBoxFile(Q(dir.Write("box.BDT", korvanetest::BoxBytes(24, 8, rows)))));
    ASSERT_TRUE(page.ReadCorrectionData(Q(dir.Write("box.vu1", korvanetest::PositionVu1(24, 8)))));
    page.OnGenerate();
    const QTableWidget* grid = page.SerialGridWidget();
    ASSERT_EQ(grid->rowCount(), 2);
    ASSERT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "0000000000000005");
    EXPECT_EQ(grid->item(1, 5)->text().toStdString(), "0000000000000010");
    EXPECT_EQ(grid->item(0, 4), nullptr);
}

// Export writes the modules before the box list, so a list that cannot be created still leaves the
// .MVD files in place. The read-only file stands in the export folder under the very name the
// export will use.
TEST_F(CorrectionPageTest, ReadOnlyBoxListAsksAndTriesAgain)
{
    LoadBoxAndData();
    page.BoxNumberEdit()->setText(QStringLiteral("123456789012"));
    page.OnGenerate();
    const fs::path msn = dir.Write("123456789012.MSN", "old");
    fs::permissions(msn, fs::perms::owner_read);
    {
        SCOPED_TRACE("Cancel");
        page.ExportTo(Q(dir.Path()));
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].toStdString(), "创建 \"" + msn.string() + "\" 失败 !");
        EXPECT_EQ(korvanetest::ReadBytes(msn), "old");
        EXPECT_TRUE(fs::exists(dir.Path() / "1234567890120003.MVD")) << "the modules were written before";
    }
    {
        SCOPED_TRACE("Try Again after the user made the file writable");
        prompts.asked.clear();
        prompts.retries = {ScriptedPrompts::Retry::TryAgain};
        // The hook runs before the prompt answers, as if the user had changed the file while the
        // message was open. The next attempt then succeeds, which is why one question is enough.
        prompts.beforeAnswer = [&msn] { fs::permissions(msn, fs::perms::owner_read | fs::perms::owner_write); };
        page.ExportTo(Q(dir.Path()));
        EXPECT_EQ(prompts.asked.size(), 1u);
        EXPECT_NE(korvanetest::ReadBytes(msn).find("BoxSerialNumberInfo"), std::string::npos);
    }
}

class SerialListPageTest : public ::testing::Test {
protected:
    void Apply(int n)
    {
        page.CountEdit()->setText(QString::number(n));
        page.OnApply();
    }
    // Boxes run left to right, eight to a row: index 8 is row 1, column 0. The index must lie
    // inside the present grid, since item() gives null outside it.
    void SetCell(int index, const QString& text) { page.Grid()->item(index / 8, index % 8)->setText(text); }
    // The result has twelve digits and is not all zeros, so it passes the number check: 3 gives
    // 100000000003. The base needs a 64-bit type.
    static QString Number(int i) { return QStringLiteral("%1").arg(100000000000LL + i); }

    korvanetest::TempDir dir;
    ScriptedPrompts prompts;
    korvane::CCreateSSNDlg page{prompts};
};

TEST_F(SerialListPageTest, GridHoldsEightBoxesPerRowWithFillerCells)
{
    // Rows are the count divided by 8 and rounded up, columns the count up to 8. The fillers
    // complete the last row: 17 boxes need 3 x 8 = 24 cells, so 7 are fillers.
    const struct {
        int count, rows, columns, fillers;
    } cases[] = {{1, 1, 1, 0}, {8, 1, 8, 0}, {9, 2, 8, 7}, {16, 2, 8, 0}, {17, 3, 8, 7}, {2048, 256, 8, 0}};
    for (const auto& c : cases) {
        Apply(c.count);
        const QTableWidget* grid = page.Grid();
        ASSERT_EQ(grid->rowCount(), c.rows) << c.count;
        ASSERT_EQ(grid->columnCount(), c.columns) << c.count;
        int fillers = 0;
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int col = 0; col < grid->columnCount(); ++col) {
                const QTableWidgetItem* item = grid->item(r, col);
                ASSERT_NE(item, nullptr);
                if (item->flags() & Qt::ItemIsEditable)
                    EXPECT_EQ(item->text().toStdString(), "000000000000");
                else
                    ++fillers;
            }
        }
        EXPECT_EQ(fillers, c.fillers) << c.count;
        EXPECT_EQ(page.Count(0), c.count);
    }
}

TEST_F(SerialListPageTest, CountOutsideTheRangeKeepsTheBoxes)
{
    Apply(3);
    SetCell(0, Number(1));
    for (const int n : {0, -1, 2049}) {
        Apply(n);
        EXPECT_EQ(page.Count(0), 3) << n;
        EXPECT_EQ(page.Grid()->item(0, 0)->text(), Number(1)) << n;
    }
}

TEST_F(SerialListPageTest, CheckMarksInvalidNumbersAndExportRefusesThem)
{
    // Nine boxes leave the last one in a second row beside seven filler cells, so both the check
    // and the export have to pass over fillers.
    Apply(9);
    for (int i = 0; i < 9; ++i)
        SetCell(i, Number(i));
    SetCell(3, QStringLiteral("12345678901A"));
    SetCell(8, QStringLiteral("000000000000"));
    page.OnCheck();
    EXPECT_EQ(page.Grid()->item(0, 3)->background().color(), QColor(255, 50, 50));
    EXPECT_EQ(page.Grid()->item(1, 0)->background().color(), QColor(255, 50, 50));
    EXPECT_NE(page.Grid()->item(0, 2)->background().color(), QColor(255, 50, 50));
    prompts.anyPath = Q(dir.Path() / "p0.SNL");
    page.OnExport();
    EXPECT_EQ(prompts.told, QStringList{QString::fromUtf8("错误!")});
    EXPECT_FALSE(fs::exists(dir.Path() / "p0.SNL"));

    SetCell(3, Number(3));
    SetCell(8, Number(8));
    prompts.told.clear();
    // OnCheck is not called again: Export judges the numbers as they now stand in the cells, not
    // by the marks of the earlier check.
    page.OnExport();
    EXPECT_TRUE(prompts.told.empty());
    std::vector<std::wstring> written;
    ASSERT_TRUE(correction::ScreenBoxListFile::Read(dir.Path() / "p0.SNL", written));
    ASSERT_EQ(written.size(), 9u) << "the filler cells are not boxes";
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(written[i], Number(i).toStdWString());
}

// Leaving a port must take the typed cells into its list, as no Apply follows the edits. Changing
// to a port without boxes sets the count to 0 but does not empty the grid, so the cells on view do
// not prove what the port holds.
TEST_F(SerialListPageTest, PortSwitchKeepsTheEditsOfThePortLeft)
{
    Apply(5);
    for (int i = 0; i < 5; ++i)
        SetCell(i, Number(i));
    page.OnSelectPortP1();
    EXPECT_EQ(page.CurrentPort(), 1);
    EXPECT_EQ(page.CountEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(page.Grid()->item(0, 4)->text(), Number(4)) << "the grid keeps P0's cells for an empty P1";
    Apply(2);
    SetCell(1, Number(77));
    page.OnSelectPortP0();
    EXPECT_EQ(page.CountEdit()->text(), QStringLiteral("5"));
    ASSERT_EQ(page.Grid()->columnCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page.Grid()->item(0, i)->text(), Number(i));
    page.OnSelectPortP1();
    EXPECT_EQ(page.Grid()->item(0, 1)->text(), Number(77));
    EXPECT_EQ(page.List(0).size(), 5u);
}

TEST_F(SerialListPageTest, ImportLaysOutTheItemsOrChangesNothing)
{
    std::vector<std::wstring> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(Number(i).toStdWString());
    ASSERT_TRUE(correction::ScreenBoxListFile::Write(dir.Path() / "16.SNL", sixteen));
    prompts.anyPath = Q(dir.Path() / "16.SNL");
    page.OnImport();
    EXPECT_EQ(page.Grid()->rowCount(), 2);
    EXPECT_EQ(page.Grid()->columnCount(), 8);
    EXPECT_EQ(page.Grid()->item(1, 7)->text(), Number(15));
    EXPECT_EQ(page.CountEdit()->text(), QStringLiteral("16"));
    EXPECT_EQ(page.List(0), sixteen);

    // A list without an Item fails to read, and the sixteen boxes, the grid and the count must all
    // survive that.
    prompts.anyPath = Q(dir.Write("none.SNL", "<ScreenBoxSNList Version=\"1.0\">\r\n</ScreenBoxSNList>"));
    page.OnImport();
    EXPECT_EQ(page.Count(0), 16);
    EXPECT_EQ(page.Grid()->rowCount(), 2);
    EXPECT_EQ(page.CountEdit()->text(), QStringLiteral("16"));
}

}  // namespace
