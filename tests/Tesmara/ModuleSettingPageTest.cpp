// The module designer's settings page: served by the plug-in object, made and shown
// inside the settings dialog's window, hidden once, its title read once for the
// process, the panel given a window inside it only when it has none, and the
// wizard's first page reacting to the module type.

#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/ui/CModuleSetttingDlg.h"
#include "Tesmara/ui/wizard/CFirstPageSettingDlg.h"
#include "common/IMultilingualInterface.h"
#include "platform/WindowHandle.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"
#include "support/LanguageServiceStub.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cwchar>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

namespace {

// Answers a single text key from title, which a test may change between calls to see whether the
// text is read again.
class OneTextLanguage final : public testsupport::LanguageServiceStub {
public:
    std::wstring title;
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetString(const wchar_t*, const wchar_t* key, wchar_t* buffer, int size) override
    {
        // A size below 1 must be turned away, because the terminator is written at buffer[size -
        // 1].
        if (std::wcscmp(key, L"IDS_MODULE_SETTING_TITLE") != 0 || size < 1)
            return 0;
        // wcsncpy leaves the text unterminated when the title fills the space, so the last place
        // is set to zero separately.
        std::wcsncpy(buffer, title.c_str(), size_t(size) - 1);
        buffer[size - 1] = 0;
        return 1;
    }
};

// Lets unique_ptr give the plug-in up through Release, as its interface expects, instead of
// deleting it directly.
struct PluginDeleter {
    void operator()(tesmara::CTesmaraImpl* p) const { p->Release(); }
};
using Plugin = std::unique_ptr<tesmara::CTesmaraImpl, PluginDeleter>;

// Asks the plug-in for its settings page the way a caller outside the module would, through
// QueryInterface; null means the interface is not served.
ISettingBase* PageOf(tesmara::CTesmaraImpl& plugin)
{
    void* out = nullptr;
    if (!plugin.QueryInterface(IID_SETTING_BASE, &out))
        return nullptr;
    // The void pointer is first turned back into the base interface and only then cast down. Going
    // straight to ISettingBase would skip any pointer adjustment between the two.
    return static_cast<ISettingBase*>(static_cast<IBaseInterface*>(out));
}

// A host with the module designer and a language service; the module's host pointer
// is set to it for the test's duration.
struct HostedPlugin {
    // Members are built in the order they are declared, so texts exists before language takes its
    // address. The language service is registered before the plug-in is loaded, so it is already
    // there when the plug-in meets its host.
    HostedPlugin() : plugin(new tesmara::CTesmaraImpl()), language(CLSID_MULTILINGUAL, IID_MULTILINGUAL, &texts)
    {
        host.Register(&language);
        host.Load(plugin.get());
    }
    // The body runs before the members are destroyed, so the module's host pointer is cleared
    // while host still exists. The members then go in reverse order, host first and texts last.
    ~HostedPlugin() { tesmara::SetHost(nullptr); }
    OneTextLanguage texts;
    Plugin plugin;
    ServicePlugin language;
    InProcessHost host;
};

// Walks one page through its whole life without a host: refused calls, creation, move, hide and a
// second showing. The steps share the same window, so their order matters.
TEST(CModuleSetttingDlg, IsMadeInsideTheSettingsDialogShownMovedAndHiddenOnce)
{
    Plugin plugin(new tesmara::CTesmaraImpl());
    ISettingBase* page = PageOf(*plugin);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PageOf(*plugin), page) << "one page per plug-in object";
    EXPECT_EQ(page->Hide(), -1) << "no window yet";
    // A null parent is refused, and the valid Create that follows shows that the refusal leaves
    // the page usable.
    EXPECT_EQ(page->Create(nullptr, 0, 0, 300, 200), -1);
    QWidget dialog;
    ASSERT_EQ(page->Create(platform::ToHandle(&dialog), 10, 20, 300, 200), 0);
    QWidget* window = plugin->SettingPage()->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), &dialog);
    EXPECT_EQ(window->geometry(), QRect(10, 20, 300, 200));
    EXPECT_FALSE(window->isHidden());
    page->Move(0, 0, 320, 240, true);
    EXPECT_EQ(window->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(page->Hide(), 0);
    EXPECT_EQ(page->Hide(), -1) << "hidden already";
    // A second Create after Hide reports success like the first, but the pointer compared below
    // proves that the existing window was reused.
    EXPECT_EQ(page->Create(platform::ToHandle(&dialog), 0, 0, 300, 200), 0);
    EXPECT_EQ(plugin->SettingPage()->Window(), window) << "shown again, not made anew";
    EXPECT_EQ(page->Apply(), 0);
    EXPECT_TRUE(page->IsValid());
    EXPECT_TRUE(page->CanApply());
}

// The remembered title outlives the plug-in object, so this test must make the first GetTitle call
// in its process; an earlier call elsewhere would fix another text.
TEST(CModuleSetttingDlg, TheTitleIsReadOnceForTheProcess)
{
    HostedPlugin hosted;
    hosted.texts.title = L"智能设置";
    ISettingBase* page = PageOf(*hosted.plugin);
    EXPECT_EQ(std::wstring(page->GetTitle()), L"智能设置");
    // Changing the stub is enough to tell a stored title from a fresh lookup, since GetString
    // would now return the new text.
    hosted.texts.title = L"Intelligent setting";  // another language chosen meanwhile
    EXPECT_EQ(std::wstring(page->GetTitle()), L"智能设置");
}

