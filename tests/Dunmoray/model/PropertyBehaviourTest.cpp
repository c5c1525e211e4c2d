// What the objects share (common attributes, copies, Release, notification forwarding)
// and the kind-specific rules that are not part of a record.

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
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/PropertyListener.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <regex>

namespace {

// Builds a fresh object of the given kind for the tests that run over many kinds. Solution,
// screen, programme and window are constructed directly; all other numbers go through the item
// factory, so those tests exercise the factory too. Each result needs a ModelTestEnvironment
// already in place in the calling test.
std::unique_ptr<IProperty> Make(int type)
{
    switch (type) {
    case PROPERTY_SOLUTION:
        return std::make_unique<CSolutionPropertyImpl>();
    case PROPERTY_SCREEN:
        return std::make_unique<CScreenPropertyImpl>();
    case PROPERTY_PROGRAM:
        return std::make_unique<CProgramPropertyImpl>();
    case PROPERTY_PROGRAM_WINDOW:
        return std::make_unique<CProgramWndPropertyImpl>();
    default:
        return CItemPropertyFactory::Create(type);
    }
}

// A copy through the concrete class's copy constructor.
template <class T>
std::unique_ptr<IProperty> CopyAs(IProperty& source)
{
    // The cast is not checked at run time: T must be the object's real class, which Copy ensures
    // by choosing T from GetType().
    return std::make_unique<T>(static_cast<T&>(source));
}

// IProperty offers the tests no copy of its own, so the kind number picks the class. Whatever has
// no case is treated as a countdown; a new kind therefore needs its own case here, or the cast in
// CopyAs would go to the wrong class.
std::unique_ptr<IProperty> Copy(IProperty& source)
{
    switch (source.GetType()) {
    case PROPERTY_SOLUTION: return CopyAs<CSolutionPropertyImpl>(source);
    case PROPERTY_SCREEN: return CopyAs<CScreenPropertyImpl>(source);
    case PROPERTY_PROGRAM: return CopyAs<CProgramPropertyImpl>(source);
    case PROPERTY_PROGRAM_WINDOW: return CopyAs<CProgramWndPropertyImpl>(source);
    case PROPERTY_TEXT: return CopyAs<CTextPropertyImpl>(source);
    case PROPERTY_FLASH: return CopyAs<CFlashPropertyImpl>(source);
    case PROPERTY_OFFICE: return CopyAs<COfficePropertyImpl>(source);
    case PROPERTY_MEDIA: return CopyAs<CMediaPropertyImpl>(source);
    case PROPERTY_PICTURE: return CopyAs<CPicturePropertyImpl>(source);
    case PROPERTY_VIDEO_INPUT: return CopyAs<CVideoInputPropertyImpl>(source);
    case PROPERTY_LINE_TEXT: return CopyAs<CLineTXTPropertyImpl>(source);
    case PROPERTY_DATE_TIME: return CopyAs<CDateTimePropertyImpl>(source);
    default: return CopyAs<CCalTimePropertyImpl>(source);
    }
}

}  // namespace

TEST(PropertyCommon, FreshObjectsAndCopiesStartWithoutRunTimeLinks)
{
    ModelTestEnvironment environment;
    // Only the address matters, as a non-null owner that a copy must not take over.
    int owner = 0;
    // Relies on the kind numbers running without a gap from the solution to the countdown. A kind
    // numbered outside that range would not be tested.
    for (int type = PROPERTY_SOLUTION; type <= PROPERTY_CAL_TIME; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<IProperty> object = Make(type);
        EXPECT_EQ(object->GetType(), type);
        EXPECT_EQ(object->GetStatus(), 0);
        EXPECT_EQ(object->GetId(), 0);
        EXPECT_EQ(object->GetOwner(), nullptr);
        EXPECT_FALSE(object->IsSelected());
        object->SetName(L"Named");
        object->SetId(42);
        object->SetOwner(&owner);
        object->SetSelected(true);
        // A null name is refused with -1 and the old one stays, as the copy's "Named" shows below.
        EXPECT_EQ(object->SetName(nullptr), -1);
        std::unique_ptr<IProperty> copy = Copy(*object);
        EXPECT_STREQ(copy->GetName(), L"Named");
        // The name travels with a copy, but status, id, owner and selection start again at 0, null
        // and false although the source has an id, an owner and a selection.
        EXPECT_EQ(copy->GetStatus(), 0);
        EXPECT_EQ(copy->GetId(), 0);
        EXPECT_EQ(copy->GetOwner(), nullptr);
        EXPECT_FALSE(copy->IsSelected());
        // Single-line text is left out because its Release can free the owner and delete the
        // object, and here the owner is a stack variable and a unique_ptr holds the object. Its
        // rules have a test of their own below.
        if (type != PROPERTY_LINE_TEXT) {
            EXPECT_EQ(object->Release(), 0);
            EXPECT_STREQ(object->GetName(), L"Named") << "Release leaves the object usable";
        }
    }
}

