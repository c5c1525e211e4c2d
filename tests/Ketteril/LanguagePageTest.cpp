// The language page under the offscreen platform, with the language plug-in and a
// recording notification bus in an in-process host.

#include "Ketteril/KetterilImpl.h"
#include "Ketteril/LanguageDlg.h"
#include "ProgramFolderFixture.h"
#include "RecordingNotifyPlugin.h"
#include "common/OstrelleIds.h"
#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"
#include "support/InProcessHost.h"

#include <QRadioButton>
#include <QWidget>

#include <QGroupBox>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs CLanguageDlg against a real language plug-in and a recording bus, on a copy of the shipped
// language files in a temporary program folder. A test writes runinfo.ini if it needs a certain
// language, then calls LoadPlugins, which reads that file, and then creates the page. From there
// it checks buttons or calls Apply, and looks at the pending language in the service and at the
// calls recorded in m_notify. Without a run-info file the language is _zh-cn, the second button.
class LanguagePageTest : public ProgramFolderFixture {
protected:
    // The base creates the program folder that the language files are copied into, so it goes
    // first.
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        CopyShippedKetterilFiles();
    }

    // The page goes while the host and its parent widget still exist. The plug-ins go before the
    // folders, because a language service that ends with a changed pending language writes
    // run-info files, and those must land in the test's own folders.
    void TearDown() override
    {
        m_page.reset();
        m_host.ReleaseAll();
        SetPluginHost(nullptr);
        ProgramFolderFixture::TearDown();
    }

    // Loads the language plug-in (which reads runinfo.ini now) and the bus.
    void LoadPlugins()
    {
        m_host.Load(new CKetterilImpl());
        m_host.Register(&m_notify);
    }

    IMultilingualInterface* Language() { return GetMultilingualInterface(&m_host); }

    // Builds the page and creates its window in m_parent.
    CLanguageDlg& CreatePage(bool playing = false)
    {
        // The page asks a callback whether something is playing. The flag is captured by value, so
        // the answer stays the same for the life of the page.
        m_page = std::make_unique<CLanguageDlg>([playing] { return playing; });
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns a reference.
        EXPECT_EQ(m_page->Create(platform::ToHandle(&m_parent), 0, 0, 400, 300), 0);
        return *m_page;
    }

    // Needs CreatePage first, as m_page is null until then.
    QRadioButton* Button(int index) const { return m_page->Window()->Button(index); }

    // Counts only calls with exactly this target, message and zero parameters. Tests also compare
    // the size of m_notify.calls, which shows calls of another content.
    int SentLanguageNotifications() const
    {
        int count = 0;
        for (const auto& call : m_notify.calls) {
            EXPECT_EQ(call.kind, "Send") << "the main frame is told synchronously";
            if (call.target == ostrelle::kClsidOstrelle && call.msg == ostrelle::NTF_LANGUAGE_CHANGED
                && call.wparam == 0 && call.lparam == 0)
                ++count;
        }
        return count;
    }

    // Members are destroyed from the last to the first, so the page goes before its parent widget
    // and before the bus and the host.
    InProcessHost m_host;
    RecordingNotifyPlugin m_notify;
    QWidget m_parent;
    std::unique_ptr<CLanguageDlg> m_page;
};

