#pragma once
// The LED layout canvas of the module layout page: the module's cells between a
// top and a left ruler, scrolled and zoomed by its viewport (the wheel scrolls,
// Ctrl + wheel zooms), painted by the layout painter only where the window shows
// them. A click selects a cell, or with a work-area tool puts it into or takes it
// out of the work area (dragging too); once manual walking is started every click
// or arrow key walks one point of the first pass (see LayoutModel) and the cell
// walked to is the only part of the window painted again. What a walk does on the
// hardware (the walking-point worker, the link, the walking test) is its walk
// session's (LayoutWalkSession), which reports back through the session's Host.

#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/layout/LayoutPainter.h"
#include "Tesmara/layout/LayoutViewport.h"
#include "Tesmara/layout/WalkPointLink.h"
#include "Tesmara/layout/LayoutCommandRules.h"
#include "Tesmara/layout/LayoutWalkSession.h"

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tesmara {

struct ModuleDocument;

class CLedLayoutCtrl : public QWidget, private LayoutWalkSession::Host {
    Q_OBJECT
public:
    enum class Tool { None, AddToWorkArea, RemoveFromWorkArea, Walk };
    // Pixels the view moves for one turn of the wheel over the canvas.
    static constexpr int kWheelStep = 5;

    CLedLayoutCtrl(ModuleDocument& document, QWidget* parent = nullptr);

    int CellPixels() const { return m_view.PitchX(); }
    const LayoutViewport& Viewport() const { return m_view; }
    LayoutModel& Model() { return *m_model; }
    Tool CurrentTool() const { return m_tool; }
    void SetTool(Tool tool) { m_tool = tool; }
    // What the last command left (see LayoutCommandRules.h); the work-area modes also
    // choose what a click does.
    layoutcommand::ToolMode Mode() const { return m_mode; }
    void SetMode(layoutcommand::ToolMode mode);
    // The three flags the enable rules read.
    layoutcommand::WalkFlags Flags() const;
    void SetWalkAllowed(bool allowed);

    // Manual walking-point mode: the walk group list is walked point by point with
    // the walking tools. Switching it on from a single-colour view applies the stored
    // decomposition again and leaves mode 10.
    void EnterManualWalkingMode(bool on);
    bool ManualWalkingMode() const { return m_manualMode; }
    // The walk marker the walk-marker command toggles: the cells of the row walked
    // now are outlined.
    bool WalkMarker() const { return m_walkMarker; }
    void ToggleWalkMarker() { m_walkMarker = !m_walkMarker; update(); }
    // Set while the hardware takes a recorded step: the next step waits for it.
    bool HardwareBusy() const { return m_hardwareBusy; }
    // The variant tiles again, every visible LED of the cell design undimmed or dimmed.
    void RebuildTiles(bool normalBrightness);

    // The walking-point worker: 0 lights the first point of a walk, 1 the point after
    // a recorded step (both then resume the blink, or ask to retry when the point was
    // not lit), 2 resets the walk (WalkResetRequested). Starting it while it works does
    // nothing. `transport` delivers the commands (the controller manager by default).
    void SetWalkPointTransport(WalkPointLink::Transport transport) { m_session.SetWorkerTransport(std::move(transport)); }
    bool StartWalkingPointWorker(int argument) { return m_session.StartWorker(argument); }
    bool WalkingPointWorkerRunning() const { return m_session.WorkerRunning(); }
    // The hardware took the step: full redraw; when the walk goes on, the hardware is
    // free again and the blink resumes.
    void RedrawAndResumeBlink();

    // The space key with a walking tool (modes 13-15): the lit LED of the current cell
    // of the tool's colour is designated, asking with the parallel-LED popup when
    // several could be meant, and recorded as the next exec point; -1 without a current
    // cell or while the hardware is busy, else 0.
    int ManualWalkKey();
    // Runs the popup modally (a test answers it); exec() by default.
    void SetDialogRunner(std::function<int(QDialog&)> runner) { m_runDialog = std::move(runner); }

    // The blink of the last walked cell and the status strip's walk values, every
    // 200 ms while the timer runs (a test calls BlinkTick itself).
    void BlinkTick();
    void StartBlinkTimer(int milliseconds = 200);
    void StopBlinkTimer();
    bool BlinkTimerActive() const { return m_blinkTimer.isActive(); }
    std::optional<size_t> BlinkCell() const { return m_blinkCell; }
    bool BlinkPhase() const { return m_blinkPhase; }
    // Tells whether a tick or a click handler runs: the tick then does nothing.
    void SetBusy(bool busy) { m_keyBusy = busy; }

    // The single-colour view of colour 0-2 with its decomposition lines, or none.
    void ShowSingleColour(std::optional<int> colour);
    std::optional<int> SingleColour() const { return m_painter.SingleColour(); }

    bool ZoomIn();
    bool ZoomOut();
    void ScrollBy(int dx, int dy);
    // The address of the HUB plug the module is connected to (0 to 15), which the
    // walking-point strip's options button edits.
    int& HubPlugAddress() { return m_hubPlugAddress; }
    // Ctrl+Z while the first pass is walked: its last step taken back.
    LayoutModel::Step WalkStepBack();
    // The document changed (a new or opened module): model, tiles and view anew.
    void Refresh();
    QSize sizeHint() const override { return {640, 480}; }

    // Starts the manual walk of the first pass for the module's scan rows, one
    // channel per colour of the cell design; `sender` lights each point.
    void StartManualWalk(LayoutModel::Sender sender);
    // The same with every point lit through the controller manager: each step waits,
    // without blocking this thread, for the command to be delivered (at most
    // `timeout`, else the walking-point timeout); a step not delivered is taken back
    // and the user told.
    void StartHardwareWalk(std::optional<std::chrono::milliseconds> timeout = std::nullopt,
                           WalkPointLink::Transport transport = {});
    // How long a walking-point command may take to reach the controller manager
    // (50 ms); tests on a loaded machine allow more.
    void SetWalkPointTimeout(std::chrono::milliseconds timeout) { m_session.SetPointTimeout(timeout); }
    // The walking test on the test hardware's serial port (see LayoutWalkSession):
    // with the walk finished and the socket design complete, the link is checked and
    // the channels requested off this thread; when the hardware answered, the canvas
    // walks on the hardware (HardwareWalkRunning), otherwise the user is told
    // "Please Check Link.".
    void StartHardwareWalkTest();
    // A walk on the hardware from the start: the walk is reset, and the channels the
    // test hardware names become the walk's groups, walked point by point.
    void ReadHardwareChannels();
    void SetWalkTestDevice(std::string device) { m_session.SetTestDevice(std::move(device)); }
    void SetWalkTestTimeouts(HardwareWalkTest::Timeouts timeouts) { m_session.SetTestTimeouts(timeouts); }
    bool HardwareWalkRunning() const { return m_session.TestWalkRunning(); }
    // A click while the canvas walks on the hardware ends that walk: the link is
    // checked once more (value 0) and the canvas is drawn whole again.
    void StopHardwareWalk();
    bool HardwareTestPending() const { return m_session.TestPending(); }
    // Forgets the walk: no walked cell, every LED dimmed, manual walking off.
    void ResetWalk();

    // What a walking step said to the user ("This mode has been completed", ...).
    void SetMessageSink(std::function<void(const QString&)> sink) { m_messages = std::move(sink); }
    // Asks whether to try again when the hardware did not light a point ("串口数据发送失败.").
    void SetRetryPrompt(std::function<bool(const QString&)> prompt) { m_retry = std::move(prompt); }
    // The status strip the canvas keeps up to date (null for none).
    void SetStatusBar(class WalkStatusBar* bar);
    // Told when the design changed (work area, walk).
    void SetChangeSink(std::function<void()> sink) { m_changed = std::move(sink); }

signals:
    // The enable states of the commands may have changed.
    void EnableStatesChanged();
    // The walking-point worker asks for the walk to be reset.
    void WalkResetRequested();
    // The zoom, the scroll offsets or the window size changed.
    void ViewportChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void HandleCell(QPoint cell, bool press);
    void AfterStep(LayoutModel::Step step);
    void RepaintCurrentCell();
    void UpdateStatus();
    void PaintWalkMarker(QPainter& painter) const;
    void PickManualWalkLed(int colour);
    void RecordManualWalkStep(int colour, uint16_t parallelGroup, std::optional<uint16_t> chosenLed);
    void Tell(const wchar_t* key, const QString& fallback);

    // The walk session's reports.
    LayoutModel& WalkModel() override { return *m_model; }
    void TellUser(const QString& text) override;
    void PointDelivered(LayoutModel::Step step) override;
    void WorkerDone(WorkerResult result) override;
    bool RetryPointNotLit() override;
    void TestHardwareAnswered(const HardwareWalkTest::Outcome& outcome, bool readChannels) override;

    ModuleDocument& m_document;
    std::unique_ptr<LayoutModel> m_model;
    LayoutViewport m_view;
    LayoutPainter m_painter;
    Tool m_tool = Tool::None;
    std::function<void(const QString&)> m_messages;
    std::function<void()> m_changed;
    int m_hubPlugAddress = 0;
    std::function<bool(const QString&)> m_retry;
    std::function<int(QDialog&)> m_runDialog;
    class WalkStatusBar* m_status = nullptr;
    layoutcommand::ToolMode m_mode = layoutcommand::ToolMode::None;
    bool m_manualMode = false;
    bool m_walkAllowed = false;
    bool m_walkMarker = false;
    bool m_hardwareBusy = true;
    bool m_keyBusy = false;
    std::optional<size_t> m_blinkCell;
    bool m_blinkPhase = false;
    bool m_firstPointToggle = true;
    QTimer m_blinkTimer;
    LayoutWalkSession m_session;
};

}  // namespace tesmara