// Covers both starting states in turn: first a panel without a window, then one already created in
// a frame. Each has its own plug-in, so no panel window carries over.
TEST(CModuleSetttingDlg, ThePanelGetsAWindowInsideThePageOnlyWhenItHasNone)
{
    {
        HostedPlugin hosted;
        QWidget dialog;
        ASSERT_EQ(PageOf(*hosted.plugin)->Create(platform::ToHandle(&dialog), 0, 0, 300, 200), 0);
        QWidget* window = hosted.plugin->SettingPage()->Window();
        // The page asks the host for the panel's window, so the request can be checked from the
        // host's record: one call, naming this plug-in's class and the page's window as parent.
        ASSERT_EQ(hosted.host.WindowCalls().size(), 1u);
        const InProcessHost::WindowCall& call = hosted.host.WindowCalls()[0];
        EXPECT_EQ(call.kind, InProcessHost::WindowCall::Kind::Create);
        EXPECT_EQ(call.clsid, tesmara::CLSID_TESMARA);
        EXPECT_EQ(call.parent, platform::ToHandle(window));
        EXPECT_EQ(QRect(call.x, call.y, call.cx, call.cy), QRect(0, 0, 0, 0));
        EXPECT_EQ(hosted.plugin->Panel()->parentWidget(), window);
        void* out = nullptr;
        EXPECT_TRUE(hosted.plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out)) << "the wizard can reach the panel";
        // dialog is declared after hosted and would be destroyed first, taking its child windows
        // along. The reset makes the plug-in go while the dialog is still alive.
        hosted.plugin.reset();  // the page and its window go with the plug-in object
    }
    HostedPlugin hosted;
    QWidget frame, dialog;
    // The plug-in's own Create reports success as 1, whereas the page's Create on the next line
    // reports it as 0.
    ASSERT_EQ(hosted.plugin->Create(platform::ToHandle(&frame), 0, 0, 400, 300), 1);
    ASSERT_EQ(PageOf(*hosted.plugin)->Create(platform::ToHandle(&dialog), 0, 0, 300, 200), 0);
    // The panel was created by a direct call and not through the host, so an empty record means
    // that the page requested no second window.
    EXPECT_TRUE(hosted.host.WindowCalls().empty());
    EXPECT_EQ(hosted.plugin->Panel()->parentWidget(), &frame) << "the panel stays in the frame";
}

TEST(CModuleSetttingDlg, ShowsTheWizardsFirstPageReadyForTheModulesParameters)
{
    Plugin plugin(new tesmara::CTesmaraImpl());
    QWidget dialog;
    dialog.resize(500, 400);
    // isVisible is true only when every ancestor is shown as well, so the dialog must be shown
    // before the checks below can hold.
    dialog.show();
    ASSERT_EQ(PageOf(*plugin)->Create(platform::ToHandle(&dialog), 0, 0, 500, 400), 0);
    tesmara::CFirstPageSettingDlg* first = plugin->SettingPage()->FirstPage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentWidget(), plugin->SettingPage()->Window());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->geometry().isEmpty()) << "the first page fills the settings page";
    EXPECT_TRUE(first->NextButton()->isVisible());
    EXPECT_EQ(std::tuple(first->HorizontalPoints()->text(), first->VerticalPoints()->text(),
                         first->DataLineGroups()->text()),
              std::tuple(QStringLiteral("16"), QStringLiteral("16"), QStringLiteral("2")));
    EXPECT_FALSE(first->VirtualModes()->isEnabled());
    // A real click is sent so that the button's signal handling runs too, which is what enables
    // the arrangement box.
    QTest::mouseClick(first->TypeButton(tesmara::ModuleKind::Virtual), Qt::LeftButton);
    EXPECT_TRUE(first->VirtualModes()->isEnabled());
    EXPECT_TRUE(first->ColourSwap()->isVisible());
    EXPECT_EQ(PageOf(*plugin)->Hide(), 0);
    EXPECT_FALSE(first->isVisible()) << "hidden with the page";
}

TEST(CModuleSetttingDlg, OnTheFirstPageOnlyVirtualPixelsOfferTheArrangementAndTheSameColourSwap)
{
    using tesmara::ModuleKind;
    Plugin plugin(new tesmara::CTesmaraImpl());
    QWidget dialog;
    dialog.resize(500, 400);
    dialog.show();
    ASSERT_EQ(PageOf(*plugin)->Create(platform::ToHandle(&dialog), 0, 0, 500, 400), 0);
    tesmara::CFirstPageSettingDlg* page = plugin->SettingPage()->FirstPage();
    ASSERT_NE(page, nullptr);
    // Reads both widgets anew at each call: first whether the arrangement can be chosen, then
    // whether the swap is shown.
    auto state = [page] { return std::pair{page->VirtualModes()->isEnabled(), page->ColourSwap()->isVisible()}; };
    EXPECT_EQ(state(), std::pair(false, false)) << "full colour at first";
    // chosen types in order -> arrangement enabled, swap shown
    const struct { std::vector<ModuleKind> clicks; std::pair<bool, bool> after; } cases[] = {
        {{ModuleKind::Virtual}, {true, true}},
        {{ModuleKind::Virtual, ModuleKind::FullColour}, {false, false}},
        {{ModuleKind::Virtual, ModuleKind::SingleColour}, {false, false}},
        {{ModuleKind::Virtual, ModuleKind::DoubleColour}, {false, false}},
        {{ModuleKind::DoubleColour, ModuleKind::Virtual}, {true, true}},
    };
    // The rows share one page, so each starts from the type the previous row left. The second row,
    // for example, clicks Virtual while it is already chosen, then FullColour, and must end with
    // both offers withdrawn.
    for (const auto& c : cases) {
        for (ModuleKind type : c.clicks)
            QTest::mouseClick(page->TypeButton(type), Qt::LeftButton);
        EXPECT_EQ(state(), c.after) << c.clicks.size() << " clicks ending in " << int(c.clicks.back());
    }
}

}  // namespace
