#pragma once
// The per-controller view inside the tabbed panel: the controller's management
// dialog on the right, the physical-screen property grid in a left column of 210
// pixels with the system card panel and a further child below it, a vertical
// splitter between the column and the dialog, and the controller's status bar in
// a 25-pixel band along the bottom (its text follows the dialog's status), and
// the sending card's configuration page below the grid. A bottom child of the
// left column may be handed in; the view only places and shows it.
//
// The view is the window that shows its controller's dialog model: the model's
// updates reach the dialog window through the view, which also fills the
// property grid again whenever the dialog lists a loaded driver's boxes.

#include "Halvern/dialogs/CPhysicsScreenOffsetCtrl.h"
#include "Halvern/models/ControlDialogSeams.h"
#include "Halvern/models/ParameterTasks.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/models/SystemStatus.h"
#include "Halvern/pipes/PipeDevices.h"
#include "Halvern/ui/BoxGridSeams.h"

#include <QWidget>

#include <memory>
#include <string>

class BoxGridSeamModel;
class CBoxSerialNumberCtrl;
class CColorCorrectConfigDlg;
class CGAMAddjustCtrl;
class CLUMAddjustCtrl;
class CStatusBarMgr;
class CViewSplitter;
class ControllerSession;
class MCBPhysicsScreenManControlDlg;
class PropertyGridWidget;

