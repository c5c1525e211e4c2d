/*
 * Turns mouse, wheel and key input into steps on a LayoutModel and repaints the result through a
 * viewport and a painter. A walking step comes back as a Step value, which AfterStep turns into
 * status text, a blinking cell and messages; steps lit through the hardware link reach it later,
 * by way of PointDelivered. The space key takes another path: RecordManualWalkStep marks the
 * hardware busy and starts the session's worker, whose report in WorkerDone can free it again.
 * Model and viewport are built for one module size, so Refresh has to run when the document
 * changes.
 */
#include "Tesmara/ui/CLedLayoutCtrl.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/ParallelLEDSelectedCtrl.h"
#include "Tesmara/ui/WalkStatusBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QCursor>
#include <QWheelEvent>

#include <algorithm>

namespace tesmara {
namespace {

// The outline of the cells the row walked now holds, while the walk marker is on.
const QColor kWalkMarkerColour(0xFF, 0xFF, 0x00);

}  // namespace

// The session receives this object as its host. It is the last member, so it is built after the
// model, viewport and painter its reports use, and destroyed before them.
CLedLayoutCtrl::CLedLayoutCtrl(ModuleDocument& document, QWidget* parent)
    : QWidget(parent),
      m_document(document),
      m_model(std::make_unique<LayoutModel>(document.layout, document.info.width, document.info.height)),
      m_view(document.info.width, document.info.height),
      m_painter(document.layout),
      m_session(document, *this)
{
    setObjectName(QStringLiteral("CLedLayoutCtrl"));
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // region being updated.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and the status strip could
    // not follow the cursor.
    setMouseTracking(true);
    m_painter.RebuildTiles();
    m_blinkTimer.setInterval(200);
    connect(&m_blinkTimer, &QTimer::timeout, this, &CLedLayoutCtrl::BlinkTick);
}

// Only the two work-area modes pick a tool. Other modes drop a work-area tool but leave Tool::Walk
// in hand, except WholeArea and ClearedArea, which clear that too.
void CLedLayoutCtrl::SetMode(layoutcommand::ToolMode mode)
{
    using layoutcommand::ToolMode;
    m_mode = mode;
    if (mode == ToolMode::AddCells)
        m_tool = Tool::AddToWorkArea;
    else if (mode == ToolMode::RemoveCells)
        m_tool = Tool::RemoveFromWorkArea;
    else if (m_tool == Tool::AddToWorkArea || m_tool == Tool::RemoveFromWorkArea || mode == ToolMode::WholeArea ||
             mode == ToolMode::ClearedArea)
        m_tool = Tool::None;
}

layoutcommand::WalkFlags CLedLayoutCtrl::Flags() const
{
    return {m_document.layout.walkFinished, m_manualMode, m_walkAllowed};
}

void CLedLayoutCtrl::SetWalkAllowed(bool allowed)
{
    // The signal goes out only on a real change, so callers may set the same value repeatedly.
    if (allowed == m_walkAllowed)
        return;
    m_walkAllowed = allowed;
    emit EnableStatesChanged();
}

// Passing false does nothing here; the mode is left through ResetWalk or Refresh.
void CLedLayoutCtrl::EnterManualWalkingMode(bool on)
{
    if (!on)
        return;
    m_manualMode = true;
    // A colour of 0 or more means a single-colour view is open. Its painter setting has to go
    // together with the mode, or the canvas would go on showing one colour while walking.
    if (layoutcommand::ViewColour(m_mode) >= 0) {
        const auto& modes = m_document.layout.decomposition;
        m_model->ApplyPixelDecomposition(modes[0], modes[1], modes[2]);
        m_painter.SetSingleColour(std::nullopt, 0);
        m_mode = layoutcommand::ToolMode::WalkFromView;
    }
    RebuildTiles(true);
    m_model->CheckRegularWorkArea();
    emit EnableStatesChanged();
    if (m_changed)
        m_changed();
}

// The dim flag is written into the document's own LEDs, in every variant list; invisible LEDs keep
// the value they had. The painter's tiles are rebuilt afterwards so that they are drawn from the
// new flags.
void CLedLayoutCtrl::RebuildTiles(bool normalBrightness)
{
    for (auto& list : m_document.layout.variants)
        for (CellLed& led : list)
            if (led.visible)
                led.dim = normalBrightness ? 0 : 1;
    m_painter.RebuildTiles();
    update();
}

// PointLit does not free the hardware directly: RedrawAndResumeBlink does so only while the cursor
// still stands on a row of the walk.
void CLedLayoutCtrl::WorkerDone(WorkerResult result)
{
    switch (result) {
    case WorkerResult::WalkReset: emit WalkResetRequested(); break;
    case WorkerResult::WalkComplete:
        m_hardwareBusy = false;
        update();
        break;
    case WorkerResult::PointLit: RedrawAndResumeBlink(); break;
    }
}

bool CLedLayoutCtrl::RetryPointNotLit()
{
    // With no prompt set the answer is false, so nothing is tried again.
    return m_retry &&
           m_retry(LoadModuleDesignText(L"IDS_MODULE_WALKPOINT_SEND_FAILED", QStringLiteral("串口数据发送失败.")));
}

void CLedLayoutCtrl::RedrawAndResumeBlink()
{
    update();
    const auto& groups = m_document.layout.groups;
    const LayoutModel::WalkCursor cursor = m_model->Cursor();
    // The group is tested before it is used as an index: with 2 groups, a cursor at group 2 fails
    // the first test and groups[2] is never read. Past the end, neither the busy flag nor the
    // timer is touched.
    if (cursor.group < groups.size() && cursor.row < groups[cursor.group].rows.size()) {
        m_hardwareBusy = false;
        StartBlinkTimer();
    }
}

void CLedLayoutCtrl::StartBlinkTimer(int milliseconds)
{
    m_blinkTimer.start(milliseconds);
}

// Stopping in the dark phase would leave the plain tile on screen, so the phase is cleared and the
// cell repainted first. The area reaches one pixel beyond the pitch in both directions.
void CLedLayoutCtrl::StopBlinkTimer()
{
    if (m_blinkCell && m_blinkPhase) {
        // The cell shows its own picture again.
        m_blinkPhase = false;
        const LayoutCell& cell = m_document.layout.cells[*m_blinkCell];
        update(QRect(m_view.ToWindow(m_view.CellRect(cell.column, cell.row).topLeft()),
                     QSize(m_view.PitchX() + 1, m_view.PitchY() + 1)));
    }
    m_blinkTimer.stop();
}

// One tick does up to three things: it refreshes the status strip during a walk, blinks the first
// point on the hardware, or, from the second point on, blinks the last walked cell on hardware and
// canvas together.
void CLedLayoutCtrl::BlinkTick()
{
    // The parallel-LED popup runs its own event loop, in which this timer still fires; the flag
    // keeps a tick from acting in the middle of a pick.
    if (m_keyBusy)
        return;
    const WalkParameters& parameters = m_model->Parameters();
    layoutcommand::WalkProgress progress;
    progress.walkStep = m_model->NextPointNumber();
    progress.perScan = m_tool == Tool::Walk ? parameters.passLength : 0;
    progress.completedPasses = static_cast<int>(m_model->RowStarts().size());
    progress.scans = parameters.scans;
    progress.modeMatched = m_model->GenerationSupported();
    if (m_status && m_tool == Tool::Walk) {
        m_status->SetGroup(static_cast<uint16_t>(progress.group));
        // The row shown is the one under way, counted from 1: with 2 row starts recorded the strip
        // says 3.
        m_status->SetRow(progress.completedPasses + 1);
        m_status->SetRowPosition(layoutcommand::StatusRowPosition(progress));
        const wchar_t* key = layoutcommand::StatusTextKey(progress);
        m_status->SetStatusText(LoadModuleDesignText(key, QString::fromWCharArray(layoutcommand::StatusTextFallback(key))));
    }
    // Below step 2 only the hardware blinks, and the canvas phase stays as it is. The toggle
    // starts true, so the first tick sends BlinkOn and the next BlinkOff.
    if (progress.walkStep < 2) {
        const bool wasOn = m_firstPointToggle;
        m_firstPointToggle = !m_firstPointToggle;
        m_session.Blink(wasOn ? WalkPointVariant::BlinkOn : WalkPointVariant::BlinkOff);
        return;
    }
    // The index is checked against the current cell list before use, and a cell without its own
    // picture has nothing to alternate with the plain tile.
    if (!m_blinkCell || *m_blinkCell >= m_document.layout.cells.size() ||
        !m_document.layout.cells[*m_blinkCell].ownPicture)
        return;
    // A true phase is the dark one: BlinkOff goes to the hardware while paintEvent draws the plain
    // tile, so both go dark together.
    m_blinkPhase = !m_blinkPhase;
    m_session.Blink(m_blinkPhase ? WalkPointVariant::BlinkOff : WalkPointVariant::BlinkOn);
    const LayoutCell& cell = m_document.layout.cells[*m_blinkCell];
    update(QRect(m_view.ToWindow(m_view.CellRect(cell.column, cell.row).topLeft()),
                 QSize(m_view.PitchX() + 1, m_view.PitchY() + 1)));
}

// Rebuilds only what no longer fits. Another size replaces model and viewport; the same size with
// a walk in progress replaces the model alone; otherwise both are kept. Mode, marker, blink and
// session start afresh in all three cases.
void CLedLayoutCtrl::Refresh()
{
    const uint16_t columns = m_document.info.width, rows = m_document.info.height;
    if (m_model->Columns() != columns || m_model->Rows() != rows || &m_model->Data() != &m_document.layout) {
        m_model = std::make_unique<LayoutModel>(m_document.layout, columns, rows);
        m_view = LayoutViewport(columns, rows);
        m_tool = Tool::None;
    } else if (m_tool == Tool::Walk || m_manualMode) {
        // Another document of the same size: the walk in progress was not its walk.
        m_model = std::make_unique<LayoutModel>(m_document.layout, columns, rows);
        m_tool = Tool::None;
    }
    m_mode = layoutcommand::ToolMode::None;
    m_manualMode = false;
    m_walkMarker = false;
    // Busy is the starting state: space-key steps are refused until the worker reports a lit point
    // or a completed walk.
    m_hardwareBusy = true;
    m_blinkCell.reset();
    m_blinkPhase = false;
    // A model that was kept may still hold the sender installed by a hardware walk.
    m_model->SetAsyncSender({});
    m_session.Reset();
    m_painter.RebuildTiles();
    m_view.Resize(size());
    update();
    emit ViewportChanged();
}

void CLedLayoutCtrl::ShowSingleColour(std::optional<int> colour)
{
    // The colour is also the index into the stored decomposition, so it has to be one of its
    // entries; without a colour the optional is not read and 0 is passed.
    m_painter.SetSingleColour(colour, colour ? m_document.layout.decomposition[size_t(*colour)] : 0);
    update();
}

bool CLedLayoutCtrl::ZoomIn()
{
    // When the viewport refuses the step, nothing is repainted or signalled, and the caller learns
    // of it through false.
    if (!m_view.ZoomIn())
        return false;
    update();
    emit ViewportChanged();
    return true;
}

bool CLedLayoutCtrl::ZoomOut()
{
    if (!m_view.ZoomOut())
        return false;
    update();
    emit ViewportChanged();
    return true;
}

// Positive values increase the offsets. ViewportChanged is emitted even when the offsets end up
// where they were.
void CLedLayoutCtrl::ScrollBy(int dx, int dy)
{
    m_view.SetHorizontalOffset(m_view.HorizontalOffset() + dx);
    m_view.SetVerticalOffset(m_view.VerticalOffset() + dy);
    update();
    emit ViewportChanged();
}

void CLedLayoutCtrl::StartManualWalk(LayoutModel::Sender sender)
{
    m_model->SetParameters(m_model->ManualWalkParameters(m_document.info.scans));
    m_model->SetSender(std::move(sender));
    // A sender left from an earlier hardware walk must not light the points of this one.
    m_model->SetAsyncSender({});
    m_tool = Tool::Walk;
    update();
}

void CLedLayoutCtrl::StartHardwareWalk(std::optional<std::chrono::milliseconds> timeout,
                                       WalkPointLink::Transport transport)
{
    m_session.OpenHardwareLink(timeout, std::move(transport));
    // This has to come before the async sender is installed, because StartManualWalk clears it.
    // The plain sender is left empty, since the points go out through the session.
    StartManualWalk({});
    m_model->SetAsyncSender([this](uint16_t, WalkPointVariant variant) { m_session.LightPoint(variant); });
}

void CLedLayoutCtrl::PointDelivered(LayoutModel::Step step)
{
    AfterStep(step);
    // The result arrives after the click or key handler has returned, so its before-and-after
    // repaint of single cells cannot cover it; the whole window is drawn.
    update();
}

void CLedLayoutCtrl::TellUser(const QString& text)
{
    if (m_messages)
        m_messages(text);
}

void CLedLayoutCtrl::StartHardwareWalkTest()
{
    // Without a finished walk the request is dropped silently. False asks for the test without
    // reading the channels into the model.
    if (m_document.layout.walkFinished)
        m_session.StartTest(false);
}

void CLedLayoutCtrl::ReadHardwareChannels()
{
    // Tested before the reset, so that a second request during a pending test does not wipe the
    // walk.
    if (m_session.TestPending())
        return;
    ResetWalk();
    m_session.StartTest(true);
}

void CLedLayoutCtrl::TestHardwareAnswered(const HardwareWalkTest::Outcome& outcome, bool readChannels)
{
    // The model's groups are replaced only when channels were asked for and did arrive; otherwise
    // the existing walk is used. This happens before manual walking is switched on, so that mode
    // starts on the new groups.
    if (readChannels && outcome.channels)
        m_model->SetHardwareChannels(outcome.channels->groups, outcome.channels->blockCount);
    // Manual walking on the hardware, with the walking tools.
    m_model->SetManualWalkingMode(true);
    EnterManualWalkingMode(true);
    m_painter.RebuildTiles();
    if (m_changed)
        m_changed();
    update();
}

void CLedLayoutCtrl::StopHardwareWalk()
{
    // The session says whether a walk was really running; if not, there is nothing to redraw.
    if (m_session.StopTestWalk())
        update();
}

// Model and session both forget the walk before the tiles are rebuilt and the listeners told, so
// that they see the reset state. The current tool and mode are left alone.
void CLedLayoutCtrl::ResetWalk()
{
    m_model->ResetWalk();
    m_session.ForgetTestWalk();
    m_manualMode = false;
    m_painter.RebuildTiles();
    emit EnableStatesChanged();
    if (m_changed)
        m_changed();
    update();
}

void CLedLayoutCtrl::SetStatusBar(WalkStatusBar* bar)
{
    m_status = bar;
    // Fills the new strip at once instead of waiting for the next step; with null this returns
    // immediately.
    UpdateStatus();
}

void CLedLayoutCtrl::UpdateStatus()
{
    if (!m_status)
        return;
    // Cells are counted from 0 in the model and from 1 on the strip: column 0 shows as 1, and -1
    // stands for no cell.
    if (const std::optional<size_t> current = m_model->CurrentCell()) {
        const LayoutCell& cell = m_document.layout.cells[*current];
        m_status->SetSelectedCell(cell.column + 1, cell.row + 1);
    } else {
        m_status->SetSelectedCell(-1, -1);
    }
    const auto& templates = m_model->Templates();
    // Each level is tested before front() and back() are called, since calling them on an empty
    // vector is undefined. The row position is the number of points in the last row, so 3 points
    // show as 3.
    if (m_tool == Tool::Walk && !templates.empty() && !templates.front().rows.empty()) {
        m_status->SetGroup(templates.front().index);
        m_status->SetRow(templates.front().rows.back().value);
        m_status->SetRowPosition(static_cast<int>(templates.front().rows.back().points.size()));
    }
}

// The layers go from bottom to top: the cells, the dark tile of the blinking cell, then the walk
// marker, which thus stays visible over a blinking cell.
void CLedLayoutCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_painter.PaintWindow(painter, m_view, m_model->CurrentCell());
    if (m_blinkPhase && m_blinkCell && *m_blinkCell < m_document.layout.cells.size()) {
        // The blinking cell's dark phase: the plain tile of variant 1 in place of its
        // own picture, its frame kept when it is the selected cell.
        const LayoutCell& cell = m_document.layout.cells[*m_blinkCell];
        const QRect box(m_view.ToWindow(m_view.CellRect(cell.column, cell.row).topLeft()),
                        QSize(m_view.PitchX(), m_view.PitchY()));
        // Keeps a cell that is partly scrolled under the rulers from being drawn over them.
        painter.setClipRect(QRect(LayoutViewport::kRuler, LayoutViewport::kRuler, width(), height()));
        painter.drawImage(box, m_painter.Tile(1));
        if (cell.selected) {
            painter.setPen(QPen(LayoutPainter::kSelected, 2.0));
            // Redrawn because the tile has just covered the frame. At a pitch of 20 the frame is
            // 16 by 16, set 2 pixels in from each side.
            painter.drawRect(QRectF(box.left() + 2, box.top() + 2, box.width() - 4, box.height() - 4));
        }
    }
    if (m_walkMarker)
        PaintWalkMarker(painter);
}

