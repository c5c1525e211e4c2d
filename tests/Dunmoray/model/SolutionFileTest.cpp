// The solution file: the minimal file laid out by hand, a round trip with every item
// kind, the version written, the name and folder taken from the path, and a table of
// damaged files that must fail without anything of them being loaded.

#include "ByteBuilder.h"
#include "../ModelTestEnvironment.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/CaptureDeviceCatalog.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/ItemPropertyFactory.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "common/SupportHelpers.h"
#include "common/property/ItemFilePath.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "support/CutUnderTheReader.h"

#include <gtest/gtest.h>

using platform::CArchive;

namespace {

// Sixteen bytes: the four-character tag, then three 32-bit version numbers. The damage cases and
// the check of the saved file rely on this length.
ByteBuilder Header(int32_t major, int32_t minor, int32_t build)
{
    ByteBuilder b;
    b.Raw(".slw").I32(major).I32(minor).I32(build);
    return b;
}

// Fields stand in the order and width in which the solution writer puts them; the minimal file
// test compares byte for byte, so a changed width or order here fails there. firstText only makes
// the record longer, which lets a test push the end of the file to a chosen offset.
ByteBuilder EmptyScreenRecord(const std::string& firstText = "")
{
    ByteBuilder b;
    b.I32(0).I32(0).I32(400).I32(400).I32(0).Bool(false).I32(0).Text(firstText);
    b.I32(2).I32(255).I32(255).I32(0).Text("S1").Text("{00000000-0000-0000-0000-000000000001}").Bool(false);
    return b;
}

// The 16-bit fields matter as much as the values: taking one for 32 bits would shift every field
// after it, including the window count that follows the record.
ByteBuilder EmptyProgramRecord()
{
    ByteBuilder b;
    b.Text("P1").I32(0).Bool(true).I16(20).I16(0).I16(1).I16(1).U16(0).I32(0).I32(1).Bool(true);
    b.I32(1).Bool(false).I32(0);
    return b;
}

// No item count is part of this record. The caller appends it, as MinimalFile does with its
// closing zero.
ByteBuilder EmptyWindowRecord()
{
    ByteBuilder b;
    b.I32(0).I32(0).I32(300).I32(300).I32(0).Bool(false).I32(0).Text("").I32(2).I32(255).I32(0).Text("W1");
    b.I32(0).Bool(false);
    return b;
}

// ".slw", version, 1, screen, 1, programme, 1, window, 0.
ByteBuilder MinimalFile(const std::string& screenText = "")
{
    ByteBuilder b = Header(1, 6, 8);
    // Every level has the same form: a 32-bit count, then the records, and after a record the
    // count of its children. The counts are kept out of the record builders so that the damage
    // cases can put a wrong one at any level.
    b.U32(1).Append(EmptyScreenRecord(screenText)).U32(1).Append(EmptyProgramRecord()).U32(1).Append(EmptyWindowRecord());
    b.U32(0);
    return b;
}

// CSolutionFile takes its paths as wide strings, while the platform file helpers take a filesystem
// path.
std::wstring Wide(const std::filesystem::path& path) { return path.wstring(); }

// One screen, one programme and one window holding nine items. Most fields are given values of
// their own, so that one lost in a round trip shows up in the bytes or in the getters.
SolutionContent EveryItemKind()
{
    SolutionContent content;
    SolutionScreenNode& screen = content.screens.emplace_back();
    screen.screen = std::make_unique<CScreenPropertyImpl>();
    screen.screen->SetName(L"Screen");
    screen.screen->SetWidth(1920);
    SolutionProgramNode& program = screen.programs.emplace_back();
    program.program = std::make_unique<CProgramPropertyImpl>();
    program.program->SetName(L"Programme");
    program.program->SetEndMode(1);
    // Together with end mode 1 this is what GetPlayTime gives back as 45 after a load.
    program.program->SetEndInfo(45);
    program.program->SetMusicEnabled(true);
    program.program->SetMusicList({L"/m/one.mp3"});
    auto* period = new tagPlayTimeInfo;
    period->SetStartDate(2024, 3, 1);
    period->weekdays = 0x7F;
    program.program->AddTimeRecord(period);
    SolutionWindowNode& window = program.windows.emplace_back();
    window.window = std::make_unique<CProgramWndPropertyImpl>();
    window.window->SetName(L"Window");
    window.window->SetTransparent(30);

    auto text = std::make_unique<CTextPropertyImpl>();
    text->SetFilePath(L"/f/a.rtf");
    text->SetTextOption(3);
    auto flash = std::make_unique<CFlashPropertyImpl>();
    flash->SetFilePath(L"/f/a.swf");
    flash->SetEndInfo(9);
    auto office = std::make_unique<COfficePropertyImpl>(OFFICE_EXCEL);
    office->SetDocumentType(OFFICE_EXCEL);
    office->SetDisplayMode(3);
    auto media = std::make_unique<CMediaPropertyImpl>();
    media->SetMute(true);
    media->SetAspectRatio(ASPECT_16_9);
    auto picture = std::make_unique<CPicturePropertyImpl>();
    picture->SetBkColor(0x445566);
    auto video = std::make_unique<CVideoInputPropertyImpl>();
    video->SetDeviceName(L"Camera");
    video->SetRouting({{1, 2}, {3, 4}});
    auto line = std::make_unique<CLineTXTPropertyImpl>();
    line->SetSpeed(7);
    line->SetPlayStyle(1);
    auto clock = std::make_unique<CDateTimePropertyImpl>();
    clock->SetTimeDifference(-60);
    clock->SetFormatText(L"hh:mm");
    auto countdown = std::make_unique<CCalTimePropertyImpl>();
    countdown->SetShowText(L"To go");
    // SYSTEMTIME puts the day of the week before the day, so this is 2 January 2031, 03:04:05,
    // with 0 in the weekday field.
    SYSTEMTIME arrival{2031, 1, 0, 2, 3, 4, 5, 0};
    countdown->SetArriveTime(&arrival);
    // The order of these calls is a contract: the tests expect item i to have the type
    // PROPERTY_TEXT + i and pick items by index, such as 2 for office, 5 for video input and 8 for
    // the countdown. A new kind belongs at the place its type number gives it.
    window.items.push_back(std::move(text));
    window.items.push_back(std::move(flash));
    window.items.push_back(std::move(office));
    window.items.push_back(std::move(media));
    window.items.push_back(std::move(picture));
    window.items.push_back(std::move(video));
    window.items.push_back(std::move(line));
    window.items.push_back(std::move(clock));
    window.items.push_back(std::move(countdown));
    // The names are set through the window because the local pointers are empty after the moves.
    // The type number in the name makes each one different.
    for (const std::unique_ptr<IProperty>& item : window.items)
        item->SetName((L"Item " + std::to_wstring(item->GetType())).c_str());
    return content;
}

// Serialises to memory, which lets the tests compare two solutions by comparing their bytes
// instead of walking every field. The default version equals the one in MinimalFile, so both give
// the same header. A failed write is reported without ending the test, because a gtest ASSERT
// cannot be used in a function that returns a value.
std::string Written(const SolutionContent& content, const SolutionFileVersion& version = {1, 6, 8})
{
    CArchive ar = CArchive::ForStoring();
    EXPECT_TRUE(CSolutionFile::Write(ar, content, version));
    return ar.Bytes();
}

}  // namespace