TEST_F(LanguagePageTest, ThreeShippedFilesGiveThreeButtonsWithThePendingOneChecked)
{
    LoadPlugins();
    // Set before the page exists, since the page takes its checked button from the pending
    // language. The active language is still _zh-cn here, yet button 2 is the checked one.
    Language()->SetPendingLanguage(L"_zh-tw");
    CLanguageDlg& page = CreatePage();
    // Fatal, because the loop below dereferences three buttons.
    ASSERT_EQ(page.Window()->ButtonCount(), 3);
    struct Row {
        const wchar_t* suffix;
        QString text;
        bool checked;
    };
    // Ordered by file name: Ketteril_en-us, Ketteril_zh-cn, Ketteril_zh-tw.
    const Row rows[] = {
        {L"_en-us", QStringLiteral("English"), false},
        {L"_zh-cn", QStringLiteral("简体中文"), false},
        {L"_zh-tw", QStringLiteral("繁体中文"), true},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& row = rows[i];
        QRadioButton* button = Button(i);
        EXPECT_EQ(page.Languages()[static_cast<size_t>(i)].suffix, row.suffix) << "button " << i;
        EXPECT_EQ(button->text(), row.text) << "button " << i;
        EXPECT_EQ(button->isChecked(), row.checked) << "button " << i;
        // Ids count up from 500 and rows are 25 pixels apart: button 2 has id 502 and its top at
        // 20 + 50 = 70.
        EXPECT_EQ(button->property(kControlIdProperty).toInt(), 500 + i) << "button " << i;
        EXPECT_EQ(button->geometry(), QRect(20, 20 + 25 * i, 100, 25)) << "button " << i;
        EXPECT_TRUE(button->isEnabled()) << "button " << i;
    }
    EXPECT_EQ(page.InitialIndex(), 2);
    EXPECT_EQ(page.Window()->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(page.Window()->parentWidget(), &m_parent);
}

TEST_F(LanguagePageTest, TitleAndHeadingComeFromTheActiveLanguage)
{
    struct Case {
        const char* runInfo;
        const wchar_t* title;
        const char* heading;  // of the page's group box
    };
    const Case cases[] = {
        {"", L"语言设置", "语言"},
        {"[language]\r\nactive=_en-us\r\n", L"Language Setting", "Language"},
    };
    for (const Case& c : cases) {
        // Has to be written before LoadPlugins, as the service takes its language from this file
        // when it is loaded.
        WriteUserFile("runinfo.ini", c.runInfo);
        LoadPlugins();
        CLanguageDlg page([] { return false; });
        // The title is available before Create, so it does not depend on a window.
        EXPECT_STREQ(page.GetTitle(), c.title) << c.runInfo;
        ASSERT_EQ(page.Create(platform::ToHandle(&m_parent), 0, 0, 400, 300), 0);
        const auto* group = page.Window()->findChild<QGroupBox*>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromUtf8(c.heading)) << c.runInfo;
        page.Hide();
        // Releasing the plug-ins makes the next round load a new service, which reads the file
        // rewritten by then.
        m_host.ReleaseAll();
    }
}

TEST_F(LanguagePageTest, FilesWithoutNameOrSuffixGetNoButton)
{
    // Sorted before the English file: a broken file there must not shift the
    // buttons against their languages.
    WriteLangFile("Ketteril", "_aa-aa", R"(<item name="IDS_MAIN_LANGUAGE">no name here</item>)");
    // Breaks off inside the item, so it does not parse.
    WriteFile("Modules/Ketteril/Ketteril_ab-ab.lang", "<doc><module><item name=\"IDS_MAIN_LANGUAGE_NAME\">x");
    // Parses and has a language name, but without '_' in the file name its suffix is empty.
    WriteFile("Modules/Ketteril/Ketteril.lang",
              R"(<doc><module><item name="IDS_MAIN_LANGUAGE_NAME">No suffix</item></module></doc>)");
    LoadPlugins();
    CLanguageDlg& page = CreatePage();
    ASSERT_EQ(page.Window()->ButtonCount(), 3);
    EXPECT_EQ(Button(0)->text(), QStringLiteral("English"));
    EXPECT_TRUE(Button(1)->isChecked()) << "the pending _zh-cn";

    // Checks that position and language still match: button 0 has to store _en-us, not the suffix
    // of a skipped file.
    Button(0)->setChecked(true);
    EXPECT_EQ(page.Apply(), 0);
    EXPECT_STREQ(Language()->GetPendingLanguage(), L"_en-us");
}

