/*
 * Checks how items are added to a programme window, directly through ItemAdder and through the
 * menu-style commands of AddFileCommands. The tests build a window with the fixture, select it in
 * the tree, add paths of a given kind, then compare the window's items with what the fake
 * services, engine and slide show recorded. Those recorders are shared and keep growing, so a test
 * clears them or takes a baseline just before the step it measures. Adding depends on the current
 * selection, which is why the tree selection is set before AddItem or Run is called. The later
 * tests also cover the second stage, in which items already added are opened on their quick pages.
 */
#include "EditorFixture.h"

#include "Dunmoray/editor/AddFileCommands.h"
#include "Dunmoray/editor/EntryRemover.h"
#include "common/OstrelleIds.h"
#include "common/property/IFlashProperty.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/ITextProperty.h"

using ::testing::ElementsAre;

namespace {

using ItemAdderTest = EditorFixture;

// The file path of an item of a kind with a file; null for the others.
const wchar_t* FilePathOf(IProperty* item)
{
    // The casts ask the object itself which interface it has, whatever GetType() says, and the
    // first match wins. A kind with a file but no file chosen yields its stored path, expected to
    // be an empty string, so null stays reserved for kinds without a file.
    if (auto* text = dynamic_cast<ITextProperty*>(item))
        return text->GetFilePath();
    if (auto* line = dynamic_cast<ILineTXTProperty*>(item))
        return line->GetFilePath();
    if (auto* flash = dynamic_cast<IFlashProperty*>(item))
        return flash->GetFilePath();
    if (auto* office = dynamic_cast<IOfficeProperty*>(item))
        return office->GetFilePath();
    if (auto* media = dynamic_cast<IMediaProperty*>(item))
        return media->GetFilePath();
    if (auto* picture = dynamic_cast<IPictureProperty*>(item))
        return picture->GetFilePath();
    return nullptr;
}

// Runs a table of paths and kinds through NewItem on one window, without clearing between rows, so
// the play order of the whole table can be checked at the end.
TEST_F(ItemAdderTest, EachKindGetsItsNameAndFile)
{
    IProperty* window = NewWindowOnNewScreen();
    struct Case {
        const wchar_t* path;
        int kind;
        const wchar_t* name;
        const wchar_t* file;  // null: the kind has no file
    };
    // A null or empty path must give the kind's default name, while a real path gives the part
    // after its last separator. The kind passed in decides, not the extension: today.rtf becomes a
    // text item and Report.RTF an office item. For the video input the path argument carries the
    // name, and no file is expected.
    const Case cases[] = {
        {L"", PROPERTY_TEXT, L"Text Resources", L""},
        {L"/media/news/today.rtf", PROPERTY_TEXT, L"today.rtf", L"/media/news/today.rtf"},
        {nullptr, PROPERTY_TEXT, L"Text Resources", L""},
        {L"/m/intro.swf", PROPERTY_FLASH, L"intro.swf", L"/m/intro.swf"},
        {L"/m/Report.RTF", PROPERTY_OFFICE, L"Report.RTF", L"/m/Report.RTF"},
        {L"clip.mp4", PROPERTY_MEDIA, L"clip.mp4", L"clip.mp4"},
        {L"C:\\pics\\logo.png", PROPERTY_PICTURE, L"logo.png", L"C:\\pics\\logo.png"},
        {L"Video Input", PROPERTY_VIDEO_INPUT, L"Video Input", nullptr},
        {L"", PROPERTY_LINE_TEXT, L"Single-line text resource", L""},
        {L"/t/ticker.txt", PROPERTY_LINE_TEXT, L"ticker.txt", L"/t/ticker.txt"},
        {nullptr, PROPERTY_DATE_TIME, L"Date time", nullptr},
        {nullptr, PROPERTY_CAL_TIME, L"Timer", nullptr},
    };
    for (const Case& c : cases) {
        // The trace number is the kind times 100 plus the length of the expected name, so its last
        // two digits are that length, 14 for "Text Resources". The two text rows with that name
        // share one number.
        SCOPED_TRACE(std::wstring(c.name).size() + c.kind * 100);
        IProperty* item = NewItem(window, c.path, c.kind);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType(), c.kind);
        EXPECT_EQ(std::wstring(item->GetName()), c.name);
        const wchar_t* file = FilePathOf(item);
        // An expected L"" is not a null pointer, so rows with an empty path take this branch and
        // demand an empty string rather than null.
        if (c.file) {
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(std::wstring(file), c.file);
        } else {
            EXPECT_EQ(file, nullptr);
        }
        ItemEntry* entry = ItemEntryOf(item);
        ASSERT_NE(entry, nullptr);
        // The entry and its player must refer to the same item, since the play order below is read
        // through the player's item pointer.
        EXPECT_EQ(entry->player->item, item);
    }
    // Items play in the order they were added, and the window player has them all.
    const auto& order = static_cast<FakeWindowPlayer*>(WindowEntryOf(window)->player)->order;
    // This has to stop the test on a mismatch, because front() and back() below need a list that
    // is not empty.
    ASSERT_EQ(order.size(), std::size(cases));
    EXPECT_EQ(order.front()->item->GetName(), std::wstring(L"Text Resources"));
    EXPECT_EQ(order.back()->item->GetName(), std::wstring(L"Timer"));
    EXPECT_TRUE(tree.ChildrenOf(window).empty());  // items have no tree node
}

