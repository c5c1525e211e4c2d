/*
 * Builds a form that gathers the settings of one box and passes them to plug-ins through a single
 * notify callback. Settings arrive from a component file, which supplies module facts and
 * temporary module and hub files, or from a box file, which fills a BoxSettingsRecord;
 * RecordOfFields turns the page back into such a record for the check and layout notifications.
 * The flag m_baseFixed ties the paths together: a loaded or built box sets it and locks the base
 * fields, and while it is set the size and component checks are skipped. Sending takes a different
 * route, through a worker that the page owns and the progress dialog runs.
 */
#include "Caltrin/pages/CBoxSettingDlg.h"

#include "Caltrin/model/BoxNotifications.h"
#include "Caltrin/pages/CBoxModuleLayoutDesignDlg.h"
#include "Caltrin/pages/CScanOrderControlCellDlg.h"
#include "common/widgets/SendProgressDialog.h"
#include "common/SendChainFolder.h"
#include "common/SupportHelpers.h"
#include "common/design/DesignPluginIds.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace caltrin {
namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

using design_ids::kCaltrinClsid;
using design_ids::kVesperonClsid;

}  // namespace

// Initialisers run in the order of declaration in the class, so m_services is already filled when
// the SendProgressDialog copies m_services.text out of it. The text callback must be set, because
// Text() calls it without a test and an empty std::function throws.
CBoxSettingDlg::CBoxSettingDlg(Services services, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_name(new QLineEdit(this)),
      m_across(new QLineEdit(this)),
      m_down(new QLineEdit(this)),
      m_connection(new QComboBox(this)),
      m_display(this),
      m_componentPath(new QLineEdit(this)),
      m_browseComponent(new QPushButton(this)),
      m_componentInfo(new QLabel(this)),
      m_message(new QLabel(this)),
      m_send(new QPushButton(this)),
      m_save(new QPushButton(this)),
      m_standby(new QPushButton(this)),
      m_load(new QPushButton(this)),
      m_changeBase(new QPushButton(this)),
      m_boxDesign(new QPushButton(this)),
      m_scanOrderEdit(new QPushButton(this)),
      m_check(new QPushButton(this)),
      m_efficiency(new QLineEdit(this)),
      m_progress(std::make_unique<SendProgressDialog>(
          this, SendProgressDialog::Options{
                    .text = m_services.text, .forcedStop = SendProgressDialog::kForcedStop, .clock = {}}))
{
    // The validators only limit what can be typed, and more loosely than the page accepts: 5000
    // can be entered but is refused later by the 1 to 2048 checks. Values set by setText do not
    // pass through them.
    m_across->setValidator(new QIntValidator(0, 99999, m_across));
    m_down->setValidator(new QIntValidator(0, 99999, m_down));
    const wchar_t* modes[] = {L"IDS_BOX_SETTING_MODULECONNMODE1", L"IDS_BOX_SETTING_MODULECONNMODE2",
                              L"IDS_BOX_SETTING_MODULECONNMODE3", L"IDS_BOX_SETTING_MODULECONNMODE4"};
    for (int i = 0; i < 4; ++i)
        m_connection->addItem(Q(Text(modes[i])), i);
    // The second connection mode is the starting choice. RecordOfFields sends the index itself, so
    // the order of the entries is part of what the receiver gets.
    m_connection->setCurrentIndex(1);
    m_componentPath->setReadOnly(true);
    m_browseComponent->setText(Q(Text(L"IDS_BOX_SETTING_BROWSE")));
    m_send->setText(Q(Text(L"IDS_BOX_SETTING_SENDDATA_BOXCARD")));
    m_save->setText(Q(Text(L"IDS_BOX_SETTING_SAVE")));
    m_standby->setText(Q(Text(L"IDS_BOX_SETTING_STANDBY_BTN")));
    m_load->setText(Q(Text(L"IDS_BOX_SETTING_LOAD")));
    m_changeBase->setText(Q(Text(L"IDS_BOX_SETTING_MODIFY_BASEPARAMETER")));
    m_boxDesign->setText(Q(Text(L"IDS_BOX_SETTING_BTN_BOXDESIGN")));
    m_boxDesign->setEnabled(false);  // a component with a layout block enables it
    m_scanOrderEdit->setText(Q(Text(L"IDS_BOX_SETTING_SCANCONTROLCELLEDIT")));
    m_scanOrderEdit->setEnabled(false);  // the module decides
    m_check->setText(Q(Text(L"IDS_BOX_SETTING_CHECK")));
    m_efficiency->setReadOnly(true);

    auto* form = new QFormLayout;
    form->addRow(Q(Text(L"IDS_BOX_SETTING_NAME")), m_name);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_XPOINTS")), m_across);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_YPOINTS")), m_down);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_CONNMODE")), m_connection);
    auto* componentRow = new QHBoxLayout;
    componentRow->addWidget(m_componentPath, 1);
    componentRow->addWidget(m_browseComponent);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_MHR")), componentRow);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_MHRINFO")), m_componentInfo);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_STATIC_BOXDESIGN")), m_boxDesign);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_FRAME")), m_display.FrameRate());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_VIDEO_FRAME")), m_display.VideoRate());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_OUTPUTLEVEL")), m_display.OutputGray());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_INPUTLEVEL")), m_display.InputGray());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_OUTPUTSHIFTHZ")), m_display.ScanClock());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_FLUSHSPEEDRATE")), m_display.DoubleRate());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_REFLUSHGHZ")), m_display.Refresh());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_DUTYCYCLE")), m_display.Duty());
    form->addRow(Q(Text(L"IDS_BOX_SETTING_SCANCONTROLCELL")), m_scanOrderEdit);
    form->addRow(Q(Text(L"IDS_BOX_SETTING_LUMEFFICIENT")), m_efficiency);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_check);
    layout->addWidget(m_changeBase);
    layout->addWidget(m_standby);
    layout->addWidget(m_load);
    layout->addWidget(m_save);
    layout->addWidget(m_send);
    layout->addWidget(m_message);
    connect(m_send, &QPushButton::clicked, this, [this] { SendToCard(); });
    connect(m_save, &QPushButton::clicked, this, [this] { SaveBoxFile(); });
    connect(m_standby, &QPushButton::clicked, this, [this] { ShowStandbyPicture(); });
    connect(m_load, &QPushButton::clicked, this, [this] { LoadBoxFile(); });
    connect(m_browseComponent, &QPushButton::clicked, this, [this] { BrowseComponentFile(); });
    connect(m_changeBase, &QPushButton::clicked, this, [this] { ChangeBaseParameters(); });
    connect(m_boxDesign, &QPushButton::clicked, this, [this] { EditBoxDesign(); });
    connect(m_scanOrderEdit, &QPushButton::clicked, this, [this] { EditScanOrder(); });
    connect(m_check, &QPushButton::clicked, this, [this] { CheckParameters(); });
}

