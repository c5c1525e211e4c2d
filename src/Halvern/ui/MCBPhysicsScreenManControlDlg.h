#pragma once
// The per-controller management dialog: the prompt controls for choosing a
// driver file and starting run mode, and the box grid with its context menu. It
// owns the controller's link core and the dialog model over it; what the model
// reports reaches the window as queued calls on the window's thread.

#include "Halvern/models/ControlDialogModel.h"
#include "Halvern/ui/BoxGridSeams.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

class MCBPhysicsScreenManControlDlg : public QWidget, public IControlDialogView {
    Q_OBJECT
public:
    MCBPhysicsScreenManControlDlg(std::unique_ptr<MCBLinkCore> core, ControlDialogServices services,
                                  IBoxGridModel* grid, IBoxGridCommands* commands, QWidget* parent = nullptr);
    // Over a model that someone else owns (and that outlives the window); its
    // owner routes the model's view updates to Post.
    MCBPhysicsScreenManControlDlg(ControlDialogModel& model, IBoxGridModel* grid, IBoxGridCommands* commands,
                                  QWidget* parent = nullptr);
    ~MCBPhysicsScreenManControlDlg() override;

    ControlDialogModel& Model() { return *m_model; }
    MCBLinkCore& Core() { return m_model->Core(); }

    // IControlDialogView: safe from any thread; applied on the window's thread.
    void Post(const ControlDialogViewUpdate& update) override;

    // The grid selection in grid positions.
    boxgrid::GridSelection Selection() const;
    // Runs a context-menu command on the current selection; true when handled here.
    bool RunCommand(uint32_t command);
    // Shows the context menu at a global position (modal while it is open).
    void ShowContextMenu(const QPoint& globalPosition);

    // Brings the grid's cells up to what detection has found (the grid's timer, every
    // kGridRefreshMs while the grid shows the boxes of a driver file).
    void RefreshGrid();
    static constexpr int kGridRefreshMs = 500;

    // The path chooser of the browse button; false when cancelled.
    static bool BrowsePdtFile(QWidget* parent, std::wstring& path);

    QTableView* Grid() const { return m_grid; }
    bool PropertyPaneShown() const { return m_propertyPaneShown; }

signals:
    void propertyPaneRequested(int show);  // 5 show, 0 hide
    void secondPaneRequested(int show);    // 5 show, 0 hide
    void tabStripToggleRequested();
    void systemStatusChanged(int status);
    void viewRefreshRequested();
    void userMessage(int message);  // a UserMessage

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Apply(const ControlDialogViewUpdate& update);
    void ShowPromptControls(bool show);
    // The columns as wide as their cells' texts at least.
    void WidenColumnsToTheirTexts();
    void LayOut();
    void SelectedReceivers(int column, std::vector<uint16_t> receivers[2]) const;
    void OnRun();
    void OnBrowse();
    void OnNoFileToggled(bool checked);
    void Build();

    std::unique_ptr<MCBLinkCore> m_core;
    std::unique_ptr<ControlDialogModel> m_ownedModel;
    ControlDialogModel* m_model = nullptr;
    IBoxGridModel* m_gridModel;
    IBoxGridCommands* m_commands;

    QLabel* m_prompt = nullptr;       // 5009
    QLabel* m_pathLabel = nullptr;    // 5010
    QLineEdit* m_path = nullptr;      // 5007
    QPushButton* m_browse = nullptr;  // 5005
    QPushButton* m_run = nullptr;     // 5004
    QCheckBox* m_noFile = nullptr;    // 5008
    QFrame* m_frame = nullptr;        // 5011
    QTableView* m_grid = nullptr;     // 5013
    QTimer* m_gridTimer = nullptr;

    bool m_propertyPaneShown = true;
    const QEvent* m_lastKey = nullptr;
    quint64 m_lastKeyTime = 0;
    QRect m_initialClient;
    std::array<QRect, 6> m_initialRects{};
};