// The input is built without the writer. A layout mistake made alike in reader and writer would
// pass a plain round trip, but not this comparison.
TEST(SolutionFile, MinimalFileReadsAndWritesTheSameBytes)
{
    ModelTestEnvironment environment;
    const std::string bytes = MinimalFile().Str();
    CArchive ar = CArchive::ForLoading(bytes);
    SolutionContent content;
    SolutionFileVersion version;
    std::string error;
    ASSERT_TRUE(CSolutionFile::Read(ar, content, version, &error)) << error;
    EXPECT_EQ(version, (SolutionFileVersion{1, 6, 8}));
    ASSERT_EQ(content.screens.size(), 1u);
    EXPECT_STREQ(content.screens[0].screen->GetName(), L"S1");
    ASSERT_EQ(content.screens[0].programs.size(), 1u);
    EXPECT_STREQ(content.screens[0].programs[0].program->GetName(), L"P1");
    ASSERT_EQ(content.screens[0].programs[0].windows.size(), 1u);
    EXPECT_STREQ(content.screens[0].programs[0].windows[0].window->GetName(), L"W1");
    EXPECT_TRUE(content.screens[0].programs[0].windows[0].items.empty());
    EXPECT_EQ(Written(content), bytes);
}

TEST(SolutionFile, EveryItemKindSurvivesARoundTrip)
{
    ModelTestEnvironment environment;
    const SolutionContent original = EveryItemKind();
    const std::string bytes = Written(original);
    CArchive ar = CArchive::ForLoading(bytes);
    SolutionContent read;
    SolutionFileVersion version;
    std::string error;
    ASSERT_TRUE(CSolutionFile::Read(ar, read, version, &error)) << error;
    const auto& items = read.screens.at(0).programs.at(0).windows.at(0).items;
    // Ends the test before the fixed indexes below could reach past a shorter list.
    ASSERT_EQ(items.size(), 9u);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->GetType(), PROPERTY_TEXT + static_cast<int>(i));
    // The static casts rest on the order of kinds that the loop has just compared; they do no
    // check of their own.
    EXPECT_EQ(static_cast<const COfficePropertyImpl&>(*items[2]).GetDisplayMode(), 3);
    EXPECT_EQ(static_cast<const COfficePropertyImpl&>(*items[2]).GetDocumentType(), OFFICE_EXCEL);
    EXPECT_TRUE(static_cast<const CMediaPropertyImpl&>(*items[3]).GetMute());
    EXPECT_EQ(static_cast<const CVideoInputPropertyImpl&>(*items[5]).GetRouting().size(), 2u);
    EXPECT_STREQ(static_cast<const CCalTimePropertyImpl&>(*items[8]).GetShowText(), L"To go");
    const CProgramPropertyImpl& program = *read.screens[0].programs[0].program;
    EXPECT_EQ(program.GetPlayTime(), 45);
    EXPECT_EQ(program.Periods().Count(), 1u);
    // Written again, the read solution gives the same bytes.
    EXPECT_EQ(Written(read), bytes);
}

