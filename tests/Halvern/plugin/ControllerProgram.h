#pragma once
// The controller manager as its program assembles it, inside the test's process: the
// plug-ins it loads (the language service, the settings, the device manager on a
// simulated bus, the physical-screen reader and the controller plug-in) behind a host,
// and its main window, the frame that hosts the controller plug-in's panel, in a
// program folder made from the shipped data in the language asked for. One simulated
// sending card of the device type asked for is attached with the sample physical
// screen (two boxes behind port 0, one behind port 1) as its driver file, so that the
// window shows its tab with the screen loaded, as a user finds it.

#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "support/Eventually.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ControllerProgram {
public:
    // `language`: "zh-cn", "zh-tw" or "en-us"; `prepare` may add files to the
    // program folder before the program starts, and `cards` set the receiving cards
    // of the boxes (in the order of Boxes()) before the program first meets them.
    using CardSetup = std::function<void(const std::vector<sim::SimulatedReceiverCard*>& boxes)>;
    ControllerProgram(const std::string& language, int deviceType,
                      const std::function<void(const std::filesystem::path& folder)>& prepare = {},
                      const CardSetup& cards = {});
    ~ControllerProgram();
    ControllerProgram(const ControllerProgram&) = delete;
    ControllerProgram& operator=(const ControllerProgram&) = delete;

    // True once the card's tab shows its screen (checked by the constructor's caller).
    bool Ready() const { return m_screen != nullptr; }
    QWidget& Window();
    CMasterControlBoardManPanel& Panel();
    CMCBPhysicsScreenCtrl& Screen() { return *m_screen; }
    sim::SimulatedSendingCard& Card() { return *m_card; }
    sim::SimulatedUsbBus& Bus() { return *m_bus; }
    const std::filesystem::path& Folder() const { return m_folder; }
    // The receiving cards of the screen's boxes: port 0's two, then port 1's.
    std::vector<sim::SimulatedReceiverCard*> Boxes();
    // Texts that come from the files, not from the program: the driver file's names
    // and the sending cards' model names.
    const std::vector<QString>& DataTexts() const { return m_dataTexts; }
    // The user settings the program wrote ("section/key" -> value).
    std::map<std::wstring, std::wstring> UserSettings() const;

private:
    struct Plugins;
    std::filesystem::path m_folder;
    std::shared_ptr<sim::SimulatedUsbBus> m_bus;
    sim::SimulatedSendingCard* m_card = nullptr;
    std::unique_ptr<Plugins> m_plugins;
    CMCBPhysicsScreenCtrl* m_screen = nullptr;
    std::vector<QString> m_dataTexts;
};

// What a user does in the window, through the widgets' own events.
namespace useraction {

// A press and release of `button` at `at` (the widget's coordinates).
void Click(QWidget& widget, QPointF at, Qt::MouseButton button);
// A right click on the cell (a row and a column of the box grid's 1-based columns,
// rows from 0): the cell is selected and the grid's context menu opens.
void RightClickCell(QWidget& grid, int row, int column);
// In the next popup menu that opens (and its submenus), the entry whose text is each
// of `path` in turn is chosen with the keyboard, as a user would.
void ChooseInNextMenu(const QStringList& path);
// Runs `act` with the next modal window that is a `Window`, once it is up; nothing
// when none comes within ten seconds.
void WhenModalIs(const std::function<QWidget*(QWidget* modal)>& match, std::function<void(QWidget&)> act);
template <typename Window>
void WhenModalIs(std::function<void(Window&)> act)
{
    WhenModalIs([](QWidget* modal) -> QWidget* { return qobject_cast<Window*>(modal); },
                [act = std::move(act)](QWidget& window) { act(static_cast<Window&>(window)); });
}
// Presses a key on the widget (Esc on a dialog closes it as its own cancel does).
void PressKey(QWidget& widget, int key);
// Clicks the push button whose text (without its mnemonic) is `text`; false when the
// window has none.
bool ClickButton(QWidget& window, const QString& text);

}  // namespace useraction

// Runs the application's events until `condition` holds, for twenty seconds at most.
template <typename Condition>
bool EventuallyTrue(Condition condition)
{
    return testsupport::EventuallyWithEvents(condition, std::chrono::seconds(20));
}
