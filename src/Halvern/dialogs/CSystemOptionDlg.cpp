/*
 * Changes a sending card's settings from a page of controls and opens the dialogs that belong to
 * the card. A click handler passes a task number to RunTask, which gives CardTask to a worker and
 * runs the modal prompt; afterwards the handler reads m_result and puts the control back unless it
 * is 0. Page and worker share m_dviChecked and m_result as atomics, and the prompt, which has to
 * exist before the worker does. The controller pointer is set later by the owner and may be null,
 * so code that calls it tests it first.
 */
#include "Halvern/dialogs/CSystemOptionDlg.h"

#include "Halvern/dialogs/ControllerPasswordGate.h"
#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/ISenderCardControl.h"
#include "common/SupportHelpers.h"
#include "platform/UserFiles.h"
#include "platform/WidePath.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

using dialog_text::Text;
using namespace std::chrono_literals;

namespace {

// Returns the widget it was given, so that a control can be created and tagged within a member
// initialiser.
template <typename T>
T* Tagged(T* widget, int id)
{
    widget->setProperty(kControlIdProperty, id);
    return widget;
}

}  // namespace

// Members are initialised in the order of their declaration, so m_frame has to stay declared
// before the controls that take it as their parent.
CSystemOptionDlg::CSystemOptionDlg(SystemOptionServices services, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_frame(Tagged(new QGroupBox(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_NAME"), this), 5138)),
      m_dviBackup(Tagged(new QCheckBox(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_DVIINPUTBAK"), m_frame), 5137)),
      m_horizontal(Tagged(new QRadioButton(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_HORZ_MODE"), m_frame), 5139)),
      m_vertical(Tagged(new QRadioButton(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_VERT_MODE"), m_frame), 5140)),
      m_configureLabel(Tagged(new QLabel(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_NOSIGNAL_DVI"), m_frame), 5169)),
      m_configure(Tagged(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_INPUT_CONFIG"), m_frame), 5144)),
      m_dataStatus(Tagged(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_DEVICE_DATA_STATUS"), m_frame), 5145)),
      m_detect(Tagged(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_DETECT_CONFIG"), m_frame), 5143)),
      m_flashStatus(std::make_unique<CSenderFlashDataStatusDlg>(this))
{
    // The folder has to be settled before the logo dialog receives it; OnConfigure later looks for
    // the password file by the same value.
    if (m_services.programFolder.empty())
        m_services.programFolder = platform::PathFromWide(GetModuleFolder()).string();
    m_logo = std::make_unique<CNODviLogoSettingDlg>(m_services.programFolder, this);
    setStyleSheet(QStringLiteral("CSystemOptionDlg { background: rgb(200,200,200); }"));
    m_configure->setFlat(true);
    auto* grid = new QGridLayout(m_frame);
    grid->addWidget(m_dviBackup, 0, 0, 1, 2);
    grid->addWidget(m_horizontal, 1, 0);
    grid->addWidget(m_vertical, 1, 1);
    grid->addWidget(m_configureLabel, 2, 0);
    grid->addWidget(m_configure, 2, 1);
    auto* detecting = Tagged(new QGroupBox(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_DEVICE_DETECT"), m_frame), 5183);
    auto* detectingLayout = new QGridLayout(detecting);
    detectingLayout->addWidget(m_dataStatus, 0, 0);
    detectingLayout->addWidget(m_detect, 0, 1);
    grid->addWidget(detecting, 3, 0, 1, 2);
    m_detect->hide();

    // clicked is sent for user actions and not for setChecked(), so RefreshFromDevice and the
    // handlers that put a control back start no card task.
    connect(m_dviBackup, &QCheckBox::clicked, this, &CSystemOptionDlg::OnDviBackup);
    connect(m_horizontal, &QRadioButton::clicked, this, &CSystemOptionDlg::OnHorizontal);
    connect(m_vertical, &QRadioButton::clicked, this, &CSystemOptionDlg::OnVertical);
    connect(m_configure, &QPushButton::clicked, this, &CSystemOptionDlg::OnConfigure);
    connect(m_dataStatus, &QPushButton::clicked, this, &CSystemOptionDlg::OnDataStatus);
    connect(m_detect, &QPushButton::clicked, this, &CSystemOptionDlg::OnDetectConfig);
}

// m_prompt is declared after m_worker and is therefore destroyed before it. The worker is stopped
// first because CardTask uses the prompt.
CSystemOptionDlg::~CSystemOptionDlg()
{
    if (m_worker)
        m_worker->Stop();
}

// The prompt takes m_pause when the first task creates it, so call this before any task; later
// calls reach only the logo dialog.
void CSystemOptionDlg::SetPauseForTest(CPromptMessageDlg::PauseFunction pause)
{
    m_pause = pause;
    m_logo->SetPauseForTest(std::move(pause));
}

// Decides whether the label and button are seen at all, whereas NameConfiguration only changes the
// text. Without a controller both stay as they are.
void CSystemOptionDlg::ApplyDeviceType()
{
    if (!m_control)
        return;
    const bool colourSpace = m_control->DeviceType() == 3;
    if (colourSpace)
        m_configureLabel->setText(Text(L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_COLOR_CONFIG"));
    m_configureLabel->setVisible(colourSpace);
    m_configure->setVisible(colourSpace);
}

void CSystemOptionDlg::NameConfiguration()
{
    if (!m_control)
        return;
    // The button stays for every type: it opens the no-signal picture, or for type 3
    // the colour-space configuration, and its label says which.
    m_configureLabel->setText(Text(m_control->DeviceType() == 3 ? L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_COLOR_CONFIG"
                                                               : L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_NOSIGNAL_DVI"));
}

void CSystemOptionDlg::RefreshFromDevice()
{
    if (!m_control)
        return;
    m_dviBackup->setChecked(m_control->AvFlag() != 0xA0);
    // Every mode other than kHorizontalMode counts as vertical. OnHorizontal and OnVertical use
    // the same test, so display and write decision agree.
    if (m_control->FrameMode() == kHorizontalMode)
        m_horizontal->setChecked(true);
    else
        m_vertical->setChecked(true);
}

void CSystemOptionDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_frame->setGeometry(0, 0, width(), height());
}

void CSystemOptionDlg::OnDviBackup()
{
    const bool before = !m_dviBackup->isChecked();  // the click has already toggled it
    // CardTask runs on the worker and reads this atomic instead of the check box, which belongs to
    // the GUI thread.
    m_dviChecked = m_dviBackup->isChecked();
    RunTask(kDviBackup);
    if (m_result != 0)
        m_dviBackup->setChecked(before);
}

void CSystemOptionDlg::OnHorizontal()
{
    // Asks the controller for the mode and not the radio button, because the click has already
    // moved the radio.
    if (!m_control || m_control->FrameMode() == kHorizontalMode) {
        // The mode the card already has: nothing to write, the radios show it again.
        if (m_control)
            m_horizontal->setChecked(true);
        return;
    }
    RunTask(kHorizontal);
    // The two radios exclude each other, so ticking the other one undoes the click.
    if (m_result != 0)
        m_vertical->setChecked(true);
}

void CSystemOptionDlg::OnVertical()
{
    if (!m_control || m_control->FrameMode() != kHorizontalMode) {
        if (m_control)
            m_vertical->setChecked(true);
        return;
    }
    RunTask(kVertical);
    if (m_result != 0)
        m_horizontal->setChecked(true);
}

// Runs one task behind the prompt, which is created once and then reused. It has to exist before
// the worker, since CardTask uses m_prompt without a null test.
void CSystemOptionDlg::RunTask(int task)
{
    if (!m_prompt) {
        m_prompt = std::make_unique<CPromptMessageDlg>(this, CPromptMessageDlg::ControllerLook());
        if (m_pause)
            m_prompt->SetPauseForTest(m_pause);
    }
    // A worker of an earlier task is stopped before its object is replaced.
    if (m_worker)
        m_worker->Stop();
    m_worker = std::make_unique<CQuibUseThread<CSystemOptionDlg, int>>(this, &CSystemOptionDlg::CardTask, task);
    // CardTask writes only 0 and only after a successful write, so a failed write or a missing
    // controller leaves -1 for the handlers to see.
    m_result = -1;
    ++m_tasksRun;
    m_prompt->AttachWorker(m_worker.get());
    m_prompt->RunModal();
    // Detached so that the prompt keeps no pointer to a worker that the next task deletes.
    m_prompt->AttachWorker(nullptr);
}

// Called on the worker. With the prompt window closed it says nothing, and the card write goes
// ahead regardless.
void CSystemOptionDlg::Say(const wchar_t* key)
{
    if (!m_prompt->IsWindowOpen())
        return;
    m_prompt->SetTextColour(CPromptMessageDlg::kGold);
    m_prompt->SetMessage(dialog_text::Wide(key), true);
    m_prompt->Pause(20ms);
}

// Runs on the worker and keeps away from the page's controls: it uses the controller, the prompt
// and the two atomics.
void CSystemOptionDlg::CardTask(int task)
{
    Say(L"IDS_MCBMAN_SYSTEM_DATA_START_SETTING");
    if (m_control) {
        bool done = false;
        switch (task) {
        // The check box asks for the backup: the no-signal picture goes off then.
        case kDviBackup: done = m_control->WriteAvFlag(!m_dviChecked.load()); break;
        case kHorizontal: done = m_control->WriteFMode(kHorizontalMode); break;
        case kVertical: done = m_control->WriteFMode(kVerticalMode); break;
        default: break;
        }
        if (done)
            m_result = 0;
        Say(done ? L"IDS_MCBMAN_SYSTEM_DATA_SUCCESS" : L"IDS_MCBMAN_SYSTEM_DATA_FAIL");
    }
    // Leaves the last text readable for a second before the prompt closes. With no controller the
    // prompt closes after the same wait.
    if (m_prompt->IsWindowOpen()) {
        m_prompt->Pause(1000ms);
        m_prompt->Close();
    }
}

// The dialog is kept in a member while exec() runs its own event loop, so that CloseChildDialogs
// can find it and reject it from there. An empty factory or a null dialog counts as rejected.
int CSystemOptionDlg::RunMemberDialog(std::unique_ptr<QDialog>& dialog,
                                      const SystemOptionServices::DialogFactory& factory)
{
    if (!factory)
        return QDialog::Rejected;
    dialog = factory(m_control, this);
    if (!dialog)
        return QDialog::Rejected;
    const int result = dialog->exec();
    dialog.reset();
    return result;
}

void CSystemOptionDlg::OnConfigure()
{
    if (!m_control || m_control->DeviceType() != 3) {
        m_logo->SetControl(m_control);
        m_logo->RunModal();
        return;
    }
    // A flag records that the check was made, since the service may return null and a null pointer
    // alone would make it be asked again.
    if (!m_passwordCheckMade) {
        m_passwordCheckMade = true;
        m_passwordCheck = m_services.passwordCheck
                              ? m_services.passwordCheck()
                              : std::make_unique<ControllerPasswordGate>(
                                    platform::UserPathOf(m_services.programFolder, ControllerPasswordGate::kFileName),
                                    ControllerPasswordGate::ConfiguredLegacyKey());
    }
    // An accepted password is not remembered: the prompt comes up for each opening of the
    // colour-space configuration.
    Passwordauthentication password(m_passwordCheck.get(), this);
    if (password.exec() != QDialog::Accepted)
        return;
    RunMemberDialog(m_colourDialog, m_services.colourConfig);
}

void CSystemOptionDlg::OnDataStatus()
{
    m_flashStatus->SetControl(m_control);
    m_flashStatus->exec();
}

void CSystemOptionDlg::OnDetectConfig()
{
    RunMemberDialog(m_detectDialog, m_services.detectConfig);
}

void CSystemOptionDlg::CloseChildDialogs()
{
    // Rejecting ends the exec() in RunMemberDialog, which then destroys the dialog, so this code
    // must not reset the member itself.
    if (m_colourDialog && m_colourDialog->isVisible())
        m_colourDialog->reject();
    // Called whether or not the dialog is open, because it also drops the controller pointer kept
    // from the last run.
    m_flashStatus->Abandon();
    if (m_logo->isVisible())
        m_logo->reject();
    if (m_detectDialog && m_detectDialog->isVisible())
        m_detectDialog->reject();
}
