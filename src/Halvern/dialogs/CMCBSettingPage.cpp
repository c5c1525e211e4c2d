/*
 * Edits which driver file belongs to which controller and where the verify data comes from, in a
 * window built on demand inside a host's window. InitDialog loads the saved associations and gives
 * each record a property group; SyncConnectedDevices adds records for connected controllers that
 * have none. Edits reach OnPropertyChanged, which finds the record from the item's id, so records
 * and groups must keep the same order. Until Apply they live only in memory; Apply saves the list,
 * switches the drivers and stores the data source.
 */
#include "Halvern/dialogs/CMCBSettingPage.h"

#include "Halvern/dialogs/CReceiverDetectSettingDlg.h"
#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/PromptBox.h"
#include "Halvern/dialogs/IControllerPanel.h"
#include "Halvern/files/ControllerFiles.h"
#include "Halvern/files/ControllerIdText.h"
#include "Halvern/models/ControlDialogSeams.h"
#include "Halvern/ui/MCBPhysicsScreenManControlDlg.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "common/IConfigFilebase.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"
#include "platform/WindowHandle.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using dialog_text::Text;
using dialog_text::Wide;

namespace {

// The longest setting text, in characters, that is read back or stored as the data source.
constexpr size_t kSettingLength = 260;

// Hands the widget back, so that creating it, tagging it and keeping its pointer fit in one
// expression.
template <typename T>
T* Tagged(T* widget, int id)
{
    widget->setProperty(kControlIdProperty, id);
    return widget;
}

// Searches nested children too and returns the first match, or null. A child without the property
// reads as 0, so 0 cannot serve as an id.
QWidget* Control(QWidget* window, int id)
{
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    return nullptr;
}

}  // namespace

// The later initialisers read m_services because the parameter has been moved from by then;
// m_services must therefore be declared before them in the class. Services the host supplied are
// kept, and the body fills in only the empty ones.
CMCBSettingPage::CMCBSettingPage(SettingPageServices services)
    : m_services(std::move(services)),
      m_settings(m_services.settings ? m_services.settings : GetConfigFileInterface()),
      m_programFolder(m_services.programFolder.empty() ? platform::PathFromWide(GetModuleFolder())
                                                       : m_services.programFolder),
      m_associations(m_programFolder)
{
    if (!m_services.chooseDriverFile)
        m_services.chooseDriverFile = [](QWidget* parent) {
            std::wstring path;
            return MCBPhysicsScreenManControlDlg::BrowsePdtFile(parent, path) ? path : std::wstring();
        };
    if (!m_services.chooseFolder)
        m_services.chooseFolder = [](QWidget* parent) {
            return QFileDialog::getExistingDirectory(parent, Text(L"IDS_MCBMAN_SYSTEM_SETTING_PBPVDIRECTORY"))
                .toStdWString();
        };
    if (!m_services.detectSettings)
        m_services.detectSettings = [this](QWidget* parent) {
            CReceiverDetectSettingDlg(m_settings, m_services.panel, parent).exec();
        };
    if (!m_services.showMessage)
        m_services.showMessage = [](QWidget* parent, const QString& text) { prompt_box::Show(parent, text); };
}

CMCBSettingPage::~CMCBSettingPage()
{
    delete m_window.data();
}

const wchar_t* CMCBSettingPage::GetTitle()
{
    // The flag, not an empty title, marks the fetch as done. The string is not changed again here,
    // so the returned pointer holds as long as the page.
    if (!m_titleFetched) {
        m_title = Wide(L"IDS_MCBMAN_SYSTEM_SETTING_MCBSETTING");
        m_titleFetched = true;
    }
    return m_title.c_str();
}

// Builds the window on the first call and reuses it afterwards, moving it to a new parent if
// needed. Returns -1 when the handle belongs to no widget.
int CMCBSettingPage::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;
    if (!m_window) {
        m_window = new QWidget(parentWidget);
        InitDialog();
    } else if (m_window->parentWidget() != parentWidget) {
        // Changing the parent hides a widget and resets its position, so Move and show have to
        // come after it.
        m_window->setParent(parentWidget);
    }
    Move(x, y, cx, cy, true);
    m_window->show();
    // A reused window may have missed controllers that connected since it was built. Right after
    // InitDialog this finds nothing to add.
    SyncConnectedDevices();
    return 0;
}

