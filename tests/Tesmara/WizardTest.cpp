// The intelligent-setting wizard without its dialogs: the command blocks it sends,
// the steps' answers, the checks of the first page, the chip library, and the whole
// run from "Next" to step six for two modules, checked by the commands the
// controller manager got, the module and hub the designers were asked for and the
// box component file that the box designer reads.

#include "WizardSupport.h"

#include "Tesmara/wizard/ChipList.h"
#include "Tesmara/wizard/ComponentFileWriter.h"
#include "Tesmara/wizard/IntelligentSettingWizard.h"
#include "Tesmara/wizard/LineColourStep.h"
#include "Tesmara/wizard/PolarityStep.h"
#include "Tesmara/wizard/TestPatternChannel.h"
#include "common/HalvernDeviceRequest.h"
#include "common/LocalMessageCodes.h"
#include "common/design/lib/BoxComponentFile.h"
#include "platform/LocalIpc.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <thread>

using namespace tesmara;
using namespace tesmaratest;
namespace fs = std::filesystem;

namespace {

// The sub-commands as the tests expect them on the wire: the link check opens a run, the pattern
// command carries the polarity and display flags, and the end command closes it. The local
// controller manager below tells them apart by the first data byte.
constexpr uint32_t kLink = TestPatternCommand::kLinkCheck;
constexpr uint32_t kShow = TestPatternCommand::kShowPattern;
constexpr uint32_t kEnd = TestPatternCommand::kEndPattern;

}  // namespace

