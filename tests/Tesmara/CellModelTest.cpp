// The cell design without its dialog: lengths in design pixels, the cell-size field,
// adding lamps (and what the lamp folder may be asked for), selecting, dragging and
// nudging LEDs, parallel groups, the cache after OK, copy and paste, and the default
// cell of a module pixel.

#include "Tesmara/cell/CellLayoutAdaptor.h"
#include "Tesmara/cell/CellModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace tesmara;
using Message = CellModel::Message;
using Direction = CellModel::Direction;

namespace {

// Copies the text one character at a time, which is right for ASCII only. That is enough here, as
// the result goes only into failure messages.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Owns a temporary folder on disk: the constructor makes and fills it, the destructor deletes it
// with all its contents. A test may therefore write and read there without touching another test's
// files.
class CellFolder {
public:
    CellFolder()
    {
        // mkdtemp needs the name to end in six X characters and overwrites them in place, so the
        // pattern is a modifiable string and not a literal.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "cellmodel-XXXXXX").string();
        root = mkdtemp(pattern.data());
        std::filesystem::create_directories(root / "lamps");
        // Each file holds "lamp " and its own name, so the cached bytes show which file was read.
        // Library() also lists gone.png and odd.png, which are not written here: a lamp without
        // its file is one of the cases tested.
        for (const char* name : {"red3.png", "red2x4.png", "green3.png", "blue3.png", "green1.png"})
            Write(root / "lamps" / name, std::string("lamp ") + name);
        // This file really exists one level above the lamps. When AddLamp answers LampMissing for
        // "../secret.txt", the reason can only be where the file lies, not that it is absent.
        Write(root / "secret.txt", "not a lamp");
        Write(root / "moduledesign_bkground.bmp", "default picture");
    }
    ~CellFolder() { std::filesystem::remove_all(root); }
    static void Write(const std::filesystem::path& path, const std::string& bytes)
    {
        // The stream is a temporary that is flushed and closed at the end of the statement, so the
        // bytes are on disk before a model reads the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::filesystem::path root;
};

// The library in file order: two reds (the second the last red), a green, a blue,
// a lamp naming a file outside the lamp folder, a blue, a green without its file,
// the last green and a lamp of no colour.
std::vector<CellLamp> Library()
{
    // The fields are file name, width and height in tenths of a millimetre, colour (0 red, 1
    // green, 2 blue) and the control attribute that an added LED takes over. The order of the rows
    // matters: the lamp lists keep it, and the default cell takes the last lamp of a colour.
    return {
        {L"red3.png", 30, 30, 0, 5},       {L"green3.png", 30, 30, 1, 6}, {L"red2x4.png", 20, 40, 0, 7},
        {L"../secret.txt", 30, 30, 2, 0}, {L"blue3.png", 30, 30, 2, 8},  {L"gone.png", 30, 30, 1, 9},
        {L"green1.png", 10, 10, 1, 10},   {L"odd.png", 30, 30, 3, 0},
    };
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder and a model
// that has been reset but has no LEDs.
class CellModelTest : public ::testing::Test {
protected:
    CellModelTest() : model([] { return Library(); }, folder.root / "lamps", folder.root / "moduledesign_bkground.bmp")
    {
        // Until the first reset there is no cell, and AddLamp would answer ChooseCell.
        model.Reset();
    }

    // Adds a lamp and drags it from (0, 0) to (x, y).
    void AddAt(int colour, const std::wstring& name, int x, int y)
    {
        // A new LED lies at (0, 0), so a press there grabs it by its top left corner and the drag
        // target is also its final position. This works only where the whole LED fits into the
        // cell at (x, y), as a drag stops at the edge. A failed ASSERT leaves this helper, not the
        // calling test.
        ASSERT_EQ(model.AddLamp(colour, name), CellModel::Outcome{});
        ASSERT_TRUE(model.Press(0, 0, false));
        ASSERT_TRUE(model.Drag(x, y));
        model.Release(x, y);
        const CellLedRecord& led = model.Leds().back();
        ASSERT_EQ(std::make_pair(int(led.x), int(led.y)), std::make_pair(x, y)) << "placed where asked";
    }
    // Selects the LEDs `indices` (a press on the first, Ctrl on the others).
    void Select(std::initializer_list<size_t> indices)
    {
        // The first press goes without Ctrl and so replaces the old selection. If that LED is
        // already one of several selected, the press keeps them all and only the release without
        // movement reduces them to it, so the Release call is needed. Ctrl toggles, so an index
        // given twice would end up deselected. The point pressed is one pixel inside the LED's
        // corner and must not be covered by another LED.
        bool first = true;
        for (size_t i : indices) {
            const CellLedRecord& led = model.Leds()[i];
            model.Press(led.x + 1, led.y + 1, !first);
            model.Release(led.x + 1, led.y + 1);
            first = false;
        }
    }
    // The group numbers in list order; 0 stands for an LED without a group.
    std::vector<uint16_t> Groups() const
    {
        std::vector<uint16_t> groups;
        for (const CellLedRecord& led : model.Leds())
            groups.push_back(led.group);
        return groups;
    }
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const CellLedRecord& led : model.Leds())
            names.push_back(led.fileName);
        return names;
    }