CBoxSettingDlg::~CBoxSettingDlg() = default;

uint16_t CBoxSettingDlg::VideoFrameRate() const { return m_display.VideoFrameRate(); }

// Works on local variables until both the component and its module have been read, and only then
// overwrites the members. That order is what lets a refused file leave the previous component in
// use.
bool CBoxSettingDlg::LoadComponentFile(const std::filesystem::path& path)
{
    design::BoxComponent component;
    std::string error;
    std::filesystem::path module, hub;
    std::error_code made;
    std::filesystem::create_directories(m_services.tempFolder, made);
    // Extract runs only if Load succeeded, since it needs the filled component; it sets the two
    // paths used below. Either failure leaves its reason in the same error string.
    if (!design::BoxComponentFile::Load(path, component, &error) ||
        !design::BoxComponentFile::Extract(component, m_services.tempFolder, module, hub, &error)) {
        // The file is named; the reader's reason, in English, goes to the trace.
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "box component file: %s", error.c_str());
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_PARSERFAILED")) + QLatin1Char(' ') +
                           QString::fromStdWString(platform::WideFromPath(path.filename())));
        return false;
    }
    ModuleFacts facts;
    if (!m_services.readModule || !m_services.readModule(module, facts)) {
        // A module that cannot be read leaves no temporary module behind.
        std::error_code removed;
        std::filesystem::remove(module, removed);
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "box component file: its module cannot be read");
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_PARSERFAILED")) + QLatin1Char(' ') +
                           QString::fromStdWString(platform::WideFromPath(path.filename())));
        return false;
    }
    m_component = std::move(component);
    // From here RecordOfFields passes on m_scanOrder only if the new module allows editing; the
    // order of an earlier box file no longer counts by itself.
    m_held.scanOrderOfBox = false;  // the scan order follows the new module
    m_modulePath = module;
    m_hubPath = hub;
    m_module = facts;
    // Bits 12 to 15 of the type word give the kind. The order is locked only when bit 0 is set and
    // the kind is neither 5 nor 10: 0x3001 is locked, while 0x5001 (kind 5) and 0x3000 (bit 0
    // clear) are editable.
    const uint32_t kind = (facts.typeWord >> 12) & 0xF;
    m_scanOrderEditable = !(kind != 10 && kind != 5 && (facts.typeWord & 1) != 0);
    m_scanOrderEdit->setEnabled(m_scanOrderEditable);
    // A component may be chosen while the base parameters are locked. The design button then stays
    // off until EnableBaseParameters(true) looks at the component again.
    m_boxDesign->setEnabled(!m_baseFixed && m_component.parameters.has_value());
    m_componentPath->setText(QString::fromStdWString(platform::WideFromPath(path)));
    QString info = Q(Text(L"IDS_BOX_SETTING_MODULENAME")) + Q(platform::AnsiToWideString(m_component.moduleName)) +
                   Q(Text(L"IDS_BOX_SETTING_HUBNAME")) + Q(platform::AnsiToWideString(m_component.hubName));
    m_componentInfo->setText(info);
    m_message->clear();
    return true;
}