// The component file laid out by hand from the format's table, for the files of the
// temporary folder; and a missing hub file leaves no component behind.
TEST(ComponentFileWriterTest, TheComponentIsTheTwoFilesAndTheBlockByteForByte)
{
    // WizardFiles is given the scratch folder itself, so the module, hub and component files lie
    // side by side there, and the count of folder entries at the end sees whatever the writer
    // leaves behind.
    ScratchDir dir;
    const WizardFiles files{dir.path};
    WriteFile(files.Module(), "MDR");
    WriteFile(files.Hub(), "");
    // The values are chosen to show byte order and field order: the fields differ from one
    // another, and 0x0A0B0C0D has four different bytes, so it must come out as 0D 0C 0B 0A.
    design::ComponentParameterBlock block;
    block.horizontalPoints = 0x40;
    block.verticalPoints = 0x20;
    block.driverPolarity = 0x0A0B0C0D;
    block.scanPolarity = 0x5000;
    block.dataLineGroups = 1;
    block.virtualPointPosition = 2;
    block.virtualPointLength = 3;
    block.scanInterval = 8;
    block.hubPlugCount = 0x10;
    std::string error;
    ASSERT_TRUE(ComponentFileWriter::Write(files, block, &error)) << error;
    std::string expected = ".MHR";
    // An entry is a two-byte name length, the name, a four-byte size and then the data, numbers
    // low byte first: 9 for "zv2Module" and 3 for "MDR". The explicit lengths given to std::string
    // keep the zero bytes, at which a plain literal would end.
    expected += std::string("\x09\x00", 2) + "zv2Module" + std::string("\x03\x00\x00\x00", 4) + "MDR";
    expected += std::string("\x06\x00", 2) + "zv2HUB" + std::string(4, '\0');  // an empty file: size 0, no data
    // The block is preceded by this text in a field of 64 bytes, filled up with zeros. It is
    // present only together with the block, as the write without one shows further down.
    std::string identity = "{9FA4F71D-2A02-4d66-88BB-2043A1B361A6}";
    identity.resize(64, '\0');
    expected += identity;
    // Seven four-byte fields and two two-byte ones, the scan interval and the plug count, make 7 *
    // 4 + 2 * 2 = 32 bytes. The length must be passed because the text is full of zero bytes.
    expected += std::string("\x40\0\0\0" "\x20\0\0\0" "\x0D\x0C\x0B\x0A" "\0\x50\0\0" "\x01\0\0\0" "\x02\0\0\0"
                            "\x03\0\0\0" "\x08\0" "\x10\0",
                            32);
    EXPECT_EQ(ReadFile(files.Component()), expected);
    // The entry name is the file name without its folder and extension; the blank inside it stays.
    EXPECT_EQ(ComponentFileWriter::EntryName("/a/b/Some name.HDR"), "Some name");

    // This write goes over the longer component of the call before. The result must end after the
    // hub's size, at 4 + 2 + 9 + 4 + 3 + 2 + 6 + 4 = 34 bytes, so no tail of the older file may
    // survive.
    ASSERT_TRUE(ComponentFileWriter::Write(files, std::nullopt));
    EXPECT_EQ(ReadFile(files.Component()), expected.substr(0, 4 + 2 + 9 + 4 + 3 + 2 + 6 + 4)) << "no block";

    // A component from the previous call still exists here. A failed write has to remove it too,
    // or a reader would take the old file for the result of this run.
    fs::remove(files.Hub());
    EXPECT_FALSE(ComponentFileWriter::Write(files, block, &error));
    EXPECT_NE(error.find("zv2HUB.HDR"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(files.Component())) << "no component file is left";
    // Counting the entries also catches a half-written file under another name, which the check on
    // the component's path alone would miss.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "only the module file";
}

TEST(WizardCommandTest, TheBlockIsLaidOutWordByWord)
{
    // WithFirstByte gives 0xA0001234 and Flags(4, 0xF6) gives 0x03FF04F6. The block mixes byte
    // orders: the sub-command goes out low byte first (19, 0, 0, 0), the other two words high byte
    // first (A0 00 12 34 and 03 FF 04 F6).
    const TestPatternCommand c{19, TestPatternCommand::WithFirstByte(0x1234, 0xA0), TestPatternCommand::Flags(4, 0xF6)};
    const std::array<uint8_t, 12> expected{19, 0, 0, 0, 0xA0, 0x00, 0x12, 0x34, 0x03, 0xFF, 0x04, 0xF6};
    EXPECT_EQ(c.Encode(), expected);
    EXPECT_EQ(TestPatternCommand::Decode(expected), c);
    // The top byte is replaced, not or-ed in: 0xA0123456 with first byte 0 becomes 0x00123456. The
    // closing pattern command of a run relies on this to get rid of the 0xA0.
    EXPECT_EQ(TestPatternCommand::WithFirstByte(0xA0123456, 0), 0x00123456u);
}

// The shipped channel against a controller manager's endpoint of this user: the
// bytes travel as laid out, and only the answer 200 counts as taken.
TEST(WizardCommandTest, TheControllerManagerChannelCountsOnlyATakenCommand)
{
    ScratchDir dir;
    // The override puts the endpoint into the scratch folder, apart from a controller manager that
    // may be running for this user. It is global to the process, so it is reset at the end of the
    // test.
    platform::SetLocalIpcFolderOverride(dir.path.string());
    const std::string name = "wizard-controller";
    ControllerManagerChannel channel(name, std::chrono::milliseconds(2000));
    // The channel is built before the endpoint exists, and the same object must find it later.
    // Found therefore has to look each time it is asked and may not keep its first answer.
    EXPECT_FALSE(channel.Found()) << "nobody serves the endpoint yet";
    EXPECT_FALSE(channel.Send({kLink, 0, 0}));

    platform::LocalEndpoint endpoint;
    ASSERT_TRUE(endpoint.Open(name));
    // The flag is atomic because the main thread sets it while the server thread reads it. The
    // plain vector below needs no lock, since the main thread reads it only after the join.
    std::atomic<bool> stop{false};
    std::vector<std::vector<uint8_t>> received;
    // The answers come from a thread of their own because Send waits for one, up to the two
    // seconds given above. Until the join only EXPECT checks may be used: an ASSERT that failed
    // would return and destroy a joinable thread, which terminates the process.
    std::thread server([&] {
        while (!stop) {
            // The wait is limited to 20 ms so that the loop looks at the stop flag again even when
            // no message comes.
            pollfd fd{endpoint.fd(), POLLIN, 0};
            ::poll(&fd, 1, 20);
            endpoint.ReceivePending(
                [](const platform::LocalMessage&, const platform::PeerCredentials&) {}, 1000,
                [&](const platform::LocalMessage& m, const platform::PeerCredentials&) -> std::optional<uint32_t> {
                    // Messages with another code get no answer and are not recorded, so the count
                    // of two below covers walking-point commands only.
                    if (m.code != localmessage::kWalkPoint)
                        return std::nullopt;
                    // The bytes are kept before the answer is chosen, so the refused end command
                    // counts among the received ones as well.
                    received.push_back(m.data);
                    // Sub-command 17 stands for a command the card did not take.
                    return m.data[0] == kEnd ? halvernrequest::kFailed : halvernrequest::kDone;
                });
        }
    });
    EXPECT_TRUE(channel.Found());
    const TestPatternCommand show{kShow, 0xA0000012, 0x03FF10F6};
    EXPECT_TRUE(channel.Send(show));
    EXPECT_FALSE(channel.Send({kEnd, 0x12, 0x03FF10F6}));
    stop = true;
    // The join comes before the first look at the received commands; it makes the server thread's
    // writes visible here and ends its use of the endpoint.
    server.join();
    platform::SetLocalIpcFolderOverride("");
    ASSERT_EQ(received.size(), 2u);
    const std::array<uint8_t, 12> bytes = show.Encode();
    EXPECT_EQ(received[0], std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Both steps work on the driver polarity and send it or-ed with the scan polarity. A choice that
// is in force already sends nothing, while Retry repeats the current state.
TEST(WizardStepTest, StepsOneAndTwoSwitchTheirBitInOppositeSenses)
{
    RecordingController card;
    // The step takes the first byte 0xA0 and the display flags from this command and fills in the
    // polarities itself.
    const TestPatternCommand given{kShow, 0xA0000000, 0x03FF10F6};

    // Step one, bit 1 (2): status 1 is the bit clear.
    PolarityStep first(PolarityStep::Kind::First, given, card, 0x30, 0x100);
    // The driver polarity 0x100 has bit 1 clear, which step one shows as status 1; choosing status
    // 2 gives 0x100 | 2 = 0x102.
    EXPECT_TRUE(first.Status1());
    EXPECT_EQ(first.ChooseStatus1(), SendResult::NotSent) << "status 1 is chosen already";
    EXPECT_EQ(first.ChooseStatus2(), SendResult::Taken);
    EXPECT_EQ(first.DriverPolarity(), 0x102u);
    EXPECT_EQ(first.ChooseStatus2(), SendResult::NotSent) << "a second click finds the bit set";
    EXPECT_EQ(first.ChooseStatus1(), SendResult::Taken);
    EXPECT_EQ(first.ChooseStatus1(), SendResult::NotSent);
    EXPECT_EQ(first.DriverPolarity(), 0x100u);
    EXPECT_EQ(first.Retry(), SendResult::Taken);
    EXPECT_EQ(first.Retry(), SendResult::Taken) << "Retry always sends";
    EXPECT_EQ(first.DriverPolarity(), 0x100u);
    // Four commands for seven calls: status 2, status 1 and two retries. The three choices that
    // changed nothing sent nothing.
    ASSERT_EQ(card.got.size(), 4u);
    // The polarities combine to 0x102 | 0x30 = 0x132 under the first byte 0xA0.
    EXPECT_EQ(card.got[0], (TestPatternCommand{kShow, 0xA0000132, 0x03FF10F6})) << "driver | scan, first byte 0xA0";

    // Step two, bit 3 (8): status 1 is the bit set.
    card.got.clear();
    // Driver polarity 0x2 has bit 3 clear, so step two opens at status 2. Status 1 sets the bit,
    // 0x2 | 8 = 0xA, and bit 1 from step one stays untouched.
    PolarityStep second(PolarityStep::Kind::Second, given, card, 0x30, 0x2);
    EXPECT_FALSE(second.Status1());
    EXPECT_EQ(second.ChooseStatus1(), SendResult::Taken);
    EXPECT_EQ(second.DriverPolarity(), 0xAu);
    EXPECT_EQ(second.ChooseStatus2(), SendResult::Taken);
    EXPECT_EQ(second.DriverPolarity(), 0x2u);
    EXPECT_EQ(second.ChooseStatus2(), SendResult::NotSent);
    EXPECT_EQ(card.got.size(), 2u);

    // A refused command keeps the new polarity: the next click goes on from there.
    card.refuseFrom = 1;
    PolarityStep refused(PolarityStep::Kind::First, given, card, 0, 0);
    EXPECT_EQ(refused.ChooseStatus2(), SendResult::Refused);
    EXPECT_EQ(refused.DriverPolarity(), 2u);
    // The polarity moved on although the command was refused, so the same choice again counts as
    // no change and sends nothing. Repeating the command takes Retry.
    EXPECT_EQ(refused.ChooseStatus2(), SendResult::NotSent);
}

TEST(WizardStepTest, StepFourLightsOneLineAndListsTheUsedOnes)
{
    RecordingController card;
    LineColourStep step({kShow, 0xA0000012, 0}, card, TestPatternCommand::Flags(8, 0x07));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(step.ShowLine(n), SendResult::Taken);
        EXPECT_EQ(card.got.back().displayFlags, 0x03FF0807u | (0x10u << (n - 1))) << "button " << n;
        EXPECT_EQ(card.got.back().scanSettings, 0xA0000012u);
    }
    EXPECT_EQ(step.Colour(0), 0);
    EXPECT_EQ(step.Colour(3), LineColourStep::kBlack);

    std::vector<int> colours;
    std::vector<uint8_t> order;
    step.SetColour(1, LineColourStep::kBlack);
    step.SetColour(2, 2);
    ASSERT_TRUE(step.Finish(colours, order));
    EXPECT_EQ(colours, (std::vector<int>{0, 2}));
    EXPECT_EQ(order, (std::vector<uint8_t>{0, 2}));

    for (int i = 0; i < 4; ++i)
        step.SetColour(i, LineColourStep::kBlack);
    // The two lists still hold the result of the successful call; a refused Finish must not touch
    // them.
    EXPECT_FALSE(step.Finish(colours, order)) << "every line black: the step stays open";
    EXPECT_EQ(colours, (std::vector<int>{0, 2})) << "and gives nothing";
}

TEST(WizardInputTest, TheFirstPageChecksSizesGroupsAndSplits)
{
    // One chip is enough here: an empty list is answered with a message of its own, which is
    // checked after the table.
    const std::vector<ChipRecord> chips{{L"DRV", 0, 0, 2}};
    struct Case {
        uint32_t h, v, groups;
        bool split = false;
        int mode = 0;
        bool rowD = false;
        const wchar_t* key = nullptr;
    };
    // The rows sit on the limits: a side may have 256 points but not 257, and the module 64 * 64 =
    // 4096 points but not 65 * 64 = 4160; the groups run from 1 to 32. Split mode 0 divides the
    // rows and mode 1 the columns, so 16 rows cannot be split among 3 groups, while 18 columns
    // can.
    const Case cases[] = {
        {256, 16, 2},
        {257, 1, 2, false, 0, false, L"IDS_MODULE_FIRSETDLG_MODULESIZEERROR"},
        {64, 64, 2},
        {65, 64, 2, false, 0, false, L"IDS_MODULE_FIRSETDLG_POINTSERROR"},
        {0, 16, 2, false, 0, false, L"IDS_MODULE_FIRSETDLG_POINTSERROR"},
        {16, 16, 33, false, 0, false, L"IDS_MODULE_FIRSETDLG_GROUPSERROR"},
        {16, 16, 0, false, 0, false, L"IDS_MODULE_FIRSETDLG_GROUPSERROR"},
        {16, 16, 32},
        {16, 16, 3, true, 0, false, L"IDS_MODULE_FIRSETDLG_UNSUPPORTHORZSPLIT"},
        {16, 18, 6, true, 0, true},
        {16, 16, 6, true, 0, true, L"IDS_MODULE_FIRSETDLG_UNSUPPORTHORZSPLIT"},
        {15, 16, 1, true, 0, true},
        {16, 15, 1, true, 1, true},
        {16, 16, 3, true, 1, false, L"IDS_MODULE_FIRSETDLG_UNSUPPORTVERTSPLIT"},
        {18, 16, 3, true, 1, false},
    };
    for (const Case& c : cases) {
        WizardInput in;
        in.horizontalPoints = c.h;
        in.verticalPoints = c.v;
        in.dataLineGroups = c.groups;
        in.split = c.split;
        in.splitMode = c.mode;
        in.rowSignalD = c.rowD;
        // Check returns null for an accepted input and otherwise the key of the message to show.
        // Null is turned into an empty text for the comparison, because std::wstring cannot be
        // built from a null pointer.
        const wchar_t* got = in.Check(chips);
        EXPECT_EQ(std::wstring(got ? got : L""), std::wstring(c.key ? c.key : L""))
            << c.h << " x " << c.v << ", " << c.groups << " groups, split " << c.split << " mode " << c.mode << " D "
            << c.rowD;
    }
    EXPECT_EQ(std::wstring(WizardInput{}.Check({})), L"IDS_MODULE_FIRSETDLG_CHIPLOADFAILED");

    struct TypeCase {
        ModuleKind kind;
        int mode;
        ModuleType type;
        std::array<uint32_t, 3> triple;
    };
    // The virtual pixel mode changes only the triple, not the type, and counts only for the
    // virtual kind: single and full colour with mode 1 still give zeros. Full colour has three
    // colours but line width 4, and it is the width that the hub's socket count is divided by.
    const TypeCase types[] = {
        {ModuleKind::SingleColour, 1, {1, 0, 1}, {0, 0, 0}}, {ModuleKind::FullColour, 1, {3, 1, 4}, {0, 0, 0}},
        {ModuleKind::DoubleColour, 0, {2, 2, 2}, {0, 0, 0}}, {ModuleKind::Virtual, 0, {4, 3, 4}, {0, 0, 0}},
        {ModuleKind::Virtual, 1, {4, 3, 4}, {1, 6, 7}},      {ModuleKind::Virtual, 2, {4, 3, 4}, {1, 7, 6}},
        {ModuleKind::Virtual, 3, {4, 3, 4}, {2, 5, 8}},      {ModuleKind::Virtual, 4, {4, 3, 4}, {2, 8, 5}},
    };
    for (const TypeCase& t : types) {
        WizardInput in;
        in.kind = t.kind;
        in.virtualPixelMode = t.mode;
        const ModuleType got = in.Type();
        EXPECT_EQ(std::tie(got.colourCount, got.typeCode, got.lineWidth),
                  std::tie(t.type.colourCount, t.type.typeCode, t.type.lineWidth))
            << int(t.kind);
        EXPECT_EQ(in.VirtualPixelTriple(), t.triple) << int(t.kind) << " mode " << t.mode;
    }
}

TEST(WizardChipListTest, NamesComeFromTheLanguageAttributeOrTheText)
{
    ScratchDir dir;
    WriteFile(dir.path / "ChipLib.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<main>\n"
              "<chip name=\"Driver\">\n"
              "<item><Specification lang_en-us=\"Driver A\">DRV-A</Specification><Type>3</Type><Polarity>2</Polarity></item>\n"
              "<item><Specification></Specification><Type>1</Type><Polarity>9</Polarity></item>\n"
              "<item><Specification>DRV-B</Specification><Polarity>14</Polarity></item>\n"
              "</chip>\n<chip name=\"Scan\">\n"
              "<item><Specification lang_zh-cn=\"\">DEC</Specification><Type>1</Type><Polarity>20480</Polarity></item>\n"
              "</chip>\n</main>\n");
    // For this language the attribute lang_en-us wins over the element's text, so the first chip
    // is "Driver A" and not "DRV-A". An attribute of another language is passed over, which leaves
    // "DEC" for the last one.
    const std::vector<ChipRecord> chips = ChipList::Load(dir.path / "ChipLib.xml", L"_en-us");
    ASSERT_EQ(chips.size(), 3u) << "the nameless item is skipped";
    EXPECT_EQ(chips[0].specification, L"Driver A");
    EXPECT_EQ(std::tie(chips[0].type, chips[0].scan, chips[0].polarity), std::make_tuple(3, 0, 2));
    EXPECT_EQ(chips[1].specification, L"DRV-B");
    EXPECT_EQ(std::tie(chips[1].type, chips[1].polarity), std::make_tuple(0, 14)) << "a missing Type is 0";
    EXPECT_EQ(chips[2].specification, L"DEC");
    // The scan mark comes from the section the item stands in; the item itself has no such
    // element.
    EXPECT_EQ(std::tie(chips[2].scan, chips[2].polarity), std::make_tuple(1, 20480));
    // A missing library is no error at this point. It gives an empty list, which the first page's
    // check then reports.
    EXPECT_TRUE(ChipList::Load(dir.path / "missing.xml", L"_en-us").empty());
}

namespace {

// The user's answers to the steps, given to the same step objects the dialogs drive.
class ScriptedSteps final : public IWizardStepRunner {
public:
    bool RunPolarityStep(PolarityStep& step) override
    {
        ++polaritySteps;
        // Steps are counted from 1, so 0 cancels none. The cancel comes before any click, and a
        // cancelled step therefore sends no command of its own.
        if (cancelAtPolarity == polaritySteps)
            return false;
        // The two choices look opposite but both set their bit, as the steps read status 1 in
        // opposite senses. A full run thus ends with the chip's polarity | 2 | 8, for example
        // 0x20A from 0x200.
        if (step.StepKind() == PolarityStep::Kind::First)
            step.ChooseStatus2();
        else
            step.ChooseStatus1();
        return true;
    }
    std::optional<uint16_t> RunScanIntervalStep() override { return interval; }
    bool RunLineColourStep(LineColourStep& step) override
    {
        // With acceptDefaults the array is overwritten by what the step opened with, so that a
        // test can read the defaults afterwards; otherwise the array is the user's answer.
        for (int i = 0; i < 4; ++i)
            if (acceptDefaults)
                colours[size_t(i)] = step.Colour(i);
            else
                step.SetColour(i, colours[size_t(i)]);
        step.ShowLine(1);
        return true;
    }
    void RunFinishStep(IntelligentSettingWizard& wizard) override
    {
        finished = true;
        if (!saveAs.empty())
            saveResult = wizard.SaveComponentAs(saveAs);
    }

    int polaritySteps = 0;
    int cancelAtPolarity = 0;
    std::optional<uint16_t> interval = 8;
    std::array<int, 4> colours{0, 1, 2, LineColourStep::kBlack};
    bool acceptDefaults = false;  // step four as it opens, its colours kept above
    bool finished = false;
    fs::path saveAs;
    // Null means that saving succeeded, so the start value has to be something else, or a finish
    // step that never ran would look like a success.
    const wchar_t* saveResult = L"not run";
};

// The order of the members matters: files is built from dir and bus from files, and members are
// initialised in the order of their declaration. As dir comes first it is also destroyed last,
// which removes the folder after the others are gone.
struct WizardRig {
    WizardRig() : files{dir.path / "temp"}, bus(files)
    {
        fs::create_directories(files.folder);
    }
    // The message callback captures this, and the wizard is handed the rig's bus by address, so
    // the rig must stay in place and outlive the wizard made here.
    IntelligentSettingWizard Make()
    {
        return IntelligentSettingWizard(chips, controller, steps, &bus, files,
                                        [this](const wchar_t* key) { told.push_back(key); });
    }
    ScratchDir dir;
    WizardFiles files;
    RecordingController controller;
    DesignerBus bus;
    ScriptedSteps steps;
    std::vector<std::wstring> told;
    // The fields are name, type, scan mark and polarity. The inputs name a scan chip at most, so
    // the runs take the last driver entry, DRV-PWM with 0x200; a driver appended here would change
    // the expected commands.
    std::vector<ChipRecord> chips{{L"DRV16", 0, 0, 0x100},
                                  {L"DEC3-8", 0, 1, 0x30},
                                  {L"DRV-PWM", 1, 0, 0x200},
                                  {L"DIRECT", 1, 1, 20480}};
};

design::BoxComponent ReadComponent(const fs::path& path)
{
    design::BoxComponent c;
    std::string error;
    // EXPECT is used because ASSERT works only in functions that return void. After a failed load
    // the callers get the component as it then stands.
    EXPECT_TRUE(design::BoxComponentFile::Load(path, c, &error)) << error;
    return c;
}

}  // namespace

// A full-colour module of 32 x 16 points in two data line groups, not split, on a
// direct-output scan chip (row value 4); the user takes the defaults of every step.
TEST(WizardRunTest, AFullColourModuleOfTwoGroupsFromNextToStepSix)
{
    WizardRig rig;
    rig.steps.saveAs = rig.dir.path / "saved" / "My box.MHR";
    fs::create_directories(rig.steps.saveAs.parent_path());
    WizardInput in;
    in.horizontalPoints = 32;
    in.verticalPoints = 16;
    in.dataLineGroups = 2;
    in.virtualPointPosition = 3;
    in.virtualPointLength = 5;
    in.scanChip = L"DIRECT";
    in.copyMode = 2;
    IntelligentSettingWizard wizard = rig.Make();
    ASSERT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Finished);
    EXPECT_TRUE(rig.told.empty());

    // Driver: the last driver chip (0x200); step one sets bit 1, step two bit 3.
    const uint32_t scan = 20480;  // 0x5000
    const uint32_t afterFirst = 0x200 | 2, afterSecond = afterFirst | 8;
    // The whole conversation in order. The third byte of the flags is the row value 4 until step
    // four, which puts the chosen interval 8 there. The last pattern command differs from the one
    // before it only in its first byte, now 0, and the end command repeats its words.
    const std::vector<TestPatternCommand> expected{
        {kLink, 0, 0},
        {kShow, 0xA0000000 | 0x200 | scan, 0x03FF04F6},
        {kShow, 0xA0000000 | afterFirst | scan, 0x03FF04F6},   // step one's click
        {kShow, 0xA0000000 | afterFirst | scan, 0x03FF04F7},
        {kShow, 0xA0000000 | afterSecond | scan, 0x03FF04F7},  // step two's click
        {kShow, 0xA0000000 | afterSecond | scan, 0x03FF04F5},
        {kShow, 0xA0000000 | afterSecond | scan, 0x03FF0817},  // step four lights line 1 (interval 8)
        {kShow, afterSecond | scan, 0x03FF0817},
        {kEnd, afterSecond | scan, 0x03FF0817},
    };
    EXPECT_EQ(rig.controller.got, expected);

    const ModuleSettingRecord& m = rig.bus.module;
    EXPECT_EQ(m.recordKind, 40);
    EXPECT_EQ(m.scanInterval, 8);
    EXPECT_EQ(std::tie(m.width, m.height), std::make_tuple(32u, 16u));
    EXPECT_EQ(m.name, L"zv2module");
    EXPECT_EQ(m.typeCode, 1u);
    EXPECT_EQ(m.virtualPixel, (std::array<uint32_t, 3>{0, 0, 0}));
    EXPECT_EQ(m.controllerEndpoint, "controller");
    EXPECT_EQ(m.colours, (std::vector<int>{0, 1, 2}));
    // Three used lines in each of two groups give 6 data lines. A group has 32 * 16 / 2 = 256
    // points, and with interval 8 each scan has 256 / 8 = 32.
    EXPECT_EQ(m.colourCount, 3u);
    EXPECT_EQ(m.groups, 2u);
    EXPECT_EQ(m.lines, 6u);
    EXPECT_EQ(m.pointsPerGroup, 256u);
    EXPECT_EQ(m.pointsPerScan, 32u);
    EXPECT_EQ(std::tie(m.virtualPointPosition, m.virtualPointLength), std::make_tuple(uint16_t(3), uint16_t(5)));
    EXPECT_EQ(m.driverChip.specification, L"DRV-PWM");
    EXPECT_EQ(m.driverChip.polarity, int32_t(afterSecond)) << "the adjusted polarity goes with the driver chip";
    EXPECT_EQ(m.scanChip.specification, L"DIRECT");
    EXPECT_EQ(m.copyMode, 2);
    EXPECT_EQ(std::tie(m.rowSignalD, m.colourSwap), std::make_tuple(0u, 0u));

    const HubGenerationRequest& h = rig.bus.hub;
    EXPECT_EQ(std::u16string(h.socketPath), rig.files.Socket().u16string());
    EXPECT_EQ(h.socketCount, 8) << "64 / 2 groups / line width 4";
    // The values follow from the answers: three used lines, two groups and line width 4. The base
    // list has four places, and the one beyond the used lines is 0.
    EXPECT_EQ(h.groupLength, 3);
    EXPECT_EQ(h.factor, 2);
    EXPECT_EQ(std::vector<uint8_t>(h.bases, h.bases + 4), (std::vector<uint8_t>{0, 1, 2, 0}));
    EXPECT_EQ(h.step, 4);
    EXPECT_EQ(wizard.HubPlugCount(), 8);

    // Two groups and no split: the file ends right after the hub's data.
    const design::BoxComponent c = ReadComponent(rig.files.Component());
    // The entry takes its name from the file, with a capital M, while the record given to the
    // module designer says "zv2module". The two spellings are distinct and must not be unified.
    EXPECT_EQ(c.moduleName, "zv2Module");
    EXPECT_EQ(c.moduleFile, "MDR 32x16");
    EXPECT_EQ(c.hubName, "zv2HUB");
    EXPECT_EQ(c.hubFile, ".HDR 8");
    EXPECT_FALSE(c.parameters.has_value());
    // Signature, then name length, name, size and data of the module (2 + 9 + 4 + 9) and of the
    // hub (2 + 6 + 4 + 6), 46 bytes in all. One byte more would mean that something follows the
    // hub's data.
    EXPECT_EQ(fs::file_size(rig.files.Component()), 4u + 2 + 9 + 4 + 9 + 2 + 6 + 4 + 6);

    // The peers in order: module designer, hub designer, settings dialog, the box
    // designer with the wizard's component, and with the copy step six saved.
    ASSERT_EQ(rig.bus.calls.size(), 5u);
    EXPECT_EQ(rig.bus.calls[0].target, WizardPeers::kModuleDesigner);
    EXPECT_EQ(rig.bus.calls[1].target, WizardPeers::kHubDesigner);
    EXPECT_EQ(std::tie(rig.bus.calls[2].target, rig.bus.calls[2].msg, rig.bus.calls[2].wparam),
              std::make_tuple(std::string(WizardPeers::kSettingsDialog), 22, WPARAM(1)));
    EXPECT_EQ(std::tie(rig.bus.calls[3].target, rig.bus.calls[3].msg, rig.bus.calls[3].wparam, rig.bus.calls[3].text),
              std::make_tuple(std::string(WizardPeers::kBoxDesigner), 23, WPARAM(0x10001),
                              rig.files.Component().wstring()));
    EXPECT_TRUE(rig.steps.finished);
    EXPECT_EQ(rig.steps.saveResult, nullptr);
    EXPECT_EQ(ReadFile(rig.steps.saveAs), ReadFile(rig.files.Component()));
    // The saved copy is announced with wparam 0, the wizard's own component with 0x10001, so the
    // receiver can tell them apart by more than the path.
    EXPECT_EQ(std::tie(rig.bus.calls[4].msg, rig.bus.calls[4].wparam, rig.bus.calls[4].text),
              std::make_tuple(23, WPARAM(0), rig.steps.saveAs.wstring()));
}

// Step four taken as it opens gives a line list the module's type accepts: as many
// lines at red as the type has colours, the others black.
TEST(WizardRunTest, StepFourDefaultsFitEveryModuleType)
{
    const int black = LineColourStep::kBlack;
    const std::vector<std::pair<ModuleKind, std::array<int, 4>>> cases{
        {ModuleKind::SingleColour, {0, black, black, black}},
        {ModuleKind::DoubleColour, {0, 0, black, black}},
        {ModuleKind::FullColour, {0, 0, 0, black}},
        {ModuleKind::Virtual, {0, 0, 0, 0}},
    };
    for (const auto& [kind, defaults] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each kind gets a new rig, so that messages and files of one pass cannot hide a failure
        // in the next.
        WizardRig rig;
        rig.steps.acceptDefaults = true;
        WizardInput in;
        in.kind = kind;
        in.horizontalPoints = 16;
        in.verticalPoints = 8;
        in.dataLineGroups = 1;
        in.scanChip = L"DEC3-8";
        IntelligentSettingWizard wizard = rig.Make();
        EXPECT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Finished);
        EXPECT_EQ(rig.steps.colours, defaults);
        // The line count is checked after step four, and a wrong one ends the run with a message,
        // as two lines for a full-colour module do further down. An empty list shows that the
        // defaults passed this check.
        EXPECT_TRUE(rig.told.empty()) << "no line message";
    }
}

