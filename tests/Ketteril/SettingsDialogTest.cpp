// The settings-dialog stand-in: pages collected from the loaded plug-ins and driven
// through their ISettingBase operations.

#include "common/QueryInterfaceTable.h"
#include "outside/Idrenne/SettingPageCollector.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "platform/WindowHandle.h"
#include "support/InProcessHost.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A page that counts the calls made on it and owns a window of its own.
class FakePage final : public ISettingBase {
public:
    FakePage(std::wstring title, bool canApply) : canApply(canApply), m_title(std::move(title)) {}
    // If a parent widget has already destroyed the window, the QPointer is null and the delete
    // does nothing, so the window is not freed twice.
    ~FakePage() { delete window.data(); }

    std::map<std::string, int> calls;
    bool canApply;
    // Goes null by itself when the widget is destroyed, which is how the tests tell whether the
    // dialog took the window down with it.
    QPointer<QWidget> window;
    QWidget* lastParent = nullptr;
    // A default QSize is invalid, so Create sets no minimum unless a test assigns one first.
    QSize minimum;  // the least size its controls need

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    // The comma operator counts the call first and then yields the title; the pointer stays good
    // as long as the page lives.
    const wchar_t* GetTitle() override { return Count("GetTitle"), m_title.c_str(); }
    int Apply() override { return Count("Apply"); }
    int Close() override { return Count("Close"); }
    bool IsValid() override { return Count("IsValid"), true; }
    int Refresh() override { return Count("Refresh"); }
    int Create(HWND parent, int x, int y, int cx, int cy) override
    {
        Count("Create");
        lastParent = platform::ToWidget(parent);
        // The window is made once; a later Create reuses it and only moves it to the new parent
        // and place.
        if (!window)
            window = new QWidget;
        // The minimum comes before setGeometry, which keeps a widget within its limits: with a
        // minimum of 300 x 1500, a request for a height of 400 still gives 1500.
        if (minimum.isValid())
            window->setMinimumSize(minimum);
        window->setParent(lastParent);
        window->setGeometry(x, y, cx, cy);
        // setParent hides a widget even if it was visible, so show has to come after it.
        window->show();
        return 0;
    }
    int Hide() override
    {
        Count("Hide");
        if (window)
            window->hide();
        return 0;
    }
    void Move(int x, int y, int cx, int cy, bool) override
    {
        Count("Move");
        if (window)
            window->setGeometry(x, y, cx, cy);
    }
    bool CanApply() override { return Count("CanApply"), canApply; }

    int Calls(const std::string& name) const
    {
        // Looks up with find, as operator[] would add an entry and is not available on a const
        // map; a method never called counts 0.
        const auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }

private:
    int Count(const std::string& name)
    {
        ++calls[name];
        return 0;
    }
    std::wstring m_title;
};

// A plug-in that serves its page (or none) for IID_SETTING_BASE.
class PagePlugin final : public IBasePlugins {
public:
    PagePlugin(std::string clsid, ISettingBase* page) : m_clsid(std::move(clsid)), m_page(page) {}

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return m_clsid.c_str(); }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<ISettingBase>(IID_SETTING_BASE, [this] { return m_page; }));
    }
    void SetHost(IPluginHost*) override {}

private:
    std::string m_clsid;
    ISettingBase* m_page;
};

