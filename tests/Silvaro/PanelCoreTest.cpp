// The panel's dispatch (which show builds the rows anew and which only refreshes them),
// the refresh masks, the consent of the editor to screen and window edits and the
// programme's rows.

#include "PanelFixture.h"

#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Silvaro/PropertyPanel.h"
#include "Silvaro/SilvaroImpl.h"
#include "common/widgets/PropertyGridView.h"
#include "platform/WindowHandle.h"

#include <QTreeWidget>

namespace {

using silvaro::PanelCore;

// An object that claims a kind it does not serve.
class Impostor final : public IProperty {
public:
    // Only GetType answers with the number given; the class implements IProperty and none of the
    // interfaces of the kinds. A panel that went by the number alone would take it for a real
    // screen.
    explicit Impostor(int type) : m_type(type) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int GetType() const override { return m_type; }
    const wchar_t* GetName() const override { return L"impostor"; }
    int SetName(const wchar_t*) override { return 0; }
    void SetId(int) override {}
    void SetOwner(void*) override {}
    int GetId() const override { return 0; }
    void* GetOwner() const override { return nullptr; }
    void SetSelected(bool) override {}
    bool IsSelected() const override { return false; }
    bool Serialize(platform::CArchive&) override { return false; }

private:
    int m_type;
};

// Two screens of one kind and three objects of other kinds, so that a test can change the object
// with or without a change of kind.
class DispatchTest : public PanelFixture {
protected:
    DispatchTest()
    {
        // Name and left position differ between the two screens, so the Name row (0x80000000) and
        // row 1 tell which of them the grid shows.
        screenA.SetName(L"A");
        screenA.SetXPos(10);
        screenB.SetName(L"B");
        screenB.SetXPos(20);
    }
    CScreenPropertyImpl screenA, screenB;
    CProgramPropertyImpl program;
    CTextPropertyImpl text;
    CLineTXTPropertyImpl line;
};

TEST_F(DispatchTest, AShowBuildsAnewOrRefreshesByTheKindShown)
{
    // The steps share one core and run in order: whether a show builds or refreshes depends on
    // what the step before left shown, so a step can't be moved or dropped alone.
    struct Step {
        const char* name;
        bool clearFirst;  // the editor's SetCurrent(null) before the show
        IProperty* object;
        int mask;
        bool rebuilt;
    };
    // Screen B after screen A keeps the rows because the kind is the same; a programme after a
    // screen does not. The single-line text is the exception: it is built again even when the same
    // object is shown with a narrow mask.
    const Step steps[] = {
        {"a first screen is built", false, &screenA, -1, true},
        {"another screen refreshes the same rows", false, &screenB, -1, false},
        {"the screen shown again refreshes", false, &screenB, 1, false},
        {"after SetCurrent(null) the same screen is built", true, &screenB, -1, true},
        {"a programme after a screen is built", false, &program, -1, true},
        {"a text item is built", false, &text, -1, true},
        {"the text item shown again refreshes its mask", false, &text, 8, false},
        {"a single-line text is built", false, &line, -1, true},
        {"the single-line text shown again is built again", false, &line, 4, true},
    };
    for (const Step& step : steps) {
        if (step.clearFirst)
            core.SetCurrent(nullptr);
        // Read after SetCurrent, so that only what ShowProperty itself does to the generation
        // counts for the step.
        const unsigned before = Grid().Generation();
        EXPECT_TRUE(core.ShowProperty(step.object, step.mask)) << step.name;
        // The generation is compared for change only; how far it moves in one build is left open.
        EXPECT_EQ(Grid().Generation() != before, step.rebuilt) << step.name;
        EXPECT_EQ(core.Current(), step.object) << step.name;
    }
    // Screen B's values replaced screen A's in the rows that stayed.
    listener.changes.clear();
    // Dropping the current object makes the show of A a build and the show of B a refresh, so the
    // values checked below came in by the refresh.
    core.SetCurrent(nullptr);
    core.ShowProperty(&screenA, -1);
    core.ShowProperty(&screenB, -1);
    EXPECT_EQ(Shown(0x80000000), L"B");
    EXPECT_EQ(Row(1).NumberValue(), 20);
    EXPECT_TRUE(listener.Offered().empty()) << "a change of selection offers nothing to the players";
}

TEST_F(DispatchTest, ShowsThatCannotBeServedChangeNothing)
{
    core.ShowProperty(&screenA, -1);
    const unsigned generation = Grid().Generation();
    // The first impostor names a kind the panel serves but is no such object; the other two carry
    // numbers for which the panel has no rows.
    Impostor screenImpostor(PROPERTY_SCREEN), unknown(13), negative(-1);
    // The element type has to be written out: nullptr and pointers to Impostor give the compiler
    // no common type to deduce.
    for (IProperty* object : std::initializer_list<IProperty*>{nullptr, &screenImpostor, &unknown, &negative}) {
        EXPECT_FALSE(core.ShowProperty(object, -1));
        EXPECT_FALSE(core.UpdateProperty(object, -1));
        EXPECT_EQ(core.Current(), &screenA);
        EXPECT_EQ(Grid().Generation(), generation) << "the rows stay";
    }
    // An update of an object that is not shown: false, the grid alone.
    screenB.SetXPos(99);
    // Screen B is a real screen, of the same kind as the one shown, so it is turned away only
    // because it is not the current object. Row 1 keeps A's 10 and not the 99 just stored in B.
    EXPECT_FALSE(core.UpdateProperty(&screenB, -1));
    EXPECT_EQ(Row(1).NumberValue(), 10);
    EXPECT_TRUE(core.UpdateProperty(&screenA, -1));
}

TEST_F(DispatchTest, ALockRefreshTouchesTheMaskedRowsAndOffersThemToThePlayer)
{
    core.ShowProperty(&screenA, -1);
    // These setters change the object behind the panel's back; the rows follow only with the
    // update below.
    screenA.SetXPos(1);
    screenA.SetYPos(2);
    screenA.SetWidth(300);
    screenA.SetHeight(200);
    screenA.SetBackgroundColor(0x0000FF);
    screenA.SetLocked(true);
    // 0x80F is 2048 + 8 + 4 + 2 + 1: the lock row and the four rows of position and size. Row 16,
    // the background colour, is left out although its value has changed too.
    EXPECT_TRUE(core.UpdateProperty(&screenA, 0x80F));
    EXPECT_EQ(Row(1).NumberValue(), 1);
    EXPECT_EQ(Row(8).NumberValue(), 200);
    EXPECT_EQ(Shown(2048), SilvaroText(L"IDS_SCREEN_LOCK"));
    EXPECT_NE(Row(16).ColourValueOf(), 0x0000FFu) << "row 16 is not in the mask";
    for (uint32_t id : {1u, 2u, 4u, 8u})
        EXPECT_FALSE(Row(id).AllowsTyping()) << "a locked screen takes no typed position or size: " << id;
    // The listener was not cleared after the first show, so the list also proves that the show
    // offered nothing. The ids come in ascending order of their bits.
    EXPECT_EQ(listener.Offered(), (std::vector<int>{1, 2, 4, 8, 2048}));

    // A window's lock mask, with bits of rows the window does not have.
    CProgramWndPropertyImpl window;
    core.ShowProperty(&window, -1);
    listener.changes.clear();
    // 0x100F is 4096 + 8 + 4 + 2 + 1. The bits 32, 64, 128 and 2048 find no row here: they are
    // passed over, are not offered and do not turn the answer to false.
    EXPECT_TRUE(core.UpdateProperty(&window, 0x100F | 32 | 64 | 128 | 2048));
    EXPECT_EQ(listener.Offered(), (std::vector<int>{1, 2, 4, 8, 4096}));
}

TEST_F(DispatchTest, ARefusedEditLeavesTheObjectAndTheRowAtTheOldValue)
{
    // `stored` reads the object each time it is called, so the same function gives the value
    // before and after an edit.
    struct Case {
        const char* name;
        uint32_t row;
        std::wstring typed;
        std::function<std::wstring()> stored;
    };
    // The border style is entered as the text the row draws; the ten dots end up in the object as
    // style 2, as checked after the loop.
    const Case cases[] = {
        {"screen height", 8, L"300", [this] { return std::to_wstring(screenA.GetHeight()); }},
        {"screen left", 1, L"-40", [this] { return std::to_wstring(screenA.GetXPos()); }},
        {"screen name", 0x80000000, L"Hall", [this] { return std::wstring(screenA.GetName()); }},
        {"border style", 1024, L"..........", [this] { return std::to_wstring(screenA.GetBorderStyle()); }},
    };
    // Letting go of the screen first makes every case start from rows built anew, without a
    // refusal left by the case before. The accepted edits stay in the screen from case to case.
    for (const Case& c : cases) {
        core.SetCurrent(nullptr);
        core.ShowProperty(&screenA, -1);
        const std::wstring storedBefore = c.stored();
        const std::wstring shownBefore = Shown(c.row);
        listener.answer = 1;
        // True from the grid means only that it took the text; whether the object took the value
        // has to be read from the object and from the row's refusal.
        EXPECT_TRUE(Type(c.row, c.typed)) << c.name << ": the grid took the edit";
        EXPECT_EQ(c.stored(), storedBefore) << c.name;
        EXPECT_EQ(Shown(c.row), shownBefore) << c.name;
        EXPECT_EQ(Row(c.row).Refusal(), SilvaroText(L"IDS_PROPERTY_REFUSED")) << c.name;
        listener.answer = 0;
        EXPECT_TRUE(Type(c.row, c.typed)) << c.name;
        EXPECT_EQ(Shown(c.row), c.typed) << c.name << ": accepted";
        // The same edit, now accepted, must also clear the refusal that the first attempt left in
        // the row.
        EXPECT_TRUE(Row(c.row).Refusal().empty()) << c.name;
    }
    EXPECT_EQ(screenA.GetHeight(), 300);
    EXPECT_EQ(screenA.GetBorderStyle(), 2);
}

TEST_F(DispatchTest, AScreenSizeRefreshStopsOnlyWhenItsOneRowIsRefused)
{
    core.ShowProperty(&screenA, -1);
    listener.answer = 1;
    // The listener refuses in all three calls. Mask 8 alone answers false, 8 | 4 = 12 answers
    // true, and so does row 1 alone, so a caller can't read every refusal from the result.
    EXPECT_FALSE(core.UpdateProperty(&screenA, 8));
    EXPECT_TRUE(core.UpdateProperty(&screenA, 8 | 4)) << "a wider mask goes on";
    EXPECT_TRUE(core.UpdateProperty(&screenA, 1)) << "the position does not stop the refresh of a screen";
}

TEST_F(DispatchTest, LockingAScreenTurnsTypingOffInItsPositionAndSize)
{
    core.ShowProperty(&screenA, -1);
    EXPECT_TRUE(Choose(2048, L"IDS_SCREEN_LOCK"));
    EXPECT_TRUE(screenA.IsLocked());
    // No show or update stands between the choice and this check: the edit of the lock row alone
    // has to switch the four other rows.
    for (uint32_t id : {1u, 2u, 4u, 8u})
        EXPECT_FALSE(Row(id).AllowsTyping()) << id;
    EXPECT_TRUE(Choose(2048, L"IDS_SCREEN_UNLOCK"));
    EXPECT_FALSE(screenA.IsLocked());
    EXPECT_TRUE(Row(4).AllowsTyping());
    // A window matches its own texts ("Lock"), not the screen's ("lock").
    CProgramWndPropertyImpl window;
    core.ShowProperty(&window, -1);
    // Unlike a refused value, a text that is not among the options is turned down by the grid
    // itself, so the result is false here.
    EXPECT_FALSE(Type(4096, SilvaroText(L"IDS_SCREEN_LOCK"))) << "not one of the window's options";
    EXPECT_TRUE(Choose(4096, L"IDS_SUBWND_LOCK"));
    EXPECT_TRUE(window.IsLocked());
}

TEST_F(DispatchTest, ASizeBelowOnePixelIsRefusedInTheRow)
{
    core.ShowProperty(&screenA, -1);
    const int width = screenA.GetWidth();
    for (const wchar_t* typed : {L"0", L"-5"}) {
        EXPECT_TRUE(Type(4, typed));
        EXPECT_EQ(screenA.GetWidth(), width) << typed;
        EXPECT_EQ(Row(4).NumberValue(), width) << typed;
        EXPECT_EQ(Row(4).Refusal(), SilvaroText(L"IDS_PROPERTY_AT_LEAST_ONE")) << typed;
    }
    // The lower limit is checked before consent is asked: a player never hears of a width of 0 or
    // -5.
    EXPECT_TRUE(listener.Offered().empty()) << "nothing offered to the player";
}

class ProgramRowsTest : public PanelFixture {
protected:
    CProgramPropertyImpl program;
};

TEST_F(ProgramRowsTest, TheEndModeDecidesTheEndRowsAndTheTimeIsSplit)
{
    // End mode 1 ends by time. 3725 seconds are 1 × 3600 + 2 × 60 + 5, hence 1, 2 and 5 in the
    // rows 16, 32 and 64.
    program.SetEndMode(1);
    program.SetEndInfo(3725);
    core.ShowProperty(&program, -1);
    EXPECT_FALSE(Has(8));
    EXPECT_EQ(Row(16).NumberValue(), 1);
    EXPECT_EQ(Row(32).NumberValue(), 2);
    EXPECT_EQ(Row(64).NumberValue(), 5);

    struct Case {
        uint32_t row;
        const wchar_t* typed;
        int stored;  // the play time after the edit
        const wchar_t* refusal;
    };
    // Each case starts from the time the one before left. Minutes 30 give 3600 + 1800 + 5 = 5405,
    // seconds 59 give 5459, and hours 0 leave 1859. 600000 hours would be 2,160,000,000 seconds,
    // above the signed 32-bit limit of 2,147,483,647.
    const Case cases[] = {
        {32, L"75", 3725, L"IDS_PROPERTY_MINUTES_RANGE"},
        {64, L"-1", 3725, L"IDS_PROPERTY_MINUTES_RANGE"},
        {16, L"-1", 3725, L"IDS_PROPERTY_HOURS_RANGE"},
        {16, L"600000", 3725, L"IDS_PROPERTY_HOURS_RANGE"},  // beyond 32 bits of seconds
        {32, L"30", 5405, nullptr},
        {64, L"59", 5459, nullptr},
        {16, L"0", 1859, nullptr},
    };
    for (const Case& c : cases) {
        Type(c.row, c.typed);
        EXPECT_EQ(program.GetEndInfo(), c.stored) << c.typed;
        if (c.refusal) {
            EXPECT_EQ(Row(c.row).Refusal(), SilvaroText(c.refusal)) << c.typed;
        }
        // The expected part is worked out from the whole time: 5459 gives 5459 / 3600 = 1 hour,
        // 1859 / 60 = 30 minutes and 59 seconds. After a refusal this proves that the row went
        // back.
        EXPECT_EQ(Row(c.row).NumberValue(), c.row == 16 ? c.stored / 3600 : c.row == 32 ? c.stored % 3600 / 60
                                                                                         : c.stored % 60)
            << c.typed << ": the row shows the stored part";
    }

    // Back to counting plays: row 8 replaces the three time rows.
    EXPECT_TRUE(Choose(4, L"IDS_PROGRAM_END_TIMES"));
    EXPECT_EQ(program.GetEndMode(), 0);
    EXPECT_TRUE(Has(8));
    // The set of rows changes by the choice alone, without another ShowProperty.
    EXPECT_FALSE(Has(16) || Has(32) || Has(64));
    EXPECT_TRUE(Type(8, L"0"));
    EXPECT_EQ(Row(8).Refusal(), SilvaroText(L"IDS_PROPERTY_AT_LEAST_ONE"));
}

TEST_F(ProgramRowsTest, OnlyTimingAndInsertHaveASchedule)
{
    core.ShowProperty(&program, -1);
    const std::pair<const wchar_t*, bool> modes[] = {{L"IDS_PROGRAM_PLAY_TIMES", true},
                                                     {L"IDS_PROGRAM_PLAY_ORDER", false},
                                                     {L"IDS_PROGRAM_PLAY_AUTOINSERT", true},
                                                     {L"IDS_PROGRAM_PLAY_WHOLE", false}};
    for (const auto& [key, schedule] : modes) {
        EXPECT_TRUE(Choose(1, key));
        EXPECT_EQ(Row(2).IsEnabled(), schedule) << SilvaroText(key);
    }
    // The loop ended with the fourth choice, so its mode, 2, is the one stored; the numbers do not
    // follow the order of the list above.
    EXPECT_EQ(program.GetPlayMode(), 2);
    // The schedule button of "Timing" and "Insert" opens their dialogs (the next seam).
    Choose(1, L"IDS_PROGRAM_PLAY_TIMES");
    // The same row opens a different editor depending on the play mode chosen just before. The
    // scripted services open no dialog and only note the kind asked for.
    Press(2);
    Choose(1, L"IDS_PROGRAM_PLAY_AUTOINSERT");
    Press(2);
    Press(256);
    EXPECT_EQ(services.editors, (std::vector<silvaro::EditorKind>{silvaro::EditorKind::TimingSchedule,
                                                                   silvaro::EditorKind::InsertSchedule,
                                                                   silvaro::EditorKind::BackgroundMusic}));
    // Stored edits reach the editor, which counts the solution as changed.
    EXPECT_FALSE(listener.changes.empty());
    // Changes were recorded but none has origin 0, so all of them were reports of edits already
    // stored.
    EXPECT_TRUE(listener.Offered().empty()) << "programme rows other than the name need no consent";
}


}  // namespace