    // Must stay declared before the model, whose constructor arguments use folder.root: members
    // are initialised in the order of declaration.
    CellFolder folder;
    CellModel model;
};

TEST(CellGeometry, LengthsBecomeDesignPixelsTruncated)
{
    // Both lengths are in tenths of a millimetre and the cell is 256 pixels wide, so the result is
    // tenths * 256 / cell with the fraction dropped: 30 * 256 / 100 = 76.8 gives 76.
    struct Case { uint32_t tenths; uint16_t cell; uint16_t pixels; };
    const Case cases[] = {
        {30, 100, 76},   // 76.8
        {30, 50, 153},   // 153.6
        {100, 100, 256},
        {10, 1000, 2},   // 2.56
        {125, 80, 400},  // larger than the cell: the record holds it all the same
        {0, 100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellModel::ToPixels(c.tenths, c.cell), c.pixels) << c.tenths << " tenths in a cell of " << c.cell;
}

TEST_F(CellModelTest, TheCellSizeFieldTakesOneToHundredMillimetresAndRescalesTheLeds)
{
    struct Case { const wchar_t* text; Message message; uint16_t size; };
    // The rows build on each other: a refused text leaves the size as it was, so its size column
    // repeats the last accepted one. Sizes are tenths of a millimetre, cut off and not rounded
    // (2.57 gives 25), text after the number is ignored, and only the first nine characters count.
    // Read in full, "0000000010" would be 10 mm and give 100; cut to nine it is 1 mm and gives 10.
    const Case cases[] = {
        {L"10.0", Message::None, 100},         {L"1", Message::None, 10},
        {L"0.5", Message::CellSizeRange, 10},  {L"100.1", Message::CellSizeRange, 10},
        {L"2.57", Message::None, 25},          {L"", Message::CellSizeRange, 25},
        {L"abc", Message::CellSizeRange, 25},  {L"100", Message::None, 1000},
        {L"5mm", Message::None, 50},           {L"1234567890", Message::CellSizeRange, 50},  // reads 123456789
        {L"0000000010", Message::None, 10},    // reads 000000001
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.SetCellSizeText(c.text).message, c.message) << "text " << Narrow(c.text);
        EXPECT_EQ(model.CellSize(), c.size) << "after " << Narrow(c.text);
    }

    // The table ends at 1 mm, where a 3 mm lamp would be 768 pixels wide and could not be dragged
    // to (40, 50).
    ASSERT_EQ(model.SetCellSizeText(L"10.0").message, Message::None);
    AddAt(0, L"red3.png", 40, 50);
    EXPECT_EQ(model.Leds()[0].pixelWidth, 76);
    EXPECT_EQ(model.Leds()[0].pixelHeight, 76);
    ASSERT_EQ(model.SetCellSizeText(L"5.0").message, Message::None);
    const CellLedRecord& led = model.Leds()[0];
    EXPECT_EQ(led.pixelWidth, 153);
    EXPECT_EQ(led.pixelHeight, 153);
    EXPECT_EQ(led.width, 30) << "the physical size stays";
    EXPECT_EQ(std::make_pair(int(led.x), int(led.y)), std::make_pair(40, 50)) << "the LED does not move";
}

TEST_F(CellModelTest, AddingALampCachesItsFileOnceAndRefusesWhatCannotBeAdded)
{
    ASSERT_EQ(model.AddLamp(0, L"red3.png"), CellModel::Outcome{});
    // Selects the first LED, so that the cleared flag checked further down is a real change.
    model.Press(1, 1, false);
    ASSERT_EQ(model.Leds()[0].selected, 1);
    ASSERT_EQ(model.AddLamp(0, L"red3.png"), CellModel::Outcome{});
    ASSERT_EQ(model.AddLamp(1, L"green3.png"), CellModel::Outcome{});
    ASSERT_EQ(model.Leds().size(), 3u);
    const CellLedRecord& second = model.Leds()[1];
    // index counts the LEDs, cacheIndex the different files: red, red, green have the indices 0,
    // 1, 2 but the cache entries 0, 0, 1.
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.cacheIndex, 0) << "the second LED of a file uses its first cache entry";
    EXPECT_EQ(second.controlAttribute, 5);
    EXPECT_EQ(second.created, 1);
    EXPECT_EQ(std::make_pair(int(second.x), int(second.y)), std::make_pair(0, 0));
    EXPECT_EQ(model.Leds()[2].cacheIndex, 1);
    EXPECT_EQ(model.Leds()[0].selected, 0) << "adding clears every selection";
    ASSERT_EQ(model.Cache().size(), 2u);
    EXPECT_EQ(model.Cache()[0].bytes, "lamp red3.png");
    EXPECT_EQ(model.Cache()[1].index, 1);

