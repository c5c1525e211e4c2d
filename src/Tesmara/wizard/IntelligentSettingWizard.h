#pragma once
// The intelligent-setting wizard's driver, without widgets: what the first page does
// on "Next". It checks the page's input, lights the module in test patterns through
// the controller manager, runs the step dialogs (through the runner the page gives),
// has the module designer (notification 18) and the hub designer (notification 19)
// write the module and hub files, packs them into the box component file, announces
// it to the box designer (notification 23) and ends with step six.
//
// Order of the commands: link check {9, 0, 0}; {19, polarity with first byte 0xA0,
// pattern 0xF6}; step one; pattern 0xF7; step two; pattern 0xF5; steps three and
// four; then, once every file exists, {19, first byte 0} and {17}. Once the link
// check was sent, a refusal, a cancelled step or a failed peer ends the wizard with
// that same pair of commands, so the module leaves the test pattern.

#include "Tesmara/wizard/ChipList.h"
#include "Tesmara/wizard/LineColourStep.h"
#include "Tesmara/wizard/ModuleSettingRecord.h"
#include "Tesmara/wizard/PolarityStep.h"
#include "Tesmara/wizard/TestPatternChannel.h"
#include "Tesmara/wizard/WizardFiles.h"
#include "Tesmara/wizard/WizardInput.h"
#include "common/SettingsDialogIds.h"
#include "common/design/HubGenerationRequest.h"
#include "common/design/lib/BoxComponentFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class INotifyService;

namespace tesmara {

class IntelligentSettingWizard;

// Runs one step modally; true when the user went on with "Next".
class IWizardStepRunner {
public:
    virtual ~IWizardStepRunner() = default;
    virtual bool RunPolarityStep(PolarityStep& step) = 0;
    // The scan interval (1 to 16), none when cancelled.
    virtual std::optional<uint16_t> RunScanIntervalStep() = 0;
    virtual bool RunLineColourStep(LineColourStep& step) = 0;
    virtual void RunFinishStep(IntelligentSettingWizard& wizard) = 0;
};

struct WizardPeers {
    static constexpr const char* kModuleDesigner = "7B466530-8CCF-4c48-AB8A-0F8F1F0E0C71";
    static constexpr const char* kHubDesigner = "9CFB152C-A681-4084-9D7F-D99AA2265B45";
    static constexpr const char* kSettingsDialog = CLSID_SETTINGS_DIALOG;
    static constexpr const char* kBoxDesigner = "C81E004A-AE93-43a0-8B75-358576608381";
    static constexpr int kEditCellDesign = 17;
    static constexpr int kLayOutModule = 18;
    static constexpr int kBuildHub = 19;
    static constexpr int kSettingsDone = 22;
    static constexpr int kLoadComponent = 23;
    static constexpr int kWriteModuleRange = 33;
    static constexpr uint32_t kHubPins = 64;
};

class IntelligentSettingWizard {
public:
    enum class Outcome { Refused, Cancelled, Finished };
    // Shows the text of a language key in a "Prompt" message box.
    using Tell = std::function<void(const wchar_t* key)>;

    // `notify` may be null (no notification service).
    IntelligentSettingWizard(std::vector<ChipRecord> chips, ITestPatternChannel& channel, IWizardStepRunner& steps,
                             INotifyService* notify, WizardFiles files, Tell tell);

    // "Next" of the first page. Refused: a check failed, nothing was sent (or only
    // the failed link check); Cancelled: the wizard ended early; Finished: step six ran.
    Outcome Next(const WizardInput& input);

    // The component file from the files of the temporary folder, with the page's
    // points; false when it cannot be written (no file is left then).
    bool BuildComponentFile();
    // The same with the given points in the parameter block, announced to the box
    // designer; false when it cannot be written or there is no notification service.
    bool WriteComponentFile(int32_t horizontalPoints, int32_t verticalPoints);
    // Window message 4096 of the first page: `points` holds horizontal and vertical
    // points; 0 when the file was written and announced, -1 otherwise.
    int OnModuleRange(const int32_t* points);
    // Step six's "Finish": copies the component file to `target` (replacing a file
    // there) and announces the copy. Null on success, else the key of the message.
    const wchar_t* SaveComponentAs(const std::filesystem::path& target);

    // The notification service the wizard reaches its peers through (null for none).
    INotifyService* Notify() const { return m_notify; }
    const std::vector<ChipRecord>& Chips() const { return m_chips; }
    const WizardFiles& Files() const { return m_files; }
    const ModuleSettingRecord& Module() const { return m_module; }
    const HubGenerationRequest& Hub() const { return m_hub; }
    const ChipRecord& DriverChip() const { return m_driverChip; }
    const ChipRecord& ScanChip() const { return m_scanChip; }
    uint16_t ScanInterval() const { return m_scanInterval; }
    uint16_t HubPlugCount() const { return m_hubPlugCount; }
    design::ComponentParameterBlock Parameters(int32_t horizontalPoints, int32_t verticalPoints) const;

private:
    Outcome Run();
    bool Send(uint32_t subCommand, uint8_t firstByte, uint8_t pattern);
    Outcome CleanUp();
    void FillModule(const std::vector<int>& colours);
    void FillHub(const std::vector<uint8_t>& lineOrder);
    bool Announce(const std::filesystem::path& path, intptr_t flags);

    std::vector<ChipRecord> m_chips;
    ITestPatternChannel& m_channel;
    IWizardStepRunner& m_steps;
    INotifyService* m_notify;
    WizardFiles m_files;
    Tell m_tell;

    WizardInput m_input;
    ChipRecord m_scanChip;
    ChipRecord m_driverChip;
    TestPatternCommand m_command;
    uint32_t m_row = 16;
    uint16_t m_scanInterval = 0;
    uint16_t m_hubPlugCount = 16;
    ModuleSettingRecord m_module;
    HubGenerationRequest m_hub{};
};

}  // namespace tesmara
