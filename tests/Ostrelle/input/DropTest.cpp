// Files dropped on the main window, and the screen areas of driver files.
#include "FakeEditor.h"
#include "Ostrelle/input/DroppedFileClassifier.h"
#include "Ostrelle/input/FileDropHandler.h"
#include "common/ScreenAreaReader.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "support/FakePhysicsScreenData.h"

#include <gtest/gtest.h>
#include <cwchar>
#include <map>

using namespace ostrelle;
using namespace fake_pdt;

namespace {

// Stands in for the window's side of a drop: it hands out the editor and the driver file reader
// and counts how often the editor is reported as shown. The tests set its fields before calling
// HandleDroppedFiles and read the counters afterwards.
class FakeDropActions final : public IDropActions {
public:
    // Not owned, the test keeps the editor on its stack. Left null, it plays a window that has no
    // editor to give.
    FakeEditor* editor = nullptr;
    // Driver files by path. A path that is not in the map acts as a file that cannot be read.
    std::map<std::wstring, FakeDriverFile> driverFiles;
    bool perScreen = false;
    int shown = 0;
    int readerReleases = 0;

    ILayoutControlInterface* AcquireEditor() override { return editor; }
    // Makes a new reader on each call, and the caller has to let it go with Release, as the reader
    // tests below do themselves.
    IPhysicsScreenDataInterface* AcquireScreenData() override
    {
        return new FakeScreenData(driverFiles, readerReleases);
    }
    bool AreasPerLogicScreen() override { return perScreen; }
    void EditorShown() override { ++shown; }
};

DroppedFileClassifier::Filters EnglishFilters()
{
    return {L"Text files(*.txt;*.rtf)|*.txt;*.rtf|",
            L"Media files(*.flv;*.mp4;*.mpeg;*.mpg;*.dat;*.avi;*.rm;*.rmvb;*.ram;*.wmv;*.gif;*.mhk;*.vob;*.asf;*.wm;"
            L"*.wav;*.wmp;*.wma;*.rpm;*.scm;*.evo;*.ifo;*.mov;*.qt;*.3g2;*.3gp;*.3gp2;*.3gpp;*.amr;*.mkv;*.ogg;*.ogm;"
            L"*.ts)|*.flv|",
            L"Flash files(*.swf)|*.swf|", L"Office files(*.doc;*.docx;*.ppt;*.pptx;*.xls;*.xlsx)|*.doc|",
            L"Picture files(*.bmp;*.jpg;*.gif;*.png)|*.bmp|"};
}

// Only the last extension of the file name counts, in either case, and it must match as a whole:
// "x.mp" is not taken for .mp4, and the dot in the folder "avi.d" gives "clip" no extension. A
// bare ".slw" is no solution, and .jpeg is content although no filter lists it.
TEST(DroppedFileClassifierTest, Table)
{
    const DroppedFileClassifier classifier(EnglishFilters());
    struct Case {
        const wchar_t* path;
        DroppedFileKind kind;
    } cases[] = {
        {L"/d/show.slw", DroppedFileKind::Solution},   {L"/d/SHOW.SLW", DroppedFileKind::Solution},
        {L"/d/wall.PDT", DroppedFileKind::DriverFile}, {L"/d/wall.pdt", DroppedFileKind::DriverFile},
        {L"/d/clip.avi", DroppedFileKind::Content},    {L"/d/film.rmvb", DroppedFileKind::Content},
        {L"/d/note.TXT", DroppedFileKind::Content},    {L"/d/deck.pptx", DroppedFileKind::Content},
        {L"/d/movie.ts", DroppedFileKind::Content},    {L"/d/photo.jpeg", DroppedFileKind::Content},
        {L"/d/e.ts", DroppedFileKind::Content},        {L"/d/song.WM", DroppedFileKind::Content},
        {L"/d/a.qt", DroppedFileKind::Content},        {L"/d/old.tar.avi", DroppedFileKind::Content},
        {L".slw", DroppedFileKind::Other},             {L"/d/readme.md", DroppedFileKind::Other},
        {L"/d/profiles", DroppedFileKind::Other},      {L"/d/my.files", DroppedFileKind::Other},
        {L"/d/avi.d/clip", DroppedFileKind::Other},    {L"/d/clip.", DroppedFileKind::Other},
        {L"/d/x.mp", DroppedFileKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifier.Classify(c.path), c.kind) << std::string(c.path, c.path + std::wcslen(c.path));
}

// The client area 490 x 390: the editor's place is (4, 62) to (486, 321).
constexpr DropPlace kPlace {490, 390, 100, 100, false};

// Each row gives the dropped files and the place of the drop, and expects the exact sequence of
// editor calls. A solution outranks the rest, a driver file decides the screens, content files are
// added after that, and files of other kinds are left out.
TEST(FileDropTest, Table)
{
    // Two screens of 64 x 32, the second shifted by 100. One by one they are {0, 0, 64, 32} and
    // {100, 0, 164, 32}; taken as one area they give {0, 0, 164, 32}.
    const FakeDriverFile twoScreens = {{FakeLogicScreen {0, 0, {{0, 0, 64, 32}}}, FakeLogicScreen {100, 0, {{0, 0, 64, 32}}}}};
    struct Case {
        const char* name;
        std::vector<std::wstring> files;
        // The client width and height, the drop point x and y, and whether the editor is already
        // shown. The right and bottom edges of the editor's place lie outside it: x 486 is
        // refused, y 320 is still accepted, and at the top y 61 is one pixel too high.
        DropPlace place;
        bool perScreen;
        std::vector<std::string> calls;
        // Right and bottom are coordinates here, not sizes. The list is also empty for an
        // unreadable driver file, where the call for the screens is still made.
        std::vector<RECT> rects;
        // The length limit counts the whole path: 1 + 257 + 4 = 262 characters are left out, 1 +
        // 255 + 4 = 260 are taken.
        std::vector<std::wstring> added;
        int shown;
    } cases[] = {
        {"a solution with content files: only the solution opens", {L"/a.avi", L"/s.slw", L"/b.png"}, kPlace, false,
         {"OpenSolutionFile"}, {}, {}, 1},
        {"two solutions: the first opens", {L"/first.slw", L"/second.slw"}, kPlace, false, {"OpenSolutionFile"}, {},
         {}, 1},
        {"content files: a new solution with one screen plays them", {L"/a.avi", L"/x.md", L"/b.png"}, kPlace, false,
         {"NewSolutionWithScreen", "AddFiles"}, {}, {L"/a.avi", L"/b.png"}, 1},
        {"driver and content: screens from the driver, content added", {L"/w.PDT", L"/a.avi"}, kPlace, false,
         {"CreateScreensFromRects", "AddFiles"}, {{0, 0, 164, 32}}, {L"/a.avi"}, 1},
        {"two logic screens, per-file mode: one area", {L"/w.PDT"}, kPlace, false, {"CreateScreensFromRects"},
         {{0, 0, 164, 32}}, {}, 1},
        {"two logic screens, per-screen mode: two areas", {L"/w.PDT"}, kPlace, true, {"CreateScreensFromRects"},
         {{0, 0, 64, 32}, {100, 0, 164, 32}}, {}, 1},
        {"unreadable driver file: an empty rectangle list", {L"/missing.PDT"}, kPlace, false,
         {"CreateScreensFromRects"}, {}, {}, 1},
        {"a solution named in more than 260 characters is left out", {L"/" + std::wstring(257, L'n') + L".slw", L"/a.avi"},
         kPlace, false, {"NewSolutionWithScreen", "AddFiles"}, {}, {L"/a.avi"}, 1},
        {"a name of 260 characters is taken", {L"/" + std::wstring(255, L'n') + L".slw"}, kPlace, false,
         {"OpenSolutionFile"}, {}, {}, 1},
        {"only other files: nothing", {L"/x.md"}, kPlace, false, {}, {}, {}, 0},
        {"editor shown: ignored", {L"/s.slw"}, {490, 390, 100, 100, true}, false, {}, {}, {}, 0},
        {"compact window (height 131): ignored", {L"/s.slw"}, {490, 131, 100, 80, false}, false, {}, {}, {}, 0},
        {"above the editor's place: ignored", {L"/s.slw"}, {490, 390, 100, 61, false}, false, {}, {}, {}, 0},
        {"right of the editor's place: ignored", {L"/s.slw"}, {490, 390, 486, 100, false}, false, {}, {}, {}, 0},
        {"low in the editor's place (y 320): accepted", {L"/s.slw"}, {490, 390, 480, 320, false}, false,
         {"OpenSolutionFile"}, {}, {}, 1},
    };
    for (const Case& c : cases) {
        // A fresh editor and fresh actions for each row, so calls and counters do not add up
        // across the table.
        FakeEditor editor;
        FakeDropActions actions;
        actions.editor = &editor;
        // Only this path is known to the reader, which is what makes "/missing.PDT" unreadable.
        actions.driverFiles[L"/w.PDT"] = twoScreens;
        actions.perScreen = c.perScreen;
        const DropResult result = HandleDroppedFiles(c.files, c.place, DroppedFileClassifier(EnglishFilters()), actions);
        EXPECT_EQ(editor.calls, c.calls) << c.name;
        EXPECT_EQ(editor.createdRects, c.rects) << c.name;
        EXPECT_EQ(editor.addedFiles, c.added) << c.name;
        EXPECT_EQ(actions.shown, c.shown) << c.name;
        // One release for each drop that reached the editor, however many calls were made on it,
        // and none for a drop that was ignored.
        EXPECT_EQ(editor.releases, c.calls.empty() ? 0 : 1) << c.name << ": the editor is released";
        EXPECT_EQ(result.editorCalled, !c.calls.empty()) << c.name;
    }
}

TEST(FileDropTest, FirstSolutionIsOpenedAndAFailedOpenShowsNothing)
{
    FakeEditor editor;
    // The editor's result for opening a file; the negative value stands for a failure and must
    // come back unchanged in openResult.
    editor.openResult = -1;
    FakeDropActions actions;
    actions.editor = &editor;
    const DropResult result =
        HandleDroppedFiles({L"/first.slw", L"/second.slw"}, kPlace, DroppedFileClassifier(EnglishFilters()), actions);
    EXPECT_EQ(editor.openedPath, L"/first.slw");
    EXPECT_EQ(result.openResult, -1);
    EXPECT_EQ(actions.shown, 0) << "a failing editor leaves the drop target free";
}

TEST(FileDropTest, WithoutEditorNothingHappens)
{
    // The editor pointer stays null, so even files that would make screens and add content must
    // lead to no call and no report of a shown editor.
    FakeDropActions actions;
    const DropResult result =
        HandleDroppedFiles({L"/w.PDT", L"/a.avi"}, kPlace, DroppedFileClassifier(EnglishFilters()), actions);
    EXPECT_FALSE(result.editorCalled);
    EXPECT_EQ(actions.shown, 0);
}

// A box that runs past 2048 in x or 1024 in y continues from 0, and only the part beyond the limit
// is kept: 2000 + 100 - 2048 = 52 wide, 1000 + 50 - 1024 = 26 high. The logic screen's offset is
// added after the folding, so offset 16 turns 0 to 52 into 16 to 68.
TEST(ScreenAreaReaderTest, BoxesFoldedAtTheAddressRange)
{
    struct Case {
        const char* name;
        // A box is x, y, width and height, while the expected area holds its four edges: {10, 20,
        // 64, 32} becomes {10, 20, 74, 52}.
        FakeBox box;
        int32_t offsetX, offsetY;
        RECT area;
    } cases[] = {
        {"inside", {10, 20, 64, 32}, 0, 0, {10, 20, 74, 52}},
        {"at the offset of its logic screen", {10, 20, 64, 32}, 300, 400, {310, 420, 374, 452}},
        {"x 2000 width 100 folds to x 0 width 52", {2000, 0, 100, 10}, 0, 0, {0, 0, 52, 10}},
        {"x 2000 width 100 plus offset", {2000, 0, 100, 10}, 16, 8, {16, 8, 68, 18}},
        {"y 1000 height 50 folds to y 0 height 26", {0, 1000, 10, 50}, 0, 0, {0, 0, 10, 26}},
        {"ending at 2048 exactly stays", {2000, 0, 48, 10}, 0, 0, {2000, 0, 2048, 10}},
    };
    for (const Case& c : cases) {
        std::map<std::wstring, FakeDriverFile> files {{L"/f.PDT", {{FakeLogicScreen {c.offsetX, c.offsetY, {c.box}}}}}};
        int releases = 0;
        IPhysicsScreenDataInterface* reader = new FakeScreenData(files, releases);
        std::vector<RECT> areas;
        EXPECT_TRUE(AppendDriverFileAreas(*reader, L"/f.PDT", false, areas)) << c.name;
        // Released before the ASSERT, which leaves the test on failure and would skip a later
        // release.
        reader->Release();
        // Ends the test unless there is exactly one area, so that the index below is valid.
        ASSERT_EQ(areas.size(), 1u) << c.name;
        EXPECT_EQ(areas[0], c.area) << c.name;
    }
}

// In per-screen mode the first logic screen has no box and must not leave an empty rectangle in
// the list. The second gives 5 + 8 = 13 for its right and bottom edges.
TEST(ScreenAreaReaderTest, EmptyLogicScreensAddNoArea)
{
    std::map<std::wstring, FakeDriverFile> files {
        {L"/f.PDT", {{FakeLogicScreen {0, 0, {}}, FakeLogicScreen {5, 5, {{0, 0, 8, 8}}}}}}};
    int releases = 0;
    IPhysicsScreenDataInterface* reader = new FakeScreenData(files, releases);
    std::vector<RECT> areas;
    EXPECT_TRUE(AppendDriverFileAreas(*reader, L"/f.PDT", true, areas));
    // A file that cannot be read returns false and leaves the areas gathered so far as they are;
    // the single area expected at the end depends on that.
    EXPECT_FALSE(AppendDriverFileAreas(*reader, L"/other.PDT", true, areas));
    reader->Release();
    EXPECT_EQ(areas, (std::vector<RECT> {{5, 5, 13, 13}}));
}

}  // namespace