TEST(SolutionFile, ALoadListsTheCaptureDevicesOnce)
{
    ModelTestEnvironment environment;
    SolutionContent original = EveryItemKind();
    auto& items = original.screens.at(0).programs.at(0).windows.at(0).items;
    for (int i = 0; i < 3; ++i)
        items.push_back(std::make_unique<CVideoInputPropertyImpl>());
    // The bytes are made before the counting enumerator is set. Constructing a video input lists
    // the devices, so the four items built for the original would otherwise be counted too.
    const std::string bytes = Written(original);

    int enumerations = 0;
    CCaptureDeviceCatalog::SetEnumerator([&enumerations] {
        ++enumerations;
        return std::vector<std::wstring>{L"USB Camera"};
    });
    CArchive ar = CArchive::ForLoading(bytes);
    SolutionContent read;
    SolutionFileVersion version;
    ASSERT_TRUE(CSolutionFile::Read(ar, read, version));
    // The window holds one video input from EveryItemKind and the three added above. Each is
    // constructed during the load, yet they share a single listing.
    EXPECT_EQ(enumerations, 1) << "four video-input items, one listing";
    // The last item is one of those added in this test. It shows that an item which did not
    // trigger the listing itself still receives the devices.
    const auto& video = static_cast<const CVideoInputPropertyImpl&>(*read.screens[0].programs[0].windows[0].items.back());
    std::vector<std::wstring> list;
    video.GetDeviceList(list);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"USB Camera"}));

    // Construction alone raises the count from 1 to 2, so the shared listing ends with the load
    // and a device plugged in later can be found.
    CVideoInputPropertyImpl outside;  // after the load each item lists them again
    EXPECT_EQ(enumerations, 2);
}