    // A copy, not a reference, so the comparison after the refusals would notice a change to the
    // list.
    const auto before = model.Leds();
    struct Case { int colour; const wchar_t* name; Message message; };
    // A lamp is looked up by colour and name together, so red3.png under blue finds nothing. That
    // case gives the same message as a success; only the unchanged LED list and cache show that
    // nothing was added.
    const Case refused[] = {
        {0, L"", Message::ChooseLight},
        {1, L"gone.png", Message::LampMissing},
        {2, L"../secret.txt", Message::LampMissing},  // never read from outside the lamp folder
        {2, L"red3.png", Message::None},              // no blue lamp of that name: nothing happens
    };
    for (const Case& c : refused)
        EXPECT_EQ(model.AddLamp(c.colour, c.name).message, c.message) << Narrow(c.name);
    EXPECT_EQ(model.Leds(), before);
    EXPECT_EQ(model.Cache().size(), 2u);
    EXPECT_EQ(model.AddLamp(1, L"gone.png").path, (folder.root / "lamps" / "gone.png").wstring())
        << "the message names the missing file";

    CellModel fresh([] { return Library(); }, folder.root / "lamps", folder.root / "none.bmp");
    EXPECT_EQ(fresh.AddLamp(0, L"red3.png").message, Message::ChooseCell) << "no cell before the first reset";
    CellModel noLibrary({}, folder.root / "lamps", folder.root / "none.bmp");
    noLibrary.Reset();
    EXPECT_TRUE(noLibrary.LampNames(0).empty());
    // The outcome equals that of a successful add, so the empty LED list is what proves that
    // nothing happened.
    EXPECT_EQ(noLibrary.AddLamp(0, L"red3.png"), CellModel::Outcome{}) << "without a library adding is silent";
    EXPECT_TRUE(noLibrary.Leds().empty());
}

