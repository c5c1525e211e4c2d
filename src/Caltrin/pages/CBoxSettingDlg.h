#pragma once
// The box settings page: the box's base parameters (name, size in pixels, module
// connection mode, the box component that supplies module and hub), its display
// parameters as chosen from the shipped lists, box files loaded and saved and the
// standby picture shown by the box designer of the plug-in (through notifications
// to it), and sending the box to the cards through the controller manager (the send
// runs on its own thread under the progress dialog). A refused or failed send, save
// or load leaves every field as it was. The display parameters' lists are its
// BoxDisplayFields.

#include "common/design/lib/BoxComponentFile.h"
#include "Caltrin/model/BoxSettingsRecord.h"
#include "Caltrin/pages/BoxDisplayFields.h"
#include "Caltrin/send/BoxSendWorker.h"
#include "Caltrin/send/LayoutTestSession.h"
#include "common/widgets/SendProgressDialog.h"
#include "platform/Types.h"

#include <QWidget>

#include <array>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace caltrin {

using cardsend::SendProgressDialog;

class CBoxSettingDlg final : public QWidget {
public:
    // What the page takes from the module driver file of a box component.
    struct ModuleFacts {
        int32_t width = 0;  // pixels across and down of one module
        int32_t height = 0;
        uint16_t scanCount = 0;
        uint32_t typeWord = 0;  // decides whether the scan order can be edited
    };

    struct Services {
        controllerpipes::IControllerPipes* pipes = nullptr;
        IBoxSendChain* chain = nullptr;
        std::function<std::wstring(const wchar_t* key)> text;
        std::function<void(int ms)> pause;  // on the send worker
        int syncPollRounds = cardsend::CommandPipeSession::kSyncPollRounds;  // of the send's wait for the cards
        std::filesystem::path tempFolder;     // takes the component's files (the user's "temp/")
        std::filesystem::path sendFolder;     // the send chain's files (empty: its private folder)
        // A notification to a plug-in: false when there is no notification service,
        // else the receiver's result in `result`.
        std::function<bool(const char* target, int msg, WPARAM wparam, LPARAM lparam, int& result)> notify;
        // The file dialogs: the chosen path, empty on Cancel.
        std::function<std::wstring(const std::wstring& title, const std::wstring& filter,
                                   const std::wstring& proposedName)> chooseSavePath;
        std::function<std::wstring(const std::wstring& title, const std::wstring& filter)> chooseOpenPath;
        // Reads the component's module file; false when it cannot be read (the module
        // size then stays unknown and the box design cannot be edited).
        std::function<bool(const std::filesystem::path& moduleFile, ModuleFacts& facts)> readModule;
        // The controller manager's endpoint for the layout test; none: it is never reached.
        LayoutTestSession::Sender layoutTest;
        // Runs a modal dialog of the page; exec() when empty.
        std::function<int(QDialog& dialog)> runDialog;
    };

    explicit CBoxSettingDlg(Services services, QWidget* parent = nullptr);
    ~CBoxSettingDlg() override;

    // Takes module and hub from a box component file; a refused file, or one whose
    // module cannot be read (its temporary module file is then removed), shows
    // "Parsing failed !!!" with its name and changes nothing.
    bool LoadComponentFile(const std::filesystem::path& path);
    // The component "Browse...": the chosen component file, loaded. True when it was.
    bool BrowseComponentFile();
    // A component file another plug-in announces (notification 23), with the flags of
    // its first parameter: bit 0 check and send the box, bits 16-23 set the second
    // clock on row D to whether bits 24-31 are set. The base parameters are open
    // again; on success the box is named after the file and sized by the component's
    // block, or one module without it. True when the file was loaded.
    bool LoadAnnouncedComponent(const std::filesystem::path& path, uint32_t flags);
    // Checks the base parameters and sends the open box; the outcome of the send,
    // or nothing when the page refused its parameters (the message line says why).
    std::optional<BoxSendWorker::Outcome> SendToCard();
    // "Save file": the checked parameters, then the box designer writes the open box
    // to the chosen file (its default name the box name and ".BDT"), and the
    // large-screen designer hears of the new box file. True when it was written.
    bool SaveBoxFile();
    // "Load file": the box designer opens the chosen box file and the page takes its
    // settings; its base parameters are then those of the box and locked. A file
    // that is not opened changes nothing on the page. True when loaded.
    bool LoadBoxFile();
    // "Change basic parameters": the base parameters can be edited again.
    void ChangeBaseParameters();
    bool BaseParametersFixed() const { return m_baseFixed; }
    // "Standby Photo": the box designer shows the standby picture of the open box.
    void ShowStandbyPicture();
    // Box design "Edit": the module connection layout dialog under the receiving
    // cards' layout test; after OK the box designer applies the plug connections and
    // the base parameters are locked. True when the layout was applied.
    bool EditBoxDesign();
    // Scan order "Edit": the scan order editor on the module's scan units; its table
    // is kept after OK. True when it was.
    bool EditScanOrder();
    // "Check": the box designer builds or updates the box from the page's parameters
    // and reports its luminance efficiency; a box it built locks the base
    // parameters. True when it accepted them (the message line says which).
    bool CheckParameters();
    const std::array<uint16_t, 16>& ScanOrder() const { return m_scanOrder; }
    // The page's parameters as the box designer takes them with notifications 7 and 25.
    BoxSettingsRecord RecordOfFields() const;

