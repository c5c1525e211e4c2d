/*
 * Shows the module's LED layout and turns mouse, wheel and keys into scrolling, work area edits
 * and walking steps. m_model works on the document's layout, m_view maps cells to window pixels
 * and m_painter draws. While m_tool is Walk, a click or arrow key steps the model and AfterStep()
 * reports the result to the status bar, the change sink or the message sink. Points reach the
 * hardware through m_link; the separate walk test is started by RunWalkTest() and ends in
 * WalkTestDone(). m_hardwareWalkRunning is set by a successful test and turns the next left click
 * into a stop.
 */
#include "Tesmara/ui/ModuleLayoutView.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/WalkStatusBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace tesmara {

ModuleLayoutView::ModuleLayoutView(ModuleDocument& document, QWidget* parent)
    : QWidget(parent),
      m_document(document),
      m_model(std::make_unique<LayoutModel>(document.layout, document.info.width, document.info.height)),
      m_view(document.info.width, document.info.height),
      m_painter(document.layout)
{
    setObjectName(QStringLiteral("ModuleLayoutView"));
    // Qt no longer clears the background, so painting has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button held too, for the cursor cell in the status bar.
    setMouseTracking(true);
    m_painter.RebuildTiles();
}

// Call after the document's content was replaced. A new size gives a new model and viewport, so
// zoom and scroll start over; at the same size the viewport stays, and the model is replaced only
// when a walk was on. Links and tests are dropped in either case.
void ModuleLayoutView::Refresh()
{
    const uint16_t columns = m_document.info.width, rows = m_document.info.height;
    if (m_model->Columns() != columns || m_model->Rows() != rows || &m_model->Data() != &m_document.layout) {
        m_model = std::make_unique<LayoutModel>(m_document.layout, columns, rows);
        m_view = LayoutViewport(columns, rows);
        m_tool = Tool::None;
    } else if (m_tool == Tool::Walk) {
        // Another document of the same size: the walk in progress was not its walk.
        m_model = std::make_unique<LayoutModel>(m_document.layout, columns, rows);
        m_tool = Tool::None;
    }
    // The async sender uses m_link, so it is taken out before the link goes.
    m_model->SetAsyncSender({});
    m_link.reset();
    m_walkTest.reset();
    m_hardwareWalkRunning = false;
    m_painter.RebuildTiles();
    m_view.Resize(size());
    update();
}

// No value means all colours. A given value must be a valid index into the layout's decomposition,
// as it is used unchecked.
void ModuleLayoutView::ShowSingleColour(std::optional<int> colour)
{
    m_painter.SetSingleColour(colour, colour ? m_document.layout.decomposition[size_t(*colour)] : 0);
    update();
}

bool ModuleLayoutView::ZoomIn()
{
    if (!m_view.ZoomIn())
        return false;
    update();
    return true;
}

bool ModuleLayoutView::ZoomOut()
{
    if (!m_view.ZoomOut())
        return false;
    update();
    return true;
}

void ModuleLayoutView::ScrollBy(int dx, int dy)
{
    m_view.SetHorizontalOffset(m_view.HorizontalOffset() + dx);
    m_view.SetVerticalOffset(m_view.VerticalOffset() + dy);
    update();
}

void ModuleLayoutView::StartManualWalk(LayoutModel::Sender sender)
{
    // Collects the distinct colours 0 to 2 in the order they first appear: entries of colours 1,
    // 0, 1, 3 give {1, 0}.
    std::vector<uint16_t> colours;
    for (const LedCountEntry& entry : m_model->LedCounts(0))
        if (entry.colour <= 2 && std::find(colours.begin(), colours.end(), entry.colour) == colours.end())
            colours.push_back(entry.colour);
    if (colours.empty())
        colours.push_back(0);  // no cell design yet: one channel for the module's points
    const ModuleInfo& info = m_document.info;
    WalkParameters parameters = WalkParameters::ForModule(info.width, info.height, info.scans, 1, colours);
    parameters.decomposition = {m_document.layout.decomposition[0], m_document.layout.decomposition[1],
                                m_document.layout.decomposition[2]};
    m_model->SetParameters(std::move(parameters));
    m_model->SetSender(std::move(sender));
    // Removes the sender a former hardware walk may have left, which would otherwise still serve
    // this walk.
    m_model->SetAsyncSender({});
    m_tool = Tool::Walk;
    update();
}