void CLedLayoutCtrl::Tell(const wchar_t* key, const QString& fallback)
{
    TellUser(LoadModuleDesignText(key, fallback));
}

// The checks run in a fixed order: current cell, walking mode, busy hardware, end of the walk.
// Only then is an LED picked, so a key pressed during a pending step can neither record a point
// nor announce the end too early.
int CLedLayoutCtrl::ManualWalkKey()
{
    if (!m_model->CurrentCell())
        return -1;
    const int colour = layoutcommand::WalkingColour(m_mode);
    if (colour < 0)
        return 0;
    if (m_hardwareBusy) {
        Tell(L"IDS_MODULE_WALKPOINT_BUSY", QStringLiteral("正在执行硬件走点数据..."));
        return -1;
    }
    if (m_model->CursorAtEnd()) {
        Tell(L"IDS_MODULE_WALKPOINT_FINISHED", QStringLiteral("走点完毕"));
        StopBlinkTimer();
        return 0;
    }
    // Holds off BlinkTick until the pick is over, including the time the popup is open.
    m_keyBusy = true;
    PickManualWalkLed(colour);
    m_keyBusy = false;
    return 0;
}

// The caller has made sure there is a current cell; the optional is dereferenced here without a
// test. The model's choice then decides: nothing to pick, one clear parallel group, or a question
// to the user.
void CLedLayoutCtrl::PickManualWalkLed(int colour)
{
    const size_t cell = *m_model->CurrentCell();
    const LayoutModel::LedChoice choice = m_model->ChooseLed(cell, colour);
    if (choice.kind == LayoutModel::LedChoice::Nothing) {
        m_hardwareBusy = false;
        return;
    }
    if (choice.kind == LayoutModel::LedChoice::Parallel) {
        // While the worker still handles a point, the step is dropped rather than recorded.
        if (m_session.WorkerRunning())
            return;
        RecordManualWalkStep(colour, choice.parallelGroup, std::nullopt);
        return;
    }
    QImage picture;
    const std::string& bytes = m_document.layout.cellPicture.bytes;
    // With no stored bytes the picture stays a null QImage, and the popup is opened with that.
    if (!bytes.empty())
        picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    ParallelLEDSelectedCtrl popup(picture, m_document.layout.cells[cell].leds, colour, QCursor::pos(), this,
                                  m_painter.LampPictures());
    const int result = m_runDialog ? m_runDialog(popup) : popup.exec();
    const std::optional<CellLed> selected = popup.Selected();
    // The worker is asked about after the popup closes, because events were handled while it was
    // open and a worker may have started meanwhile. Cancelling, or accepting without a selection,
    // records nothing.
    if (result != QDialog::Accepted || m_session.WorkerRunning() || !selected) {
        m_hardwareBusy = false;
        return;
    }
    RecordManualWalkStep(colour, selected->parallelGroup, selected->indexInCell);
}