    uint16_t VideoFrameRate() const;
    const design::BoxComponent& Component() const { return m_component; }
    std::filesystem::path ModuleFilePath() const { return m_modulePath; }

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* PointsAcrossEdit() const { return m_across; }
    QLineEdit* PointsDownEdit() const { return m_down; }
    QComboBox* ConnectionModeCombo() const { return m_connection; }
    QComboBox* FrameRateCombo() const { return m_display.FrameRate(); }
    QComboBox* VideoFrameRateCombo() const { return m_display.VideoRate(); }
    QComboBox* DoubleRateCombo() const { return m_display.DoubleRate(); }
    QComboBox* RefreshFrequencyCombo() const { return m_display.Refresh(); }
    QComboBox* ScanClockCombo() const { return m_display.ScanClock(); }
    QComboBox* DutyCombo() const { return m_display.Duty(); }
    QLineEdit* ComponentEdit() const { return m_componentPath; }
    QLabel* ComponentInfo() const { return m_componentInfo; }
    QLabel* MessageLine() const { return m_message; }
    QPushButton* SendButton() const { return m_send; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* StandbyButton() const { return m_standby; }
    QPushButton* LoadButton() const { return m_load; }
    QPushButton* ComponentBrowseButton() const { return m_browseComponent; }
    QPushButton* ChangeBaseButton() const { return m_changeBase; }
    QPushButton* BoxDesignButton() const { return m_boxDesign; }
    QPushButton* ScanOrderButton() const { return m_scanOrderEdit; }
    QPushButton* CheckButton() const { return m_check; }
    QLineEdit* EfficiencyEdit() const { return m_efficiency; }
    QComboBox* OutputGrayCombo() const { return m_display.OutputGray(); }
    QComboBox* InputGrayCombo() const { return m_display.InputGray(); }
    SendProgressDialog* Progress() const { return m_progress.get(); }

private:
    std::wstring Text(const wchar_t* key) const { return m_services.text(key); }
    // The base parameters as a send or a save needs them; false (the message line
    // says why) when one is missing or out of range.
    bool CheckBaseParameters();
    // The box's parameters as the box designer builds the box from them: name, the
    // component and its module (which must divide the box's size: the module grid is
    // worked out) and, with `frequencies`, the frame rate against the video source.
    // False with the message on the message line.
    bool CheckBoxParameters(bool frequencies);
    int RunDialog(QDialog& dialog);
    void EnableBaseParameters(bool enable);

    Services m_services;
    design::BoxComponent m_component;
    std::filesystem::path m_modulePath;
    std::filesystem::path m_hubPath;
    ModuleFacts m_module;
    int32_t m_modulesAcross = 1;
    int32_t m_modulesDown = 1;
    std::array<uint16_t, 16> m_scanOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    bool m_scanOrderEditable = false;
    // What a loaded box file holds that the page shows no field for: handed back
    // with the page's parameters as the box had them.
    struct HeldSettings {
        uint16_t clockDelayCode = 0;
        uint16_t totalBlankingIndex = 0;
        uint16_t frontBlankingIndex = 0;
        uint16_t refreshMode = 0;
        uint16_t spareParameter = 0;
        bool scanOrderOfBox = false;  // the scan order is the loaded box's
    } m_held;
    QLineEdit* m_name;
    QLineEdit* m_across;
    QLineEdit* m_down;
    QComboBox* m_connection;
    BoxDisplayFields m_display;  // made after the base parameters' fields, in the order of the tab key
    QLineEdit* m_componentPath;
    QPushButton* m_browseComponent;
    QLabel* m_componentInfo;
    QLabel* m_message;
    QPushButton* m_send;
    QPushButton* m_save;
    QPushButton* m_standby;
    QPushButton* m_load;
    QPushButton* m_changeBase;
    QPushButton* m_boxDesign;
    QPushButton* m_scanOrderEdit;
    QPushButton* m_check;
    QLineEdit* m_efficiency;
    bool m_baseFixed = false;
    bool m_secondClockOnRowD = false;  // as a component announced with its flags set it
    // The send's worker with its outcome, kept until the next send: the progress
    // (destroyed first, and it waits for it) may leave it running.
    struct BoxSending {
        explicit BoxSending(BoxSendWorker::Services services) : worker(std::move(services)) {}
        BoxSendWorker worker;
        BoxSendWorker::Outcome outcome = BoxSendWorker::Outcome::Failed;
    };
    std::unique_ptr<BoxSending> m_sending;
    std::unique_ptr<SendProgressDialog> m_progress;
};

}  // namespace caltrin