void ModuleLayoutView::StartHardwareWalk(std::chrono::milliseconds timeout, WalkPointLink::Transport transport)
{
    // The link's results are queued to this object's thread, so the model and the widget are
    // touched only there.
    m_link = std::make_unique<WalkPointLink>(
        [this](std::function<void()> result) { QMetaObject::invokeMethod(this, std::move(result), Qt::QueuedConnection); },
        timeout, std::move(transport));
    // Has to come before SetAsyncSender() below, because StartManualWalk() clears the async
    // sender.
    StartManualWalk({});
    m_model->SetAsyncSender([this](uint16_t, WalkPointVariant variant) {
        // A copy of the model's state, completed with the chips' polarities from the document for
        // this one command. They are read at each send, so a later change of chip counts from the
        // next point on.
        WalkPointState state = m_model->PointState();
        state.driverPolarity = m_document.info.driverChip.polarity;
        state.scanPolarity = m_document.info.scanChip.polarity;
        const auto bytes = EncodeWalkPointCommand(state, variant);
        // Delivered() turns the link's answer into a step, so a failed send is reported from here,
        // after the click or key that caused it has long returned.
        m_link->Send({bytes.begin(), bytes.end()}, [this](bool delivered) {
            AfterStep(m_model->Delivered(delivered));
            update();
        });
    });
}

void ModuleLayoutView::Tell(const QString& text) const
{
    if (m_messages)
        m_messages(text);
}

// Made on first use and kept until Refresh() drops it, so one port can serve several tests.
// Results are queued to this object's thread.
HardwareWalkTest& ModuleLayoutView::WalkTest()
{
    if (!m_walkTest)
        m_walkTest = std::make_unique<HardwareWalkTest>(
            [this](std::function<void()> result) {
                QMetaObject::invokeMethod(this, std::move(result), Qt::QueuedConnection);
            },
            m_walkTestTimeouts);
    return *m_walkTest;
}

// Built afresh from the document for each test, so edits of the socket or the chips since the last
// one count.
HardwareWalkTest::Request ModuleLayoutView::WalkTestRequest(bool readChannels) const
{
    HardwareWalkTest::Request request;
    for (const ExecPointGroup& group : m_document.layout.groups)
        request.groupIndices.push_back(group.index);
    const SocketPins& socket = m_document.socket;
    const ModuleInfo& info = m_document.info;
    request.channelRequest = walktest::ChannelRequestPacket(
        socket.ScanCount(), socket.PinCount(),
        socket.SignalMap(true, info.driverChip.polarity, info.scanChip.polarity, info.scanChip.type));
    request.scans = socket.ScanCount();
    request.readChannels = readChannels;
    return request;
}

void ModuleLayoutView::RunWalkTest(bool readChannels)
{
    HardwareWalkTest& test = WalkTest();
    // A device set in m_walkTestDevice wins over the environment variable. The test starts even
    // when neither names a port, and the user then hears of it through WalkTestDone().
    if (!test.PortOpen()) {
        std::string device = m_walkTestDevice;
        if (device.empty())
            device = qEnvironmentVariable("LEDSUITE_WALK_TEST_PORT").toStdString();
        if (!device.empty())
            test.OpenPort(device);  // without it the link check reports no link
    }
    test.Start(WalkTestRequest(readChannels),
               [this, readChannels](const HardwareWalkTest::Outcome& outcome) { WalkTestDone(outcome, readChannels); });
}

void ModuleLayoutView::StartHardwareWalkTest()
{
    // Needs a finished walk and no test under way; otherwise the call is dropped without a
    // message.
    if (!m_document.layout.walkFinished || HardwareTestPending())
        return;
    if (!m_document.socket.IsComplete()) {
        Tell(QStringLiteral("Please check socket design."));
        return;
    }
    RunWalkTest(false);
}