// A single-colour module of 64 x 32 points in four groups, split horizontally with
// row signal D: the module designer gets one group's part, 64 x 16, and the
// component carries its parameter block; the range chosen in step six rewrites it.
TEST(WizardRunTest, ASplitSingleColourModuleCarriesItsParametersInTheComponent)
{
    WizardRig rig;
    rig.steps.interval = 4;
    rig.steps.colours = {LineColourStep::kBlack, 1, LineColourStep::kBlack, LineColourStep::kBlack};
    WizardInput in;
    in.kind = ModuleKind::SingleColour;
    in.horizontalPoints = 64;
    in.verticalPoints = 32;
    in.dataLineGroups = 4;
    in.split = true;
    in.splitMode = 0;
    in.rowSignalD = true;
    in.colourSwap = true;
    in.scanChip = L"DEC3-8";
    IntelligentSettingWizard wizard = rig.Make();
    ASSERT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Finished);

    ASSERT_EQ(rig.controller.got.size(), 9u);
    // Driver 0x200 and scan 0x30 give 0x230; the splitting shows only in the display flags, not in
    // the polarities.
    EXPECT_EQ(rig.controller.got[1], (TestPatternCommand{kShow, 0xA0000230, 0x03FF10F6})) << "row value 16";
    EXPECT_EQ(rig.controller.got[6].displayFlags, 0x03FF0417u) << "step four: interval 4, line 1";

    const ModuleSettingRecord& m = rig.bus.module;
    // With row signal D two groups share a part: 32 rows / (4 / 2) = 16. The record therefore
    // speaks of one group with 64 * 16 = 1024 points, and interval 4 leaves 1024 / 4 = 256 for
    // each scan.
    EXPECT_EQ(std::tie(m.width, m.height), std::make_tuple(64u, 16u));
    EXPECT_EQ(m.typeCode, 0u);
    EXPECT_EQ(m.colours, (std::vector<int>{1}));
    EXPECT_EQ(m.groups, 1u);
    EXPECT_EQ(m.lines, 1u);
    EXPECT_EQ(m.pointsPerGroup, 1024u);
    EXPECT_EQ(m.pointsPerScan, 256u);
    EXPECT_EQ(m.scanChip.specification, L"DEC3-8");
    EXPECT_EQ(std::tie(m.rowSignalD, m.colourSwap), std::make_tuple(1u, 1u));

    const HubGenerationRequest& h = rig.bus.hub;
    EXPECT_EQ(h.socketCount, 64) << "64 / line width 1 when split";
    EXPECT_EQ(std::tie(h.groupLength, h.factor, h.step), std::make_tuple(uint16_t(1), uint16_t(1), uint16_t(1)));
    EXPECT_EQ(h.bases[0], 1);

    design::BoxComponent c = ReadComponent(rig.files.Component());
    EXPECT_EQ(c.moduleFile, "MDR 64x16");
    ASSERT_TRUE(c.parameters.has_value());
    // The block describes the whole module, 64 x 32 in four groups, although the module file
    // beside it holds only the 64 x 16 part. The virtual point fields keep their defaults, as the
    // input does not set them.
    design::ComponentParameterBlock p;
    p.horizontalPoints = 64;
    p.verticalPoints = 32;
    p.driverPolarity = 0x200 | 2 | 8;
    p.scanPolarity = 0x30;
    p.dataLineGroups = 4;
    p.scanInterval = 4;
    p.hubPlugCount = 64;
    EXPECT_EQ(*c.parameters, p);
    EXPECT_EQ(rig.bus.calls[3].wparam, WPARAM(0x1010001)) << "row signal D in bits 24 and up";

    // Window message 4096 after the range dialog.
    EXPECT_EQ(wizard.OnModuleRange(nullptr), -1);
    // The message carries a pointer to two 32-bit numbers, width first. Only these two fields
    // change in the block, and the component is written and announced once more; a null pointer is
    // answered with -1.
    const int32_t range[2] = {48, 24};
    EXPECT_EQ(wizard.OnModuleRange(range), 0);
    c = ReadComponent(rig.files.Component());
    ASSERT_TRUE(c.parameters.has_value());
    EXPECT_EQ(std::tie(c.parameters->horizontalPoints, c.parameters->verticalPoints), std::make_tuple(48, 24));
    EXPECT_EQ(c.parameters->driverPolarity, p.driverPolarity);
    EXPECT_EQ(std::tie(rig.bus.calls.back().msg, rig.bus.calls.back().wparam), std::make_tuple(23, WPARAM(0x1010001)));
}

