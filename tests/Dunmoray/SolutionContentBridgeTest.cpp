/*
 * Tests the way between solution content, as a file holds it, and the live entries of the editor.
 * Content made in memory is entered, which creates players, tree nodes and entries from the
 * screens down to the items; copying the entries gives content that can be saved and loaded again.
 * The tests check the complete entry, an entry that stops when a player is refused, and a round
 * trip through a real file.
 */
#include "EditorFixture.h"

#include "Dunmoray/editor/SolutionContentBridge.h"
#include "Dunmoray/model/ItemPropertyFactory.h"
#include "Dunmoray/model/SolutionFile.h"

using ::testing::ElementsAre;

namespace {

using SolutionContentBridgeTest = EditorFixture;

// A file's worth of objects: `screens` screens, the first with two programmes, the
// first of which has one window with a picture and a clock.
SolutionContent MakeContent(int screens)
{
    SolutionContent content;
    for (int s = 0; s < screens; ++s) {
        SolutionScreenNode& screen = content.screens.emplace_back();
        screen.screen = std::make_unique<CScreenPropertyImpl>();
        screen.screen->SetName((L"Wall " + std::to_wstring(s)).c_str());
        // Each screen gets a width of its own, so that after the round trip 321 identifies the
        // second one.
        screen.screen->SetWidth(320 + s);
    }
    for (const wchar_t* name : {L"Morning", L"Evening"}) {
        SolutionProgramNode& program = content.screens[0].programs.emplace_back();
        program.program = std::make_unique<CProgramPropertyImpl>();
        program.program->SetName(name);
    }
    // Taken after both programmes are in, because adding another could move the nodes and leave
    // the reference dangling.
    SolutionWindowNode& window = content.screens[0].programs[0].windows.emplace_back();
    window.window = std::make_unique<CProgramWndPropertyImpl>();
    window.window->SetName(L"Left");
    for (int kind : {PROPERTY_PICTURE, PROPERTY_DATE_TIME}) {
        window.items.push_back(CItemPropertyFactory::Create(kind));
        window.items.back()->SetName(kind == PROPERTY_PICTURE ? L"logo" : L"clock");
    }
    return content;
}

TEST_F(SolutionContentBridgeTest, AReadSolutionEntersWithPlayersNodesAndCounters)
{
    ASSERT_TRUE(SolutionContentBridge(context).Enter(MakeContent(3)));
    EXPECT_THAT(tree.ChildNames(solution), ElementsAre(L"Wall 0", L"Wall 1", L"Wall 2"));
    EXPECT_EQ(players.attached.size(), 3u);
    // The solution's value follows the number of screens entered.
    EXPECT_EQ(solution->GetSolutionValue(), 3);
    IProperty* first = context.screens[0]->object.get();
    EXPECT_THAT(tree.ChildNames(first), ElementsAre(L"Morning", L"Evening"));
    WindowEntry& window = *context.screens[0]->programs[0]->windows[0];
    EXPECT_EQ(Names(Children(window.object.get())), (std::vector<std::wstring>{L"logo", L"clock"}));
    EXPECT_EQ(static_cast<FakeWindowPlayer*>(window.player)->order.size(), 2u);
    // The counters continue from what was read.
    EXPECT_EQ(std::wstring(NewScreen()->GetName()), L"LED Screen[4]");
    // The names read do not follow the numbered pattern, so the number comes from the count: two
    // programmes were read and the next is 3. In the same way one window leads to 2.
    EXPECT_EQ(std::wstring(NewProgram(first)->GetName()), L"Program[3]");
    EXPECT_EQ(std::wstring(NewWindow(context.screens[0]->programs[0]->object.get())->GetName()), L"Program window[2]");
}

TEST_F(SolutionContentBridgeTest, ThePlayerThatCannotBeMadeStopsTheEntry)
{
    // Only the window's player is refused; the others are set to 0, which lets them through.
    engine.refuse["program"] = 0;
    engine.refuse["item"] = 0;
    engine.refuse["screen"] = 0;
    engine.refuse["window"] = 1;
    EXPECT_FALSE(SolutionContentBridge(context).Enter(MakeContent(2)));
    // The entry goes depth first and stops at the first window. The first screen and its first
    // programme stay, while the second programme and the second screen are never reached.
    ASSERT_EQ(context.screens.size(), 1u);
    EXPECT_EQ(context.screens[0]->programs.size(), 1u);
    EXPECT_TRUE(context.screens[0]->programs[0]->windows.empty());
}

TEST_F(SolutionContentBridgeTest, TheEntriesGoThroughASolutionFileAndBack)
{
    ASSERT_TRUE(SolutionContentBridge(context).Enter(MakeContent(2)));
    const std::wstring path = (environment.Folder() / "round.slw").wstring();
    // The copy is what gets saved, so the live entries keep their objects.
    ASSERT_TRUE(CSolutionFile::Save(path, SolutionContentBridge(context).Copy(), {1, 6, 8}));
    SolutionContent read;
    SolutionFileVersion version;
    ASSERT_TRUE(CSolutionFile::Load(path, read, version));
    ASSERT_EQ(read.screens.size(), 2u);
    EXPECT_EQ(std::wstring(read.screens[1].screen->GetName()), L"Wall 1");
    EXPECT_EQ(read.screens[1].screen->GetWidth(), 321);
    ASSERT_EQ(read.screens[0].programs.size(), 2u);
    ASSERT_EQ(read.screens[0].programs[0].windows.size(), 1u);
    const auto& items = read.screens[0].programs[0].windows[0].items;
    ASSERT_EQ(items.size(), 2u);
    // The second item comes back as a clock, so kind and order both survive the file.
    EXPECT_EQ(items[1]->GetType(), PROPERTY_DATE_TIME);
    EXPECT_EQ(std::wstring(items[0]->GetName()), L"logo");
}

}  // namespace
