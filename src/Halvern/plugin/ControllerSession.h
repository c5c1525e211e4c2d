#pragma once
// One attached sending card as the controller manager keeps it: its link core, its
// control dialog's model with the real start-up, and the panel operations the pipe
// commands reach. Made when the card arrives; the last user of its pipe device
// ends it (a command may still run on it after the card has left). The dialog's
// link thread runs the detection loop on the card from its attachment on.

#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/detect/DetectionLinkLoop.h"
#include "Halvern/detect/DetectionLoop.h"
#include "Halvern/detect/BoxTypeTable.h"
#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/detect/LinkModeSteps.h"
#include "Halvern/dialogs/SenderCardControl.h"
#include "Halvern/files/OffsetSettings.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/models/BoxStateCounts.h"
#include "Halvern/models/ControlDialogModel.h"
#include "Halvern/models/ControlDialogViewRelay.h"
#include "Halvern/models/PanelServiceOperations.h"
#include "Halvern/models/PictureQualityOperations.h"
#include "Halvern/models/ScreenSummarySnapshot.h"
#include "Halvern/pipes/ControllerPipeDevice.h"
#include "Halvern/startup/SenderSettingsRecord.h"
#include "Halvern/startup/SenderStartup.h"
#include "Halvern/startup/SenderStartupLink.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

class ILinkClock;
class ILPC23XXChipCommInterface;

struct ControllerSessionServices {
    ILinkClock* clock = nullptr;
    ILinkSettingsStore* settings = nullptr;
    IScreenDataSource* screenData = nullptr;
    IDriverAssociation* association = nullptr;
    std::filesystem::path programFolder;  // empty: the program folder
    std::function<ProgramVersion()> version;  // empty: the run-info file's version
};

class ControllerSession {
public:
    ControllerSession(const ControllerSessionServices& services, const DeviceKey& key);
    ~ControllerSession();
    ControllerSession(const ControllerSession&) = delete;
    ControllerSession& operator=(const ControllerSession&) = delete;

    // Binds the card's device object (the session releases it).
    void Attach(ILPC23XXChipCommInterface* device);

    // The pipe device; it keeps the whole session alive while it is used.
    static PipeDevicePtr PipeDevice(const std::shared_ptr<ControllerSession>& session);

    const DeviceKey& Key() const { return m_key; }
    ControlDialogModel& Dialog() { return m_dialog; }
    // The link's operation state (change it under the device lock).
    LinkOperationState& State() { return m_state; }
    // Where the dialog's view updates go (the window that shows the controller).
    ControlDialogViewRelay& ViewRelay() { return m_viewRelay; }
    ControllerPipeDevice& PipeOperations() { return m_pipeDevice; }
    // What the controller's small dialogs (status bar, power card, logo) reach.
    SenderCardControl& CardControl() { return m_cardControl; }
    // What the picture-quality dialogs and the environment view reach.
    PictureQualityOperations& PictureQuality() { return m_pictureQuality; }
    // The program folder the controller's files lie in (ends with '/').
    const std::string& ProgramFolder() const { return m_programFolder; }
    MCBLinkCore& Core() { return m_core; }
    const DetectionLoop& Detection() const { return m_detection; }

    // The panel's commands over all controllers: the detection cycle paused (it
    // skips its work) or running again; a wait until the running transaction ended.
    void SetPatrolPaused(bool paused) { m_detection.detectPaused = paused; }
    bool PatrolPaused() const { return m_detection.detectPaused; }
    bool WaitDeviceIdle() { return m_panel.WaitDeviceIdle(); }
    // The automatic saves of the box data and of the cards' start-up settings.
    void SetAutoSaveData(bool on);
    void SetAutoSaveStartSettings(bool on);
    // The sending card's settings texts; false when the card has none to report.
    bool GetSenderSettingTexts(SenderSettingsRecord& record);
    // Box counts, brightness and offsets for the main panel's summary; false while
    // the board or the driver is not ready. It is what the last detection cycle
    // published: the call never waits for the device lock.
    bool GetScreenSummary(ScreenSummary& summary) const;

private:
    DeviceKey m_key;
    std::string m_programFolder;
    LinkCoreSettings m_coreSettings;
    MCBLinkCore m_core;
    LinkOperationState m_state;
    // The loaded driver's box types; rebuilt with the device lock held whenever the
    // dialog loads or clears the screen records, read by the link steps under it.
    BoxTypeTable m_boxTypes;
    LinkModeContext m_linkContext;
    LinkModeSteps m_steps;
    DetectionLoop m_detection;
    DetectionLinkLoop m_linkLoop;
    SenderStartup m_startup;
    SenderStartupLink m_startupLink;
    ControlDialogViewRelay m_viewRelay;
    ControlDialogModel m_dialog;
    ReceiverValueUpdates m_values;
    PanelServiceOperations m_panel;
    BoxStateCounts m_boxCounts;
    ControllerPipeDevice m_pipeDevice;
    SenderCardControl m_cardControl;
    PictureQualityOperations m_pictureQuality;

    ScreenSummarySnapshot m_summary;

    void RefreshDetectionInputs();
    // The codes the automatic brightness gave the screen while it is on.
    std::optional<std::array<uint8_t, 3>> AutoBrightnessCodes();
    // Those, else the codes the boxes last reported alike (the main panel's fixed
    // codes until then).
    std::array<uint8_t, 3> CurrentBrightnessCodes();
    // Counts the boxes for the summary and publishes them; the device lock is held.
    void PublishScreenSummary();
};