// Every way out after the link check sends {19 with first byte 0} and {17} last,
// so the module leaves the test pattern.
TEST(WizardRunTest, EveryEarlyEndTakesTheModuleOutOfTheTestPattern)
{
    struct Case {
        const char* name;
        // Each case bends one thing in a fresh rig before the wizard is made; a null message means
        // that the run must end without telling the user anything.
        std::function<void(WizardRig&, WizardInput&)> arrange;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"link check refused", [](WizardRig& r, WizardInput&) { r.controller.refuseFrom = 1; },
         L"IDS_MODULE_FIRSETDLG_CONNFAILED"},
        {"first pattern refused", [](WizardRig& r, WizardInput&) { r.controller.refuseFrom = 2; },
         L"IDS_MODULE_FIRSETDLG_CONNFAILED"},
        {"step one cancelled", [](WizardRig& r, WizardInput&) { r.steps.cancelAtPolarity = 1; }, nullptr},
        {"step two cancelled", [](WizardRig& r, WizardInput&) { r.steps.cancelAtPolarity = 2; }, nullptr},
        {"step three cancelled", [](WizardRig& r, WizardInput&) { r.steps.interval.reset(); }, nullptr},
        {"two lines for full colour",
         [](WizardRig& r, WizardInput&) { r.steps.colours = {0, LineColourStep::kBlack, 2, LineColourStep::kBlack}; },
         L"IDS_MODULE_FIRSETDLG_LINESERROR"},
        {"module designer failed", [](WizardRig& r, WizardInput&) { r.bus.moduleResult = -1; }, nullptr},
        {"no hub file", [](WizardRig& r, WizardInput&) { r.bus.writeHub = false; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WizardRig rig;
        WizardInput in;
        in.scanChip = L"DEC3-8";
        c.arrange(rig, in);
        // A component is already there before each run. In the case without a hub file the failed
        // write must remove it, so that an old result is not taken for a new one.
        WriteFile(rig.files.Component(), "from an earlier run");
        IntelligentSettingWizard wizard = rig.Make();
        EXPECT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Cancelled);
        // The shortest run is the refused link check: the check itself, the closing pattern and
        // the end command. The channel goes on refusing, but it records what it refuses, so both
        // closing commands are seen even then.
        ASSERT_GE(rig.controller.got.size(), 3u);
        const TestPatternCommand& show = rig.controller.got[rig.controller.got.size() - 2];
        EXPECT_EQ(show.subCommand, kShow);
        EXPECT_EQ(show.scanSettings >> 24, 0u);
        EXPECT_EQ(rig.controller.got.back().subCommand, kEnd);
        EXPECT_EQ(rig.told, c.message ? std::vector<std::wstring>{c.message} : std::vector<std::wstring>{});
        EXPECT_FALSE(rig.steps.finished);
        for (const DesignerBus::Call& call : rig.bus.calls)
            EXPECT_NE(call.msg, WizardPeers::kLoadComponent) << "nothing is announced";
        if (std::string(c.name) == "no hub file") {
            EXPECT_FALSE(fs::exists(rig.files.Component())) << "no component file is left";
        }
    }

    // Before the link check: no controller manager, or a refused input, sends nothing.
    WizardRig rig;
    rig.controller.found = false;
    WizardInput in;
    IntelligentSettingWizard wizard = rig.Make();
    EXPECT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Refused);
    in.horizontalPoints = 300;
    // The controller manager is still not found, yet the message is now about the size: the input
    // is checked before the channel is looked for. The second call also shows that a refusal
    // leaves the wizard usable.
    EXPECT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Refused);
    EXPECT_EQ(rig.told, (std::vector<std::wstring>{L"IDS_MODULE_FIRSETDLG_CONNFAILED",
                                                    L"IDS_MODULE_FIRSETDLG_MODULESIZEERROR"}));
    EXPECT_TRUE(rig.controller.got.empty());
}