TEST(PropertyCommon, NotificationsReachTheListenerByKind)
{
    ModelTestEnvironment environment;
    // For each kind: which of 20481, 20483, 20484, 20485, 20486, 20487, 20488 reach which operation.
    const int numbers[] = {20481, 20483, 20484, 20485, 20486, 20487, 20488};
    // Each row has one entry per element of numbers, in the same order, since both are read with
    // the same index. An empty string means the notification is dropped: no listener call and the
    // answer 0.
    const std::map<int, std::vector<std::string>> expected = {
        {PROPERTY_SOLUTION, {"", "", "", "", "", "", ""}},
        {PROPERTY_SCREEN, {"SelectObject", "OnPropertyChanged", "", "", "", "", ""}},
        {PROPERTY_PROGRAM_WINDOW, {"SelectObject", "OnPropertyChanged", "", "", "", "", ""}},
        {PROPERTY_OFFICE, {"", "OnPropertyChanged", "OnLineTextChanged", "GetPlayerWindow", "", "", ""}},
        {PROPERTY_VIDEO_INPUT,
         {"", "OnPropertyChanged", "", "", "OnPropertyChanged", "OnPropertyChanged", "OnPropertyChanged"}},
        {PROPERTY_PROGRAM, {"", "OnPropertyChanged", "", "", "", "", ""}},
        {PROPERTY_TEXT, {"", "OnPropertyChanged", "", "", "", "", ""}},
        {PROPERTY_CAL_TIME, {"", "OnPropertyChanged", "", "", "", "", ""}},
    };
    for (const auto& [type, operations] : expected) {
        std::unique_ptr<IProperty> object = Make(type);
        for (size_t i = 0; i < std::size(numbers); ++i) {
            SCOPED_TRACE("kind " + std::to_string(type) + ", notification " + std::to_string(numbers[i]));
            // The previous pass left a listener installed, so it has to go before the answer
            // without one can be measured.
            environment.RemoveListener();
            const int withoutListener = object->OnNotify(numbers[i], 0, 0);
            // A window's property change is the one case that reports the absent listener, with
            // -1; the other combinations answer 0.
            const bool windowChange = type == PROPERTY_PROGRAM_WINDOW && numbers[i] == 20483;
            EXPECT_EQ(withoutListener, windowChange ? -1 : 0);

            RecordingListener& listener = environment.InstallListener();
            // 7 differs from both 0 and -1, so an answer passed through cannot be mistaken for one
            // the object made up itself.
            listener.answer = 7;
            const int answer = object->OnNotify(numbers[i], 0, 0);
            if (operations[i].empty()) {
                EXPECT_EQ(answer, 0);
                EXPECT_TRUE(listener.calls.empty());
                continue;
            }
            // ASSERT, because the lines below read calls[0] and must not run on an empty list.
            ASSERT_EQ(listener.calls.size(), 1u);
            EXPECT_EQ(listener.calls[0].first, operations[i]);
            EXPECT_EQ(listener.calls[0].second, object.get());
            // SelectObject's answer is not passed back; the others are, unchanged.
            EXPECT_EQ(answer, operations[i] == "SelectObject" ? 0 : 7);
        }
    }
}