TEST(SettingsDialogTest, CollectsPagesAndAppliesOnlyThoseThatCanApply)
{
    // The pages are declared before the plug-ins and the host, so they are destroyed after them;
    // the plug-ins hold plain pointers to the pages.
    FakePage language(L"Language Setting", true);
    FakePage frame(L"Main frame", false);
    PagePlugin first("11111111-1111-4111-8111-111111111111", &language);
    PagePlugin none("22222222-2222-4222-8222-222222222222", nullptr);
    PagePlugin second("33333333-3333-4333-8333-333333333333", &frame);
    InProcessHost host;
    host.Register(&first);
    host.Register(&none);
    host.Register(&second);

    const std::vector<ISettingBase*> pages = idrenne::CollectSettingPages(&host);
    // An assertion that stops the test, because the next lines index both entries. The plug-in
    // without a page leaves no gap, and the order is that of registration.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], &language);
    EXPECT_EQ(pages[1], &frame);
    EXPECT_EQ(InProcessHost::LiveRecordsets(), 0) << "the recordset is released";
    EXPECT_TRUE(idrenne::CollectSettingPages(nullptr).empty());

    {
        // The inner scope destroys the dialog before the last checks, which look at what is left
        // of the pages.
        idrenne::SettingsDialog dialog(pages);
        ASSERT_EQ(dialog.TitleList()->count(), 2);
        EXPECT_EQ(dialog.TitleList()->item(0)->text(), QStringLiteral("Language Setting"));
        EXPECT_EQ(dialog.TitleList()->item(1)->text(), QStringLiteral("Main frame"));

        // The first page is shown at once, in the page area.
        EXPECT_EQ(language.Calls("Create"), 1);
        EXPECT_EQ(language.lastParent, dialog.PageArea());
        // A page's window is made only when its title is first selected, so the second page has
        // none yet.
        EXPECT_EQ(frame.Calls("Create"), 0);
        EXPECT_TRUE(dialog.ApplyButton()->isEnabled());

        dialog.TitleList()->setCurrentRow(1);
        EXPECT_EQ(language.Calls("Hide"), 1);
        EXPECT_EQ(frame.Calls("Refresh"), 1);
        EXPECT_EQ(frame.Calls("Create"), 1);
        EXPECT_EQ(frame.lastParent, dialog.PageArea());

        // The shown page follows the page area's size.
        dialog.show();
        dialog.resize(800, 600);
        // Only a lower bound, since the number of resize events that show and resize bring about
        // is up to Qt and the platform.
        EXPECT_GE(frame.Calls("Move"), 1);
        EXPECT_EQ(frame.window->size(), dialog.PageArea()->size());
        EXPECT_GT(dialog.PageArea()->width(), 400);

        dialog.ApplyButton()->click();
        // Apply reaches a page that is not the shown one: the second page is current here, yet the
        // first, hidden one is applied.
        EXPECT_EQ(language.Calls("Apply"), 1);
        EXPECT_EQ(frame.Calls("Apply"), 0) << "CanApply is false";

        dialog.accept();
        EXPECT_EQ(language.Calls("IsValid"), 1);
        // One Apply from the button's click and one from accept make 2.
        EXPECT_EQ(language.Calls("Apply"), 2);
        EXPECT_EQ(frame.Calls("Apply"), 0);
        EXPECT_EQ(language.Calls("Close"), 1);
        EXPECT_EQ(frame.Calls("Close"), 1);
    }
    // The pages' windows outlive the dialog: they belong to the pages.
    EXPECT_FALSE(language.window.isNull());
    EXPECT_FALSE(frame.window.isNull());
    // Destroying the dialog after accept must not close the pages a second time.
    EXPECT_EQ(language.Calls("Close"), 1) << "closed once";
}

TEST(SettingsDialogTest, APageTallerThanTheDialogKeepsItsSizeAndScrolls)
{
    FakePage small(L"Small", false);
    FakePage tall(L"Tall", false);
    // Has to be set before the page is selected, since the page reads it inside Create.
    tall.minimum = QSize(300, 1500);
    PagePlugin first("11111111-1111-4111-8111-111111111111", &small);
    PagePlugin second("33333333-3333-4333-8333-333333333333", &tall);
    InProcessHost host;
    host.Register(&first);
    host.Register(&second);
    idrenne::SettingsDialog dialog(idrenne::CollectSettingPages(&host));
    dialog.show();
    // Taken before the tall page is selected, to show that selecting it does not resize the
    // dialog.
    const QSize before = dialog.size();
    dialog.TitleList()->setCurrentRow(1);
    ASSERT_FALSE(tall.window.isNull());
    EXPECT_GE(tall.window->height(), 1500) << "not squeezed to the dialog";
    EXPECT_EQ(tall.window->size(), dialog.PageArea()->size());
    EXPECT_EQ(dialog.size(), before) << "the dialog keeps its size: the page scrolls";
    EXPECT_LT(dialog.height(), 1000);
    dialog.TitleList()->setCurrentRow(0);
    // The small page has no minimum of its own, so a height of 1500 can only come from the page
    // area, which the tall page enlarged.
    EXPECT_GE(small.window->height(), 1500) << "the page area stays as large";
}

}  // namespace
