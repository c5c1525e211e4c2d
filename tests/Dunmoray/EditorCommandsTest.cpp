// The editor's command handler and the explorer view's context menu.

#include "EditorFixture.h"
#include "EditorTestDoubles.h"

#include "Dunmoray/editor/ItemAdder.h"
#include "Dunmoray/editor/LayoutEditor.h"

namespace {

// Commands enter through editor.Commands().Run(id), and their effect is read from what the fakes
// recorded: player calls in engine.calls, quick settings and panel updates in services. Records
// pile up until they are taken or cleared, so a check for exact contents depends on what was
// emptied before it.
class EditorCommandsTest : public EditorFixture {
protected:
    EditorCommandsTest()
    {
        // The editor works on its own context: wire it to the fixture's fakes.
        EditorContext& own = editor.Context();
        own.tree = &tree;
        own.explorer = &explorer;
        // Ownership moves to the editor's context. The fixture's own solution pointer still names
        // the same object, and Make compares against it.
        own.solution = std::move(context.solution);
        tree.onSelect = [this](IProperty* object) { editor.TreeOps().OnTreeSelectionChanged(object); };
        own.documentState = DOCUMENT_NEW;
    }

    // Creates a new screen on each call; it does not look one up.
    IProperty* Screen() { return Make(solution); }
    // Creates the child of `parent` the editor would create.
    IProperty* Make(IProperty* parent)
    {
        // CreateChildObject adds below the tree's selection, so the parent decides the kind of
        // child. It must be the solution, a screen or a programme, the three cases told apart
        // below.
        tree.Select(parent);
        EXPECT_EQ(editor.TreeOps().CreateChildObject(), 0);
        const auto& screens = editor.Context().screens;
        if (parent == solution)
            return screens.back()->object.get();
        if (ScreenEntry* screen = ScreenEntryOf(parent))
            return screen->programs.back()->object.get();
        return ProgramEntryOf(parent)->windows.back()->object.get();
    }
    // Builds three levels: a new screen, a programme in it and a window in that. Two calls
    // therefore give windows on two different screens.
    IProperty* Window() { return Make(Make(Screen())); }
    IProperty* NewItemIn(IProperty* window)
    {
        tree.Select(window);
        EXPECT_TRUE(ItemAdder(editor.Context()).AddItem(L"/a.png", PROPERTY_PICTURE));
        return WindowEntryOf(window)->items.back()->object.get();
    }

    std::vector<std::string> TakeCalls()
    {
        // Swapping leaves engine.calls empty, so the next take returns just what came after this
        // one.
        std::vector<std::string> taken;
        taken.swap(engine.calls);
        return taken;
    }