void CLedLayoutCtrl::RecordManualWalkStep(int colour, uint16_t parallelGroup, std::optional<uint16_t> chosenLed)
{
    const size_t cell = *m_model->CurrentCell();
    // Must come before m_blinkCell changes: in the dark phase it repaints the old blinking cell,
    // which it finds through that index.
    StopBlinkTimer();
    const LayoutModel::PointStep step = m_model->RecordPointStep(cell, colour, parallelGroup, chosenLed);
    if (step == LayoutModel::PointStep::Nothing)
        return;
    m_blinkCell = cell;
    m_blinkPhase = false;
    // The finished case does not return: the last point still has to be sent to the hardware by
    // the worker below.
    if (step == LayoutModel::PointStep::WalkFinished) {
        emit EnableStatesChanged();
        Tell(L"IDS_MODULE_WALKPOINT_FINISHED", QStringLiteral("走点完毕"));
    }
    RepaintCurrentCell();
    // Set before the worker starts, so that its report clears the flag after it was set and not
    // before.
    m_hardwareBusy = true;
    // An LED chosen in the popup blinks every 200 ms, a whole parallel group every 500 ms. Once
    // the worker reports the point lit and the walk goes on, RedrawAndResumeBlink restarts the
    // timer at 200 ms.
    StartBlinkTimer(chosenLed ? 200 : 500);
    StartWalkingPointWorker(1);
    if (m_changed)
        m_changed();
}