bool CBoxSettingDlg::BrowseComponentFile()
{
    // An unset chooser yields an empty path, which is handled exactly like Cancel: no load and no
    // message.
    const std::wstring path = m_services.chooseOpenPath ? m_services.chooseOpenPath(Text(L"IDS_BOX_SETTING_OPENMHRFILE"),
                                                                                    Text(L"IDS_BOX_SETTING_MHRFILE"))
                                                        : std::wstring();
    return !path.empty() && LoadComponentFile(platform::PathFromWide(path));
}

// Unlocks first and loads second, so the base parameters stay open even if the announced file is
// refused. The return value speaks only for the load; the result of a send started here is not
// passed on.
bool CBoxSettingDlg::LoadAnnouncedComponent(const std::filesystem::path& path, uint32_t flags)
{
    if (m_baseFixed) {
        // With the base parameters locked, an empty component path means the info label describes
        // the module of a loaded box file. That text goes away with the lock.
        if (m_componentPath->text().isEmpty())
            m_componentInfo->clear();
        m_baseFixed = false;
        EnableBaseParameters(true);
        // The button stays off until LoadComponentFile has accepted the new file and found a
        // layout block in it.
        m_boxDesign->setEnabled(false);
    }
    if (!LoadComponentFile(path))
        return false;
    m_name->setText(QString::fromStdWString(platform::WideFromPath(path.stem())));
    // A component without a layout block gives no box size, so the box becomes a single module: a
    // 64 by 32 module gives 64 and 32 points.
    const int32_t across = m_component.parameters ? m_component.parameters->horizontalPoints : m_module.width;
    const int32_t down = m_component.parameters ? m_component.parameters->verticalPoints : m_module.height;
    m_across->setText(QString::number(across));
    m_down->setText(QString::number(down));
    // Bits 16 to 23 say whether the setting is given at all and bits 24 to 31 give its value.
    // 0x01010000 turns it on, 0x00010000 turns it off, and 0x01000000 leaves it as it was.
    if ((flags & 0x00FF0000u) != 0)
        m_secondClockOnRowD = (flags & 0xFF000000u) != 0;
    if ((flags & 1u) != 0)
        SendToCard();
    return true;
}

void CBoxSettingDlg::EnableBaseParameters(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_name, m_across, m_down, m_connection})
        w->setEnabled(enable);
    // Without a layout block in the component there are no module connections to lay out.
    m_boxDesign->setEnabled(enable && m_component.parameters.has_value());
}

void CBoxSettingDlg::ChangeBaseParameters()
{
    // Without a lock there is nothing to open, and the info label of a component just chosen must
    // not be touched.
    if (!m_baseFixed)
        return;
    if (m_componentPath->text().isEmpty())
        m_componentInfo->clear();
    m_baseFixed = false;
    // After a box file the component is empty, so this opens the fields but leaves the design
    // button off until a component is loaded.
    EnableBaseParameters(true);
}