class CMCBPhysicsScreenCtrl final : public QWidget,
                                    public IControlDialogView,
                                    public IOffsetReceiver,
                                    private IPhysicsScreenPropertyPartner,
                                    private IBoxGridCommands {
    Q_OBJECT
public:
    // The narrowest the property column is; it widens to show its labels in full.
    static constexpr int kColumnWidth = 210;
    static constexpr int kStatusBand = 25;
    static constexpr int kBottomChildHeight = 28;
    static constexpr int kCardPanelHeight = 250;

    CMCBPhysicsScreenCtrl(std::shared_ptr<ControllerSession> session, QWidget* parent = nullptr);
    ~CMCBPhysicsScreenCtrl() override;

    const DeviceKey& Key() const { return m_key; }
    ControllerSession& Session() { return *m_session; }
    const std::shared_ptr<ControllerSession>& SessionPtr() const { return m_session; }
    MCBPhysicsScreenManControlDlg* Dialog() const { return m_dialog; }
    PhysicsScreenPropertyModel& Property() { return m_property; }
    PropertyGridWidget* PropertyGrid() const { return m_grid; }
    CViewSplitter* Splitter() const { return m_splitter; }
    CStatusBarMgr* StatusBar() const { return m_statusBar; }

    // The system card panel of this controller (the view makes the sending card's
    // configuration page; another panel replaces it); the bottom child of the left column.
    void SetSystemCardPanel(QWidget* panel);
    QWidget* SystemCardPanel() const { return m_cardPanel; }
    void SetBottomChild(QWidget* child);

    // Shows or hides the view with its dialog, status bar and bottom child.
    void ShowViews(bool show);
    // The property column (grid, splitter and card panel) shown or hidden.
    void ShowPropertyColumn(bool show);
    bool PropertyColumnShown() const { return m_columnShown; }
    void ShowSystemCardPanel(bool show);
    // The card page shows the DVI backup and screen mode the card keeps.
    void RefreshSystemCardPanel();
    // The controller leaves: the dialogs its card panel opened are cancelled.
    void CloseChildDialogs();
    // Loads the driver file as the pipes' driver switch does (`value` is the
    // dialog's switch state); 0.
    int SwitchDriverFile(const std::wstring& path, int value);
    // Loads the driver (`load`) or manages the card without one; -1 without a dialog.
    int SwitchDeviceDriver(bool load, const std::wstring& path);
    // The splitter was moved by `distance` pixels.
    void SplitterMoved(int distance);
    // Refresh rate in whole hertz, width and height of the video input.
    void GetPropertyValues(uint16_t& rate, uint16_t& width, uint16_t& height) const;
    // Takes the property grid's contents from the dialog again.
    void FillPropertyGrid();
    QString StatusText() const { return m_statusText; }
    // The brightness and gamma popups of the property grid's buttons, for every card,
    // and of the box grid's commands, for the selected cards (made at first use).
    CLUMAddjustCtrl& BrightnessControl();
    CGAMAddjustCtrl& GammaControl();
    CLUMAddjustCtrl& GridBrightnessControl();
    CGAMAddjustCtrl& GridGammaControl();
    // The box number editor of the box grid's "Box No." cells.
    CBoxSerialNumberCtrl& BoxNumberEditor();

    // IControlDialogView: from any thread.
    void Post(const ControlDialogViewUpdate& update) override;

    // IOffsetReceiver, for the offset dialog: write 0 keeps the offsets in the
    // dialog and its settings, 1 also writes them to the card; the grid shows them
    // once they are kept.
    bool IsOpen() const override { return true; }
    void ApplyOffsets(uint16_t row, uint16_t p0x, uint16_t p0y, uint16_t p1x, uint16_t p1y, int write) override;

signals:
    // The property grid shows the controller again: with the loaded driver's path,
    // or empty without a driver.
    void driverShown(const QString& path);
    // The status text the status bar shows (the dialog's status code in words).
    void statusTextChanged(const QString& text);
    // The box grid's menu asks for the user gamma table editor (the main panel's).
    void userGammaTableRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();
    // Opens the gamma popup for `targets` once they report one version, else says
    // that their editions differ.
    void OpenGamma(CGAMAddjustCtrl& control, const ReceiverSelection& targets);
    // IPhysicsScreenPropertyPartner
    bool ShowBoxesInGrid(int screenNumber, int port) override;
    bool AdjustBrightness(std::wstring& text) override;
    void AdjustGamma() override;
    void AdjustOffsets() override;
    std::wstring ChooseBoxNumberFile() override;
    void ImportBoxSerialNumbers(bool main, const std::wstring& path) override;
    // IBoxGridCommands: the gamma and brightness popups for the selected cards (the
    // gamma popup only once they report one version), the box number editor and the
    // pixel colour correction; the rest open nothing yet.
    void AdjustGamma(const std::vector<uint16_t> receivers[2]) override;
    void AdjustBrightness(const std::vector<uint16_t> receivers[2]) override;
    void EditBoxNumber(const std::wstring& titlePrefix, const std::wstring& currentNumber) override;
    void ColourCorrection() override;
    void UserGammaTable() override { emit userGammaTableRequested(); }
    void WriteReceiverSdramData() override {}
    void SetBreakLineMode(uint8_t, const std::vector<uint16_t>[2]) override {}

    std::shared_ptr<ControllerSession> m_session;
    DeviceKey m_key{};
    std::unique_ptr<BoxGridSeamModel> m_boxGrid;
    PhysicsScreenPropertyModel m_property;
    MCBPhysicsScreenManControlDlg* m_dialog = nullptr;
    PropertyGridWidget* m_grid = nullptr;
    CViewSplitter* m_splitter = nullptr;
    CStatusBarMgr* m_statusBar = nullptr;
    QWidget* m_cardPanel = nullptr;
    QWidget* m_bottomChild = nullptr;
    bool m_columnShown = true;
    bool m_cardPanelShown = false;
    bool m_columnFixed = false;  // the splitter was moved: the column keeps its width
    SystemStatus m_status;
    QString m_statusText;
    std::unique_ptr<CLUMAddjustCtrl> m_brightness;
    std::unique_ptr<CGAMAddjustCtrl> m_gamma;
    std::unique_ptr<CLUMAddjustCtrl> m_gridBrightness;
    std::unique_ptr<CGAMAddjustCtrl> m_gridGamma;
    std::unique_ptr<CBoxSerialNumberCtrl> m_boxNumber;
    std::unique_ptr<CColorCorrectConfigDlg> m_colourCorrect;
};