    ScriptedPrompts prompts;
    LayoutEditor editor{services, prompts, nullptr, &players};
};

TEST_F(EditorCommandsTest, PresetCodesSkipTheUnusedRange)
{
    // Up to 10035 the code is 0x2000 + (id - 10026), so 10035 gives 0x2009. From 10036 it is
    // 0x2010 + (id - 10036), so 10042 gives 0x2016, and 0x200A to 0x200F are passed over. The ids
    // just outside, 10026 and 10043, give 0.
    const std::pair<int, int> cases[] = {{10026, 0},      {10027, 0x2001}, {10033, 0x2007}, {10034, 0x2008},
                                         {10035, 0x2009}, {10036, 0x2010}, {10042, 0x2016}, {10043, 0}};
    for (const auto& [id, code] : cases)
        EXPECT_EQ(EditorCommands::PresetCode(id), code) << id;
}

TEST_F(EditorCommandsTest, CommandsReachTheirOperationsAndOnlyOneRowOrTheTreesSelection)
{
    IProperty* window = Window();
    // Made in the same programme as the first window, so that both can be rows of one explorer
    // view.
    IProperty* other = Make(ProgramEntryOf(WindowEntryOf(window)->program->object.get())->object.get());
    EXPECT_EQ(editor.Commands().Run(EditorCommands::kMoveForward), 1) << "moves answer 1 and end the routing";
    EXPECT_EQ(editor.Commands().Run(EditorCommands::kMoveBackward), 1);
    // An unknown id gives nullopt, which keeps it apart from a command that ran and answered 0.
    EXPECT_EQ(editor.Commands().Run(12345), std::nullopt);

    // Presets and locks: one row of the focused explorer view, or the tree's window.
    tree.Select(ProgramEntryOf(WindowEntryOf(window)->program->object.get())->object.get());
    FocusExplorer(WindowEntryOf(window)->program->object.get(), {window, other});
    // Drops the calls recorded during the set-up, so that the empty check below covers the two
    // commands alone.
    TakeCalls();
    editor.Commands().Run(10034);
    editor.Commands().Run(EditorCommands::kLock);
    EXPECT_TRUE(TakeCalls().empty()) << "two rows: nothing";
    EXPECT_FALSE(static_cast<CProgramWndPropertyImpl*>(window)->IsLocked());

    FocusExplorer(WindowEntryOf(window)->program->object.get(), {window});
    editor.Commands().Run(10034);
    // 8200 is 0x2008, the code of id 10034, sent as the message number; 8208 further down is
    // 0x2010, the code of 10036. The 0 is the wparam, and the window's name follows.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"notify 8200 0 Program window[1]"});
    editor.Commands().Run(10036);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"notify 8208 0 Program window[1]"});
    editor.Commands().Run(EditorCommands::kLock);
    EXPECT_TRUE(static_cast<CProgramWndPropertyImpl*>(window)->IsLocked());
    editor.Commands().Run(EditorCommands::kUnlock);
    EXPECT_FALSE(static_cast<CProgramWndPropertyImpl*>(window)->IsLocked());

    // Quick settings: no row means the tree's selection, two rows nothing.
    explorer.focused = true;
    FocusExplorer(WindowEntryOf(window)->program->object.get(), {});
    tree.Select(other);
    explorer.focused = true;
    editor.Commands().Run(EditorCommands::kQuickSetting);
    FocusExplorer(WindowEntryOf(window)->program->object.get(), {window, other});
    editor.Commands().Run(EditorCommands::kQuickSetting);
    // One list checks both runs: the first added the tree's window, the second must have added
    // nothing.
    EXPECT_EQ(services.quickSettings, std::vector<IProperty*>{other});

    TakeNotifications();
    EXPECT_EQ(editor.Commands().Run(EditorCommands::kProperty), 0);
    EXPECT_EQ(TakeNotifications(), std::vector<int>{16389});
    EXPECT_EQ(editor.Commands().Run(EditorCommands::kPreview), 0);
    EXPECT_EQ(TakeNotifications(), std::vector<int>{4111});

    const size_t screens = editor.Context().screens.size();
    tree.Select(solution);
    EXPECT_EQ(editor.Commands().Run(EditorCommands::kNewScreen), 0);
    EXPECT_EQ(editor.Context().screens.size(), screens + 1);
    tree.Select(window);
    EXPECT_EQ(editor.Commands().Run(10014), 0) << "a single-line text";
    ASSERT_EQ(WindowEntryOf(window)->items.size(), 1u);
    EXPECT_EQ(WindowEntryOf(window)->items[0]->object->GetType(), PROPERTY_LINE_TEXT);
}

// The add-child entries of the menu (text, clock, single-line text, countdown) set the
// new item up on its quick page at once; nothing added, nothing opens.
TEST_F(EditorCommandsTest, AnAddedItemOpensItsQuickSettings)
{
    IProperty* window = Window();
    for (int command : {10010, 10013, 10014, 10015}) {
        SCOPED_TRACE(command);
        services.quickSettings.clear();
        tree.Select(window);
        ASSERT_EQ(editor.Commands().Run(command), 0);
        EXPECT_EQ(services.quickSettings, std::vector<IProperty*>{WindowEntryOf(window)->items.back()->object.get()});
    }
    services.quickSettings.clear();
    // A programme takes no item directly, so the command answers -1 and the cleared list has to
    // stay empty.
    tree.Select(WindowEntryOf(window)->program->object.get());
    EXPECT_EQ(editor.Commands().Run(10010), -1);
    EXPECT_TRUE(services.quickSettings.empty());
}