namespace {

// The plug-in object serves one panel under its three interfaces and nothing else.
TEST_F(DispatchTest, ThePlugInServesOnePanelUnderThreeInterfaces)
{
    auto* plugin = new silvaro::CSilvaroImpl();
    EXPECT_EQ(plugin->GetKind(), PLUGIN_KIND_UI);
    EXPECT_STREQ(plugin->GetClsid(), "8EC9B272-DD94-408a-A09F-2BBE7FAA529D");
    EXPECT_EQ(plugin->Panel(), nullptr) << "nothing is made before it is asked for";
    void* show = nullptr;
    void* sink = nullptr;
    void* dock = nullptr;
    // Starts out non-null, so that the check below can see the failed query set it to null.
    void* other = &show;
    ASSERT_TRUE(plugin->QueryInterface(IID_SHOW_PROPERTY, &show));
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    ASSERT_TRUE(plugin->QueryInterface(IID_DOCK_BAR, &dock));
    EXPECT_FALSE(plugin->QueryInterface(0x1001, &other));
    EXPECT_EQ(other, nullptr);
    silvaro::CPropertyPanel* panel = plugin->Panel();
    ASSERT_NE(panel, nullptr);
    // Each interface is a base of its own within the panel and may have its own address. The void
    // pointer must go back through IBaseInterface, the type it was handed out as, before the
    // pointers can be compared.
    EXPECT_EQ(static_cast<IShowProperty*>(static_cast<IBaseInterface*>(show)), static_cast<IShowProperty*>(panel));
    EXPECT_EQ(static_cast<INotifySink*>(static_cast<IBaseInterface*>(sink)), static_cast<INotifySink*>(panel));
    auto* bar = static_cast<IDockBarCtrlBase*>(static_cast<IBaseInterface*>(dock));
    EXPECT_EQ(bar, static_cast<IDockBarCtrlBase*>(panel));
    EXPECT_EQ(bar->GetPanelId(), 4097);
    EXPECT_TRUE(bar->IsDockable());
    EXPECT_FALSE(bar->GetFlag());
    // The false is no failure: the flag reads true right after it.
    EXPECT_FALSE(bar->SetFlag(true));
    EXPECT_TRUE(bar->GetFlag());
    EXPECT_EQ(std::wstring(bar->GetTitle()), SilvaroText(L"IDS_PROPERTY_NAME"));
    // This Release must not end the panel, which is used through the same pointers below.
    EXPECT_EQ(bar->Release(), 0);
    // Shown before its window exists: the rows are there for the window to come.
    EXPECT_TRUE(static_cast<IShowProperty*>(panel)->ShowProperty(&screenA, -1));
    QWidget dockArea;
    EXPECT_EQ(bar->Create(platform::ToHandle(&dockArea), 0, 0, 200, 400), 0);
    ASSERT_NE(panel->View(), nullptr);
    // The view takes over the rows of the core when flushed; before that its items can't be relied
    // on. The 10 read below is screen A's left position.
    panel->View()->Flush();
    ASSERT_NE(panel->View()->ItemOf(1), nullptr);
    EXPECT_EQ(panel->View()->ItemOf(1)->text(1), QStringLiteral("10"));
    plugin->Release();  // takes the panel out of the dock area and deletes it
    EXPECT_TRUE(dockArea.children().isEmpty());
}

}  // namespace