TEST_F(CellModelTest, TheLampListsHoldEachColoursLampsInLibraryOrder)
{
    EXPECT_EQ(model.LampNames(0), (std::vector<std::wstring>{L"red3.png", L"red2x4.png"}));
    // gone.png is listed although its file is absent: the lists come from the library alone, and
    // the file matters only when the lamp is added. odd.png, of colour 3, is in none of the three
    // lists.
    EXPECT_EQ(model.LampNames(1), (std::vector<std::wstring>{L"green3.png", L"gone.png", L"green1.png"}));
    EXPECT_EQ(model.LampNames(2), (std::vector<std::wstring>{L"../secret.txt", L"blue3.png"}));
}

TEST_F(CellModelTest, PressesSelectToggleAndDeselect)
{
    AddAt(0, L"red3.png", 20, 20);  // 76 x 76 each
    AddAt(0, L"red3.png", 100, 20);
    AddAt(1, L"green3.png", 20, 100);
    // The selection flags of all LEDs in list order, so one comparison covers both the LED pressed
    // and those that must not change.
    auto selected = [this] {
        std::vector<int> s;
        for (const CellLedRecord& led : model.Leds())
            s.push_back(led.selected);
        return s;
    };
    model.Press(110, 30, false);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 0}));
    // InfoLed returns null when nothing is selected, so the test must stop here before the pointer
    // is used.
    ASSERT_NE(model.InfoLed(), nullptr);
    EXPECT_EQ(model.InfoLed()->x, 100);
    model.Press(30, 110, true);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 1})) << "Ctrl adds";
    model.Press(30, 110, true);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 0})) << "Ctrl takes away";
    // Selects the green LED again, so that the press on the empty cell has two LEDs to deselect.
    model.Press(30, 110, true);
    model.Press(200, 200, false);
    EXPECT_EQ(selected(), (std::vector<int>{0, 0, 0})) << "a press on the empty cell deselects all";
    EXPECT_EQ(model.InfoLed(), nullptr);
    // Cell coordinates run from 0 to 255, so 256 is the first column outside.
    EXPECT_FALSE(model.Press(256, 10, false)) << "outside the cell";

    Select({0, 1, 2});
    // The press cannot yet tell a click from the start of a drag, so it keeps the selection for a
    // group drag; the release decides.
    model.Press(110, 30, false);
    EXPECT_EQ(selected(), (std::vector<int>{1, 1, 1})) << "a press on one of several selected keeps them";
    model.Release(110, 30);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 0})) << "released without moving: that one alone";

    // No LED lies there: the result tells whether the press was inside the cell, not whether it
    // hit an LED.
    EXPECT_TRUE(model.Press(255, 255, false)) << "the whole 256 x 256 square responds";
}

TEST_F(CellModelTest, DraggingOneLedStopsFlushWithTheEdgeAGroupStopsWhole)
{
    ASSERT_EQ(model.SetCellSizeText(L"10.0").message, Message::None);
    AddAt(1, L"green3.png", 170, 170);  // 76 x 76 each
    AddAt(0, L"red3.png", 100, 100);
    // Grabs the red LED 10 pixels inside its corner, and the drag keeps that offset. At (250, 120)
    // the corner would be at (240, 110); 240 + 76 is past 256, so x stops at 180 while y still
    // follows.
    model.Press(110, 110, false);
    model.Drag(250, 120);
    EXPECT_EQ(model.Leds()[1].x, 256 - 76) << "past the right edge: flush with it";
    EXPECT_EQ(model.Leds()[1].y, 110);
    model.Drag(0, 0);
    EXPECT_EQ(std::make_pair(int(model.Leds()[1].x), int(model.Leds()[1].y)), std::make_pair(0, 0))
        << "past the top left corner: in it";

    Select({0, 1});
    // Grabs the green LED at (170, 170), with the red one at (0, 0). The mouse then moves by (10,
    // 5), and so do both LEDs.
    model.Press(175, 175, false);
    model.Drag(185, 180);
    EXPECT_EQ(std::make_pair(int(model.Leds()[0].x), int(model.Leds()[0].y)), std::make_pair(180, 175));
    EXPECT_EQ(std::make_pair(int(model.Leds()[1].x), int(model.Leds()[1].y)), std::make_pair(10, 5))
        << "the selection moves together";
    // One pixel more would put the green LED's right edge at 181 + 76 = 257. A single LED would be
    // held at the edge, but a group is refused as a whole, which keeps the distances between its
    // LEDs.
    model.Drag(186, 180);
    EXPECT_EQ(model.Leds()[0].x, 180) << "the green one would leave the cell: none moves";
    EXPECT_EQ(model.Leds()[1].x, 10);
    model.Release(186, 180);
    EXPECT_EQ(model.SelectedCount(), 2u) << "a dragged selection stays selected on release";
}