TEST(SolutionFile, ALoadAsksTheDefaultsOfEachKindOnce)
{
    ModelTestEnvironment environment;
    environment.SetUser(L"picture", L"bkcolor", L"17");
    const std::string one = Written(EveryItemKind());
    SolutionContent manyContent = EveryItemKind();
    auto& items = manyContent.screens.at(0).programs.at(0).windows.at(0).items;
    // Three more of each kind, on top of the one from EveryItemKind, make four. They come from the
    // factory and keep their default values, so the picture copies carry the user's background
    // colour 17, while the first picture has its own 0x445566.
    for (int copy = 0; copy < 3; ++copy) {
        for (int kind = PROPERTY_TEXT; kind <= PROPERTY_CAL_TIME; ++kind) {
            std::unique_ptr<IProperty> item = CItemPropertyFactory::Create(kind);
            item->SetName((L"Copy " + std::to_wstring(copy)).c_str());
            items.push_back(std::move(item));
        }
    }
    const std::string many = Written(manyContent);

    // Returns how many user settings reads one load causes. Only the difference from the counter
    // at the start is used, because creating the items for the test files has already read
    // settings.
    auto readsOfALoad = [&environment](const std::string& bytes) {
        const int before = environment.Config().userScopeReads;
        CArchive ar = CArchive::ForLoading(bytes);
        SolutionContent read;
        SolutionFileVersion version;
        EXPECT_TRUE(CSolutionFile::Read(ar, read, version));
        // Shared defaults must not leak between items: if a copy took over a value loaded into the
        // first item of its kind, the bytes would differ here.
        EXPECT_EQ(Written(read), bytes) << "items made as copies of the first of their kind read as fresh ones";
        return environment.Config().userScopeReads - before;
    };
    const int readsForOneEach = readsOfALoad(one);
    // Without this the two comparisons below would also hold if no settings were read at all.
    EXPECT_GT(readsForOneEach, 0);
    EXPECT_EQ(readsOfALoad(many), readsForOneEach) << "four items of each kind, one round of settings reads";
    // The same file a second time costs the same number of reads, so the defaults found by one
    // load are not kept for the next.
    EXPECT_EQ(readsOfALoad(one), readsForOneEach) << "every load asks again";

    // The setting changes after three loads have seen 17. A new picture that still gave 17 would
    // mean that a default had outlived its load.
    environment.SetUser(L"picture", L"bkcolor", L"18");
    EXPECT_EQ(CPicturePropertyImpl().GetBkColor(), 18) << "outside a load every object asks the settings";
}

TEST(SolutionFile, SaveWritesTheRunInfoVersionAndOpenNamesTheSolution)
{
    ModelTestEnvironment environment;
    struct Case {
        const char* runInfo;
        SolutionFileVersion expected;
    };
    for (const Case& c : {Case{"1.6.5", {1, 6, 5}}, Case{"", CSolutionFile::kFallbackVersion}}) {
        SCOPED_TRACE(c.runInfo);
        // The support caches are emptied before the run info changes, so that ProgramVersion
        // answers for this row and not for the one before it.
        ResetSupportCachesForTest();
        environment.Config().runInfoVersion = platform::Utf8ToWide(c.runInfo);
        EXPECT_EQ(CSolutionFile::ProgramVersion(), c.expected);
    }

    const auto path = environment.Folder() / "Shows" / "Main.slw";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(CSolutionFile::Save(Wide(path), EveryItemKind(), {1, 6, 5}));
    std::string onDisk;
    ASSERT_TRUE(platform::ReadWholeFile(path, onDisk));
    // The first 16 bytes are the whole header, so this proves that the version passed to Save is
    // the one on disk, without depending on the reader.
    EXPECT_EQ(onDisk.substr(0, 16), Header(1, 6, 5).Str());

    CSolutionPropertyImpl solution;
    SolutionContent content;
    SolutionFileVersion version;
    // Besides the content, an open fills the solution's own properties from the path: for
    // Shows/Main.slw the name is Main, and the folder ends in Shows with no separator after it.
    // The screen count comes from the content.
    ASSERT_TRUE(CSolutionFile::OpenSolution(Wide(path), solution, content, version));
    EXPECT_STREQ(solution.GetName(), L"Main");
    EXPECT_EQ(solution.GetFolder(), Wide(path.parent_path()));
    EXPECT_EQ(solution.GetScreenCount(), 1);
    EXPECT_EQ(std::wstring(solution.GetFilePath()), Wide(path));
    EXPECT_EQ(version, (SolutionFileVersion{1, 6, 5}));
}