// The extension is compared without regard to case, and -1 means that the path is no office
// document. A dot counts just in the last path component: "/x.y/deck.pptx" is a presentation,
// while "/x.doc/readme" has no extension at all. A bare "doc" without a dot is refused too.
TEST_F(ItemAdderTest, OfficeDocumentKindFollowsTheExtension)
{
    struct Case {
        const wchar_t* path;
        int kind;
    };
    for (const Case& c : {Case{L"a.doc", OFFICE_WORD}, Case{L"a.DOCX", OFFICE_WORD}, Case{L"Report.RTF", OFFICE_WORD},
                          Case{L"b.xls", OFFICE_EXCEL}, Case{L"b.Xlsx", OFFICE_EXCEL}, Case{L"deck.ppt", OFFICE_POWERPOINT},
                          Case{L"/x.y/deck.pptx", OFFICE_POWERPOINT}, Case{L"notes.txt", -1}, Case{L"doc", -1},
                          Case{L"/x.doc/readme", -1}, Case{L"", -1}})
        EXPECT_EQ(ItemAdder::OfficeDocumentKind(c.path), c.kind) << std::string(c.path, c.path + wcslen(c.path));
}

// Goes from a refused file to a text document to a presentation, so that each expectation shows
// which step caused the effect.
TEST_F(ItemAdderTest, OfficeItemsMakeTheTemporaryFolderAndPresentationsOpenTheirSlideShow)
{
    IProperty* window = NewWindowOnNewScreen();
    // The folder must be absent at the start, or its presence after the first document would prove
    // nothing.
    ASSERT_FALSE(std::filesystem::exists(services.tempFolder));
    services.traces.clear();
    // An extension without an office kind is turned down before a player is made: no item, no
    // entry in the window and, unlike a player that fails, no trace.
    EXPECT_EQ(NewItem(window, L"/m/notes.txt", PROPERTY_OFFICE), nullptr);
    EXPECT_TRUE(services.traces.empty());
    EXPECT_TRUE(WindowEntryOf(window)->items.empty());

    auto* word = dynamic_cast<IOfficeProperty*>(NewItem(window, L"/m/Report.RTF", PROPERTY_OFFICE));
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->GetDocumentType(), OFFICE_WORD);
    EXPECT_TRUE(std::filesystem::is_directory(services.tempFolder));
    // Still empty after the text document, so the single "Open" expected below can come from the
    // presentation alone.
    EXPECT_TRUE(slides.calls.empty());

    IProperty* deck = NewItem(window, L"/m/deck.pptx", PROPERTY_OFFICE);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(dynamic_cast<IOfficeProperty*>(deck)->GetDocumentType(), OFFICE_POWERPOINT);
    EXPECT_THAT(slides.calls, ElementsAre(std::make_pair(std::string("Open"), deck)));
    EXPECT_EQ(slides.releases, 1);
}

TEST_F(ItemAdderTest, EveryAddedItemRefreshesTheViewAndTellsTheFrame)
{
    IProperty* window = NewWindowOnNewScreen();
    context.documentState = DOCUMENT_SAVED;
    tree.Select(window);
    // Drops what building and selecting the window sent, so that the exact list of three below
    // holds only the notifications of the added items.
    TakeNotifications();
    const int refreshes = services.explorerRefreshes;
    // A new ItemAdder is made for each path, so the order of the items comes from the window's own
    // list and not from state kept in the adder.
    for (const wchar_t* path : {L"/p/one.png", L"/p/two.png", L"/p/three.png"})
        EXPECT_TRUE(ItemAdder(context).AddItem(path, PROPERTY_PICTURE));
    EXPECT_EQ(Names(Children(window)), (std::vector<std::wstring>{L"one.png", L"two.png", L"three.png"}));
    using ostrelle::NTF_PLAY_STATE;
    EXPECT_THAT(TakeNotifications(), ElementsAre(NTF_PLAY_STATE, NTF_PLAY_STATE, NTF_PLAY_STATE));
    EXPECT_EQ(services.explorerRefreshes, refreshes + 3);
    EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED) << "an added item is an edit to save";
}