TEST_F(CellModelTest, ArrowKeysMoveTheSelectionOnePixelUnlessAnyIsAtTheEdge)
{
    ASSERT_EQ(model.SetCellSizeText(L"10.0").message, Message::None);
    AddAt(0, L"red3.png", 179, 0);  // 76 wide: right edge at 255
    AddAt(1, L"green3.png", 0, 100);
    model.Press(250, 250, false);
    EXPECT_FALSE(model.Nudge(Direction::Up)) << "nothing selected";

    Select({0});
    struct Step { Direction direction; bool moved; int x, y; };
    // Each step starts where the previous one ended. From x 179 one step right brings the right
    // edge to 180 + 76 = 256, exactly the cell's edge, so the second is refused. The last step
    // returns to (179, 0), where the next part expects the LED.
    const Step steps[] = {
        {Direction::Right, true, 180, 0},  {Direction::Right, false, 180, 0}, {Direction::Up, false, 180, 0},
        {Direction::Down, true, 180, 1},   {Direction::Left, true, 179, 1},   {Direction::Up, true, 179, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(model.Nudge(s.direction), s.moved) << "to (" << s.x << ", " << s.y << ")";
        EXPECT_EQ(std::make_pair(int(model.Leds()[0].x), int(model.Leds()[0].y)), std::make_pair(s.x, s.y));
    }
    Select({0, 1});
    EXPECT_FALSE(model.Nudge(Direction::Left)) << "the green LED at x 0 blocks both";
    EXPECT_EQ(model.Leds()[0].x, 179);
    EXPECT_TRUE(model.Nudge(Direction::Down));
    EXPECT_EQ(model.Leds()[0].y, 1);
    EXPECT_EQ(model.Leds()[1].y, 101);
}

TEST_F(CellModelTest, ParallelGroupsMergeSeparateAndStayNumberedDensely)
{
    ASSERT_EQ(model.SetCellSizeText(L"50.0").message, Message::None);  // 15 x 15 LEDs
    // Indices 0 to 3 are red, 4 and 5 green. At 20 pixels apart the 15-pixel LEDs do not overlap,
    // so Select hits the one it means.
    for (int i = 0; i < 6; ++i)
        AddAt(i < 4 ? 0 : 1, i < 4 ? L"red3.png" : L"green3.png", 20 + 20 * i, 20);

    Select({0, 4});
    EXPECT_EQ(model.MergeSelected().message, Message::MergeColours);
    EXPECT_EQ(Groups(), (std::vector<uint16_t>(6, 0))) << "a red and a green are not merged";
    Select({0});
    EXPECT_EQ(model.MergeSelected().message, Message::MergeTooFew);

    Select({0, 1});
    ASSERT_EQ(model.MergeSelected().message, Message::None);
    Select({2, 3});
    ASSERT_EQ(model.MergeSelected().message, Message::None);
    Select({4, 5});
    ASSERT_EQ(model.MergeSelected().message, Message::None);
    EXPECT_EQ(Groups(), (std::vector<uint16_t>{1, 1, 2, 2, 3, 3})) << "each merge takes the next number";
    // Counts positions: a group is one, and so is each LED without a group. Three pairs make 3;
    // after the second pair is separated there are two pairs and two single LEDs, which make 4.
    EXPECT_EQ(model.CountInvalidCells(), 3u);

    // Only LED 2 is separated, but its partner LED 3 would be alone in group 2 and so loses the
    // group too. Group 3 then moves up to number 2.
    Select({2});
    ASSERT_EQ(model.SeparateSelected().message, Message::None);
    EXPECT_EQ(Groups(), (std::vector<uint16_t>{1, 1, 0, 0, 2, 2})) << "a group of one dissolves, the rest renumbered";
    EXPECT_EQ(model.CountInvalidCells(), 4u);

    model.Press(200, 200, false);
    EXPECT_EQ(model.SeparateSelected().message, Message::SeparateNone);
    EXPECT_EQ(model.DeleteSelected().message, Message::SelectLed);

    // Deleting one of the first pair leaves its partner alone; the list is sorted by
    // group (stably) and the groups numbered 1, 2, ... again.
    Select({0});
    ASSERT_EQ(model.DeleteSelected().message, Message::None);
    EXPECT_EQ(Groups(), (std::vector<uint16_t>{0, 0, 0, 1, 1}));
    // The partner must lose its group before the list is sorted. Sorted while still in group 1, it
    // would come after the LEDs at x 60 and 80, which have no group.
    EXPECT_EQ(model.Leds()[0].x, 40) << "the former partner, first of the LEDs without group";
    EXPECT_EQ(model.Leds()[3].colourType, 1);
    EXPECT_EQ(model.CountInvalidCells(), 4u);
}

TEST_F(CellModelTest, FourLedsOfWhichTwoAreParallelAreThreePositions)
{
    ASSERT_EQ(model.SetCellSizeText(L"50.0").message, Message::None);
    for (int i = 0; i < 4; ++i)
        AddAt(0, L"red3.png", 20 + 20 * i, 20 + 20 * i);
    // The two merged LEDs are not neighbours in the list; the group counts once all the same,
    // together with LEDs 0 and 2.
    Select({1, 3});
    ASSERT_EQ(model.MergeSelected().message, Message::None);
    EXPECT_EQ(model.CountInvalidCells(), 3u);
}

TEST_F(CellModelTest, LabelsFollowTheInformationFlagAndGroupChanges)
{
    ASSERT_EQ(model.SetCellSizeText(L"50.0").message, Message::None);
    AddAt(0, L"red3.png", 20, 20);
    model.ToggleLabels();
    EXPECT_TRUE(model.LabelsShown());
    AddAt(0, L"red3.png", 60, 20);
    EXPECT_EQ(model.Leds()[1].labelShown, 1) << "a new LED takes the flag";
    model.ToggleLabels();
    // The sum is 0 only if both flags are, so the toggle reaches the LEDs already placed as well
    // as new ones.
    EXPECT_EQ(model.Leds()[0].labelShown + model.Leds()[1].labelShown, 0);
}

TEST_F(CellModelTest, OkRenumbersTheLedsAndKeepsOnlyTheLampFilesInUse)
{
    EXPECT_EQ(model.Commit().message, Message::EmptyCell);
    ASSERT_EQ(model.SetCellSizeText(L"50.0").message, Message::None);
    AddAt(0, L"red3.png", 20, 20);
    AddAt(1, L"green3.png", 60, 20);
    AddAt(2, L"blue3.png", 100, 20);
    AddAt(2, L"blue3.png", 140, 20);
    // Removes the only green LED, leaving its file unused in the middle of the cache, between red
    // and blue.
    Select({1});
    ASSERT_EQ(model.DeleteSelected().message, Message::None);
    ASSERT_EQ(model.Cache().size(), 3u) << "deleting keeps the cache until OK";

    ASSERT_EQ(model.Commit().message, Message::None);
    ASSERT_EQ(model.Cache().size(), 2u);
    EXPECT_EQ(model.Cache()[0].fileName, L"red3.png");
    EXPECT_EQ(model.Cache()[0].index, 0);
    EXPECT_EQ(model.Cache()[1].fileName, L"blue3.png");
    EXPECT_EQ(model.Cache()[1].index, 1);
    EXPECT_EQ(model.Cache()[1].bytes, "lamp blue3.png");
    // Before OK the two blue LEDs use cache entry 2. With the green file dropped, blue becomes
    // entry 1 and their cacheIndex must follow, or it would point past the end of the two entries
    // left.
    std::vector<std::pair<int, int>> indexAndCache;
    for (const CellLedRecord& led : model.Leds())
        indexAndCache.emplace_back(led.index, led.cacheIndex);
    EXPECT_EQ(indexAndCache, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}}));
}