bool CBoxSettingDlg::LoadBoxFile()
{
    const std::wstring path = m_services.chooseOpenPath ? m_services.chooseOpenPath(Text(L"IDS_BOX_SETTING_OPENBDTFILE"),
                                                                                    Text(L"IDS_BOX_SETTING_BDTFILE"))
                                                        : std::wstring();
    if (path.empty())
        return false;  // cancelled
    // The record goes both ways: it carries the path to the receiver and brings the settings back.
    // It lives on this stack frame, so its address is good only for the duration of the notify
    // call.
    BoxSettingsRecord record;
    record.boxFilePath = path;
    // Starting at -1 makes a receiver that never writes a result count as a failure, not as a
    // success.
    int result = -1;
    if (!m_services.notify ||
        !m_services.notify(kCaltrinClsid, kLoadBoxFileNotification, 0, reinterpret_cast<LPARAM>(&record), result)) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_MSGPLUGINLOADFAILED")));
        return false;
    }
    if (result != 0) {
        // Nothing of a file that was not loaded reaches the page.
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_LOADFAILED")));
        return false;
    }
    m_name->setText(Q(record.boxName));
    m_across->setText(QString::number(record.pointsAcross));
    m_down->setText(QString::number(record.pointsDown));
    // The box now supplies the module facts, so the component and its two file paths are dropped.
    // If the base parameters are opened later, CheckBoxParameters asks for a component again
    // because these paths are empty.
    m_componentPath->clear();
    m_component = design::BoxComponent();
    m_modulePath.clear();
    m_hubPath.clear();
    m_display.Take(record);
    // The rest of the box's record is kept as it is, and the box designer tells the
    // scan rows of the box it opened (the scan order editor's units).
    m_held.clockDelayCode = record.clockDelayCode;
    m_held.totalBlankingIndex = record.totalBlankingIndex;
    m_held.frontBlankingIndex = record.frontBlankingIndex;
    m_held.refreshMode = record.refreshMode;
    m_held.spareParameter = record.spareParameter;
    m_held.scanOrderOfBox = true;
    m_scanOrder = record.scanOrder;
    m_secondClockOnRowD = record.secondClockOnRowD != 0;
    m_module.width = record.moduleWidth;
    m_module.height = record.moduleHeight;
    // This must follow the load notification, because the answer concerns the box that was just
    // opened. The count starts at 0 and keeps that value if nothing is written to it.
    int scanCount = 0;
    m_services.notify(kCaltrinClsid, kScanCountNotification, 0, 0, scanCount);
    m_module.scanCount = static_cast<uint16_t>(scanCount);
    if (record.moduleName.empty()) {
        m_componentInfo->clear();
    } else {
        // The language text is data: its %s takes the name and its two %d the size.
        QString info = Q(Text(L"IDS_BOX_SETTING_MODULEINFO"));
        const int name = info.indexOf(QStringLiteral("%s"));
        if (name >= 0)
            info.replace(name, 2, Q(record.moduleName));
        // Each pass fills the first %d still left, so width and then height land in order: "%s
        // %dx%d" with M, 64 and 32 becomes "M 64x%d" and then "M 64x32". A placeholder missing
        // from the text is skipped.
        for (int32_t v : {record.moduleWidth, record.moduleHeight}) {
            const int at = info.indexOf(QStringLiteral("%d"));
            if (at >= 0)
                info.replace(at, 2, QString::number(v));
        }
        m_componentInfo->setText(info);
    }
    // The lock comes last, once the fields hold the values of the box. EnableBaseParameters(false)
    // also turns the design button off.
    m_baseFixed = true;
    EnableBaseParameters(false);
    m_message->clear();
    return true;
}

bool CBoxSettingDlg::CheckBaseParameters()
{
    // toInt gives 0 for an empty or unreadable field, which the lower limit of 1 below then
    // refuses.
    const int across = m_across->text().toInt();
    const int down = m_down->text().toInt();
    if (m_name->text().trimmed().isEmpty()) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_BOXNAMENOTNULL")));
        return false;
    }
    // The name is still required for a locked box, since that test comes first; only the size
    // tests are skipped.
    if (m_baseFixed)
        return true;  // the base parameters are those of the box
    if (across < 1 || across > 2048) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_XPOINTSRANGE")));
        return false;
    }
    if (down < 1 || down > 2048) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_YPOINTSRANGE")));
        return false;
    }
    return true;
}