// A solution shipped with its media (the demo) names the files relative to its own
// folder: a load takes each below the folder the file lies in now, for every item kind
// that plays a file; absolute and empty paths stay as they were written.
TEST(SolutionFile, ALoadTakesRelativeItemPathsBelowTheSolutionsFolder)
{
    ModelTestEnvironment environment;
    SolutionContent content = EveryItemKind();
    auto& items = content.screens[0].programs[0].windows[0].items;
    // The indexes follow the order in EveryItemKind. Missing are 5, the video input tested
    // separately below, and 7 and 8, the clock and the countdown.
    const struct {
        size_t item;
        const wchar_t* stored;
        bool relative;  // taken below the folder, or left as it stands
    } rows[] = {
        {0, L"text/welcome.rtf", true},   {1, L"/f/a.swf", false},         {2, L"docs/plan.xlsx", true},
        {3, L"video/intro.mp4", true},    {4, L"pictures/sunrise.png", true}, {6, L"ticker.txt", true},
    };
    for (const auto& row : rows)
        ASSERT_TRUE(SetItemFilePath(items[row.item].get(), row.stored)) << row.item;
    EXPECT_FALSE(SetItemFilePath(items[5].get(), L"video/input")) << "a video input plays no file";
    const auto path = environment.Folder() / "copied" / "Demo" / "Demo.slw";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(CSolutionFile::Save(Wide(path), content, {1, 6, 8}));
    std::string onDisk;
    ASSERT_TRUE(platform::ReadWholeFile(path, onDisk));
    // The relative text must reach the disk unchanged. If Save made it absolute, a solution folder
    // copied elsewhere would still point to the old place.
    EXPECT_NE(onDisk.find("pictures/sunrise.png"), std::string::npos) << "the save writes what the item holds";

    SolutionContent read;
    SolutionFileVersion version;
    // Load is given the path of the file, from which the folder is taken. With the file in
    // copied/Demo, text/welcome.rtf becomes a path ending in copied/Demo/text/welcome.rtf, while
    // /f/a.swf stays as it is.
    ASSERT_TRUE(CSolutionFile::Load(Wide(path), read, version));
    const auto& loaded = read.screens.at(0).programs.at(0).windows.at(0).items;
    const std::wstring folder = Wide(path.parent_path()) + L"/";
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(ItemFilePath(loaded[row.item].get())), (row.relative ? folder : L"") + row.stored)
            << row.item;
}

TEST(SolutionFile, ASaveWithoutARunInfoVersionReadsBackWhatItWrote)
{
    // The items are always written in this program's own layout; the version in the header
    // must say so, or the reader takes the items for an older layout and loses them.
    ModelTestEnvironment environment;
    ResetSupportCachesForTest();
    environment.Config().runInfoVersion = L"";
    // This one version goes into both writes, so the closing comparison covers the header as well
    // as the items.
    const SolutionFileVersion written = CSolutionFile::ProgramVersion();
    const std::string bytes = Written(EveryItemKind(), written);

    CArchive ar = CArchive::ForLoading(bytes);
    SolutionContent read;
    SolutionFileVersion version;
    ASSERT_TRUE(CSolutionFile::Read(ar, read, version));
    EXPECT_EQ(version, written);
    EXPECT_EQ(Written(read, written), bytes);
}

TEST(SolutionFile, AFailedSaveLeavesTheEarlierFile)
{
    ModelTestEnvironment environment;
    const auto path = environment.Folder() / "Keep.slw";
    ASSERT_TRUE(CSolutionFile::Save(Wide(path), EveryItemKind(), {1, 6, 8}));
    std::string before;
    ASSERT_TRUE(platform::ReadWholeFile(path, before));

    // A short text longer than its 16-bit count cannot be written: the save fails.
    SolutionContent refused = EveryItemKind();
    // 70000 characters against a limit of 65535. The name sits in the window record, after the
    // screen and the programme, so the failure comes when part of the solution has already been
    // written out.
    refused.screens[0].programs[0].windows[0].window->SetImageName(std::wstring(70000, L'x').c_str());
    EXPECT_FALSE(CSolutionFile::Save(Wide(path), refused, {1, 6, 8}));
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(path, after));
    // Comparing whole files shows that the target is replaced only by a finished save; one that
    // wrote straight into it would leave a cut or mixed file.
    EXPECT_EQ(after, before);
}

