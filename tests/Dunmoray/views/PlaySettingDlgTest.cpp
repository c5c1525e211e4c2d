/*
 * Tests the settings page that ties two check boxes to the texts ClickPreview and DriverWindowMode
 * in the user settings. Create builds the window under a parent, loads the boxes and writes the
 * defaults when the section is missing. A changed box makes CanApply true, and Apply stores both
 * texts. The tests use the environment's settings map as input and as the record of what was
 * written.
 */
#include "Dunmoray/views/PlaySettingDlg.h"

#include "ViewsTestEnvironment.h"
#include "platform/WindowHandle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <gtest/gtest.h>

using dunmoray::CPlaySettingDlg;

namespace {

class PlaySettingDlgTest : public ::testing::Test {
protected:
    // Reading a key that is missing adds it with an empty text, so this is called after the page
    // has been opened.
    std::wstring User(const wchar_t* key) { return env.Config().user[{L"PlayParameter", key}]; }
    void SetUser(const wchar_t* key, const wchar_t* value) { env.Config().user[{L"PlayParameter", key}] = value; }
    int Open() { return page.Create(platform::ToHandle(&parent), 0, 0, 300, 200); }

    ViewsTestEnvironment env;
    QWidget parent;
    CPlaySettingDlg page;
};

TEST_F(PlaySettingDlgTest, OpeningWithoutTheSectionWritesTheDefaults)
{
    env.SetText(L"Dunmoray", L"IDS_LAYOUT_DLG_PLAYSETTING", L"Play settings");
    env.SetText(L"Dunmoray", L"IDS_LAYOUT_PLAYSETTING1", L"Play program file by click");
    ASSERT_EQ(Open(), 0);
    EXPECT_EQ(User(L"ClickPreview"), L"false");
    EXPECT_EQ(User(L"DriverWindowMode"), L"true");
    EXPECT_FALSE(page.ClickPreviewBox()->isChecked());
    EXPECT_TRUE(page.DriverWindowModeBox()->isChecked());
    EXPECT_EQ(std::wstring(page.GetTitle()), L"Play settings");
    EXPECT_EQ(page.Window()->findChild<QGroupBox*>()->title(), QStringLiteral("Play settings"));
    EXPECT_EQ(page.ClickPreviewBox()->text(), QStringLiteral("Play program file by click"));
    EXPECT_EQ(page.ClickPreviewBox()->property("controlId").toInt(), 11008);
    EXPECT_FALSE(page.CanApply());
}

TEST_F(PlaySettingDlgTest, OnlyTheExactTextTrueIsOn)
{
    // The comparison is exact, including case. The second box is on by default, yet TRUE and 1
    // switch it off: the default is not a fallback for unknown texts.
    struct Case {
        const wchar_t* clickPreview;
        const wchar_t* driverMode;
        bool first, second;
    } cases[] = {
        {L"true", L"true", true, true},
        {L"True", L"TRUE", false, false},
        {L"false", L"1", false, false},
    };
    for (const Case& c : cases) {
        SetUser(L"ClickPreview", c.clickPreview);
        SetUser(L"DriverWindowMode", c.driverMode);
        // A new page for each row, because the boxes take their state from the settings when the
        // page is created.
        CPlaySettingDlg fresh;
        ASSERT_EQ(fresh.Create(platform::ToHandle(&parent), 0, 0, 10, 10), 0);
        EXPECT_EQ(fresh.ClickPreviewBox()->isChecked(), c.first) << c.clickPreview;
        EXPECT_EQ(fresh.DriverWindowModeBox()->isChecked(), c.second) << c.driverMode;
    }
}

TEST_F(PlaySettingDlgTest, ChangingTheSecondBoxCanBeAppliedAndWritesBoth)
{
    ASSERT_EQ(Open(), 0);
    // Opening has already written the defaults. Clearing the record here makes the count of two
    // cover Apply alone, which writes both settings although one box changed.
    env.Config().writes.clear();
    page.DriverWindowModeBox()->setChecked(false);
    EXPECT_TRUE(page.CanApply());
    EXPECT_EQ(page.Apply(), 0);
    EXPECT_EQ(env.Config().writes.size(), 2u);
    EXPECT_EQ(User(L"ClickPreview"), L"false");
    EXPECT_EQ(User(L"DriverWindowMode"), L"false");

    page.ClickPreviewBox()->setChecked(true);
    EXPECT_TRUE(page.CanApply());
    page.Apply();
    EXPECT_EQ(User(L"ClickPreview"), L"true");
}

TEST_F(PlaySettingDlgTest, WindowLifecycle)
{
    EXPECT_FALSE(page.CanApply()) << "no window";
    EXPECT_EQ(page.Hide(), -1);
    // A null parent is refused with -1, and the page can still be opened normally afterwards.
    EXPECT_EQ(page.Create(nullptr, 0, 0, 1, 1), -1);
    ASSERT_EQ(Open(), 0);
    page.Move(5, 6, 70, 80, true);
    EXPECT_EQ(page.Window()->geometry(), QRect(5, 6, 70, 80));
    EXPECT_EQ(page.Hide(), 0);
    EXPECT_EQ(page.Hide(), -1) << "already hidden";
    EXPECT_EQ(page.Release(), 0);
}

TEST_F(PlaySettingDlgTest, WithoutTheSettingsServiceTheBoxesKeepTheirDefaults)
{
    // Removed before the page opens, so the defaults shown come from the page itself and nothing
    // can be stored.
    env.RemoveSettingsService();
    ASSERT_EQ(Open(), 0);
    EXPECT_FALSE(page.ClickPreviewBox()->isChecked());
    EXPECT_TRUE(page.DriverWindowModeBox()->isChecked());
    EXPECT_TRUE(env.Config().writes.empty());
}

}  // namespace