int CMCBSettingPage::Close()
{
    // The child widgets go with the window, so the pointers to the grid and the source list are
    // cleared too.
    delete m_window.data();
    m_grid = nullptr;
    m_source = nullptr;
    return 0;
}

int CMCBSettingPage::Hide()
{
    // Hiding a page that has no window or is already hidden reports -1.
    if (!m_window || m_window->isHidden())
        return -1;
    m_window->hide();
    return 0;
}

void CMCBSettingPage::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_window)
        return;
    m_window->setGeometry(x, y, cx, cy);
    if (repaint)
        m_window->update();
}

// Creates the controls with the ids LayOut finds them by, then fills them. The associations are
// loaded first, because the groups are made from their records.
void CMCBSettingPage::InitDialog()
{
    QWidget* w = m_window;
    Tagged(new QGroupBox(Text(L"IDS_MCBMAN_SYSTEM_SETTING_STATIC_DEVICEDRIVERASS"), w), 5011);
    Tagged(new QGroupBox(Text(L"IDS_MCBMAN_SYSTEM_SETTING_STATIC_BPVPATH"), w), 5012);
    Tagged(new QLabel(Text(L"IDS_MCBMAN_SYSTEM_SETTING_STATIC_DATASRC"), w), 5057);
    Tagged(new QGroupBox(Text(L"IDS_MCBMAN_SETTING_BOX_DETECT_NAME"), w), 5018);
    Tagged(new QGroupBox(Text(L"IDS_MCBMAN_SYSTEM_SETTING_STATIC_BOXFLASH"), w), 5016);
    auto* detect = Tagged(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_SETTING_STATIC_ADVANCED"), w), 5017);
    auto* flash = Tagged(new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_SETTING_STATIC_ADVANCED"), w), 5015);
    m_source = Tagged(new QComboBox(w), 5056);
    connect(detect, &QPushButton::clicked, this, [this] {
        if (m_services.detectSettings)
            m_services.detectSettings(m_window);
    });
    connect(flash, &QPushButton::clicked, this, [this] {
        // This service gets no default in the constructor; without one the button does nothing.
        if (m_services.flashSettings)
            m_services.flashSettings(m_window);
    });
    // activated comes only from the operator's own choice, so the code can set the current row
    // without ending up in this handler.
    connect(m_source, &QComboBox::activated, this, &CMCBSettingPage::OnDataSourceChosen);

    m_associations.Load();
    // Groups from an earlier window would otherwise remain beside the new ones under the same ids.
    m_items.Groups().clear();
    m_grid = Tagged(new PropertyGridWidget(m_items, w), 1);
    m_grid->SetChangeHandler([this](int id, const std::wstring& value) { OnPropertyChanged(id, value); });
    for (size_t i = 0; i < m_associations.Records().size(); ++i)
        AddGroup(i);
    SyncConnectedDevices();
    ReadDataSource();
    // The page is not itself the window, so it watches the window's resize events to lay the
    // controls out again.
    w->installEventFilter(this);
    LayOut();
}

// Adds the three lines of one record: the controller id, which cannot be edited, the driver file
// and the managed switch. The record's index goes into the item ids, so it must already stand at
// its final place in the list.
void CMCBSettingPage::AddGroup(size_t record)
{
    const SettingPageAssociations::Record& entry = m_associations.Records()[record];
    PropertyGridGroup group;
    group.label = Wide(L"IDS_MCBMAN_SYSTEM_SETTING_MCBINFO");
    PropertyGridItem id;
    id.id = ItemId(record, 0);
    id.label = Wide(L"IDS_MCBMAN_SYSTEM_SETTING_DEVICEID");
    id.description = id.label;
    id.value = ControllerIdDisplayText(entry.id);
    id.enabled = false;
    PropertyGridItem driver;
    driver.id = ItemId(record, 1);
    driver.kind = PropertyGridItem::Kind::Dialog;
    driver.label = Wide(L"IDS_MCBMAN_SYSTEM_SETTING_DRIVERFILE");
    driver.description = driver.label;
    driver.value = entry.driverPath;
    PropertyGridItem managed;
    managed.id = ItemId(record, 2);
    managed.kind = PropertyGridItem::Kind::Boolean;
    managed.label = Wide(L"IDS_MCBMAN_SYSTEM_SETTING_DRIVERMAN");
    managed.description = managed.label;
    // The grid holds switches as text, "1" or "0"; OnPropertyChanged compares against the same
    // text.
    managed.value = entry.driverManaged ? L"1" : L"0";
    group.items = {id, driver, managed};
    m_items.Groups().push_back(std::move(group));
    if (m_grid)
        m_grid->Refresh();
}

// Only adds: records of controllers that are not connected stay, and a controller that has a
// record keeps its saved choice. A new record has no driver file, and its managed switch starts
// from whether the controller is running.
int CMCBSettingPage::SyncConnectedDevices()
{
    if (!m_window || !m_services.panel || !m_services.panel->IsOpen())
        return 0;
    for (const IControllerPanel::ConnectedController& controller : m_services.panel->ConnectedControllers()) {
        if (m_associations.Find(controller.id))
            continue;
        m_associations.Records().push_back({std::wstring(), controller.id, controller.running});
        AddGroup(m_associations.Records().size() - 1);
    }
    return 0;
}

// Returns 0 when the change is taken, ignored or refused with a message, and -1 when the file
// choice is cancelled.
int CMCBSettingPage::OnPropertyChanged(int id, const std::wstring& value)
{
    if (id < 1)
        return 0;
    // Ids start at 1 with three to a record: id 5 gives 4 / 3 = 1 and 4 % 3 = 1, the driver file
    // of the second record.
    const size_t record = static_cast<size_t>(id - 1) / 3;
    const int part = (id - 1) % 3;
    if (record >= m_associations.Records().size())
        return 0;
    const SettingPageAssociations::DeviceId device = m_associations.Records()[record].id;
    PropertyGridItem* item = m_items.Find(id);
    if (part == 2) {
        if (item)
            item->value = value == L"1" ? L"1" : L"0";
        if (SettingPageAssociations::Record* entry = m_associations.Find(device))
            entry->driverManaged = value == L"1";
        return 0;
    }
    // The driver line reacts only to a click, which is used up below so that a later change does
    // not open the chooser again.
    if (part != 1 || !item || !item->clicked)
        return 0;
    item->clicked = false;
    const std::wstring path = m_services.chooseDriverFile(m_window);
    if (path.empty())
        return -1;
    IPhysicsScreenDataInterface* reader =
        m_services.screenData ? m_services.screenData->CreateScreenData() : GetPhysicsScreenDataInterface();
    // The file is loaded only to see whether it can be read. A missing reader counts as a failed
    // load, and the old path then stays.
    const int loaded = reader ? reader->Load(path.c_str()) : -1;
    if (reader)
        reader->Release();
    if (loaded != 0) {
        m_services.showMessage(m_window, Text(L"IDS_MCBMAN_SYSTEM_PARSEERROR"));
        return 0;
    }
    item->value = path;
    if (SettingPageAssociations::Record* entry = m_associations.Find(device))
        entry->driverPath = path;
    if (m_grid)
        m_grid->Refresh();
    return 0;
}

// An unset value, a failed read and missing settings all come back as empty text.
std::wstring CMCBSettingPage::ReadUserSetting(const wchar_t* section, const wchar_t* key) const
{
    if (!m_settings)
        return {};
    // One character longer than the length passed on and filled with zeros, so a value of full
    // length still ends properly.
    wchar_t buffer[kSettingLength + 1] = {};
    if (!m_settings->GetString(section, key, buffer, kSettingLength, SETTING_SCOPE_USER, nullptr))
        return {};
    return buffer;
}

bool CMCBSettingPage::WriteUserSetting(const wchar_t* section, const wchar_t* key, const std::wstring& value) const
{
    return m_settings && m_settings->SetString(section, key, value.c_str(), SETTING_SCOPE_USER, nullptr);
}

void CMCBSettingPage::ReadDataSource()
{
    std::wstring source = ReadUserSetting(L"DeviceVerifyInfo", L"VerifyDataPath");
    // The default folder is written back at once, so the setting exists even if the operator does
    // not press Apply.
    if (source.empty()) {
        // The verify-data folder the controllers use themselves.
        source = platform::WideFromPath(ControllerFiles::UserDataFolder(m_programFolder) / "VerifyData") + L"/";
        WriteUserSetting(L"DeviceVerifyInfo", L"VerifyDataPath", source);
    }
    m_source->clear();
    m_source->addItem(Text(L"IDS_MCBMAN_SYSTEM_SETTING_BROWSE"), kBrowseData);
    m_source->addItem(Text(L"IDS_MCBMAN_SYSTEM_SETTING_BOXDEVICE"), kReceiverData);
    // Rows 0 and 1 are fixed, and a folder becomes row 2. The last row is thus the current source
    // in both cases: 3 rows give 2 for a folder, 2 rows give 1 for the receiver data.
    if (source != kReceiverSource)
        m_source->addItem(QString::fromStdWString(source));
    m_acceptedSource = m_source->count() - 1;
    m_source->setCurrentIndex(m_acceptedSource);
}

void CMCBSettingPage::OnDataSourceChosen(int index)
{
    if (!m_source || index < 0)
        return;
    // The folder row carries no item data and reads as 0, so it relies on kBrowseData being
    // another number.
    if (m_source->itemData(index).toInt() == kBrowseData) {
        // Browsing is an action, not a source. The accepted row is put back first, so a cancelled
        // choice leaves the list as it was.
        m_source->setCurrentIndex(m_acceptedSource);
        std::wstring folder = m_services.chooseFolder(m_window);
        if (folder.empty())
            return;
        // The stored path ends in a slash: "D:/data" becomes "D:/data/".
        if (folder.back() != L'/')
            folder += L'/';
        // At most one folder is listed, so the new one takes the place of the old.
        if (m_source->count() > 2)
            m_source->removeItem(2);
        m_source->addItem(QString::fromStdWString(folder));
        m_source->setCurrentIndex(2);
        m_acceptedSource = 2;
        return;
    }
    if (index != 0)
        m_acceptedSource = index;
}

int CMCBSettingPage::Apply()
{
    // A page that was never opened has nothing of the user's to apply: writing its
    // empty list would wipe every association.
    if (!m_window)
        return m_associations.Status();
    const int saved = m_associations.Save();
    // A failed save ends here, before any driver is switched or the data source stored.
    if (saved != 0)
        return saved;
    if (m_services.panel && m_services.panel->IsOpen())
        for (const SettingPageAssociations::Record& record : m_associations.Records())
            // A controller without a chosen driver is left as it runs.
            if (!record.driverPath.empty())
                m_services.panel->SwitchDriverForDevice(record.id, record.driverPath, record.driverManaged);
    // The receiver row is stored as a fixed value, not as its displayed text, which comes from the
    // text table. A folder is cut to the length ReadUserSetting can read back.
    const std::wstring source = m_acceptedSource == 1 ? std::wstring(kReceiverSource)
                                                      : m_source->currentText().left(kSettingLength).toStdWString();
    WriteUserSetting(L"DeviceVerifyInfo", L"VerifyDataPath", source);
    return m_associations.Status();
}

bool CMCBSettingPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        LayOut();
    // The resize is only observed; the event still goes on to the window.
    return QObject::eventFilter(watched, event);
}

// The lower rows hang from the bottom edge and the driver group takes what is left above them. In
// a window of 600 by 400 that group is 290 high and the grid inside it 598 by 270.
void CMCBSettingPage::LayOut()
{
    QWidget* w = m_window;
    if (!w)
        return;
    const QRect r = w->rect();
    const int left = r.left();
    const int top = r.top();
    // QRect counts its right and bottom pixel as inside, so 1 is added to get the full width and
    // height.
    const int right = r.right() + 1;
    const int bottom = r.bottom() + 1;
    const auto place = [w](int id, int x, int y, int width, int height) {
        if (QWidget* control = Control(w, id))
            control->setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    };
    place(5015, right - 120, bottom - 30, 116, 22);
    // The button keeps its own width and ends 2 pixels left of the middle.
    if (QWidget* detect = Control(w, 5017))
        place(5017, right / 2 - detect->width() - 2, bottom - 30, detect->width(), 22);
    place(5018, left, bottom - 50, right / 2 - left, 46);
    place(5016, right / 2 + 2, bottom - 50, right - right / 2 - 2, 46);
    place(5012, left, bottom - 105, right - left, 50);
    place(5057, left + 20, bottom - 81, 60, 14);
    place(5056, left + 80, bottom - 84, right - left - 90, 14);
    place(5011, left, top, right - left, bottom - top - 110);
    if (m_grid) {
        m_grid->setGeometry(left + 1, top + 20, std::max(right - left - 2, 0), std::max(bottom - 110 - (top + 20), 0));
        // The grid is a sibling of the group box it lies over, so it has to be kept in front.
        m_grid->raise();
    }
}