void ModuleLayoutView::ReadHardwareChannels()
{
    // Tested before ResetWalk(), so that a request during a running test does not cost the user
    // the walk. From there on the walk is reset, even if the socket check then ends the call.
    if (HardwareTestPending())
        return;
    ResetWalk();
    if (!m_document.socket.IsComplete()) {
        Tell(QStringLiteral("Please check socket design."));
        return;
    }
    RunWalkTest(true);
}

void ModuleLayoutView::WalkTestDone(const HardwareWalkTest::Outcome& outcome, bool readChannels)
{
    using Result = HardwareWalkTest::Result;
    // Busy is dropped silently; any other result but Ready asks the user to check the link and
    // leaves the model alone.
    if (outcome.result == Result::Busy)
        return;
    if (outcome.result != Result::Ready) {
        Tell(QStringLiteral("Please Check Link."));
        return;
    }
    if (readChannels && outcome.channels)
        m_model->SetHardwareChannels(outcome.channels->groups, outcome.channels->blockCount);
    // The hardware answered: manual walking on the hardware.
    m_model->SetManualWalkingMode(true);
    // Only the plain test sets the flag. After a channel read the user goes on by clicking points,
    // and with the flag set mousePressEvent() would take the first click as a stop.
    if (!readChannels)
        m_hardwareWalkRunning = true;
    m_painter.RebuildTiles();
    if (m_changed)
        m_changed();
    update();
}

// Does nothing unless a hardware walk runs. The flag falls first, so a second click walks or
// selects again.
void ModuleLayoutView::StopHardwareWalk()
{
    if (!m_hardwareWalkRunning)
        return;
    m_hardwareWalkRunning = false;
    if (!HardwareTestPending()) {
        // A link-only request with no callback: its outcome is neither shown nor applied to the
        // model. It is left out while another test is pending.
        HardwareWalkTest::Request request = WalkTestRequest(false);
        request.linkOnly = true;
        WalkTest().Start(std::move(request), {});
    }
    update();
}

void ModuleLayoutView::ResetWalk()
{
    m_model->ResetWalk();
    m_hardwareWalkRunning = false;
    m_painter.RebuildTiles();
    if (m_changed)
        m_changed();
    update();
}

// The bar is filled at once. Null is allowed, as each use of m_status tests it first.
void ModuleLayoutView::SetStatusBar(WalkStatusBar* bar)
{
    m_status = bar;
    UpdateStatus();
}

void ModuleLayoutView::UpdateStatus()
{
    if (!m_status)
        return;
    // Cells count from 0 in the layout but from 1 in the bar: column 0, row 4 shows as 1, 5. A
    // pair of -1 stands for no cell.
    if (const std::optional<size_t> current = m_model->CurrentCell()) {
        const LayoutCell& cell = m_document.layout.cells[*current];
        m_status->SetSelectedCell(cell.column + 1, cell.row + 1);
    } else {
        m_status->SetSelectedCell(-1, -1);
    }
    const auto& templates = m_model->Templates();
    // The bar follows the last row of the first template, and that row's point count is the
    // position. The tests for empty lists guard front() and back().
    if (m_tool == Tool::Walk && !templates.empty() && !templates.front().rows.empty()) {
        m_status->SetGroup(templates.front().index);
        m_status->SetRow(templates.front().rows.back().value);
        m_status->SetRowPosition(static_cast<int>(templates.front().rows.back().points.size()));
    }
}

void ModuleLayoutView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_painter.PaintWindow(painter, m_view, m_model->CurrentCell());
}

void ModuleLayoutView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view.Resize(size());
}

void ModuleLayoutView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120, so a delta of 240 gives 2 steps and scrolls up by two cell pitches,
    // or zooms in twice with Ctrl. Integer division turns a delta below 120 into 0, which moves
    // nothing.
    const int steps = event->angleDelta().y() / 120;
    if (event->modifiers() & Qt::ControlModifier) {
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? ZoomIn() : ZoomOut();
    } else if (event->modifiers() & Qt::ShiftModifier) {
        ScrollBy(-steps * m_view.PitchX(), 0);
    } else {
        ScrollBy(0, -steps * m_view.PitchY());
    }
    event->accept();
}