// Two ways of refusing are told apart: a wrong selection or kind fails silently, while a player
// that cannot be created leaves exactly one trace. In both cases the window must end without an
// entry.
TEST_F(ItemAdderTest, NothingIsAddedWithoutASelectedWindowOrPlayer)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    services.traces.clear();
    struct Case {
        const char* name;
        IProperty* selection;
        int kind;
        const char* refused;  // the player kind that refuses, or null
        const char* trace;    // the expected trace, or null
    };
    const Case cases[] = {
        {"programme selected", WindowEntryOf(window)->program->object.get(), PROPERTY_PICTURE, nullptr, nullptr},
        {"solution selected", solution, PROPERTY_TEXT, nullptr, nullptr},
        {"not an item kind", window, PROPERTY_PROGRAM_WINDOW, nullptr, nullptr},
        {"kind 13", window, 13, nullptr, nullptr},
        {"text player refused", window, PROPERTY_TEXT, "item", "create text file failed!"},
        {"flash player refused", window, PROPERTY_FLASH, "item", "create flash file failed!"},
        {"office player refused", window, PROPERTY_OFFICE, "item", "create office file failed!"},
        {"clock player refused", window, PROPERTY_DATE_TIME, "item", "create media file failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.traces.clear();
        // The refusal is set again for each row that needs it, under the one name "item" whatever
        // the item kind.
        if (c.refused)
            engine.refuse[c.refused] = 1;
        tree.Select(c.selection);
        // The same .doc path serves every row because the office row needs it: with an unknown
        // extension the item would be refused before its player, and the expected trace would not
        // appear.
        EXPECT_FALSE(ItemAdder(context).AddItem(L"/f/x.doc", c.kind));
        EXPECT_TRUE(WindowEntryOf(window)->items.empty());
        if (c.trace) {
            ASSERT_EQ(services.traces.size(), 1u);
            EXPECT_EQ(services.traces.front().second, c.trace);
        } else {
            EXPECT_TRUE(services.traces.empty());
        }
    }
}

// Both slash styles separate folders. A path without a separator is returned whole, and one that
// ends in a separator gives an empty name.
TEST_F(ItemAdderTest, FileNameIsWhatFollowsTheLastSeparator)
{
    EXPECT_EQ(ItemAdder::FileName(L"clip.mp4"), L"clip.mp4");
    EXPECT_EQ(ItemAdder::FileName(L"/home/op/clip.mp4"), L"clip.mp4");
    EXPECT_EQ(ItemAdder::FileName(L"D:\\media\\clip.mp4"), L"clip.mp4");
    EXPECT_EQ(ItemAdder::FileName(L"/home/op/"), L"");
}

}  // namespace