// The change record travels by pointer in lparam: it must reach the listener whole,
// not cut to an int (the record lives on the stack, far above 4 GB).
TEST(PropertyCommon, ChangeInfoPointerReachesTheListenerUnchanged)
{
    ModelTestEnvironment environment;
    RecordingListener& listener = environment.InstallListener();
    PropertyChangeInfo info;
    info.notification = NOTIFY_PROPERTY_CHANGED;
    // LPARAM is as wide as a pointer, so this cast loses nothing; narrowing to int on the way to
    // the listener would.
    const LPARAM lparam = reinterpret_cast<LPARAM>(&info);
    struct Case {
        int type;
        int msg;
    };
    // These are the pairs that the table in the test above maps to OnPropertyChanged. Video input
    // appears four times because four of its notifications end there.
    for (const Case& c : {Case{PROPERTY_SCREEN, 20483}, Case{PROPERTY_PROGRAM, 20483},
                          Case{PROPERTY_PROGRAM_WINDOW, 20483}, Case{PROPERTY_TEXT, 20483},
                          Case{PROPERTY_OFFICE, 20483}, Case{PROPERTY_CAL_TIME, 20483},
                          Case{PROPERTY_VIDEO_INPUT, 20483}, Case{PROPERTY_VIDEO_INPUT, 20486},
                          Case{PROPERTY_VIDEO_INPUT, 20487}, Case{PROPERTY_VIDEO_INPUT, 20488}}) {
        SCOPED_TRACE("kind " + std::to_string(c.type) + ", notification " + std::to_string(c.msg));
        // Cleared for each case, otherwise the pointer left by the one before would satisfy the
        // check even if nothing arrived.
        listener.lastInfo = nullptr;
        std::unique_ptr<IProperty> object = Make(c.type);
        object->OnNotify(c.msg, 0, lparam);
        EXPECT_EQ(listener.lastInfo, &info);
    }
}

TEST(PropertyCommon, SolutionPathAndEmptyRecord)
{
    ModelTestEnvironment environment;
    CSolutionPropertyImpl solution;
    solution.SetName(L"Main");
    solution.SetFolder(L"/d/Shows");
    // Kept as a string of its own, so that the next SetFolder cannot change what is compared.
    const std::wstring plain = solution.GetFilePath();
    solution.SetFolder(L"/d/Shows/");
    EXPECT_EQ(std::wstring(solution.GetFilePath()), plain);
    EXPECT_EQ(plain, L"/d/Shows/Main.slw");
    solution.SetScreenCount(4);
    EXPECT_EQ(solution.GetScreenCount(), 4);
    // Serialize succeeds without writing a byte, even with a name, a folder and a screen count
    // set: none of these goes into the solution's record.
    platform::CArchive ar = platform::CArchive::ForStoring();
    EXPECT_TRUE(solution.Serialize(ar));
    EXPECT_EQ(ar.Size(), 0u);
}

TEST(PropertyKinds, ScreenIdentities)
{
    ModelTestEnvironment environment;
    // A GUID in braces with upper-case hex digits, in groups of 8, 4, 4, 4 and 12. Lower-case
    // digits would not match.
    const std::wregex form(L"^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    CScreenPropertyImpl first;
    CScreenPropertyImpl second;
    CScreenPropertyImpl copy(first);
    EXPECT_TRUE(std::regex_match(std::wstring(first.GetIdentity()), form)) << first.GetIdentity();
    EXPECT_NE(std::wstring(first.GetIdentity()), second.GetIdentity());
    // Unlike the name, the identity is not copied: each screen gets a new one, copies included.
    EXPECT_NE(std::wstring(first.GetIdentity()), copy.GetIdentity());
    first.SetImageName(L"a.png");
    EXPECT_EQ(first.SetImageName(nullptr), -1);
    EXPECT_STREQ(first.GetImageName(), L"a.png");
}

TEST(PropertyKinds, ProgrammeEndInfoPeriodsAndMusicOrder)
{
    ModelTestEnvironment environment;
    environment.InstallListener();
    CProgramPropertyImpl program;
    // SetEndInfo stores its number according to the mode in force at that moment, so SetEndMode
    // has to come first. The 5 becomes the loop count, the 90 the play time, and the 3 given in
    // mode 2 changes neither.
    program.SetEndMode(0);
    program.SetEndInfo(5);
    program.SetEndMode(1);
    program.SetEndInfo(90);
    EXPECT_EQ(program.GetLoopCount(), 5);
    EXPECT_EQ(program.GetPlayTime(), 90);
    program.SetEndMode(2);
    program.SetEndInfo(3);
    EXPECT_EQ(program.GetLoopCount(), 5);
    EXPECT_EQ(program.GetPlayTime(), 90);

    ITimeRecordset* periods = program.GetTimeRecordset();
    // With no periods MoveFirst returns false and there is no current record. That is why the
    // do-while below, which reads before it moves on, runs only after MoveFirst has succeeded.
    EXPECT_FALSE(periods->MoveFirst());
    for (int16_t bits : {int16_t{1}, int16_t{2}, int16_t{4}}) {
        // Handed over to the programme by AddTimeRecord; the test does not delete it. The distinct
        // bits 1, 2 and 4 make the order of the walk visible.
        auto* period = new tagPlayTimeInfo;
        period->weekdays = bits;
        program.AddTimeRecord(period);
    }
    std::vector<int16_t> walked;
    if (periods->MoveFirst()) {
        do
            walked.push_back(periods->GetData()->weekdays);
        while (periods->MoveNext());
    }
    EXPECT_EQ(walked, (std::vector<int16_t>{1, 2, 4}));

    const int random = 1;
    // The order is passed by pointer. It survives the copy constructor but not the archive, so the
    // programme read back shows 0 although the stored one had 1.
    program.SetRandomOrder(&random);
    CProgramPropertyImpl copy(program);
    EXPECT_EQ(copy.GetRandomOrder(), 1);
    EXPECT_EQ(copy.Periods().Count(), 3u);
    platform::CArchive out = platform::CArchive::ForStoring();
    ASSERT_TRUE(program.Serialize(out));
    CProgramPropertyImpl read;
    platform::CArchive in = platform::CArchive::ForLoading(out.Bytes());
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.GetRandomOrder(), 0) << "the music order is not stored";
}