void ModuleLayoutView::mousePressEvent(QMouseEvent* event)
{
    // The click that stops a hardware walk is used up here, so it does not also walk to or select
    // the cell under it.
    if (event->button() == Qt::LeftButton && m_hardwareWalkRunning) {
        StopHardwareWalk();
        return;
    }
    if (event->button() == Qt::LeftButton)
        HandleCell(m_view.CellAtWindow(event->position().toPoint()), true);
}

void ModuleLayoutView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_status) {
        const QPoint cell = m_view.CellAtWindow(event->position().toPoint());
        m_status->SetCursorCell(cell.x() < 0 ? -1 : cell.x() + 1, cell.x() < 0 ? -1 : cell.y() + 1);
    }
    // Dragging edits only the work area; a walk takes one step per press.
    if ((event->buttons() & Qt::LeftButton) && (m_tool == Tool::AddToWorkArea || m_tool == Tool::RemoveFromWorkArea))
        HandleCell(m_view.CellAtWindow(event->position().toPoint()), false);
}

// A negative x means the point lies on no cell. `press` is false for drags.
void ModuleLayoutView::HandleCell(QPoint cell, bool press)
{
    if (cell.x() < 0)
        return;
    const std::optional<size_t> before = m_model->CurrentCell();
    switch (m_tool) {
    case Tool::AddToWorkArea:
    case Tool::RemoveFromWorkArea:
        m_model->SelectCell(cell.x(), cell.y());
        // SetInWorkArea() must stay left of m_changed: the other way round, a view without a sink
        // would skip the edit itself. The sink is called only when it returns true.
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
    // The cell that was current still shows its mark, so it is repainted as well. The extra pixel
    // takes in the far edge: a pitch of 20 updates 21 by 21 pixels.
    if (before && before != m_model->CurrentCell()) {
        const LayoutCell& old = m_document.layout.cells[*before];
        update(QRect(m_view.ToWindow(m_view.CellRect(old.column, old.row).topLeft()),
                     QSize(m_view.PitchX() + 1, m_view.PitchY() + 1)));
    }
    RepaintCurrentCell();
}

void ModuleLayoutView::keyPressEvent(QKeyEvent* event)
{
    if (m_tool == Tool::Walk && (event->matches(QKeySequence::Undo) || event->key() == Qt::Key_Backspace)) {
        AfterStep(m_model->StepBack());
        update();
        return;
    }
    // The last arrow is wrapped in std::optional to give the whole conditional one type together
    // with nullopt.
    const std::optional<LayoutModel::Direction> direction =
        event->key() == Qt::Key_Up      ? LayoutModel::Direction::Up
        : event->key() == Qt::Key_Down  ? LayoutModel::Direction::Down
        : event->key() == Qt::Key_Left  ? LayoutModel::Direction::Left
        : event->key() == Qt::Key_Right ? std::optional(LayoutModel::Direction::Right)
                                        : std::nullopt;
    // Other keys, and arrows outside a walk, go to the base class so that a parent can still use
    // them.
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

// First sets the status text, then either reports a change or shows a message. Completed passes
// and new row starts get a different text when the model cannot generate the mode. Steps not named
// here pass without effect.
void ModuleLayoutView::AfterStep(LayoutModel::Step step)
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
    // These steps count as changes of the design: they go to the change sink and never raise a
    // message box during walking.
    if (step == Step::PointRecorded || step == Step::PassComplete || step == Step::RowStartAdded ||
        step == Step::SteppedBack) {
        if (m_changed)
            m_changed();
        return;
    }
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

void ModuleLayoutView::RepaintCurrentCell()
{
    // Comes before the test for a current cell, so the bar is also reset when there is none.
    UpdateStatus();
    const std::optional<size_t> current = m_model->CurrentCell();
    if (!current)
        return;
    const LayoutCell& cell = m_document.layout.cells[*current];
    update(QRect(m_view.ToWindow(m_view.CellRect(cell.column, cell.row).topLeft()),
                 QSize(m_view.PitchX() + 1, m_view.PitchY() + 1)));
}

}  // namespace tesmara