bool CBoxSettingDlg::SaveBoxFile()
{
    if (!CheckBaseParameters())
        return false;
    const std::wstring name = m_name->text().trimmed().toStdWString();
    const std::wstring path = m_services.chooseSavePath
                                  ? m_services.chooseSavePath(Text(L"IDS_BOX_SETTING_SAVEBDTFILE"),
                                                              Text(L"IDS_BOX_SETTING_BDTFILE"), name + L".BDT")
                                  : std::wstring();
    if (path.empty())
        return false;  // cancelled
    int result = -1;
    // The frame rate of the video source travels in the first parameter and the path in the
    // second. The path pointer belongs to the local string, so the receiver can use it only during
    // the call.
    if (!m_services.notify ||
        !m_services.notify(kCaltrinClsid, kWriteBoxFileNotification, VideoFrameRate(), reinterpret_cast<LPARAM>(path.c_str()),
                           result)) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_MSGPLUGINLOADFAILED")));
        return false;
    }
    std::error_code error;
    // Success needs both a zero result and a regular file at the chosen path. The error_code
    // overload turns a failed lookup into false instead of an exception.
    if (result != 0 || !std::filesystem::is_regular_file(platform::PathFromWide(path), error)) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_SAVEFAILED")));
        return false;
    }
    int ignored = 0;
    // The file is already written at this point, so neither the return value nor the result of
    // this message changes the outcome of the save.
    m_services.notify(kVesperonClsid, kBoxFileSavedNotification, 0, reinterpret_cast<LPARAM>(path.c_str()), ignored);
    m_message->clear();
    return true;
}

void CBoxSettingDlg::ShowStandbyPicture()
{
    // The result starts at 0 here, so a receiver that handles the message without writing a result
    // counts as having shown the picture.
    int result = 0;
    if (!m_services.notify || !m_services.notify(kCaltrinClsid, kStandbyPictureNotification, 0, 0, result))
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_MSGPLUGINLOADFAILED")));
    else if (result != 0)
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_NOBOXOPEN")));  // the box designer has no box to show
    else
        m_message->clear();
}

std::optional<BoxSendWorker::Outcome> CBoxSettingDlg::SendToCard()
{
    if (!CheckBaseParameters())
        return std::nullopt;
    BoxSendWorker::Services s;
    s.pipes = m_services.pipes;
    s.chain = m_services.chain;
    s.progress = m_progress.get();
    s.text = m_services.text;
    s.pause = m_services.pause;
    s.syncPollRounds = m_services.syncPollRounds;
    s.sendFolder = m_services.sendFolder.empty() ? sendchain::Folder() : m_services.sendFolder;
    // The worker belongs to the page, not to this call: the progress may leave it
    // behind still running, to end by itself.
    m_progress->WaitForEarlierWork();
    m_sending = std::make_unique<BoxSending>(std::move(s));
    BoxSending* sending = m_sending.get();
    // The rate is read here, before the work starts, so the lambda carries a plain number and the
    // send thread never touches a widget.
    const uint16_t rate = VideoFrameRate();
    const bool ended = m_progress->Run([sending, rate] { sending->outcome = sending->worker.Run(rate); });
    const std::vector<std::wstring> lines = m_progress->Lines();
    // Of the lines collected by the progress dialog only the last one is kept on the page, as the
    // final state of the send.
    m_message->setText(lines.empty() ? QString() : Q(lines.back()));
    // If Run returns before the work has ended, the worker may still write its outcome. The field
    // is therefore read only when the work has finished, and Cancelled is returned otherwise.
    return ended ? sending->outcome : BoxSendWorker::Outcome::Cancelled;
}

int CBoxSettingDlg::RunDialog(QDialog& dialog)
{
    return m_services.runDialog ? m_services.runDialog(dialog) : dialog.exec();
}

