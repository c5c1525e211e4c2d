// The module range dialog: the module's points as a table numbered from 1, cells
// chosen with the mouse, and the range OK returns (the bounding rectangle and only
// the cells really chosen); OK with nothing chosen leaves it open. And the texts the
// layout page's newer commands and dialogs ask for are in every shipped language.

#include "Tesmara/ui/CResetModuleRangeDlg.h"
#include "support/LanguageFileTexts.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace tesmara;

namespace {

// Checks the module range from the plain calculation up to the dialog worked by mouse, and then
// the language files behind the layout page. A range is a bounding rectangle plus a map of the
// chosen cells, whose keys hold the row in the upper 16 bits and the column in the lower, so
// column 4 of row 2 is 0x00020004. The dialog tests show the dialog before they click or measure,
// because positions come from the laid-out table.
uint32_t Key(int column, int row) { return uint32_t(row) << 16 | uint32_t(column); }

TEST(ModuleRange, TheBoundingRectangleAndOnlyTheChosenCells)
{
    // chosen (column, row) -> left, top, width, height, keys
    const struct { const char* name; std::vector<std::pair<int, int>> chosen; ModuleRange range; } cases[] = {
        {"one cell", {{4, 2}}, {4, 2, 1, 1, {{0x00020004, 0x00020004}}}},
        {"a full 2 x 2 block", {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
         {0, 0, 2, 2, {{Key(0, 0), Key(0, 0)}, {Key(1, 0), Key(1, 0)}, {Key(0, 1), Key(0, 1)}, {Key(1, 1), Key(1, 1)}}}},
        {"a gap inside the rectangle", {{7, 3}, {5, 1}, {6, 3}},
         {5, 1, 3, 3, {{Key(5, 1), Key(5, 1)}, {Key(6, 3), Key(6, 3)}, {Key(7, 3), Key(7, 3)}}}},
    };
    for (const auto& c : cases) {
        ModuleRange range;
        ASSERT_TRUE(ModuleRange::FromSelection(c.chosen, range)) << c.name;
        EXPECT_EQ(range, c.range) << c.name;
    }
    // An empty selection has no rectangle: the call returns false and must leave the caller's
    // range as it was.
    ModuleRange untouched{1, 2, 3, 4, {{5, 5}}};
    EXPECT_FALSE(ModuleRange::FromSelection({}, untouched));
    EXPECT_EQ(untouched, (ModuleRange{1, 2, 3, 4, {{5, 5}}}));
}

TEST(CResetModuleRangeDlg, ShowsTheModulesPointsNumberedFromOne)
{
    CResetModuleRangeDlg dialog(64, 32);
    QTableWidget* table = dialog.Table();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("模组真实范围选择"));
    EXPECT_EQ(dialog.OkButton()->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog.CancelButton()->text(), QStringLiteral("取消"));
    ASSERT_EQ(table->columnCount(), 64);
    ASSERT_EQ(table->rowCount(), 32);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(table->horizontalHeaderItem(63)->text(), QStringLiteral("64"));
    EXPECT_EQ(table->verticalHeaderItem(31)->text(), QStringLiteral("32"));
    EXPECT_EQ(table->columnWidth(10), 25);
    // Qt's item takes the row first, so this is row 3, column 5. The cells only serve for choosing
    // and can't be typed into.
    EXPECT_FALSE(table->item(3, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table->item(3, 5)->text().isEmpty());

    dialog.resize(600, 400);
    dialog.show();
    // The table above a 45-pixel strip; the buttons at its right, 1.5 buttons from the bottom.
    EXPECT_EQ(table->geometry(), QRect(0, 0, 600, 355));
    const QRect ok = dialog.OkButton()->geometry(), cancel = dialog.CancelButton()->geometry();
    // QRect's right() is the last pixel inside, left + width - 1. A margin of 4 in a width of 600
    // therefore puts it at 595, and the OK button ends where Cancel begins.
    EXPECT_EQ(cancel.right(), 600 - 4 - 1);
    EXPECT_EQ(ok.right() + 1, cancel.left());
    EXPECT_EQ(ok.top(), int(400 - 1.5 * ok.height()));
}

TEST(CResetModuleRangeDlg, OkReturnsWhatTheMouseChoseAndNothingChosenKeepsItOpen)
{
    CResetModuleRangeDlg dialog(8, 6);
    dialog.resize(600, 400);
    dialog.show();
    QTableWidget* table = dialog.Table();
    QWidget* cells = table->viewport();
    // The rectangle is in viewport coordinates, so the clicks have to go to the table's viewport
    // and not to the table.
    auto at = [table](int row, int column) { return table->visualItemRect(table->item(row, column)).center(); };

    dialog.OkButton()->click();
    // Rejected is also the result of a dialog that has not finished, so the visibility check is
    // needed to show that it is still open.
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << "nothing chosen: still open";
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(cells, Qt::LeftButton, {}, at(2, 4));
    // Control adds this cell to the first; a plain click would replace the selection.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ControlModifier, at(4, 1));
    dialog.OkButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const ModuleRange& range = dialog.Range();
    // The cells are (4, 2) and (1, 4) as column and row: columns 1 to 4 and rows 2 to 4 give left
    // 1, top 2, width 4 and height 3.
    EXPECT_EQ((std::array{range.left, range.top, range.width, range.height}), (std::array{1, 2, 4, 3}));
    EXPECT_EQ(range.cells, (std::map<uint32_t, uint32_t>{{Key(4, 2), Key(4, 2)}, {Key(1, 4), Key(1, 4)}}))
        << "the cells between them were not chosen";

    CResetModuleRangeDlg cancelled(8, 6);
    cancelled.show();
    QTest::mouseClick(cancelled.Table()->viewport(), Qt::LeftButton, {},
                      cancelled.Table()->visualItemRect(cancelled.Table()->item(0, 0)).center());
    cancelled.CancelButton()->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    // A cell was selected before Cancel, yet the range stays empty: only OK takes the selection
    // over.
    EXPECT_EQ(cancelled.Range(), ModuleRange{});
}

TEST(ModuleLanguageFiles, TheLayoutPagesTextsAreInEveryLanguage)
{
    const wchar_t* keys[] = {
        L"IDS_MODULE_LAYOUT_WALK_AREA",     L"IDS_MODULE_LAYOUT_WALK_START",   L"IDS_MODULE_LAYOUT_WALK_RED",
        L"IDS_MODULE_LAYOUT_WALK_GREEN",    L"IDS_MODULE_LAYOUT_WALK_BLUE",    L"IDS_MODULE_LAYOUT_WALK_MARKER",
        L"IDS_MODULE_LAYOUT_WALK_RESET",    L"IDS_MODULE_LAYOUT_CHECK_SOCKET", L"IDS_MODULE_LAYOUT_NO_MANUAL_WALK",
        L"IDS_MODULE_WALKPOINT_SEND_FAILED", L"IDS_MODULE_WALKPOINT_BUSY",     L"IDS_MODULE_WALKPOINT_FINISHED",
        L"IDS_MODULE_RANGEDLG_NAME",        L"IDS_MODULE_RANGEDLG_OK",         L"IDS_MODULE_RANGEDLG_CANCEL",
        L"IDS_MODULE_SETTING_TITLE",        L"IDS_MODULE_EPSTATUS_BAR_EP_MODE1_FINISH",
        L"IDS_MODULE_EPSTATUS_BAR_EP_MODE2_FINISH",
    };
    for (const char* language : {"en-us", "zh-cn", "zh-tw"}) {
        // The files are read from the source tree, so the test checks the texts as they are kept
        // there and needs no installed copy.
        const auto texts = testsupport::ReadLanguageFileTexts(std::string(LEDSUITE_SOURCE_DIR) +
                                                              "/data/design/Modules/Tesmara/Tesmara_" + language +
                                                              ".lang");
        ASSERT_FALSE(texts.empty()) << language;
        for (const wchar_t* key : keys) {
            // find is used instead of at, so that a missing text is reported with its language and
            // key and not as a bare exception.
            const auto found = texts.find(key);
            ASSERT_NE(found, texts.end()) << language << " lacks " << QString::fromWCharArray(key).toStdString();
            EXPECT_FALSE(found->second.empty());
        }
    }
    const auto english = testsupport::ReadLanguageFileTexts(std::string(LEDSUITE_SOURCE_DIR) +
                                                            "/data/design/Modules/Tesmara/Tesmara_en-us.lang");
    EXPECT_EQ(english.at(L"IDS_MODULE_RANGEDLG_NAME"), L"Module actual range selection");
    EXPECT_EQ(english.at(L"IDS_MODULE_SETTING_TITLE"), L"Intelligent setting");
}

}  // namespace