TEST_F(CellModelTest, PasteReplacesTheCellWithTheCopiedOne)
{
    ASSERT_EQ(model.SetCellSizeText(L"50.0").message, Message::None);
    AddAt(0, L"red3.png", 10, 10);
    EXPECT_FALSE(model.PasteCell());
    EXPECT_EQ(model.Leds().size(), 1u) << "nothing copied yet: the cell stays";
    // The copy holds the cell as it is now; the two LEDs added next are not in it and are gone
    // after the paste.
    model.CopyCell();
    AddAt(1, L"green3.png", 60, 60);
    AddAt(2, L"blue3.png", 90, 90);
    EXPECT_TRUE(model.PasteCell());
    ASSERT_EQ(model.Leds().size(), 1u);
    EXPECT_EQ(model.Leds()[0].fileName, L"red3.png");
    EXPECT_EQ(model.Leds()[0].x, 10);
    model.Reset();
    EXPECT_FALSE(model.PasteCell()) << "a reset empties the clipboard";
}

TEST_F(CellModelTest, TheDefaultCellPlacesTheLastLampOfEachColourAtFixedPlaces)
{
    using Places = std::vector<std::pair<int, int>>;
    // The result is false when an LED asked for could not be made. Places and names list only the
    // LEDs that were.
    struct Case { std::vector<uint16_t> colours; bool result; Places places; std::vector<std::wstring> names; };
    // The number of colours asked for chooses the row of places, and the position in the list the
    // place within it. So {0, 3} puts its red LED at (92, 82), the first of two places, and not at
    // (92, 102), the place of a single LED. No colours, or five, give an empty cell and still
    // succeed.
    const Case cases[] = {
        {{0}, true, {{92, 102}}, {L"red2x4.png"}},
        {{1, 2}, true, {{92, 82}, {92, 122}}, {L"green1.png", L"blue3.png"}},
        {{0, 1, 2}, true, {{92, 62}, {92, 102}, {92, 142}}, {L"red2x4.png", L"green1.png", L"blue3.png"}},
        {{0, 1, 2, 0}, true, {{46, 84}, {132, 84}, {46, 131}, {132, 131}},
         {L"red2x4.png", L"green1.png", L"blue3.png", L"red2x4.png"}},
        {{0, 1, 2, 0, 1}, true, {}, {}},
        {{}, true, {}, {}},
        {{0, 3}, false, {{92, 82}}, {L"red2x4.png"}},  // no lamp of colour 3: left out
    };
    for (const Case& c : cases) {
        // Switching before each case tests the loading with labels on and off in turn.
        model.ToggleLabels();  // a reset does not change the flag; labels follow it
        EXPECT_EQ(model.LoadCellDesign(c.colours), c.result) << c.colours.size() << " LEDs";
        Places places;
        for (const CellLedRecord& led : model.Leds()) {
            places.emplace_back(led.x, led.y);
            // The LED's position in the list can serve as index into the colours because the one
            // LED left out in these cases is the last.
            EXPECT_EQ(led.colourType, c.colours[places.size() - 1]);
            EXPECT_EQ(led.group, 0);
            EXPECT_EQ(led.labelShown, model.LabelsShown() ? 1 : 0);
        }
        EXPECT_EQ(places, c.places) << c.colours.size() << " LEDs";
        EXPECT_EQ(Names(), c.names) << c.colours.size() << " LEDs";
        EXPECT_EQ(model.CellSize(), 80);
    }
    // Loads again, as the last case left another cell. The red lamp is 20 x 40 tenths: 20 * 256 /
    // 80 = 64 and 40 * 256 / 80 = 128 pixels.
    ASSERT_TRUE(model.LoadCellDesign({0}));
    const CellLedRecord& red = model.Leds()[0];
    EXPECT_EQ(red.pixelWidth, 64) << "2.0 mm of an 8.0 mm cell";
    EXPECT_EQ(red.pixelHeight, 128);
    EXPECT_EQ(red.controlAttribute, 7);
    EXPECT_EQ(model.CurrentCell(), 1);
    EXPECT_EQ(model.Background().bytes, "default picture");
    EXPECT_EQ(model.Background().fileName, L"moduledesign_bkground.bmp");
    EXPECT_EQ(model.Background().id, 0xFFFF);

    // Here the library does have a lamp for each colour asked for, and it is the red one's file
    // that is absent. The blue LED still gets y 122, the second of two places, and does not move
    // up to 82.
    CellModel missing([] { return std::vector<CellLamp>{{L"gone.png", 30, 30, 0, 0}, {L"blue3.png", 30, 30, 2, 0}}; },
                      folder.root / "lamps", folder.root / "none.bmp");
    EXPECT_FALSE(missing.LoadCellDesign({0, 2})) << "a lamp file that cannot be read";
    ASSERT_EQ(missing.Leds().size(), 1u);
    EXPECT_EQ(missing.Leds()[0].y, 122) << "the LED after it keeps its own place";
    EXPECT_TRUE(missing.Background().bytes.empty());
}

