#pragma once
// The sending card's own settings below a controller's property grid: DVI input
// backup, horizontal or vertical screen mode, the no-signal picture (for sending
// cards of device type 3 the colour-space configuration behind the password
// prompt instead) and the flash-data state. Each change is written to the card at
// once by a worker behind the progress prompt; a failed write puts the control
// back.

#include "Halvern/dialogs/CNODviLogoSettingDlg.h"
#include "common/widgets/CPromptMessageDlg.h"
#include "Halvern/dialogs/CSenderFlashDataStatusDlg.h"
#include "Halvern/dialogs/Passwordauthentication.h"
#include "common/QuibUseThread.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class ISenderCardControl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

struct SystemOptionServices {
    using DialogFactory = std::function<std::unique_ptr<QDialog>(ISenderCardControl* control, QWidget* parent)>;
    DialogFactory colourConfig;  // the colour-space configuration; empty: none
    DialogFactory detectConfig;  // the detection configuration; empty: none
    // The check of the password prompt, made once and kept by the page (so that its
    // pause after failures outlives one prompt); empty: the program folder's
    // password file. A null check refuses every password.
    std::function<std::unique_ptr<IPasswordCheck>()> passwordCheck;
    std::string programFolder;  // ends with '/'
};

class CSystemOptionDlg : public QWidget {
    Q_OBJECT
public:
    enum Task { kDviBackup = 0, kHorizontal = 1, kVertical = 2 };
    static constexpr uint16_t kHorizontalMode = 0x40;
    static constexpr uint16_t kVerticalMode = 0x20;

    CSystemOptionDlg(SystemOptionServices services, QWidget* parent = nullptr);
    ~CSystemOptionDlg() override;

    // The controller's dialog, given after the page exists (not owned; may be null).
    void SetControlDialog(ISenderCardControl* control) { m_control = control; }
    // Shows or hides the configuration button for the controller's device type.
    void ApplyDeviceType();
    // Once the controller's device type is known, while the page is shown: the label
    // of the configuration button names what it opens for that type.
    void NameConfiguration();
    // Shows the DVI backup and the screen mode the controller keeps.
    void RefreshFromDevice();
    // The controller has gone: every member dialog that is open is cancelled.
    void CloseChildDialogs();

    // The controls' handlers.
    void OnDviBackup();
    void OnHorizontal();
    void OnVertical();
    void OnConfigure();
    void OnDataStatus();
    void OnDetectConfig();

    void SetPauseForTest(CPromptMessageDlg::PauseFunction pause);

    QCheckBox* DviBackupCheck() const { return m_dviBackup; }
    QRadioButton* HorizontalRadio() const { return m_horizontal; }
    QRadioButton* VerticalRadio() const { return m_vertical; }
    QLabel* ConfigureLabel() const { return m_configureLabel; }
    QPushButton* ConfigureButton() const { return m_configure; }
    QPushButton* DetectButton() const { return m_detect; }
    CNODviLogoSettingDlg& LogoDialog() { return *m_logo; }
    CSenderFlashDataStatusDlg& FlashStatusDialog() { return *m_flashStatus; }
    int Result() const { return m_result.load(); }
    // How many card tasks ran behind the prompt.
    int TasksRun() const { return m_tasksRun; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RunTask(int task);
    void CardTask(int task);
    void Say(const wchar_t* key);
    int RunMemberDialog(std::unique_ptr<QDialog>& dialog, const SystemOptionServices::DialogFactory& factory);

    SystemOptionServices m_services;
    ISenderCardControl* m_control = nullptr;
    QGroupBox* m_frame;
    QCheckBox* m_dviBackup;
    QRadioButton* m_horizontal;
    QRadioButton* m_vertical;
    QLabel* m_configureLabel;
    QPushButton* m_configure;
    QPushButton* m_dataStatus;
    QPushButton* m_detect;
    std::atomic<bool> m_dviChecked{false};
    std::atomic<int> m_result{-1};
    int m_tasksRun = 0;
    std::unique_ptr<CQuibUseThread<CSystemOptionDlg, int>> m_worker;
    std::unique_ptr<CPromptMessageDlg> m_prompt;
    CPromptMessageDlg::PauseFunction m_pause;
    std::unique_ptr<CSenderFlashDataStatusDlg> m_flashStatus;
    std::unique_ptr<CNODviLogoSettingDlg> m_logo;
    std::unique_ptr<QDialog> m_detectDialog;
    std::unique_ptr<QDialog> m_colourDialog;
    std::unique_ptr<IPasswordCheck> m_passwordCheck;
    bool m_passwordCheckMade = false;
};
