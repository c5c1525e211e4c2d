/*
 * Runs the controller manager inside the test process, on a temporary program folder and a
 * simulated bus, and plays a user's input to its widgets. The constructor's order matters: the
 * folder and its overrides first, then the simulated card and its driver file, then the services,
 * the plug-ins and the frame window, and at last the event loop until the screen is up. The
 * destructor takes the window and plug-ins down before it removes the folder they work in. Menus
 * and modal windows run their own event loops, so the helpers for them only start a timer and must
 * be called before the action that opens the menu or window.
 */
#include "ControllerProgram.h"

#include "ScopedSettingsService.h"

#include "Halvern/plugin/CHalvernImpl.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/ControllerSession.h"
#include "Ketteril/MultilingualImpl.h"
#include "Morvessa/CMorvessaImpl.h"
#include "Sorrent/CMultiDeviceUIPluginImpl.h"
#include "common/IMultilingualInterface.h"
#include "outside/AppFrame/controller/AppFrameWindow.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/LocalIpc.h"
#include "support/DesignFiles/PdtBuilder.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QXmlStreamReader>

#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

// The settings in memory, and the program folder's INI files (the run-info file's
// version) as the settings service reads them.
class ProgramSettings final : public MemorySettingsService {
public:
    bool ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file) override
    {
        // The size is tested before the cast, since a negative int would become a huge size_t.
        return size > 0 && platform::IniFile(file).ReadString(section, key, L"", buffer, static_cast<size_t>(size)) > 0;
    }
};

// The order of the members matters, as they are destroyed in reverse: the window goes before the
// host it points to, and each service wrapper before the language or settings object it was built
// on.
struct ControllerProgram::Plugins {
    explicit Plugins(const std::filesystem::path& folder) : language(folder.wstring() + L"/") {}
    InProcessHost host;
    CMultilingualImpl language;
    std::unique_ptr<ServicePlugin> languagePlugin;
    ProgramSettings settings;
    std::unique_ptr<SettingsServicePlugin> settingsPlugin;
    CHalvernImpl* controller = nullptr;  // released by the host
    std::unique_ptr<appframe::AppFrameWindow> window;
};

namespace {

// The names of the sending-card models in the shipped SenderConf.xml.
std::vector<QString> ModelNames(const std::filesystem::path& file)
{
    std::vector<QString> names;
    std::ifstream in(file, std::ios::binary);
    QXmlStreamReader xml(QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {})));
    // Takes the attribute from start elements at any depth, in document order. The reader is also
    // at its end after an error, so a broken file yields the names before the fault and an
    // unreadable one yields none.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().hasAttribute(QStringLiteral("name")))
            names.push_back(xml.attributes().value(QStringLiteral("name")).toString());
    return names;
}

}  // namespace