bool CBoxSettingDlg::CheckBoxParameters(bool frequencies)
{
    // Shows the message and returns false, so each failed test below can report and leave in one
    // statement. The first failure is the one shown.
    auto refuse = [this](const wchar_t* key) {
        m_message->setText(Q(Text(key)));
        return false;
    };
    if (m_name->text().trimmed().isEmpty())
        return refuse(L"IDS_BOX_SETTING_BOXNAMENOTNULL");
    // With a locked box this whole block is skipped, and m_modulesAcross and m_modulesDown keep
    // the values they already had.
    if (!m_baseFixed) {
        const int across = m_across->text().toInt();
        const int down = m_down->text().toInt();
        if (m_hubPath.empty() || m_modulePath.empty())
            return refuse(L"IDS_BOX_SETTING_NOMHRFILE");
        if (across < 1 || across > 2048)
            return refuse(L"IDS_BOX_SETTING_XPOINTSRANGE");
        if (down < 1 || down > 2048)
            return refuse(L"IDS_BOX_SETTING_YPOINTSRANGE");
        // A zero width or height must be caught before the remainders below, which would otherwise
        // divide by zero.
        if (m_module.width <= 0 || m_module.height <= 0)
            return refuse(L"IDS_BOX_SETTING_NOMHRFILE");
        // Only whole modules fit. With a 64 by 32 module, 128 by 96 points gives a grid of 2 by 3,
        // while 100 points across leaves a remainder of 36 and is refused.
        if (across % m_module.width != 0)
            return refuse(L"IDS_BOX_SETTING_XBOXSIZELIMIT");
        if (down % m_module.height != 0)
            return refuse(L"IDS_BOX_SETTING_YBOXSIZELIMIT");
        m_modulesAcross = across / m_module.width;
        m_modulesDown = down / m_module.height;
    }
    if (!m_display.AllChosen())
        return refuse(L"IDS_BOX_SETTING_PARAMETERINVALIDPROMPT");
    // The page refreshes asynchronously to the video source: the frame rate must be
    // at least 1.25 times the source's.
    if (frequencies && 4 * m_display.FrameRate()->currentData().toInt() < 5 * VideoFrameRate())
        return refuse(L"IDS_BOX_SETTING_PARAMETERINVALIDPROMPT");
    return true;
}

// Copies the fields without checking them. The module grid is the one last worked out by
// CheckBoxParameters, so callers run that check first when the receiver is to build from the
// record.
BoxSettingsRecord CBoxSettingDlg::RecordOfFields() const
{
    BoxSettingsRecord r;
    m_display.CopyTo(r);
    r.moduleFilePath = platform::WideFromPath(m_modulePath);
    r.hubFilePath = platform::WideFromPath(m_hubPath);
    r.boxName = m_name->text().trimmed().toStdWString();
    r.secondClockOnRowD = m_secondClockOnRowD ? 1 : 0;
    r.modulesAcross = m_modulesAcross;
    r.modulesDown = m_modulesDown;
    r.pointsAcross = m_across->text().toInt();
    r.pointsDown = m_down->text().toInt();
    r.baseParametersFixed = m_baseFixed;
    r.moduleWidth = m_module.width;
    r.moduleHeight = m_module.height;
    // An order is passed on if the module allows editing or if it came with the loaded box.
    // Otherwise the record keeps its own default order.
    if (m_scanOrderEditable || m_held.scanOrderOfBox)
        r.scanOrder = m_scanOrder;
    r.scanCount = static_cast<uint16_t>(m_module.scanCount);
    r.clockDelayCode = m_held.clockDelayCode;
    r.totalBlankingIndex = m_held.totalBlankingIndex;
    r.frontBlankingIndex = m_held.frontBlankingIndex;
    r.refreshMode = m_held.refreshMode;
    r.spareParameter = m_held.spareParameter;
    // A combo box without a selection has index -1, which would become 65535 in the unsigned
    // field; it is raised to 0.
    r.connectionMode = static_cast<uint16_t>(std::max(m_connection->currentIndex(), 0));
    return r;
}

bool CBoxSettingDlg::EditScanOrder()
{
    // The dialog gets the current order to start from, and m_scanOrder is replaced only after OK,
    // so Cancel loses nothing. The new order reaches the box designer with the next record.
    CScanOrderControlCellDlg dialog(m_scanOrder, m_module.scanCount, m_services.text, this);
    if (RunDialog(dialog) != QDialog::Accepted)
        return false;
    m_scanOrder = dialog.ScanOrder();
    return true;
}