namespace {

using AddFileCommandsTest = EditorFixture;

TEST_F(AddFileCommandsTest, EachCommandAsksForFilesOfItsKindAndAddsThemInOrder)
{
    IProperty* window = NewWindowOnNewScreen();
    struct Case {
        int command;
        std::wstring filter;
        int kind;
    };
    // The expected filter is the language text plus one "|". The check further down that it ends
    // in "||" therefore also requires the text itself to end in "|".
    const Case cases[] = {
        {AddFileCommands::kOfficeFiles, services.texts[L"IDS_LAYOUT_FILTYER_OFFICE"] + L"|", PROPERTY_OFFICE},
        {AddFileCommands::kPictureFiles, services.texts[L"IDS_LAYOUT_FILTYER_PIC"] + L"|", PROPERTY_PICTURE},
        {AddFileCommands::kMediaFiles, services.texts[L"IDS_LAYOUT_FILTYER_MEDIA"] + L"|", PROPERTY_MEDIA},
        {AddFileCommands::kTextFiles, services.texts[L"IDS_LAYOUT_FILTYER_TXT"] + L"|", PROPERTY_TEXT},
        {AddFileCommands::kFlashFiles, services.texts[L"IDS_LAYOUT_FILTYER_FLASH"] + L"|", PROPERTY_FLASH},
    };
    // The names must carry office extensions, since the office command would turn others down. The
    // other commands take the same names, so one list serves all five rows.
    services.chosenFiles = {L"/f/one.doc", L"/f/two.pptx", L"/f/three.xls"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Empties the window from the front between rows. The loop ends because DeleteItem takes
        // the entry out of this list, and the entry is looked up afresh on each pass.
        while (!WindowEntryOf(window)->items.empty())
            EntryRemover(context).DeleteItem(*WindowEntryOf(window)->items.front());
        services.fileFilters.clear();
        tree.Select(window);
        EXPECT_TRUE(AddFileCommands::Handles(c.command));
        EXPECT_EQ(AddFileCommands(context).Run(c.command), 3);
        EXPECT_EQ(services.fileFilters, std::vector<std::wstring>{c.filter});
        EXPECT_EQ(c.filter.substr(c.filter.size() - 2), L"||");
        EXPECT_EQ(Names(Children(window)), (std::vector<std::wstring>{L"one.doc", L"two.pptx", L"three.xls"}));
        for (IProperty* item : Children(window))
            EXPECT_EQ(item->GetType(), c.kind);
    }
}

TEST_F(AddFileCommandsTest, AFileThatCannotBeAddedDoesNotStopTheOthers)
{
    IProperty* window = NewWindowOnNewScreen();
    services.chosenFiles = {L"/f/a.doc", L"/f/notes.txt", L"/f/c.docx"};
    tree.Select(window);
    // Run returns how many items were added, not how many files were chosen: the .txt file has no
    // office kind, so three files give 2 and the one after it is still added.
    EXPECT_EQ(AddFileCommands(context).Run(AddFileCommands::kOfficeFiles), 2);
    EXPECT_EQ(Names(Children(window)), (std::vector<std::wstring>{L"a.doc", L"c.docx"}));

    services.chosenFiles.clear();  // cancelled
    // A cancelled dialog is an empty list and gives 0, which differs from the -1 for a command
    // that is not handled.
    EXPECT_EQ(AddFileCommands(context).Run(AddFileCommands::kPictureFiles), 0);
    EXPECT_EQ(Children(window).size(), 2u);
}

TEST_F(AddFileCommandsTest, VideoInputNeedsNoDialog)
{
    IProperty* window = NewWindowOnNewScreen();
    tree.Select(window);
    EXPECT_EQ(AddFileCommands(context).Run(AddFileCommands::kVideoInput), 1);
    // No filter was recorded, so the item was added without asking for a file.
    EXPECT_TRUE(services.fileFilters.empty());
    ASSERT_EQ(Children(window).size(), 1u);
    EXPECT_EQ(Children(window)[0]->GetType(), PROPERTY_VIDEO_INPUT);
    EXPECT_EQ(std::wstring(Children(window)[0]->GetName()), L"Video Input");
    EXPECT_FALSE(AddFileCommands::Handles(32791));
    EXPECT_EQ(AddFileCommands(context).Run(32791), -1);
}

// Every new item is set up on its quick page at once, in turn and in the order the
// items were added; a file that could not be added, or none chosen, opens nothing.
TEST_F(AddFileCommandsTest, EveryNewItemOpensItsQuickPageInTurn)
{
    IProperty* window = NewWindowOnNewScreen();
    struct Case {
        int command;
        std::vector<std::wstring> chosen;
        size_t added;
    };
    const Case cases[] = {
        {AddFileCommands::kPictureFiles, {L"/f/a.png"}, 1},
        {AddFileCommands::kPictureFiles, {L"/f/a.png", L"/f/b.png", L"/f/c.png"}, 3},
        {AddFileCommands::kPictureFiles, {}, 0},
        {AddFileCommands::kOfficeFiles, {L"/f/a.doc", L"/f/notes.txt", L"/f/b.xls"}, 2},  // two of three could be added
        {AddFileCommands::kVideoInput, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Leaves just this row's items in the window, so that Children() can serve as the expected
        // list of pages below.
        while (!WindowEntryOf(window)->items.empty())
            EntryRemover(context).DeleteItem(*WindowEntryOf(window)->items.front());
        services.quickSettings.clear();
        services.chosenFiles = c.chosen;
        tree.Select(window);
        AddFileCommands(context).Run(c.command);
        ASSERT_EQ(Children(window).size(), c.added);
        EXPECT_EQ(services.quickSettings, Children(window)) << "each new item, in the order it was added";
    }
}

// A new item that left the solution before its turn came is not set up.
TEST_F(AddFileCommandsTest, AnItemGoneBeforeItsTurnOpensNoPage)
{
    IProperty* window = NewWindowOnNewScreen();
    tree.Select(window);
    // One adder has to live through the whole test, because it remembers the items it added until
    // SetUpAdded is called.
    ItemAdder adder(context);
    ASSERT_TRUE(adder.AddItem(L"/f/a.png", PROPERTY_PICTURE));
    ASSERT_TRUE(adder.AddItem(L"/f/b.png", PROPERTY_PICTURE));
    // Taken before the deletion: afterwards b.png moves to index 0 and at(1) would throw.
    IProperty* kept = Children(window).at(1);
    EntryRemover(context).DeleteItem(*WindowEntryOf(window)->items.front());
    services.quickSettings.clear();
    adder.SetUpAdded();
    EXPECT_EQ(services.quickSettings, std::vector<IProperty*>{kept});
    // The first call used up the remembered items, so the count stays at 1 and no page opens
    // twice.
    adder.SetUpAdded();
    EXPECT_EQ(services.quickSettings.size(), 1u) << "set up once";
}

}  // namespace
