// The scan order editor: the texts that make a table and those that do not, and the
// dialog's grid (the units it lets the user edit, what OK does with a bad entry).

#include "Caltrin/pages/CScanOrderControlCellDlg.h"
#include "support/ScriptedPrompts.h"

#include <QTableWidget>

#include <gtest/gtest.h>

using caltrin::CScanOrderControlCellDlg;
using Table = CScanOrderControlCellDlg::Table;

namespace {

// Tests CScanOrderControlCellDlg from two sides: Validate, called with plain texts and no dialog,
// and the dialog itself, whose Confirm either takes the grid's entries or reports the error and
// stays open. In both, only the first n units are edited and the rest must come through unchanged.
// In the identity table entry i holds i, which makes untouched entries easy to recognise.
const Table kIdentity = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

TEST(ScanOrderDialogTest, TextsThatMakeATable)
{
    struct Case {
        std::vector<std::wstring> texts;
        uint32_t n;
        bool ok;
    };
    // The first n values must be a permutation of 0 to n - 1. "+1" would complete the set 1, 2, 3,
    // 0, so it is the sign that is refused. A count of 0 has nothing to judge and returns the base
    // table.
    const Case cases[] = {
        {{L"3", L"2", L"1", L"0"}, 4, true},
        {{L"03", L"2", L"1", L"0"}, 4, true},
        {{L"1", L"1", L"2", L"3"}, 4, false},
        {{L"4", L"2", L"1", L"0"}, 4, false},
        {{L"007", L"2", L"1", L"0"}, 4, false},
        {{L"", L"2", L"1", L"0"}, 4, false},
        {{L"+1", L"2", L"3", L"0"}, 4, false},
        {{}, 0, true},
        {std::vector<std::wstring>(17, L"0"), 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<std::wstring> texts = c.texts;
        // Pads with empty texts, so the accepted rows also show that texts past n are not judged.
        texts.resize(std::max<size_t>(texts.size(), 16));
        const std::optional<Table> t = CScanOrderControlCellDlg::Validate(texts, c.n, kIdentity);
        ASSERT_EQ(t.has_value(), c.ok);
        if (c.ok && c.n == 4) {
            EXPECT_EQ((*t)[0], 3);
            EXPECT_EQ((*t)[3], 0);
            EXPECT_TRUE(std::equal(t->begin() + 4, t->end(), kIdentity.begin() + 4)) << "entries 4-15 unchanged";
        }
        if (c.ok && c.n == 0) {
            EXPECT_EQ(*t, kIdentity);
        }
    }
    EXPECT_EQ(CScanOrderControlCellDlg::ErrorText(4), QStringLiteral("参数错误,S1~S4值范围为0~3不能重复!!!"));
}

TEST(ScanOrderDialogTest, TheGridEditsTheFirstUnitsAndABadEntryKeepsTheDialogOpen)
{
    Table order = kIdentity;
    // Swapped so that the "1" read from the first column must come from the given order and not
    // from the position.
    order[0] = 1;
    order[1] = 0;
    CScanOrderControlCellDlg dialog(order, 3, [](const wchar_t* key) { return std::wstring(key); });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("IDS_BOX_SETTING_SCCM_TITLE"));
    testsupport::ScriptedPrompts prompts;
    dialog.SetPrompts(prompts);
    const QStringList& shown = prompts.told;
    QTableWidget* grid = dialog.Grid();
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral(" S1 "));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(grid->item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(1, 3)->flags() & Qt::ItemIsEditable) << "units past the scan count are read-only";
    EXPECT_TRUE(grid->item(1, 3)->text().isEmpty());

    // Without being shown, the dialog would fail the isVisible check whatever Confirm does.
    dialog.show();
    // The entries are now 1, 0, 1, a duplicate.
    grid->item(1, 2)->setText(QStringLiteral("1"));
    dialog.Confirm();
    EXPECT_EQ(shown, QStringList{QStringLiteral("参数错误,S1~S3值范围为0~2不能重复!!!")});
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    EXPECT_EQ(dialog.ScanOrder(), order);

    // 2, 0, 1 is a permutation again, and the fourth entry keeps its 3 because it lies past the
    // count.
    grid->item(1, 0)->setText(QStringLiteral("2"));
    dialog.Confirm();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ScanOrder()[0], 2);
    EXPECT_EQ(dialog.ScanOrder()[1], 0);
    EXPECT_EQ(dialog.ScanOrder()[2], 1);
    EXPECT_EQ(dialog.ScanOrder()[3], 3);
}