TEST_F(CellModelTest, TheLayoutGetsTheCellInItsSixtyFourPixelTiles)
{
    ASSERT_TRUE(model.LoadCellDesign({0, 1}));
    ModuleLayoutData layout;
    // The layout starts with a finished walk and two groups, so that the checks at the end can see
    // Apply clear them.
    layout.walkFinished = true;
    layout.groups.resize(2);
    CellLayoutAdaptor::Apply(model, layout, 3, 2);
    ASSERT_EQ(layout.cells.size(), 6u);
    for (const auto& variant : layout.variants) {
        ASSERT_EQ(variant.size(), 2u);
        // The tile is 64 pixels wide and the cell 256, so positions and pixel sizes are divided by
        // 4 with the fraction dropped: 82 / 4 = 20.5 gives 20. lampWidth stays in tenths of a
        // millimetre.
        EXPECT_EQ(variant[0].x, 23);  // 92 / 4
        EXPECT_EQ(variant[0].y, 20);  // 82 / 4
        EXPECT_EQ(variant[0].width, 16);
        EXPECT_EQ(variant[0].height, 32);
        EXPECT_EQ(variant[0].lampWidth, 20);
        EXPECT_EQ(variant[1].colour, 1);
        EXPECT_EQ(variant[1].y, 30);  // 122 / 4
        EXPECT_EQ(variant[1].lampId, 1);
    }
    // A cell's LEDs are its variant's, dimmed until the cell is walked.
    std::vector<CellLed> dimmed = layout.variants[3];
    // Works on a copy of the variant's LEDs and changes only dim, so the comparison below shows
    // that the cell differs from its variant in nothing else.
    for (CellLed& led : dimmed) {
        EXPECT_EQ(led.dim, 0) << "the variant's tile shows its LEDs lit";
        led.dim = 1;
    }
    EXPECT_EQ(layout.cells[5].leds, dimmed);
    ASSERT_EQ(layout.lamps.size(), 2u);
    // Entry 1 is the lamp that the second LED names with lampId 1, so the ids match the positions
    // in this list.
    EXPECT_EQ(layout.lamps[1].name, L"green1.png");
    EXPECT_EQ(layout.lamps[1].bytes, "lamp green1.png");
    EXPECT_EQ(layout.cellPicture.bytes, "default picture");
    EXPECT_EQ(layout.cellPicture.id, ModuleLayoutData::kNoLamp);
    EXPECT_FALSE(layout.walkFinished) << "the walk of the old LEDs is dropped";
    EXPECT_TRUE(layout.groups.empty());
}

}  // namespace
