#include "EditorFixture.h"

#include "Dunmoray/editor/TreeContextMenu.h"
#include "common/OstrelleIds.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using TreeMenuTest = EditorFixture;

// The command ids of a menu level, 0 for separators and sub-menus.
std::vector<int> Ids(const std::vector<EditorMenuItem>& menu)
{
    std::vector<int> ids;
    for (const EditorMenuItem& item : menu)
        ids.push_back(item.id);
    return ids;
}

const EditorMenuItem* Find(const std::vector<EditorMenuItem>& menu, const std::wstring& key)
{
    for (const EditorMenuItem& item : menu)
        if (item.key == key)
            return &item;
    return nullptr;
}

TEST_F(TreeMenuTest, EachKindGetsItsOwnEntries)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    IProperty* program = tree.ParentOf(window);
    IProperty* screen = tree.ParentOf(program);
    const std::vector<int> common = {10025, 10026, 0, 10023, 10024, 0, 10019, 10021, 10020, 0, 10022, 0, 10001};
    auto expected = [&common](std::vector<int> head, std::vector<int> tail) {
        head.insert(head.end(), common.begin(), common.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* name;
        IProperty* object;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"solution", solution, expected({10002, 0}, {0, 10017})},
        {"screen", screen, expected({10003, 0, 0}, {0, 10017, 10018})},
        {"programme", program, expected({10004, 0, 0}, {0, 10017, 10018})},
        {"window", window, expected({0, 0}, {0, 0, 0, 0, 0, 10017, 10018})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.Select(c.object);
        EXPECT_EQ(Ids(TreeContextMenu(context).Build(c.object)), c.ids);
    }
    tree.Select(window);
    const auto menu = TreeContextMenu(context).Build(window);
    const EditorMenuItem* addFile = Find(menu, L"IDS_LAYOUT_POPUPMENU_CREATEFILE");
    ASSERT_NE(addFile, nullptr);
    EXPECT_THAT(Ids(addFile->submenu),
                ElementsAre(10005, 10009, 10010, 10014, 10006, 10007, 10008, 10011, 10012, 10013, 10015));
    const EditorMenuItem* position = Find(menu, L"IDS_LAYOUT_POPUPMENU_POSITION");
    const EditorMenuItem* size = Find(menu, L"IDS_LAYOUT_POPUPMENU_SIZE");
    ASSERT_TRUE(position && size);
    EXPECT_THAT(Ids(position->submenu), ElementsAre(10027, 10028, 10029, 10030, 10031, 10032, 10033));
    EXPECT_EQ(Ids(size->submenu).front(), 10034);
    EXPECT_EQ(Ids(size->submenu).back(), 10042);
    EXPECT_EQ(size->submenu.back().key, L"IDS_LAYOUT_POPUPMENU_SIZE9");
    tree.Select(screen);
    const auto screenMenu = TreeContextMenu(context).Build(screen);
    const EditorMenuItem* quick = Find(screenMenu, L"IDS_LAYOUT_POPUPMENU_QUICKCREATE");
    ASSERT_NE(quick, nullptr);
    EXPECT_THAT(Ids(quick->submenu), ElementsAre(10045, 10046, 10047, 10048));
}