TEST_F(EditorCommandsTest, TheEmptySpaceMenuOfAWindowOffersTheAddFileEntries)
{
    IProperty* window = Window();
    tree.Select(window);
    FocusExplorer(window, {});
    const std::vector<EditorMenuItem> menu = editor.Commands().ExplorerMenu({});
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().submenu.size(), 11u);
    // Searches the top level of the menu, not its sub-menus. A missing entry fails the test but
    // still answers a default item, so the remaining checks run.
    auto find = [&menu](int id) {
        for (const EditorMenuItem& item : menu)
            if (item.id == id)
                return item;
        ADD_FAILURE() << "no entry " << id;
        return EditorMenuItem{};
    };
    EXPECT_FALSE(find(EditorCommands::kPreview).enabled);
    EXPECT_TRUE(find(EditorCommands::kRefresh).enabled);
    EXPECT_FALSE(find(EditorCommands::kPaste).enabled) << "nothing to paste";
    EXPECT_FALSE(find(EditorCommands::kDelete).enabled) << "no row selected";

    IProperty* item = NewItemIn(window);
    FocusExplorer(window, {item});
    const std::vector<EditorMenuItem> rowMenu = editor.Commands().ExplorerMenu({item});
    bool preview = false;
    bool presets = false;
    // The preview entry has to be both present and enabled to count, while the preset sub-menu is
    // recognised by its text key.
    for (const EditorMenuItem& entry : rowMenu) {
        preview = preview || (entry.id == EditorCommands::kPreview && entry.enabled);
        presets = presets || entry.key == L"IDS_LAYOUT_POPUPMENU_POSITION";
    }
    EXPECT_TRUE(preview) << "an item row previews";
    EXPECT_FALSE(presets) << "the preset sub-menus are for programme windows";
}

}  // namespace

namespace {

TEST_F(EditorCommandsTest, PropertyChangesReachThePlayerOrThePanelButNotWhilePlayingOrLoading)
{
    IProperty* screen = Screen();
    tree.Select(screen);
    PropertyChangeInfo fromPanel{0, NOTIFY_PROPERTY_CHANGED, 1, 0, 0};
    PropertyChangeInfo fromWindow{1, NOTIFY_PROPERTY_CHANGED, 4, 0, 0};
    struct Case {
        const char* name;
        bool playing;
        bool loading;
        PropertyChangeInfo* info;
        int answer;
        size_t playerCalls;
        size_t panelUpdates;
    };
    // A change goes to the side that did not make it: one from the panel gives one player call and
    // no panel update, one from a window the reverse. Playing or loading, each set alone, turns a
    // panel change away with -1, and neither side hears of it.
    const Case cases[] = {
        {"panel change", false, false, &fromPanel, 0, 1, 0},
        {"panel change while playing", true, false, &fromPanel, -1, 0, 0},
        {"panel change while loading", false, true, &fromPanel, -1, 0, 0},
        {"window change of the current object", false, false, &fromWindow, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.Context().playing = c.playing;
        editor.Context().loading = c.loading;
        TakeCalls();
        services.updated.clear();
        EXPECT_EQ(editor.OnPropertyChanged(screen, c.info), c.answer);
        EXPECT_EQ(TakeCalls().size(), c.playerCalls);
        EXPECT_EQ(services.updated.size(), c.panelUpdates);
    }
    editor.Context().playing = false;
    editor.Context().loading = false;
}

}  // namespace
