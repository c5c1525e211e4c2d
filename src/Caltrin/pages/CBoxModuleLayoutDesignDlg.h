#pragma once
// The module connection layout dialog: the box's modules as a grid, coloured by the
// plug their chain is wired to, and the controls that state the chains (connection
// mode, plug address, Update, manual selection). Finish ends it only when the layout
// checks; its result is the plug connections. While it is open every change of the
// chosen plug address is sent to the controller manager's window, so the receiving
// cards light the modules of that plug.

#include "Caltrin/model/ModuleConnectionLayout.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QToolButton;

namespace gridkit {
class GridView;
}

namespace caltrin {

class CBoxModuleLayoutDesignDlg final : public QDialog {
public:
    struct Services {
        std::function<std::wstring(const wchar_t* key)> text;
        // Sends a layout-test command to the controller manager's window and returns its
        // reply; empty when there is no such window.
        std::function<int32_t(const std::vector<uint8_t>& command)> controllerWindow;
        // A message box (title, text); a plain message box when empty.
        std::function<void(const QString& title, const QString& text)> message;
    };

    explicit CBoxModuleLayoutDesignDlg(Services services, QWidget* parent = nullptr);
    ~CBoxModuleLayoutDesignDlg() override;

    // Values 1-5 of the box component: its size, the two words of the control
    // parameter, the modules per unit; `v` is the component's first 16-bit value.
    void SetLayoutParameters(int32_t moduleWidth, int32_t moduleHeight, const std::array<int32_t, 5>& componentValues,
                             uint16_t v);
    void SetModuleCounts(int32_t across, int32_t down, uint16_t plugAddressCount);

    // Builds the grid and the lists from the inputs; exec() does it when it has not been done.
    void Initialise();
    int exec() override;

    void GetPlugConnections(std::vector<PlugConnection>& out) const;
    // Command 19 with the chosen plug address; true when the window answered non-zero.
    bool SendPlugAddress();

    // What the controls do, also called by tests.
    void OnConnectionModeChanged();
    void OnPlugAddressSpin(int delta);
    void OnUpdateChain();
    void OnManualModeClicked();
    bool OnCheckLayout();
    void OnFinish();

    const ModuleConnectionLayout* Layout() const { return m_layout.get(); }
    gridkit::GridView* Grid() const { return m_grid; }
    QComboBox* ModeCombo() const { return m_mode; }
    QComboBox* AddressCombo() const { return m_address; }
    QCheckBox* ManualBox() const { return m_manual; }
    QPushButton* UpdateButton() const { return m_update; }
    QPushButton* CheckButton() const { return m_check; }
    QPushButton* FinishButton() const { return m_finish; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString Text(const wchar_t* key) const;
    void ShowMessage(const QString& title, const QString& text);
    void RefreshCells();
    bool ValidateLayout();

    Services m_services;
    ModuleConnectionLayout::Inputs m_inputs;
    std::array<int32_t, 5> m_componentValues{};
    uint16_t m_v = 0;
    std::unique_ptr<ModuleConnectionLayout> m_layout;
    std::vector<PlugConnection> m_connections;
    QGroupBox* m_group;
    QComboBox* m_mode;
    QComboBox* m_address;
    QToolButton* m_up;
    QToolButton* m_down;
    QPushButton* m_update;
    QCheckBox* m_manual;
    gridkit::GridView* m_grid;
    QPushButton* m_check;
    QPushButton* m_finish;
    QPushButton* m_cancel;
};

}  // namespace caltrin