TEST(PropertyKinds, MediaLevelLivesOnlyInMemory)
{
    ModelTestEnvironment environment;
    environment.InstallListener();
    CMediaPropertyImpl media;
    media.SetLevel(80);
    // The copy constructor carries the 80 over. The record does not, so an item read from it ends
    // up with 50 instead.
    EXPECT_EQ(CMediaPropertyImpl(media).GetLevel(), 80);
    platform::CArchive out = platform::CArchive::ForStoring();
    ASSERT_TRUE(media.Serialize(out));
    CMediaPropertyImpl read;
    platform::CArchive in = platform::CArchive::ForLoading(out.Bytes());
    ASSERT_TRUE(read.Serialize(in));
    EXPECT_EQ(read.GetLevel(), 50);
}

TEST(PropertyKinds, SingleLineTextReleaseDeletesOnlyTemporaryObjects)
{
    ModelTestEnvironment environment;
    // Lives on the stack, so a Release that deleted it would be an error. With an ordinary id it
    // must only return 0.
    CLineTXTPropertyImpl ordinary;
    ordinary.SetId(5);
    EXPECT_EQ(ordinary.Release(), 0);
    EXPECT_EQ(ordinary.GetId(), 5) << "still alive";

    auto* temporary = new CLineTXTPropertyImpl;
    // This id is what makes Release delete the object, so such an object must come from new and
    // must not be touched after Release.
    temporary->SetId(PROPERTY_TEMPORARY_ID);
    // The owner has to be a malloc block, because Release frees it together with the object.
    temporary->SetOwner(std::malloc(16));
    // Frees the block and deletes the object: a leak checker reports both otherwise.
    EXPECT_EQ(temporary->Release(), 0);
}

TEST(PropertyKinds, VideoInputListsTheCaptureDevices)
{
    ModelTestEnvironment environment;
    CVideoInputPropertyImpl none;
    // Filled beforehand to show a difference between the two lists: GetDeviceList empties the
    // caller's vector when there are no devices, while GetChannelList leaves it as it was.
    std::vector<std::wstring> list{L"stale"};
    none.GetDeviceList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_STREQ(none.GetDeviceName(), L"");
    EXPECT_STREQ(none.GetInputTypeName(), L"Video Tuner In");
    EXPECT_EQ(none.GetChannel(), 1);
    EXPECT_EQ(none.GetCaptureValueB(), -1);
    EXPECT_EQ(none.GetCaptureValueK(), 1);
    list = {L"kept"};
    none.GetChannelList(list);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"kept"})) << "an empty channel list leaves the caller's";

    int enumerations = 0;
    // Set before the next object is built, because the constructor asks for the devices and takes
    // the first one as its name.
    CCaptureDeviceCatalog::SetEnumerator([&enumerations] {
        ++enumerations;
        return std::vector<std::wstring>{L"USB Camera", L"Capture Card"};
    });
    CVideoInputPropertyImpl two;
    EXPECT_STREQ(two.GetDeviceName(), L"USB Camera");
    two.SetDeviceName(L"Capture Card");
    CVideoInputPropertyImpl copy(two);
    // One listing for the constructor of two and one for the copy. Reading and setting the device
    // name did not add any.
    EXPECT_EQ(enumerations, 2) << "a copy lists the devices again";
    copy.GetDeviceList(list);
    EXPECT_EQ(list.size(), 2u);
}