bool CBoxSettingDlg::CheckParameters()
{
    if (!CheckBoxParameters(true))
        return false;
    // The receiver gets the address of this local record and writes the efficiency back into it,
    // which is read below once the result is 0.
    BoxSettingsRecord record = RecordOfFields();
    int result = -1;
    if (!m_services.notify ||
        !m_services.notify(kCaltrinClsid, kBuildBoxNotification, 0, reinterpret_cast<LPARAM>(&record), result)) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_MSGPLUGINLOADFAILED")));
        return false;
    }
    if (result != 0) {
        m_efficiency->setText(QStringLiteral("0.00"));
        // The general message stands for results without a text of their own, including the
        // initial -1.
        const wchar_t* key = L"IDS_BOX_SETTING_CREATEBDTFAILED";
        switch (result) {
        case 1: key = L"IDS_BOX_SETTING_CONFIGERROR"; break;
        case 2: key = L"IDS_BOX_SETTING_HDRINITFAILED"; break;
        case -100: key = L"IDS_BOX_SETTING_OVERLOAD"; break;
        case -200: key = L"IDS_BOX_SETTING_INNERERROR"; break;
        default: break;
        }
        m_message->setText(Q(Text(key)));
        return false;
    }
    // The box now exists with this size and module, so its base parameters are fixed. A further
    // check then skips the size tests and sends baseParametersFixed as true.
    if (!m_baseFixed) {
        m_baseFixed = true;
        EnableBaseParameters(false);
    }
    m_efficiency->setText(QString::asprintf("%.2f", static_cast<double>(record.efficiency)));
    m_message->setText(Q(Text(L"IDS_BOX_SETTING_PARAMETERRIGHT")));
    return true;
}

bool CBoxSettingDlg::EditBoxDesign()
{
    // The frame rate is not compared with the video source here, but the display lists must still
    // have a choice, and the module grid needed below is worked out.
    if (!CheckBoxParameters(false))
        return false;
    if (!m_component.parameters) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_NOMHRFILE")));
        return false;
    }
    // This refers into m_component, so the component must not be replaced while the dialog and the
    // session are using the block.
    const design::ComponentParameterBlock& block = *m_component.parameters;
    const LayoutTestSession::Sender sender =
        m_services.layoutTest ? m_services.layoutTest
                              : LayoutTestSession::Sender([](const std::vector<uint8_t>&) { return std::nullopt; });

    CBoxModuleLayoutDesignDlg::Services dialogServices;
    dialogServices.text = m_services.text;
    // The dialog expects a plain number, so a missing answer is turned into 0. The sender is
    // captured by value and does not depend on this scope.
    dialogServices.controllerWindow = [sender](const std::vector<uint8_t>& command) {
        const std::optional<uint32_t> answer = sender(command);
        return answer ? static_cast<int32_t>(*answer) : 0;
    };
    CBoxModuleLayoutDesignDlg dialog(std::move(dialogServices), this);
    dialog.SetLayoutParameters(m_module.width, m_module.height,
                               {block.horizontalPoints, block.verticalPoints, static_cast<int32_t>(block.driverPolarity),
                                static_cast<int32_t>(block.scanPolarity), block.dataLineGroups},
                               block.scanInterval);
    dialog.SetModuleCounts(m_modulesAcross, m_modulesDown, block.hubPlugCount);

    // Stays Rejected unless the callback below runs the dialog, so nothing is applied without an
    // explicit OK.
    int result = QDialog::Rejected;
    LayoutTestSession session(sender);
    const bool answered =
        session.Run(LayoutTestSession::ControlParameterOf(block), [&] { result = RunDialog(dialog); });
    // A failed layout test is only reported. The dialog's own result decides what follows, so a
    // layout confirmed with OK is still applied.
    m_message->setText(answered ? QString() : Q(Text(L"IDS_MODULE_FIRSETDLG_CONNFAILED")));
    if (result != QDialog::Accepted)
        return false;

    // The record is taken after the dialog closes, and the plug connections are added separately
    // because RecordOfFields does not fill them.
    BoxSettingsRecord record = RecordOfFields();
    dialog.GetPlugConnections(record.plugConnections);
    int applied = -1;
    if (!m_services.notify ||
        !m_services.notify(kCaltrinClsid, kApplyLayoutNotification, 0, reinterpret_cast<LPARAM>(&record), applied)) {
        m_message->setText(Q(Text(L"IDS_BOX_SETTING_MSGPLUGINLOADFAILED")));
        return false;
    }
    if (applied != 0)
        return false;
    // As after a successful check, the applied layout depends on the present size and module, so
    // these are locked.
    if (!m_baseFixed) {
        m_baseFixed = true;
        EnableBaseParameters(false);
    }
    return true;
}

}  // namespace caltrin