ControllerProgram::ControllerProgram(const std::string& language, int deviceType,
                                     const std::function<void(const std::filesystem::path&)>& prepare,
                                     const CardSetup& cards)
{
    // Short: the sockets of the pipes lie below it.
    std::string pattern = (std::filesystem::temp_directory_path() / "hcp-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern holds the real path only after
    // this call.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_folder = pattern;
    std::filesystem::copy(std::filesystem::path(HALVERN_DATA_DIR), m_folder, std::filesystem::copy_options::recursive);
    // For "en-us" the line reads active=_en-us. The unnamed stream closes at the end of the
    // statement, so the file is complete before `prepare` runs and may replace it.
    std::ofstream(m_folder / "runinfo.ini") << "[language]\nactive=_" << language << "\n[version]\nversion=1.6.8\n";
    if (prepare)
        prepare(m_folder);
    const std::filesystem::path ipc = m_folder / "ipc";
    std::filesystem::create_directories(ipc);
    ::chmod(ipc.c_str(), 0700);
    platform::SetLocalIpcFolderOverride(ipc.string() + "/");
    platform::SetProgramFolderOverride(m_folder.string() + "/");

    m_bus = std::make_shared<sim::SimulatedUsbBus>();
    m_card = &m_bus->AddCard();
    m_card->SetSerial({0x10, 0x20, 0x30, 0x40, 0x5A, 0x01});
    m_card->PresentModel(deviceType);
    // Boxes() addresses these cards by port and index, and the readiness check below counts three
    // grid rows, so a change of the card counts or of the sample screen touches all three places.
    m_card->Port(0).AddCard();
    m_card->Port(0).AddCard();
    m_card->Port(1).AddCard();
    if (cards)
        cards(Boxes());
    const designfiles::PdtFile screen = designfiles::SamplePdt();
    const std::filesystem::path driver = m_folder / "hall.PDT";
    std::ofstream(driver, std::ios::binary) << designfiles::BuildPdt(screen).bytes;
    // The paths of the program folder and the driver file, longest first.
    m_dataTexts = {QString::fromStdString(driver.string()), QString::fromStdString(m_folder.string()),
                   QString::fromStdString(m_folder.filename().string()), QString::fromStdString(screen.screenName),
                   QStringLiteral("hall.PDT")};
    // Names are added as they come and may repeat, so the list is no set.
    for (const auto& board : screen.lineBoards)
        for (const auto& logic : board.screens) {
            m_dataTexts.push_back(QString::fromStdString(logic.name));
            m_dataTexts.push_back(QString::fromStdString(logic.model.name));
            for (const auto& box : logic.boxes)
                m_dataTexts.push_back(QString::fromStdString(box.name));
        }
    m_dataTexts.push_back(QString::fromStdString(screen.model.name));
    for (const QString& name : ModelNames(m_folder / "SenderConf.xml"))
        m_dataTexts.push_back(name);

    m_plugins = std::make_unique<Plugins>(m_folder);
    Plugins& p = *m_plugins;
    p.languagePlugin = std::make_unique<ServicePlugin>(CLSID_MULTILINGUAL, IID_MULTILINGUAL,
                                                       static_cast<IBaseInterface*>(&p.language));
    // The two services are registered before the plug-ins below are loaded. Their wrappers stay
    // owned by Plugins; the host gets plain pointers.
    p.host.Register(p.languagePlugin.get());
    p.settingsPlugin = std::make_unique<SettingsServicePlugin>(&p.settings);
    p.host.Register(p.settingsPlugin.get());
    p.host.Load(new CMultiDeviceUIPluginImpl(m_bus, (m_folder / "SenderConf.xml").wstring(),
                                             [](std::chrono::milliseconds) {}));
    p.host.Load(new morvessa::CMorvessaImpl());
    p.controller = new CHalvernImpl();
    p.host.Load(p.controller);
    p.window = std::make_unique<appframe::AppFrameWindow>(&p.host);
    p.window->show();

    CMasterControlBoardManPanel& panel = Panel();
    // The association is made before the refresh, so that the driver is already known for the card
    // when the panel goes through its devices.
    panel.Associations().SetDeviceDriverAssociation(m_card->Id(), driver.wstring(), true);
    panel.RefreshDevices();
    // Ready once the box grid lists the screen's three boxes.
    const auto shown = [&]() -> CMCBPhysicsScreenCtrl* {
        const auto screens = panel.Tabs().CollectScreenControls();
        // The count is tested first because front() needs an element. Null means "not ready yet"
        // to the wait below.
        if (screens.size() != 1 || !screens.front()->Session().Dialog().DriverLoaded())
            return nullptr;
        const auto* grid = screens.front()->findChild<QAbstractItemView*>(QStringLiteral("MCBViewGridCtrl"));
        return grid && grid->isVisible() && grid->model() && grid->model()->rowCount() == 3 ? screens.front() : nullptr;
    };
    // A time-out does not throw: the second call of shown() then leaves m_screen null and Ready()
    // false. Screen() dereferences that pointer, so Ready() has to be checked first.
    EventuallyTrue([&] { return shown() != nullptr; });
    m_screen = shown();
}

ControllerProgram::~ControllerProgram()
{
    if (m_plugins) {
        Plugins& p = *m_plugins;
        // The panel's window goes before the frame takes its children down.
        p.controller->Destroy();
        // The window was given the host's address, so it goes before the host releases its
        // plug-ins.
        p.window.reset();
        p.host.ReleaseAll();
    }
    m_plugins.reset();
    platform::SetProgramFolderOverride("");
    platform::SetLocalIpcFolderOverride("");
    std::error_code error;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(m_folder, error);
}

QWidget& ControllerProgram::Window() { return *m_plugins->window; }

std::map<std::wstring, std::wstring> ControllerProgram::UserSettings() const { return m_plugins->settings.user; }

CMasterControlBoardManPanel& ControllerProgram::Panel() { return *m_plugins->controller->Panel(); }

std::vector<sim::SimulatedReceiverCard*> ControllerProgram::Boxes()
{
    return {m_card->Port(0).Card(0), m_card->Port(0).Card(1), m_card->Port(1).Card(0)};
}

namespace useraction {

namespace {

// Drops each ampersand, so "&Open" becomes "Open". Callers pass both sides of a comparison through
// it, which lets a test write a text with or without its mnemonic.
QString Plain(QString text) { return text.remove(u'&'); }

void Key(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

// Handles one menu level per call: it takes the first text off its own copy of the path and leaves
// the rest to a later call for the submenu. With {"View", "Zoom"} the first call opens View and
// the second presses Return on Zoom. The path must not be empty, since takeFirst needs an entry.
void Choose(QMenu* menu, QStringList path, int triesLeft)
{
    if (!menu) {
        // The menu is not up yet: look again once the event loop has run.
        if (triesLeft > 0)
            QTimer::singleShot(10, [path, triesLeft] {
                Choose(qobject_cast<QMenu*>(QApplication::activePopupWidget()), path, triesLeft - 1);
            });
        return;
    }
    const QString wanted = Plain(path.takeFirst());
    for (QAction* action : menu->actions()) {
        if (Plain(action->text()) != wanted)
            continue;
        // The key goes to the menu, which applies it to its active action, so the entry is made
        // active first.
        menu->setActiveAction(action);
        if (!path.isEmpty()) {
            Key(*menu, Qt::Key_Right);  // opens the submenu
            QTimer::singleShot(0, [path] {
                Choose(qobject_cast<QMenu*>(QApplication::activePopupWidget()), path, 100);
            });
        } else {
            Key(*menu, Qt::Key_Return);
        }
        return;
    }
    menu->close();  // no such entry: the menu closes and nothing is chosen
}

}  // namespace

void Click(QWidget& widget, QPointF at, Qt::MouseButton button)
{
    const QPointF global = widget.mapToGlobal(at);
    // The last button argument is the state after the event: the button is down after the press,
    // and none is after the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

void RightClickCell(QWidget& grid, int row, int column)
{
    auto& view = static_cast<QAbstractItemView&>(grid);
    // Column 1 of the grid is model column 0. visualRect gives viewport coordinates, so the events
    // go to the viewport and not to the grid itself.
    const QPoint at = view.visualRect(view.model()->index(row, column - 1)).center();
    Click(*view.viewport(), QPointF(at), Qt::RightButton);
    // Mouse events sent by hand bring no context menu event with them, so it is sent separately.
    // If the grid runs its menu modally, this call returns only after the menu has closed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &menu);
}

// Returns at once and looks up to 100 times, 10 ms apart, so the menu has to open within about a
// second.
void ChooseInNextMenu(const QStringList& path) { Choose(nullptr, path, 100); }

void WhenModalIs(const std::function<QWidget*(QWidget* modal)>& match, std::function<void(QWidget&)> act)
{
    // Looked for every 10 ms, from inside the modal loops that run meanwhile.
    auto look = std::make_shared<std::function<void(int)>>();
    *look = [match, act = std::move(act), look](int triesLeft) {
        // `match` is also called with null while no modal window is up and has to accept it, as
        // qobject_cast does.
        if (QWidget* window = match(QApplication::activeModalWidget()); window && window->isVisible()) {
            act(*window);
            *look = {};  // the last copy of the search goes with it
            return;
        }
        if (triesLeft > 0) {
            std::function<void(int)>& again = *look;
            // `again` refers into the object that `look` owns; the copy in `keep` holds it alive
            // until the timer fires.
            QTimer::singleShot(10, [&again, triesLeft, keep = look] { again(triesLeft - 1); });
        } else {
            *look = {};
        }
    };
    QTimer::singleShot(0, [look] { (*look)(1000); });
}

void PressKey(QWidget& widget, int key) { Key(widget, key); }

bool ClickButton(QWidget& window, const QString& text)
{
    // Searches children at any depth and takes the first visible match. A hidden button with the
    // same text is passed over.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (Plain(button->text()) == Plain(text) && button->isVisible()) {
            button->click();
            return true;
        }
    return false;
}

}  // namespace useraction