TEST_F(TreeMenuTest, EntriesAreEnabledByTheEditorsQueries)
{
    CScreenPropertyImpl* first = NewScreen();
    NewScreen();
    explorer.focused = false;
    struct Case {
        const char* name;
        IProperty* object;
        bool locked;
        std::map<int, bool> enabled;
    };
    const Case cases[] = {
        {"solution", solution, false,
         {{10025, false}, {10026, false}, {10023, false}, {10024, false}, {10019, false}, {10021, false},
          {10020, false}, {10022, false}, {10001, true}}},
        {"first screen", first, false,
         {{10025, true}, {10026, false}, {10023, false}, {10024, true}, {10019, true}, {10021, false},
          {10020, false}, {10022, true}}},
        {"locked first screen", first, true, {{10025, false}, {10026, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first->SetLocked(c.locked);
        tree.Select(c.object);
        const auto menu = TreeContextMenu(context).Build(c.object);
        for (const auto& [id, enabled] : c.enabled) {
            auto found = std::find_if(menu.begin(), menu.end(), [id = id](const EditorMenuItem& item) { return item.id == id; });
            ASSERT_NE(found, menu.end()) << id;
            EXPECT_EQ(found->enabled, enabled) << id;
        }
    }
}

TEST_F(TreeMenuTest, ANullObjectIsTracedAndShowsNoMenu)
{
    services.traces.clear();
    EXPECT_EQ(TreeContextMenu(context).Show(nullptr, 1, 2), 0);
    EXPECT_THAT(services.contextMenus, IsEmpty());
    EXPECT_THAT(services.traces, ElementsAre(std::make_pair(4, std::string("item property is null!!!"))));
    EXPECT_EQ(TreeContextMenu(context).Show(solution, 1, 2), 0);
    EXPECT_EQ(services.contextMenus.size(), 1u);
}

using ExplorerSelectionTest = EditorFixture;

TEST_F(ExplorerSelectionTest, OneSelectedItemIsShownAndPreviewedOnlyWhenClickPreviewIsTrue)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    IProperty* item = NewItem(window, L"/p/a.png", PROPERTY_PICTURE);
    struct Case {
        const wchar_t* setting;  // null: missing
        size_t previews;
    };
    for (const Case& c : {Case{L"true", 1}, Case{L"TRUE", 0}, Case{L"false", 0}, Case{nullptr, 0}}) {
        services.previews.clear();
        services.userSettings.clear();
        if (c.setting)
            services.userSettings[L"PlayParameter/ClickPreview"] = c.setting;
        EXPECT_EQ(ops.OnExplorerSelectionChanged(window, {item}), 0);
        EXPECT_EQ(services.shown.back(), item);
        EXPECT_EQ(services.previews.size(), c.previews);
    }
    EXPECT_EQ(players.selected, WindowEntryOf(window)->player);
    EXPECT_TRUE(window->IsSelected());
}

TEST_F(ExplorerSelectionTest, TheContainersPlayerIsShownAndAPreviewStopsElsewhere)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    IProperty* item = NewItem(window, L"/p/a.png", PROPERTY_PICTURE);
    IProperty* program = tree.ParentOf(window);
    IProperty* screen = tree.ParentOf(program);
    HPROGRAM running = ItemEntryOf(item)->player;
    struct Case {
        const char* name;
        IProperty* container;
        std::vector<IProperty*> selection;
        IPlayerMgr* player;
        bool stops;
    };
    const Case cases[] = {
        {"solution", solution, {screen}, nullptr, true},
        {"screen, two rows", screen, {program, program}, ScreenEntryOf(screen)->player, true},
        {"programme", program, {}, ProgramEntryOf(program)->player, true},
        {"window, one row", window, {item}, WindowEntryOf(window)->player, false},
        {"window, no row", window, {}, WindowEntryOf(window)->player, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.preview = running;
        services.previewStops = 0;
        EXPECT_EQ(ops.OnExplorerSelectionChanged(c.container, c.selection), 0);
        EXPECT_EQ(players.selected, c.player);
        EXPECT_EQ(services.previewStops, c.stops ? 1 : 0);
        EXPECT_EQ(context.preview, c.stops ? nullptr : running);
        if (c.selection.size() != 1) {
            EXPECT_EQ(services.shown.back(), c.container);
        }
    }
    context.playing = true;
    context.preview = running;
    ops.OnExplorerSelectionChanged(solution, {});
    EXPECT_EQ(context.preview, running);  // playing: the preview is left alone
    context.loading = true;
    EXPECT_EQ(ops.OnExplorerSelectionChanged(solution, {}), -1);
}

TEST_F(ExplorerSelectionTest, QuickSettingSelectsContainersAndHandsOnItems)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    IProperty* item = NewItem(window, L"/p/a.png", PROPERTY_PICTURE);
    tree.Select(solution);
    EXPECT_EQ(ops.OnQuickSetting(window), 0);
    EXPECT_EQ(tree.GetSelected(), window);
    EXPECT_THAT(services.quickSettings, IsEmpty());
    EXPECT_EQ(ops.OnQuickSetting(item), 0);
    EXPECT_THAT(services.quickSettings, ElementsAre(item));
    tree.Select(window);
    EXPECT_EQ(ops.OnQuickSetting(solution), 0);
    EXPECT_EQ(tree.GetSelected(), window);
}

}  // namespace
