// The new-module page: what it accepts and refuses, and its chip lists per group.

#include "support/ScriptedPrompts.h"

#include "Tesmara/ui/ModuleServices.h"
#include "common/PluginHost.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "Wovent/CWoventImpl.h"
#include "support/InProcessHost.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Gives each test a host holding the real chip library plug-in, so the dialog fills its lists from
// the library in the source tree, not from made-up entries.
class NewModuleDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.Load(new wovent::CWoventImpl(
            std::filesystem::path(LEDSUITE_SOURCE_DIR "/data/design/Modules/Fennick/ChipLib.xml").wstring()));
        tesmara::SetHost(&host);
    }
    // The module's host pointer is cleared before the plug-ins are released, so it no longer leads
    // to a host that is being emptied.
    void TearDown() override
    {
        tesmara::SetHost(nullptr);
        host.ReleaseAll();
        SetPluginHost(nullptr);  // the library plug-in set this binary's host short-cut
    }

    InProcessHost host;
    testsupport::ScriptedPrompts prompts;
};

// The counts and names come from the ChipLib.xml loaded in SetUp; editing its chips means editing
// these expectations too.
TEST_F(NewModuleDialogTest, ChipListsHoldTheirOwnGroup)
{
    tesmara::NewModuleDialog dialog(prompts);
    ASSERT_EQ(dialog.DriverChips()->count(), 2);
    EXPECT_EQ(dialog.DriverChips()->itemText(0), QStringLiteral("DRV16"));
    ASSERT_EQ(dialog.ScanChips()->count(), 2);
    EXPECT_EQ(dialog.ScanChips()->itemText(1), QStringLiteral("SHIFT-ROW"));
    // Setting the text is enough: the scan chip list follows the field at once, without accept,
    // and becomes usable again when the count rises to 8.
    dialog.ScansField()->setText(QStringLiteral("1"));
    EXPECT_FALSE(dialog.ScanChips()->isEnabled()) << "a single scan row has no scan chip";
    dialog.ScansField()->setText(QStringLiteral("8"));
    EXPECT_TRUE(dialog.ScanChips()->isEnabled());
}

TEST_F(NewModuleDialogTest, ValuesAreCheckedInOrder)
{
    // Each refused row breaks a single rule, so its message can be tied to one value. 64 x 64 is
    // exactly 4096 points and passes, while 64 x 65 gives 4160 and fails. 256 x 1 stays under the
    // point limit and fails on length alone. One scan row passes without a scan chip, eight do
    // not.
    struct Case {
        const char* pins;
        const char* scans;
        const char* width;
        const char* height;
        const char* name3;  // typed into the third name field only
        bool scanChip;
        const char* refusal;  // what the refusal names; null: accepted
    } cases[] = {
        {"16", "8", "64", "64", "P5", true, nullptr},
        {"41", "8", "32", "16", "P5", true, "Pin数应为 1 - 40."},
        {"16", "17", "32", "16", "P5", true, "扫描行数应为 1 - 16."},
        {"16", "8", "256", "1", "P5", true, "长度应为 1 - 255."},
        {"16", "8", "32", "0", "P5", true, "宽度应为 1 - 255."},
        {"16", "8", "64", "65", "P5", true, "长度 × 宽度不能超过 4096 点."},
        {"", "8", "32", "16", "P5", true, "Pin数应为 1 - 40."},
        {"16", "1", "32", "16", "P5", false, nullptr},
        {"16", "8", "32", "16", "P5", false, "未选择扫描芯片."},
        {"16", "8", "32", "16", "", true, "模块规格为空."},
    };
    for (const Case& c : cases) {
        // The prompts belong to the fixture and outlive each dialog, so messages from the previous
        // row must be dropped first.
        prompts.told.clear();
        tesmara::NewModuleDialog dialog(prompts);
        dialog.PinsField()->setText(QString::fromLatin1(c.pins));
        dialog.ScansField()->setText(QString::fromLatin1(c.scans));
        dialog.WidthField()->setText(QString::fromLatin1(c.width));
        dialog.HeightField()->setText(QString::fromLatin1(c.height));
        // The first two name fields stay untouched, so the expected name P5 also shows that blank
        // parts add nothing to it.
        dialog.NameField(2)->setText(QString::fromLatin1(c.name3));
        dialog.DriverChips()->setCurrentIndex(1);
        // Leaving the list alone must count as no choice; a preselected scan chip would make the
        // missing-chip row pass.
        if (c.scanChip)
            dialog.ScanChips()->setCurrentIndex(1);
        dialog.accept();
        const std::string what = std::string(c.pins) + "/" + c.scans + "/" + c.width + "x" + c.height;
        // A refused accept leaves the dialog's result at its initial Rejected, so the result tells
        // both outcomes apart without showing the dialog.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.refusal == nullptr) << what;
        // The whole list is compared, so a refusal must give exactly one message and an accepted
        // row none.
        EXPECT_EQ(prompts.told, c.refusal ? QStringList{QStringLiteral("参数不正确: ") + QString::fromUtf8(c.refusal)}
                                          : QStringList{})
            << what;
        if (!c.refusal) {
            EXPECT_EQ(dialog.Info().Name(), L"P5") << what;
            EXPECT_EQ(dialog.Info().driverChip, (tesmara::ChipDescription{L"DRV16-PWM", 1, 0, 14})) << what;
            EXPECT_TRUE(dialog.Info().defined);
        }
    }
}

}  // namespace
