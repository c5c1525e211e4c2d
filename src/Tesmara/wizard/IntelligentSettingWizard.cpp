/*
 * Drives the module test from the entered values to a finished component file. Next() checks and
 * stores the input and picks the chip records; Run() sends test patterns, has the step runner ask
 * the user about them and feeds the answers into later commands. Then the module designer and the
 * hub designer are asked for their parts, which are packed into one component and announced to the
 * box designer. Results pass from stage to stage in the members, so the order of the stages
 * matters. WriteComponentFile() and SaveComponentAs() work later on what the run left behind.
 */
#include "Tesmara/wizard/IntelligentSettingWizard.h"

#include "Tesmara/wizard/ComponentFileWriter.h"
#include "common/INotifyService.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <string>

namespace tesmara {
namespace {

// Order of use: the first pattern goes out before step one, the second after it and the third
// after step two. The line pattern serves the colour step.
constexpr uint8_t kFirstPattern = 0xF6;
constexpr uint8_t kSecondPattern = 0xF7;
constexpr uint8_t kThirdPattern = 0xF5;
constexpr uint8_t kLinePattern = 0x07;
constexpr uint32_t kFullRow = 16;
constexpr uint32_t kDirectOutputRow = 4;
constexpr intptr_t kWizardAnnouncement = 0x10001;

// Bits 12 to 15 of a scan chip's polarity: 5 and 10 are the direct-output chips.
uint32_t RowValue(uint32_t scanPolarity)
{
    // Polarity 0x5000 gives kind 5 and so row value 4; 0x1000 gives kind 1 and row value 16.
    const uint32_t kind = (scanPolarity >> 12) & 0xF;
    return kind == 5 || kind == 10 ? kDirectOutputRow : kFullRow;
}

}  // namespace

// The channel, the step runner and the notify service are borrowed and must outlive the wizard.
// The notify service may be null; that is reported where it is first needed, after the user's
// steps.
IntelligentSettingWizard::IntelligentSettingWizard(std::vector<ChipRecord> chips, ITestPatternChannel& channel,
                                                   IWizardStepRunner& steps, INotifyService* notify, WizardFiles files,
                                                   Tell tell)
    : m_chips(std::move(chips)),
      m_channel(channel),
      m_steps(steps),
      m_notify(notify),
      m_files(std::move(files)),
      m_tell(std::move(tell))
{
}

IntelligentSettingWizard::Outcome IntelligentSettingWizard::Next(const WizardInput& input)
{
    if (const wchar_t* key = input.Check(m_chips)) {
        m_tell(key);
        return Outcome::Refused;
    }
    m_input = input;
    // Reset before the search, so that no chip or interval of an earlier run on this object
    // remains.
    m_scanChip = ChipRecord{};
    m_driverChip = ChipRecord{};
    m_scanInterval = 0;
    m_hubPlugCount = 16;
    for (const ChipRecord& chip : m_chips) {
        if (chip.scan != 0 && chip.specification == input.scanChip)
            m_scanChip = chip;
        else if (chip.scan == 0)
            m_driverChip = chip;
    }
    // Tested before any command goes out, so this refusal needs no CleanUp().
    if (!m_channel.Found()) {
        m_tell(L"IDS_MODULE_FIRSETDLG_CONNFAILED");
        return Outcome::Refused;
    }
    return Run();
}

// Builds the settings anew from the current chips, so a polarity changed by a step is picked up.
// Driver polarity 0x10 and scan polarity 0x5000 join to 0x5010 before WithFirstByte is applied.
bool IntelligentSettingWizard::Send(uint32_t subCommand, uint8_t firstByte, uint8_t pattern)
{
    m_command.subCommand = subCommand;
    m_command.scanSettings = TestPatternCommand::WithFirstByte(
        uint32_t(m_driverChip.polarity) | uint32_t(m_scanChip.polarity), firstByte);
    m_command.displayFlags = TestPatternCommand::Flags(m_row, pattern);
    return m_channel.Send(m_command);
}

// Ends the test in two commands: the pattern once more with 0 as first byte, where the run uses
// kTesting, then the end command. Their results are ignored. Run() also calls this on success and
// then drops the Cancelled result.
IntelligentSettingWizard::Outcome IntelligentSettingWizard::CleanUp()
{
    m_command.subCommand = TestPatternCommand::kShowPattern;
    m_command.scanSettings = TestPatternCommand::WithFirstByte(m_command.scanSettings, 0);
    m_channel.Send(m_command);
    m_command.subCommand = TestPatternCommand::kEndPattern;
    m_channel.Send(m_command);
    return Outcome::Cancelled;
}

IntelligentSettingWizard::Outcome IntelligentSettingWizard::Run()
{
    // The link check with zero settings comes first, so a refused connection is reported before
    // the user is asked anything.
    m_command = TestPatternCommand{TestPatternCommand::kLinkCheck, 0, 0};
    if (!m_channel.Send(m_command)) {
        m_tell(L"IDS_MODULE_FIRSETDLG_CONNFAILED");
        return CleanUp();
    }
    // Must be set before the first Send(), which puts m_row into the display flags.
    m_row = RowValue(uint32_t(m_scanChip.polarity));
    if (!Send(TestPatternCommand::kShowPattern, TestPatternCommand::kTesting, kFirstPattern)) {
        m_tell(L"IDS_MODULE_FIRSETDLG_CONNFAILED");
        return CleanUp();
    }

    const uint8_t patterns[2] = {kSecondPattern, kThirdPattern};
    const PolarityStep::Kind kinds[2] = {PolarityStep::Kind::First, PolarityStep::Kind::Second};
    for (int i = 0; i < 2; ++i) {
        PolarityStep step(kinds[i], m_command, m_channel, uint32_t(m_scanChip.polarity),
                          uint32_t(m_driverChip.polarity));
        if (!m_steps.RunPolarityStep(step))
            return CleanUp();
        // Taken over before Send(), which reads m_driverChip. The second step then starts from the
        // polarity chosen in the first.
        m_driverChip.polarity = int32_t(step.DriverPolarity());
        m_command = step.Command();
        if (!Send(TestPatternCommand::kShowPattern, TestPatternCommand::kTesting, patterns[i])) {
            m_tell(L"IDS_MODULE_FIRSETDLG_CONNFAILED");
            return CleanUp();
        }
    }

    const std::optional<uint16_t> interval = m_steps.RunScanIntervalStep();
    // Checked although the dialog offers 1 to 16: the runner is an interface, and FillModule()
    // divides by this value.
    if (!interval || *interval < 1 || *interval > 16)
        return CleanUp();
    m_scanInterval = *interval;
    LineColourStep lines(m_command, m_channel, TestPatternCommand::Flags(m_scanInterval, kLinePattern),
                         m_input.Type().colourCount);
    std::vector<int> colours;
    std::vector<uint8_t> lineOrder;
    if (!m_steps.RunLineColourStep(lines) || !lines.Finish(colours, lineOrder))
        return CleanUp();
    m_command = lines.Command();
    // The list must be as long as the type's colour count: with a count of 3, two entries end the
    // run with a message.
    if (colours.size() != m_input.Type().colourCount) {
        m_tell(L"IDS_MODULE_FIRSETDLG_LINESERROR");
        return CleanUp();
    }

    FillModule(colours);
    if (!m_notify) {
        m_tell(L"IDS_MODULE_FIRSETDLG_MSGPLUGINNOLOAD");
        return CleanUp();
    }
    // The designer gets the record itself, not a copy, so what it changes there stays in m_module,
    // where step six reads the size. Any answer but 0 ends the run.
    if (m_notify->Send(WizardPeers::kModuleDesigner, WizardPeers::kLayOutModule, 0,
                       reinterpret_cast<LPARAM>(&m_module)) != 0)
        return CleanUp();
    FillHub(lineOrder);
    if (m_notify->Send(WizardPeers::kHubDesigner, WizardPeers::kBuildHub, reinterpret_cast<WPARAM>(&m_hub), 0) != 0)
        return CleanUp();
    // Packs the module and hub files from disk, so it has to come after both designers have
    // answered.
    if (!BuildComponentFile())
        return CleanUp();

    m_notify->Send(WizardPeers::kSettingsDialog, WizardPeers::kSettingsDone, 1, 0);
    // The test ends before the component is announced and the finish step opens, so no test
    // command of this run follows them.
    CleanUp();
    // Row signal D adds bit 24 to the announcement: 0x10001 becomes 0x1010001.
    Announce(m_files.Component(), kWizardAnnouncement + (intptr_t(m_input.rowSignalD ? 1 : 0) << 24));
    m_steps.RunFinishStep(*this);
    return Outcome::Finished;
}

void IntelligentSettingWizard::FillModule(const std::vector<int>& colours)
{
    const WizardInput& in = m_input;
    ModuleSettingRecord& m = m_module;
    m = ModuleSettingRecord{};
    m.scanInterval = m_scanInterval;
    // A split module is one data line group of the whole: the split side is divided
    // by the groups, by half of them with row signal D (each row address carries two
    // rows); the check before the test made sure it divides.
    const uint32_t divisor = std::max<uint32_t>(in.SplitDivisor(), 1);
    // Split mode 1 cuts the width, mode 0 the height: 64 by 32 points with divisor 2 become 32 by
    // 32 or 64 by 16.
    m.width = in.split && in.splitMode == 1 ? in.horizontalPoints / divisor : in.horizontalPoints;
    m.height = in.split && in.splitMode == 0 ? in.verticalPoints / divisor : in.verticalPoints;
    const ModuleType type = in.Type();
    m.typeCode = type.typeCode;
    m.virtualPixel = in.VirtualPixelTriple();
    m.controllerEndpoint = m_channel.Endpoint();
    m.colours = colours;
    m.colourCount = uint32_t(colours.size());
    m.groups = in.split ? 1 : in.dataLineGroups;
    // Unsplit, with 64 by 32 points, 3 colours, 2 groups and interval 8: 6 lines, 2048 / 2 = 1024
    // points per group and 1024 / 8 = 128 per scan. The divisions drop a remainder and need at
    // least one group.
    m.lines = m.colourCount * m.groups;
    m.pointsPerGroup = m.width * m.height / m.groups;
    m.pointsPerScan = m.pointsPerGroup / m_scanInterval;
    m.virtualPointPosition = uint16_t(in.virtualPointPosition);
    m.virtualPointLength = uint16_t(in.virtualPointLength);
    m.driverChip = m_driverChip;
    m.scanChip = m_scanChip;
    m.copyMode = in.copyMode;
    m.split = in.split ? 1 : 0;
    m.rowSignalD = in.rowSignalD ? 1 : 0;
    m.socketFile = in.socketFile;
    m.colourSwap = in.colourSwap ? 1 : 0;
}

void IntelligentSettingWizard::FillHub(const std::vector<uint8_t>& lineOrder)
{
    m_hub = HubGenerationRequest{};
    const std::u16string socket = m_files.Socket().u16string();
    // A long path is cut one element short of the array, so the zero left by the reset above ends
    // the string.
    std::copy_n(socket.begin(), std::min(socket.size(), std::size(m_hub.socketPath) - 1), m_hub.socketPath);
    const ModuleType type = m_input.Type();
    const uint32_t groups = m_input.split ? 1 : m_input.dataLineGroups;
    // Whole-number division, first by the groups, then by the line width. The member keeps the
    // result for Parameters(), which runs after this.
    m_hubPlugCount = uint16_t(WizardPeers::kHubPins / groups / type.lineWidth);
    m_hub.socketCount = m_hubPlugCount;
    m_hub.groupLength = uint16_t(type.colourCount);
    m_hub.factor = uint16_t(groups);
    // Stops at the shorter of the two lists; bases that get no line keep their reset value.
    for (size_t i = 0; i < lineOrder.size() && i < std::size(m_hub.bases); ++i)
        m_hub.bases[i] = lineOrder[i];
    m_hub.step = uint16_t(type.lineWidth);
}

// The points are arguments because the first build stores the entered size and a range change
// stores the chosen one. The other values come from the input and the finished run.
design::ComponentParameterBlock IntelligentSettingWizard::Parameters(int32_t horizontalPoints,
                                                                     int32_t verticalPoints) const
{
    design::ComponentParameterBlock p;
    p.horizontalPoints = horizontalPoints;
    p.verticalPoints = verticalPoints;
    p.driverPolarity = uint32_t(m_driverChip.polarity);
    p.scanPolarity = uint32_t(m_scanChip.polarity);
    p.dataLineGroups = int32_t(m_input.dataLineGroups);
    p.virtualPointPosition = int32_t(m_input.virtualPointPosition);
    p.virtualPointLength = int32_t(m_input.virtualPointLength);
    p.scanInterval = m_scanInterval;
    p.hubPlugCount = m_hubPlugCount;
    return p;
}

// Writes with the entered size and leaves the announcement to Run(), which reports to the settings
// dialog and ends the test first.
bool IntelligentSettingWizard::BuildComponentFile()
{
    std::optional<design::ComponentParameterBlock> block;
    if (m_input.HasParameterBlock())
        block = Parameters(int32_t(m_input.horizontalPoints), int32_t(m_input.verticalPoints));
    return ComponentFileWriter::Write(m_files, block);
}

// Writes and announces in one call. Without a parameter block the two sizes go unused, and a
// change reaches the component through the embedded module file.
bool IntelligentSettingWizard::WriteComponentFile(int32_t horizontalPoints, int32_t verticalPoints)
{
    std::optional<design::ComponentParameterBlock> block;
    if (m_input.HasParameterBlock())
        block = Parameters(horizontalPoints, verticalPoints);
    if (!ComponentFileWriter::Write(m_files, block))
        return false;
    if (!m_notify) {
        m_tell(L"IDS_MODULE_FIRSETDLG_MSGPLUGINNOLOAD");
        return false;
    }
    return Announce(m_files.Component(), kWizardAnnouncement + (intptr_t(m_input.rowSignalD ? 1 : 0) << 24));
}

// Expects two values, width then height. Returns 0 once the file is written and announced, -1 for
// null or a failure.
int IntelligentSettingWizard::OnModuleRange(const int32_t* points)
{
    if (points == nullptr)
        return -1;
    return WriteComponentFile(points[0], points[1]) ? 0 : -1;
}

// The path text lives until this call returns, so the receiver has to use or copy it within
// Send(). The receiver's answer is not looked at: true means that the message was sent.
bool IntelligentSettingWizard::Announce(const std::filesystem::path& path, intptr_t flags)
{
    if (!m_notify)
        return false;
    const std::wstring text = platform::WideFromPath(path);
    m_notify->Send(WizardPeers::kBoxDesigner, WizardPeers::kLoadComponent, WPARAM(flags),
                   reinterpret_cast<LPARAM>(text.c_str()));
    return true;
}

// Returns null on success, else the key of the message to show. The file is copied before the
// notify service is tested, so without the service the copy exists although a key comes back.
const wchar_t* IntelligentSettingWizard::SaveComponentAs(const std::filesystem::path& target)
{
    std::string bytes;
    const bool copied = platform::ReadWholeFile(m_files.Component(), bytes) &&
                        platform::WriteFileAtomically(target, bytes);
    std::error_code ignored;
    if (!copied || !std::filesystem::is_regular_file(target, ignored))
        return L"IDS_MODULE_STEP6DLG_SAVEMHRFAILED";
    if (!m_notify)
        return L"IDS_MODULE_FIRSETDLG_MSGPLUGINNOLOAD";
    Announce(target, 0);
    return nullptr;
}

}  // namespace tesmara