// Draws nothing once the cursor is past the last group or row, which also keeps the indexing below
// in range.
void CLedLayoutCtrl::PaintWalkMarker(QPainter& painter) const
{
    const LayoutModel::WalkCursor cursor = m_model->Cursor();
    const auto& groups = m_document.layout.groups;
    if (cursor.group >= groups.size() || cursor.row >= groups[cursor.group].rows.size())
        return;
    painter.setClipRect(QRect(LayoutViewport::kRuler, LayoutViewport::kRuler, width(), height()));
    painter.setPen(QPen(kWalkMarkerColour, 1.0));
    painter.setBrush(Qt::NoBrush);
    for (const ExecPoint& point : groups[cursor.group].rows[cursor.row].points) {
        const QRect box(m_view.ToWindow(m_view.CellRect(point.column, point.row).topLeft()),
                        QSize(m_view.PitchX(), m_view.PitchY()));
        // At a pitch of 20 the outline runs from pixel 4 to pixel 15 of the cell, leaving 4 pixels
        // free on each side, clear of the selection frame.
        painter.drawRect(box.adjusted(4, 4, -5, -5));
    }
}

void CLedLayoutCtrl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor sets only the interval; ticks begin once the canvas is shown, and each
    // further show restarts them at 200 ms.
    StartBlinkTimer();
}

void CLedLayoutCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The viewport takes the new size before the signal, so that listeners read current values.
    m_view.Resize(size());
    emit ViewportChanged();
}

// The vertical angle decides, and the horizontal one only when the vertical is 0, so deltas of (0,
// 120) and (120, 0) both count as forward. Forward zooms in or lowers the offset: from 20 to 15.
void CLedLayoutCtrl::wheelEvent(QWheelEvent* event)
{
    // One turn of the wheel, whatever its size: a zoom step with Control, else the
    // view moves kWheelStep pixels (the frame's own wheel requests move it more).
    const bool forward = event->angleDelta().y() > 0 || (event->angleDelta().y() == 0 && event->angleDelta().x() > 0);
    // An event without any angle has no direction; ignoring it passes it on to the parent.
    if (event->angleDelta().isNull()) {
        event->ignore();
        return;
    }
    if (event->modifiers() & Qt::ControlModifier)
        forward ? ZoomIn() : ZoomOut();
    else if (event->modifiers() & Qt::ShiftModifier)
        ScrollBy(forward ? -kWheelStep : kWheelStep, 0);
    else
        ScrollBy(0, forward ? -kWheelStep : kWheelStep);
    event->accept();
}

void CLedLayoutCtrl::mousePressEvent(QMouseEvent* event)
{
    // The click that ends a hardware walk is used up by that and neither selects a cell nor
    // records a point.
    if (event->button() == Qt::LeftButton && m_session.TestWalkRunning()) {
        StopHardwareWalk();
        return;
    }
    if (event->button() == Qt::LeftButton)
        HandleCell(m_view.CellAtWindow(event->position().toPoint()), true);
}

void CLedLayoutCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_status) {
        const QPoint cell = m_view.CellAtWindow(event->position().toPoint());
        // A negative x means the cursor is over no cell, and then both values are sent as -1.
        m_status->SetCursorCell(cell.x() < 0 ? -1 : cell.x() + 1, cell.x() < 0 ? -1 : cell.y() + 1);
    }
    // On a move event button() is NoButton, so the held buttons are read from buttons(). Only the
    // work-area tools act while dragging; a walk takes one point for each press.
    if ((event->buttons() & Qt::LeftButton) && (m_tool == Tool::AddToWorkArea || m_tool == Tool::RemoveFromWorkArea))
        HandleCell(m_view.CellAtWindow(event->position().toPoint()), false);
}

void CLedLayoutCtrl::HandleCell(QPoint cell, bool press)
{
    if (cell.x() < 0)
        return;
    // Remembered because the current cell may move below; the old one then has to be repainted to
    // lose its selection frame.
    const std::optional<size_t> before = m_model->CurrentCell();
    switch (m_tool) {
    case Tool::AddToWorkArea:
    case Tool::RemoveFromWorkArea:
        m_model->SelectCell(cell.x(), cell.y());
        // The design counts as changed only when the model returns true.
        if (m_model->SetInWorkArea(cell.x(), cell.y(), m_tool == Tool::AddToWorkArea) && m_changed)
            m_changed();
        break;
    case Tool::Walk:
        if (!press)
            return;
        AfterStep(m_model->WalkTo(cell.x(), cell.y()));
        break;
    case Tool::None: m_model->SelectCell(cell.x(), cell.y()); break;
    }
    if (before && before != m_model->CurrentCell()) {
        const LayoutCell& old = m_document.layout.cells[*before];
        update(QRect(m_view.ToWindow(m_view.CellRect(old.column, old.row).topLeft()),
                     QSize(m_view.PitchX() + 1, m_view.PitchY() + 1)));
    }
    RepaintCurrentCell();
}