TEST(WizardRunTest, WithoutTheNotificationServiceTheWizardEndsAndSaysSo)
{
    WizardRig rig;
    IntelligentSettingWizard wizard(rig.chips, rig.controller, rig.steps, nullptr, rig.files,
                                    [&](const wchar_t* key) { rig.told.push_back(key); });
    WizardInput in;
    // The missing service is noticed only after the test pattern has started, so the outcome is
    // Cancelled and not Refused, and the end command still has to go out.
    EXPECT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Cancelled);
    EXPECT_EQ(rig.told, std::vector<std::wstring>{L"IDS_MODULE_FIRSETDLG_MSGPLUGINNOLOAD"});
    EXPECT_EQ(rig.controller.got.back().subCommand, kEnd);
}

TEST(WizardRunTest, StepSixSaysWhenTheCopyCannotBeSaved)
{
    WizardRig rig;
    rig.steps.saveAs = rig.dir.path / "no such folder" / "box.MHR";
    IntelligentSettingWizard wizard = rig.Make();
    WizardInput in;
    ASSERT_EQ(wizard.Next(in), IntelligentSettingWizard::Outcome::Finished);
    // A failed save does not undo the run: the outcome stays Finished, and the finish step alone
    // learns of the failure through the returned key.
    EXPECT_EQ(std::wstring(rig.steps.saveResult), L"IDS_MODULE_STEP6DLG_SAVEMHRFAILED");
    EXPECT_EQ(rig.bus.calls.back().wparam, WPARAM(0x10001)) << "only the wizard's own announcement went";
    EXPECT_TRUE(fs::exists(rig.files.Component())) << "the temporary component stays";
}