TEST(PropertyKinds, VideoInputKeepsItsFormatBlockThroughCopiesAndFiles)
{
    ModelTestEnvironment environment;
    using Block = std::array<uint8_t, CVideoInputPropertyImpl::kFormatBlockSize>;
    // The marked places surround the storage limit: with a length of 20 the record holds bytes 0
    // to 1003, so the 9 at 1000 is stored and the 5 at 1023 is not.
    Block block{};
    block[0] = 7;
    block[1000] = 9;
    block[1023] = 5;
    CVideoInputPropertyImpl video;
    EXPECT_EQ(video.GetFormatBlock(), Block{});
    video.SetFormatBlock(20, block);
    CVideoInputPropertyImpl copy(video);
    // Clears the source after the copy was made. Storage shared between the two would show up as
    // an emptied block in the copy.
    video.SetFormatBlock(0, Block{});
    EXPECT_EQ(video.GetFormatBlock(), Block{});
    EXPECT_EQ(copy.GetFormatBlock(), block) << "a copy has a block of its own";
    EXPECT_EQ(copy.GetFormatLength(), 20);

    // Stored: the first 1024 - 20 bytes. Read into an item, the bytes after them keep
    // what that item held.
    platform::CArchive out = platform::CArchive::ForStoring();
    ASSERT_TRUE(copy.Serialize(out));
    // Sets the file version that the reads below go by, for as long as this object lives, so it
    // has to stay in scope through the whole loop.
    const CPropertyListener::ReadScope version(SolutionFileVersion{1, 6, 8});
    // A tail of 0 alone could not tell bytes left untouched from bytes set to zero; 0xAA can.
    for (const uint8_t tail : {uint8_t{0}, uint8_t{0xAA}}) {
        SCOPED_TRACE(tail);
        CVideoInputPropertyImpl read;
        Block held{};
        held.fill(tail);
        read.SetFormatBlock(0, held);
        platform::CArchive in = platform::CArchive::ForLoading(out.Bytes());
        ASSERT_TRUE(read.Serialize(in));
        Block expected = block;
        // From 1004 = 1024 - 20 on, the bytes are those the item held before, so the 5 at 1023
        // gives way to the tail value. The length held before, 0, is replaced by the stored 20.
        std::fill(expected.begin() + 1004, expected.end(), tail);
        EXPECT_EQ(read.GetFormatBlock(), expected);
        EXPECT_EQ(read.GetFormatLength(), 20);
    }
}

TEST(PropertyKinds, CaptureDevicesFromVideo4Linux)
{
    ModelTestEnvironment environment;
    // A made-up directory tree in the test's folder stands in for the system's, so the result does
    // not depend on the cameras of the machine.
    const auto sysfs = environment.Folder() / "video4linux";
    auto node = [&](const char* name, const char* index, const char* label) {
        std::filesystem::create_directories(sysfs / name);
        std::ofstream(sysfs / name / "index") << index << "\n";
        std::ofstream(sysfs / name / "name") << label << "\n";
    };
    // Created out of order, to show that the list follows the node names and not the order of
    // creation. The node with index 1 belongs to the same camera as video0 and is left out.
    node("video2", "0", "Second Camera");
    node("video0", "0", "First Camera");
    node("video1", "1", "First Camera metadata");
    EXPECT_EQ(CCaptureDeviceCatalog::EnumerateVideo4Linux(sysfs.string()),
              (std::vector<std::wstring>{L"First Camera", L"Second Camera"}));
    // A directory that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(CCaptureDeviceCatalog::EnumerateVideo4Linux((environment.Folder() / "none").string()).empty());
}