LayoutModel::Step CLedLayoutCtrl::WalkStepBack()
{
    const LayoutModel::Step step = m_model->StepBack();
    AfterStep(step);
    // A step back alters more than the current cell, so the whole window is repainted.
    update();
    return step;
}

void CLedLayoutCtrl::keyPressEvent(QKeyEvent* event)
{
    // Space depends on the mode, not on the tool, and is tested first; outside a walking mode it
    // falls through to the base class.
    if (event->key() == Qt::Key_Space && layoutcommand::WalkingColour(m_mode) >= 0) {
        ManualWalkKey();
        return;
    }
    if (m_tool == Tool::Walk && (event->matches(QKeySequence::Undo) || event->key() == Qt::Key_Backspace)) {
        WalkStepBack();
        return;
    }
    // The last direction is wrapped in an optional because a bare Direction and nullopt share no
    // common type for the conditional operator.
    const std::optional<LayoutModel::Direction> direction =
        event->key() == Qt::Key_Up      ? LayoutModel::Direction::Up
        : event->key() == Qt::Key_Down  ? LayoutModel::Direction::Down
        : event->key() == Qt::Key_Left  ? LayoutModel::Direction::Left
        : event->key() == Qt::Key_Right ? std::optional(LayoutModel::Direction::Right)
                                        : std::nullopt;
    // Keys the walk does not use go to QWidget, which lets the parent have them.
    if (!direction || m_tool != Tool::Walk) {
        QWidget::keyPressEvent(event);
        return;
    }
    const std::optional<size_t> before = m_model->CurrentCell();
    AfterStep(m_model->WalkToward(*direction));
    if (before && before != m_model->CurrentCell()) {
        const LayoutCell& old = m_document.layout.cells[*before];
        update(QRect(m_view.ToWindow(m_view.CellRect(old.column, old.row).topLeft()),
                     QSize(m_view.PitchX() + 1, m_view.PitchY() + 1)));
    }
    RepaintCurrentCell();
}