TEST_F(LanguagePageTest, ApplyTellsTheMainFrameOncePerApplyOfAnotherLanguage)
{
    LoadPlugins();
    CLanguageDlg& page = CreatePage();
    ASSERT_TRUE(Button(1)->isChecked());

    EXPECT_EQ(page.Apply(), 0);
    EXPECT_STREQ(Language()->GetPendingLanguage(), L"_zh-cn");
    EXPECT_EQ(m_notify.calls.size(), 0u) << "the same language: nothing";

    Button(0)->setChecked(true);
    EXPECT_EQ(page.Apply(), 0);
    EXPECT_STREQ(Language()->GetPendingLanguage(), L"_en-us");
    EXPECT_EQ(SentLanguageNotifications(), 1);

    EXPECT_EQ(page.Apply(), 0);
    EXPECT_EQ(SentLanguageNotifications(), 2) << "the initial choice is kept, so every Apply tells again";
    // The total equals the count of language notifications, so nothing else was sent.
    EXPECT_EQ(m_notify.calls.size(), 2u);

    // Apply compares with the button checked at creation, not with the pending language, which is
    // _en-us at this point. So going back to _zh-cn sends nothing.
    Button(1)->setChecked(true);
    EXPECT_EQ(page.Apply(), 0);
    EXPECT_EQ(m_notify.calls.size(), 2u) << "back at the initial language";
}

TEST_F(LanguagePageTest, ButtonsAreDisabledWhilePlaying)
{
    LoadPlugins();
    CLanguageDlg& page = CreatePage(true);
    ASSERT_EQ(page.Window()->ButtonCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Button(i)->isEnabled()) << "button " << i;
}

TEST_F(LanguagePageTest, WithoutLanguageServiceNothingIsCheckedOrApplied)
{
    // With the bus registered, an empty call list shows that the page sent nothing, not that there
    // was nobody to receive it.
    m_host.Register(&m_notify);
    SetPluginHost(&m_host);  // the bus is there, the language plug-in is not
    CLanguageDlg& page = CreatePage();
    EXPECT_STREQ(page.GetTitle(), L"");
    EXPECT_EQ(page.InitialIndex(), -1);
    // The buttons come from the language files, so they appear without the service too.
    ASSERT_EQ(page.Window()->ButtonCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Button(i)->isChecked()) << "button " << i;
    Button(0)->setChecked(true);
    EXPECT_EQ(page.Apply(), 0);
    EXPECT_TRUE(m_notify.calls.empty());
}

TEST_F(LanguagePageTest, WindowOperations)
{
    LoadPlugins();
    CLanguageDlg page([] { return false; });
    EXPECT_EQ(page.Hide(), -1) << "no window yet";
    EXPECT_EQ(page.Create(nullptr, 0, 0, 10, 10), -1) << "a page needs its dialog";
    EXPECT_EQ(page.Apply(), 0);

    EXPECT_EQ(page.Create(platform::ToHandle(&m_parent), 1, 2, 300, 200), 0);
    LanguagePageWidget* window = page.Window();
    // A second Create on the same parent keeps the widget and only takes over the new geometry.
    EXPECT_EQ(page.Create(platform::ToHandle(&m_parent), 5, 6, 310, 210), 0);
    EXPECT_EQ(page.Window(), window) << "one window, moved";
    EXPECT_EQ(window->geometry(), QRect(5, 6, 310, 210));

    page.Move(0, 0, 200, 150, true);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 200, 150));
    // Hide answers 0 when it hides a visible window and -1 when there is nothing to hide.
    EXPECT_EQ(page.Hide(), 0);
    EXPECT_EQ(page.Hide(), -1) << "already hidden";

    // Declared after page, so it is destroyed first and, as the Qt parent, deletes the window with
    // it. The page's destructor then runs with its window already gone.
    QWidget otherArea;
    EXPECT_EQ(page.Create(platform::ToHandle(&otherArea), 0, 0, 100, 100), 0);
    EXPECT_EQ(page.Window(), window);
    EXPECT_EQ(window->parentWidget(), &otherArea) << "a later settings dialog's page area";
}

}  // namespace