// Each case is a name and the bytes of one broken file. All of them run through the same loop,
// which first loads a good solution and then lets the damaged read fail over it.
TEST(SolutionFile, DamagedFilesFailWithNothingLoaded)
{
    ModelTestEnvironment environment;
    const std::string good = Written(EveryItemKind());
    const std::string minimal = MinimalFile().Str();

    struct Damaged {
        std::string name;
        std::string bytes;
    };
    std::vector<Damaged> cases;
    // Cut at every section boundary of the minimal file and inside the header.
    const size_t header = 16;
    // The offsets are worked out from the builders, so they follow any change to a record. Each 4
    // is the 32-bit count in front of the next record.
    const size_t screenEnd = header + 4 + EmptyScreenRecord().Size();
    const size_t programEnd = screenEnd + 4 + EmptyProgramRecord().Size();
    const size_t windowEnd = programEnd + 4 + EmptyWindowRecord().Size();
    // The early cuts give an empty file, a cut tag, a tag without a version and a cut version.
    // Even a cut exactly at the end of a record is damage, because a count must follow it, and
    // windowEnd + 2 splits the final item count.
    for (size_t cut : {size_t{0}, size_t{3}, size_t{4}, size_t{10}, header, header + 4, screenEnd, screenEnd + 4,
                       programEnd, programEnd + 4, windowEnd, windowEnd + 2})
        cases.push_back({"minimal file cut at " + std::to_string(cut), minimal.substr(0, cut)});
    // Cut the full file at every tenth byte, and one byte short.
    for (size_t cut = 16; cut < good.size(); cut += good.size() / 10)
        cases.push_back({"full file cut at " + std::to_string(cut), good.substr(0, cut)});
    cases.push_back({"full file one byte short", good.substr(0, good.size() - 1)});

    std::string wrongTag = minimal;
    // Only the case of one letter changes, so the tag has to be compared exactly.
    wrongTag[1] = 'S';
    cases.push_back({"wrong tag", wrongTag});
    // The largest 32-bit count with nothing behind it: the read has to end with an error, not with
    // an attempt to make that many screens.
    cases.push_back({"screen count too large", Header(1, 6, 8).U32(0xFFFFFFFFu).Str()});
    // The first screen is complete, with zero programmes, and the file ends where the second
    // should begin. One good record must not be handed over on its own.
    cases.push_back({"screen count one too many", Header(1, 6, 8).U32(2).Append(EmptyScreenRecord()).U32(0).Str()});
    cases.push_back({"programme count too large",
                     Header(1, 6, 8).U32(1).Append(EmptyScreenRecord()).U32(100000).Str()});
    // The 64 bytes after the count cannot hold 70000 items, since each starts with a four-byte
    // type.
    cases.push_back({"item count too large",
                     Header(1, 6, 8).U32(1).Append(EmptyScreenRecord()).U32(1).Append(EmptyProgramRecord())
                         .U32(1).Append(EmptyWindowRecord()).U32(70000).Raw(std::string(64, '\0')).Str()});
    // Type numbers that belong to no item kind. The bytes behind the type keep the file from
    // simply ending there.
    for (int32_t type : {3, 13, -1}) {
        cases.push_back({"item type " + std::to_string(type),
                         Header(1, 6, 8).U32(1).Append(EmptyScreenRecord()).U32(1).Append(EmptyProgramRecord())
                             .U32(1).Append(EmptyWindowRecord()).U32(1).I32(type).Raw(std::string(64, '\0')).Str()});
    }
    // A single-line text whose font count is 93.
    ByteBuilder badFont = Header(1, 6, 8);
    badFont.U32(1).Append(EmptyScreenRecord()).U32(1).Append(EmptyProgramRecord()).U32(1).Append(EmptyWindowRecord());
    // An item begins with its type. The texts and the four integers are valid filler that brings
    // the reader as far as the font count.
    badFont.U32(1).I32(PROPERTY_LINE_TEXT).Text("L").Text("").I32(1).I32(1).I32(1).I32(1).I32(93);
    badFont.Raw(std::string(200, '\0'));
    cases.push_back({"bad font count", badFont.Str()});

    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        // What the caller had before the read stays exactly as it was.
        SolutionContent content;
        SolutionFileVersion version;
        {
            // Filling content first makes the check stronger: a reader that cleared or partly
            // replaced it before failing would be noticed, which an empty content could not show.
            CArchive goodArchive = CArchive::ForLoading(good);
            ASSERT_TRUE(CSolutionFile::Read(goodArchive, content, version));
        }
        // Most damaged files carry the same 1.6.8 as the good one, so an overwritten version would
        // go unseen. No file here holds 9.9.9.
        version = {9, 9, 9};
        CArchive ar = CArchive::ForLoading(c.bytes);
        std::string error;
        EXPECT_FALSE(CSolutionFile::Read(ar, content, version, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(version, (SolutionFileVersion{9, 9, 9}));
        EXPECT_EQ(Written(content), good);
    }

    // Through the file: an open that fails leaves the open solution untouched.
    const auto path = environment.Folder() / "Broken.slw";
    ASSERT_TRUE(platform::WriteFileAtomically(path, wrongTag));
    CSolutionPropertyImpl solution;
    // A successful open would have named the solution Broken, after the file, and set the test
    // folder and another screen count. All three values therefore show whether anything was
    // assigned before the content had been read.
    solution.SetName(L"Earlier");
    solution.SetFolder(L"/earlier");
    solution.SetScreenCount(3);
    SolutionContent content = EveryItemKind();
    SolutionFileVersion version;
    EXPECT_FALSE(CSolutionFile::OpenSolution(Wide(path), solution, content, version));
    EXPECT_STREQ(solution.GetName(), L"Earlier");
    EXPECT_EQ(solution.GetFolder(), L"/earlier");
    EXPECT_EQ(solution.GetScreenCount(), 3);
    EXPECT_EQ(content.screens.size(), 1u);
}

// Another program cuts the file short while it is read, after the archive checked its
// size: the last page, which holds the window's item count, then reads as zeros (no
// items, which would load as a smaller solution). The load is refused with the cut's
// place, and nothing of it reaches the caller.
TEST(SolutionFile, AFileCutShortUnderTheReaderIsRefused)
{
    ModelTestEnvironment environment;
    // The size without padding is needed first. The filler then goes into the screen's text, well
    // before the item count, and makes the file end two bytes into a page.
    const size_t plain = MinimalFile().Size();
    const std::string bytes = MinimalFile(std::string(support::PaddingForLastPage(plain, 2), 'p')).Str();
    // For a file of 4098 bytes the item count lies at 4094 to 4097 and the last page starts at
    // 4096, so the cut below runs through the middle of the count.
    ASSERT_EQ(bytes.size() % 4096, 2u) << "the item count's last two bytes lie on the last page";
    const auto path = environment.Folder() / "Cut.slw";
    ASSERT_TRUE(platform::WriteFileAtomically(path, bytes));
    SolutionContent content;
    SolutionFileVersion version;
    // Proves that the padded file is valid, so the refusal further down can only come from the
    // cut.
    ASSERT_TRUE(CSolutionFile::Load(Wide(path), content, version)) << "the whole file loads";

    std::optional<CArchive> ar = support::StreamedThenCut(path, bytes.size() - 2);
    ASSERT_TRUE(ar);
    // The load above filled both, so they are reset to make anything left by the failed read
    // visible.
    content = {};
    version = {9, 9, 9};
    std::string error;
    EXPECT_FALSE(CSolutionFile::Read(*ar, content, version, &error));
    // The message has to give the offset at which the file now ends, 4096 in the example of 4098
    // bytes, and not just say that the read failed.
    EXPECT_NE(error.find("ended or failed at " + std::to_string(bytes.size() - 2)), std::string::npos) << error;
    EXPECT_TRUE(content.screens.empty());
    EXPECT_EQ(version, (SolutionFileVersion{9, 9, 9}));
}

TEST(SolutionFile, PathSplitsIntoFolderAndTitle)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* title;
    };
    // Only a dot after the last slash starts an extension, so the one in a.b stays with the folder
    // and Show keeps its full name. Only the last extension is dropped, which turns Main.v2.slw
    // into Main.v2, and a path without a slash gives an empty folder.
    for (const Case& c : {Case{L"/d/Shows/Main.slw", L"/d/Shows", L"Main"}, Case{L"/d/a.b/Show", L"/d/a.b", L"Show"},
                          Case{L"Main.v2.slw", L"", L"Main.v2"}}) {
        std::wstring folder;
        std::wstring title;
        CSolutionFile::SplitPath(c.path, folder, title);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(title, c.title) << c.path;
    }
}