// Works in three stages: status text, blinking cell, then listeners. Steps that alter the walk end
// with the change sink; the remaining results only produce a message, as they leave the design as
// it was.
void CLedLayoutCtrl::AfterStep(LayoutModel::Step step)
{
    using Step = LayoutModel::Step;
    if (m_status) {
        if (step == Step::PointRecorded)
            m_status->SetStatusText(LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_EP_ING", QStringLiteral("Walking point...")));
        else if (step == Step::PassComplete || step == Step::RowStartAdded)
            m_status->SetStatusText(m_model->GenerationSupported()
                                        ? LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_EP_SCANROW_POS",
                                                               QStringLiteral("Scan walking point"))
                                        : LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_EP_NOSUPPORT",
                                                               QStringLiteral("Not support the mode.")));
        else if (step == Step::WalkComplete)
            m_status->SetStatusText(LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_EP_FINISH",
                                                         QStringLiteral("Take the point is completed,clck Finish.")));
        else if (step == Step::NotSupported)
            m_status->SetStatusText(LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_EP_NOSUPPORT",
                                                         QStringLiteral("Not support the mode.")));
    }
    if (step == Step::PointRecorded || step == Step::PassComplete || step == Step::RowStartAdded) {
        // The new cell starts in the bright phase, so it shows its own picture until the next
        // tick.
        m_blinkCell = m_model->CurrentCell();
        m_blinkPhase = false;
    } else if (step == Step::SteppedBack) {
        // The cell walked before the step taken back blinks now.
        m_blinkCell.reset();
        m_blinkPhase = false;
        const auto& templates = m_model->Templates();
        // The last row start is preferred; without one the last point of the last row is taken,
        // and with neither no cell blinks. Row starts are already cell indices, while a point
        // holds column and row and needs CellAt.
        if (!m_model->RowStarts().empty())
            m_blinkCell = m_model->RowStarts().back();
        else if (!templates.empty() && !templates.front().rows.empty() && !templates.front().rows.back().points.empty())
            m_blinkCell = m_model->CellAt(templates.front().rows.back().points.back().column,
                                          templates.front().rows.back().points.back().row);
    }
    if (step == Step::PointRecorded || step == Step::PassComplete || step == Step::RowStartAdded ||
        step == Step::SteppedBack) {
        if (m_changed)
            m_changed();
        return;
    }
    // Messages are optional: without a sink a failed or completed step shows only in the status
    // strip, if there is one.
    if (!m_messages)
        return;
    if (step == Step::SendFailed)
        m_messages(LoadModuleDesignText(L"IDS_MODULE_WALKPOINT_NOANSWER",
                                        QStringLiteral("The controller manager did not light the point.")));
    else if (step == Step::WalkComplete)
        m_messages(LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_LAYOUT_EPFINISHED",
                                        QStringLiteral("This mode has been completed , click Finish。")));
    else if (step == Step::NotSupported)
        m_messages(LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_LAYOUT_NOSUPPORTEP",
                                        QStringLiteral("This mode is not supported!!!")));
}

void CLedLayoutCtrl::RepaintCurrentCell()
{
    // Runs before the test for a current cell, so the strip also changes to -1 when no cell is
    // selected.
    UpdateStatus();
    const std::optional<size_t> current = m_model->CurrentCell();
    if (!current)
        return;
    const LayoutCell& cell = m_document.layout.cells[*current];
    update(QRect(m_view.ToWindow(m_view.CellRect(cell.column, cell.row).topLeft()),
                 QSize(m_view.PitchX() + 1, m_view.PitchY() + 1)));
}

}  // namespace tesmara
