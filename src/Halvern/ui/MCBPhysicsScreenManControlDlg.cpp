/*
 * Runs the window for one controller, which shows either a group of prompt controls or a table
 * that fills the client area. What the model reports enters through Post, is queued to the
 * window's thread and becomes widget changes in Apply. User input goes the other way: the buttons
 * call the model directly, while menu choices and Ctrl+letter keys meet in RunCommand, which reads
 * the grid selection and calls the model or the command interface. The walks over the box records
 * hold the model's device lock, and they let go of it before a menu or an editor opens.
 */
#include "Halvern/ui/MCBPhysicsScreenManControlDlg.h"

#include "Halvern/models/BoxGridLayout.h"
#include "Halvern/ui/BoxGridDelegate.h"
#include "common/SupportHelpers.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace {

// A key without a text in the language module is shown as the key itself, so a missing entry is
// visible on screen and does not leave a blank control.
QString Text(const wchar_t* key)
{
    const std::wstring text = GetModuleLanguageText(L"Halvern", key);
    return QString::fromStdWString(text.empty() ? std::wstring(key) : text);
}

// Null for None and for a value outside the enumeration; Apply then emits its signal but opens no
// message box.
const wchar_t* MessageKey(UserMessage message)
{
    switch (message) {
    case UserMessage::InvalidDriverFile: return L"IDS_MCBMAN_SYSTEM_INVALIDDRIVEFILE";
    case UserMessage::BoardInitFailed: return L"IDS_MCBMAN_SYSTEM_MCBFAILED";
    case UserMessage::ParseError: return L"IDS_MCBMAN_SYSTEM_PARSEERROR";
    case UserMessage::None: break;
    }
    return nullptr;
}

// Id 0 marks a submenu, whose children are added by recursion. For any other entry the id travels
// in the action's data, where ShowContextMenu picks it up and hands it to RunCommand.
void AddEntries(QMenu& menu, const std::vector<boxgrid::MenuEntry>& entries)
{
    for (const boxgrid::MenuEntry& entry : entries) {
        if (entry.id == 0) {
            QMenu* sub = menu.addMenu(Text(entry.key));
            sub->setEnabled(entry.enabled);
            AddEntries(*sub, entry.children);
            continue;
        }
        QAction* action = menu.addAction(Text(entry.key));
        action->setData(static_cast<uint>(entry.id));
        action->setEnabled(entry.enabled);
    }
}

}  // namespace

MCBPhysicsScreenManControlDlg::MCBPhysicsScreenManControlDlg(std::unique_ptr<MCBLinkCore> core,
                                                             ControlDialogServices services, IBoxGridModel* grid,
                                                             IBoxGridCommands* commands, QWidget* parent)
    : QWidget(parent), m_core(std::move(core)), m_gridModel(grid), m_commands(commands)
{
    // The view has to be set before the services are moved into the model; afterwards this
    // object's copy no longer counts.
    services.view = this;
    m_ownedModel = std::make_unique<ControlDialogModel>(*m_core, std::move(services));
    m_model = m_ownedModel.get();
    Build();
}

// Here m_core and m_ownedModel stay null, so the rest of the class must reach the model and its
// core through m_model only.
MCBPhysicsScreenManControlDlg::MCBPhysicsScreenManControlDlg(ControlDialogModel& model, IBoxGridModel* grid,
                                                             IBoxGridCommands* commands, QWidget* parent)
    : QWidget(parent), m_model(&model), m_gridModel(grid), m_commands(commands)
{
    Build();
}

// Both constructors call this once m_model is set. The order inside matters: the window size and
// the control positions are fixed first, then recorded as the reference that LayOut calculates
// from.
void MCBPhysicsScreenManControlDlg::Build()
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(200, 200, 200));
    setPalette(background);
    resize(520, 240);

    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::Box);
    m_prompt = new QLabel(Text(L"IDS_MCBMAN_SYSTEM_STATIC_PROMPT"), this);
    m_pathLabel = new QLabel(Text(L"IDS_MCBMAN_SYSTEM_STATIC_FILEPATH"), this);
    m_path = new QLineEdit(this);
    m_path->setReadOnly(true);
    m_browse = new QPushButton(QStringLiteral("..."), this);
    m_run = new QPushButton(Text(L"IDS_MCBMAN_SYSTEM_BUTTON_RUN"), this);
    m_noFile = new QCheckBox(Text(L"IDS_MCBMAN_SYSTEM_CHECK_NONEFILE"), this);
    m_prompt->setGeometry(60, 40, 400, 24);
    m_pathLabel->setGeometry(60, 90, 80, 24);
    m_path->setGeometry(140, 90, 280, 24);
    m_browse->setGeometry(424, 90, 36, 24);
    m_run->setGeometry(380, 150, 80, 28);
    m_noFile->setGeometry(60, 150, 300, 24);
    // LayOut lists the controls in this same order and pairs them with m_initialRects by index, so
    // a change here must be made there too.
    const std::array<QWidget*, 6> controls = {m_prompt, m_pathLabel, m_path, m_browse, m_run, m_noFile};
    for (size_t i = 0; i < controls.size(); ++i)
        m_initialRects[i] = controls[i]->geometry();
    m_initialClient = rect();

    // Created after the prompt controls, the grid lies above them in the stacking order; it stays
    // hidden until Apply shows it.
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("MCBViewGridCtrl"));
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    // A cell's text stays on its line ("100%,100%,100%" is one value, not three).
    m_grid->setWordWrap(false);
    // The view does not take ownership of a delegate; the grid as its parent is what deletes it.
    m_grid->setItemDelegate(
        new BoxGridDelegate(BoxGridPictures(QString::fromStdWString(GetModuleFolder(L"Halvern"))), m_grid));
    if (m_gridModel)
        m_grid->setModel(m_gridModel->ItemModel());
    m_grid->hide();
    // Both the grid and the window are watched, so a shortcut works whichever of them has the
    // focus. The price is that one press can pass the filter twice, which eventFilter sorts out.
    m_grid->installEventFilter(this);
    installEventFilter(this);

    // A scroll area reports this position in the coordinates of its viewport, not of the outer
    // widget, hence the mapping through the viewport.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu(m_grid->viewport()->mapToGlobal(at)); });
    // The timer is only prepared here; Apply starts it for the rows of a driver file and stops it
    // otherwise.
    m_gridTimer = new QTimer(this);
    m_gridTimer->setInterval(kGridRefreshMs);
    connect(m_gridTimer, &QTimer::timeout, this, &MCBPhysicsScreenManControlDlg::RefreshGrid);
    connect(m_run, &QPushButton::clicked, this, &MCBPhysicsScreenManControlDlg::OnRun);
    connect(m_browse, &QPushButton::clicked, this, &MCBPhysicsScreenManControlDlg::OnBrowse);
    connect(m_noFile, &QCheckBox::toggled, this, &MCBPhysicsScreenManControlDlg::OnNoFileToggled);
    LayOut();
}

void MCBPhysicsScreenManControlDlg::WidenColumnsToTheirTexts()
{
    // A column whose cells or header text are wider than it grows to them; none
    // becomes narrower.
    const QHeaderView* header = m_grid->horizontalHeader();
    // sizeHintForColumn is protected in QTableView but public in its base class, which is why the
    // call goes through a cast; being virtual, it still reaches the table's own version. With a
    // width of 100, cells that need 140 and a header that needs 90, the column becomes 140.
    for (int column = 0; column < m_grid->model()->columnCount(); ++column)
        m_grid->setColumnWidth(
            column, std::max({m_grid->columnWidth(column),
                              static_cast<const QAbstractItemView*>(m_grid)->sizeHintForColumn(column),
                              header->sectionSizeHint(column)}));
}

MCBPhysicsScreenManControlDlg::~MCBPhysicsScreenManControlDlg()
{
    // The model goes before the core it works on, and the grid lets go of it first.
    if (m_ownedModel && m_gridModel)
        m_gridModel->Release();
    // Resetting here, and not leaving it to the member destructors, means the window's members are
    // still intact if the model posts an update while it is being destroyed.
    m_ownedModel.reset();
}

// The update is copied into the queued call, so the caller's object may go at once. Calls still
// waiting when the window is destroyed are dropped by Qt, because the window is their receiver.
void MCBPhysicsScreenManControlDlg::Post(const ControlDialogViewUpdate& update)
{
    // Always queued, also from the window's own thread: the model may still be
    // unwinding from its locks when it posts.
    QMetaObject::invokeMethod(this, [this, update] { Apply(update); }, Qt::QueuedConnection);
}

// Runs on the window's thread only. What update.value means depends on the kind: a status, a pane
// code, a message number or, for ShowDriverGrid, 1 for the driver columns and 0 for the card
// columns.
void MCBPhysicsScreenManControlDlg::Apply(const ControlDialogViewUpdate& update)
{
    using Kind = ControlDialogViewUpdate::Kind;
    switch (update.kind) {
    case Kind::Status:
        emit systemStatusChanged(update.value);
        break;
    case Kind::ShowDriverGrid:
        ShowPromptControls(false);
        if (m_gridModel) {
            // The columns come before ShowBoxes because setting them empties the rows; the other
            // way round the fresh rows would be lost.
            m_gridModel->SetColumns(update.value == 1 ? boxgrid::DriverColumnKeys() : boxgrid::NoDriverColumnKeys());
            QHeaderView* header = m_grid->horizontalHeader();
            // setFixedHeight sets both the minimum and the maximum. The other branch therefore has
            // to lift both, or a header fixed by an earlier showing without a driver file would
            // keep that height.
            if (update.value == 0) {
                header->setFixedHeight(boxgrid::kNoDriverHeaderHeight);
            } else {
                header->setMinimumHeight(0);
                header->setMaximumHeight(QWIDGETSIZE_MAX);
            }
            // The records are read under the device lock; the link thread waits.
            std::lock_guard<std::recursive_mutex> lock(m_model->Core().DeviceLock());
            // The lock ends with this block, so measuring the columns and showing the grid below
            // do not hold up the link thread.
            m_gridModel->ShowBoxes(*m_model);
        }
        WidenColumnsToTheirTexts();
        m_grid->show();
        m_grid->viewport()->update();
        // Only the rows of a driver file are refreshed by the timer. Stopping it in the other case
        // matters when the grid changes over from driver rows to card rows without being hidden in
        // between.
        if (update.value == 1)
            m_gridTimer->start();
        else
            m_gridTimer->stop();
        break;
    case Kind::HideGrid:
        m_gridTimer->stop();
        m_grid->hide();
        ShowPromptControls(true);
        break;
    case Kind::PropertyPane:
        emit propertyPaneRequested(update.value);
        break;
    case Kind::SecondPane:
        emit secondPaneRequested(update.value);
        break;
    case Kind::DriverPath:
        m_path->setText(QString::fromStdWString(update.text));
        break;
    case Kind::Message: {
        // The signal goes out for every message value, also for one that has no text and so opens
        // no box.
        emit userMessage(update.value);
        if (const wchar_t* key = MessageKey(static_cast<UserMessage>(update.value))) {
            auto* box = new QMessageBox(QMessageBox::Warning, Text(L"IDS_MCBMAN_VERSION_PROMPT"), Text(key),
                                        QMessageBox::Ok, this);
            // open() returns at once, unlike exec(), so later updates are still applied while the
            // box is up. Nobody keeps the pointer; the box deletes itself when it is closed.
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        }
        break;
    }
    case Kind::RefreshView:
        emit viewRefreshRequested();
        break;
    }
}

void MCBPhysicsScreenManControlDlg::ShowPromptControls(bool show)
{
    // The casts give the braced list a single element type. The frame is switched here with the
    // others but is missing from the layout arrays, because it follows the window size and not a
    // recorded position.
    for (QWidget* control : {static_cast<QWidget*>(m_prompt), static_cast<QWidget*>(m_pathLabel),
                             static_cast<QWidget*>(m_path), static_cast<QWidget*>(m_browse),
                             static_cast<QWidget*>(m_run), static_cast<QWidget*>(m_noFile),
                             static_cast<QWidget*>(m_frame)})
        control->setVisible(show);
}

// The grid covers the window; the prompt controls stay centred as a group while
// the window is larger than at its start and stay where they are when smaller.
void MCBPhysicsScreenManControlDlg::LayOut()
{
    const QRect client = rect();
    m_grid->setGeometry(client);
    if (m_initialClient.isEmpty())
        return;
    // Half of the growth goes to each side. Widened from 520 to 620, the right edge moves from 519
    // to 619, dx is 50 and the run button goes from 380 to 430. Starting from the recorded
    // rectangles, not the current ones, keeps repeated resizes from adding up.
    const int dx = (client.right() - m_initialClient.right()) / 2;
    const int dy = (client.bottom() - m_initialClient.bottom()) / 2;
    const std::array<QWidget*, 6> controls = {m_prompt, m_pathLabel, m_path, m_browse, m_run, m_noFile};
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect initial = m_initialRects[i];
        QRect place = controls[i]->geometry();
        // Width and height are judged separately, so a window that is wider but lower than at its
        // start moves its controls sideways only. At the start size or below, the current geometry
        // is kept as the last larger size left it.
        if (client.width() > m_initialClient.width()) {
            place.moveLeft(initial.left() + dx);
            place.setWidth(initial.width());
        }
        if (client.height() > m_initialClient.height()) {
            place.moveTop(initial.top() + dy);
            place.setHeight(initial.height());
        }
        controls[i]->setGeometry(place);
    }
    m_frame->setGeometry(client.adjusted(1, 1, -1, -1));
}

void MCBPhysicsScreenManControlDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void MCBPhysicsScreenManControlDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    LayOut();
}

void MCBPhysicsScreenManControlDlg::RefreshGrid()
{
    // isVisible is also false while a parent is hidden, so a grid nobody can see does not make the
    // model take the device lock twice a second.
    if (m_gridModel && m_grid->isVisible())
        m_gridModel->RefreshBoxes(*m_model);
}

// ---- Buttons ----

void MCBPhysicsScreenManControlDlg::OnRun()
{
    m_model->StartRunMode();
}

// Without a driver file there is nothing to browse for, so that button is disabled; the run button
// is left as it is.
void MCBPhysicsScreenManControlDlg::OnNoFileToggled(bool checked)
{
    m_model->SetManageWithoutDriver(checked);
    m_browse->setEnabled(!checked);
}

bool MCBPhysicsScreenManControlDlg::BrowsePdtFile(QWidget* parent, std::wstring& path)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The language text separates its filters with '|' while Qt expects ';;', so "A|B" becomes
    // "A;;B".
    dialog.setNameFilter(Text(L"IDS_MCBMAN_SYSTEM_PDTFILTER").replace(QLatin1Char('|'), QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("PDT"));
    // On cancel the caller's path is left untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front().toStdWString();
    return true;
}

void MCBPhysicsScreenManControlDlg::OnBrowse()
{
    std::wstring path;
    if (!BrowsePdtFile(this, path))
        return;
    // Only a failed load with the status DriverLoadFailed is reported as a parse error from here;
    // after another failure this method stays silent. The message takes the same queued way as
    // those of the model.
    if (!m_model->SetDriverFileName(path, true, 0) && m_model->SystemStatusCode() == static_cast<int>(DialogStatusCode::DriverLoadFailed))
        Post({ControlDialogViewUpdate::Kind::Message, static_cast<int>(UserMessage::ParseError), {}});
}

// ---- Grid selection and commands ----

boxgrid::GridSelection MCBPhysicsScreenManControlDlg::Selection() const
{
    boxgrid::GridSelection selection;
    const QItemSelectionModel* model = m_grid->selectionModel();
    if (!model)
        return selection;
    const QModelIndexList cells = model->selectedIndexes();
    if (cells.isEmpty())
        return selection;
    selection.empty = false;
    selection.cells = static_cast<int>(cells.size());
    // The minimums start at the largest value so that the first cell replaces them. Model cells
    // (2, 8) and (4, 8) give rows 3 to 5, column 9 and a count of 2: the bounds may enclose cells
    // that are not selected.
    selection.minRow = selection.minColumn = INT32_MAX;
    for (const QModelIndex& cell : cells) {
        // Grid positions: row 0 is the header row and column 0 the row numbers.
        selection.minRow = std::min(selection.minRow, cell.row() + 1);
        selection.maxRow = std::max(selection.maxRow, cell.row() + 1);
        selection.minColumn = std::min(selection.minColumn, cell.column() + 1);
        selection.maxColumn = std::max(selection.maxColumn, cell.column() + 1);
    }
    return selection;
}

// Appends to the lists without clearing them: index 0 takes the receivers of port 0, index 1 those
// of any other port value. Column is a grid position, one more than the model's column. Without a
// selection model or a grid model the lists stay as they were.
void MCBPhysicsScreenManControlDlg::SelectedReceivers(int column, std::vector<uint16_t> receivers[2]) const
{
    const QItemSelectionModel* model = m_grid->selectionModel();
    if (!model || !m_gridModel)
        return;
    const boxgrid::GridSelection selection = Selection();
    for (int row = selection.minRow; row <= selection.maxRow && row >= 1; ++row) {
        const QModelIndex cell = m_grid->model()->index(row - 1, column - 1);
        // The bounds can span gaps, so each row between them is tested again.
        if (!model->isSelected(cell))
            continue;
        const uint32_t data = m_gridModel->CellData(row - 1, column - 1);
        // Data 0x00010003, for example, puts receiver 3 into the second list.
        receivers[(data >> 16) != 0 ? 1 : 0].push_back(static_cast<uint16_t>(data & 0xFFFF));
    }
}

void MCBPhysicsScreenManControlDlg::ShowContextMenu(const QPoint& globalPosition)
{
    // The selection decides which entries BuildMenu offers. The search for a linked box is made
    // only for a single cell of the box number column; in other cases boxFound stays false.
    const boxgrid::GridSelection selection = Selection();
    bool boxFound = false;
    if (m_gridModel && selection.cells == 1 && selection.minColumn == boxgrid::kColumnBoxNumber && selection.minRow >= 1) {
        const uint32_t data = m_gridModel->CellData(selection.minRow - 1, selection.minColumn - 1);
        // The lock covers this block only. Held longer, it would block the link thread for as long
        // as the menu is open, since exec waits for the user.
        std::lock_guard<std::recursive_mutex> lock(m_model->Core().DeviceLock());
        for (auto& [port, box] : m_model->BoxesInConnectionOrder())
            boxFound = boxFound || (box->status.linkState == 1 && box->receiverIndex == (data & 0xFFFF) &&
                                    port == ((data >> 16) != 0 ? 1 : 0));
    }
    QMenu menu(this);
    AddEntries(menu, boxgrid::BuildMenu(selection, m_model->LinkState(), boxFound));
    // exec gives null when the menu is dismissed, and then nothing runs.
    if (QAction* chosen = menu.exec(globalPosition))
        RunCommand(chosen->data().toUInt());
}

// Commands arrive from the menu and from the keyboard. A shortcut never passes the menu's enabled
// state, so the conditions on link state, selection and m_commands are tested again here; false
// means that nothing was done.
bool MCBPhysicsScreenManControlDlg::RunCommand(uint32_t command)
{
    using namespace boxgrid;
    const GridSelection selection = Selection();
    std::vector<uint16_t> receivers[2];
    switch (command) {
    case kExpandAll:
        m_grid->resizeColumnsToContents();
        m_grid->resizeRowsToContents();
        m_grid->viewport()->update();
        return true;
    case kRefresh:
        m_grid->viewport()->update();
        return true;
    case kPropertyWindow:
        // The flag starts as true, so the first command hides the pane and the next one shows it
        // again.
        m_propertyPaneShown = !m_propertyPaneShown;
        emit propertyPaneRequested(m_propertyPaneShown ? 5 : 0);
        return true;
    case kTabStrip:
        emit tabStripToggleRequested();
        return true;
    case kPointVerifyOn:
    case kPointVerifyOff:
        if (m_model->LinkState() == 0 || !selection.OneColumn(kColumnBpv))
            return false;
        SelectedReceivers(kColumnBpv, receivers);
        m_model->SetPointVerifyEnable(receivers, command == kPointVerifyOn);
        return true;
    case kAdjustGamma:
    case kAdjustBrightness: {
        if (!m_commands)
            return false;
        const bool gamma = command == kAdjustGamma;
        // The card columns have their own positions, so the column that must be selected depends
        // on the link state: 1 takes the driver column, any other state the one without a driver.
        const bool driver = m_model->LinkState() == 1;
        const int column = gamma ? (driver ? kColumnGamma : kNoDriverColumnGamma)
                                 : (driver ? kColumnBrightness : kNoDriverColumnBrightness);
        // Cells of another column, or of several, name no card: the popup writes none.
        if (selection.OneColumn(column))
            SelectedReceivers(column, receivers);
        if (gamma)
            m_commands->AdjustGamma(receivers);
        else
            m_commands->AdjustBrightness(receivers);
        return true;
    }
    case kBoxNumber: {
        if (!m_commands || m_model->LinkState() == 0 || selection.cells != 1 || !selection.OneColumn(kColumnBoxNumber))
            return false;
        const uint32_t data = m_gridModel ? m_gridModel->CellData(selection.minRow - 1, selection.minColumn - 1) : 0;
        std::wstring name;
        bool found = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_model->Core().DeviceLock());
            for (auto& [port, box] : m_model->BoxesInConnectionOrder()) {
                // The cell's data gives port and receiver index, and the box must also be linked
                // (state 1). After the first match the remaining boxes no longer change the
                // result.
                if (!found && box->status.linkState == 1 && box->receiverIndex == (data & 0xFFFF) &&
                    port == ((data >> 16) != 0 ? 1 : 0)) {
                    // The name is copied because it is used after the lock has been released.
                    name = box->name;
                    found = true;
                }
            }
        }
        // The editor runs without the device lock: it writes through the link. Its
        // title starts with the type code the box file gives for the box's model.
        if (found) {
            const QModelIndex cell = m_grid->model()->index(selection.minRow - 1, selection.minColumn - 1);
            m_commands->EditBoxNumber(m_model->BoxTypeText(name), cell.data().toString().toStdWString());
            return true;
        }
        return false;
    }
    case kUpdateVerifyData:
        if (!selection.OneColumn(kColumnBoxNumber))
            return false;
        SelectedReceivers(kColumnBoxNumber, receivers);
        m_model->UpdateVerifyData(receivers);
        return true;
    // This command and the next two act without regard to the selection, so none is read for them.
    case kColourCorrect:
        if (!m_commands)
            return false;
        m_commands->ColourCorrection();
        return true;
    case kUserGammaTable:
        if (!m_commands)
            return false;
        m_commands->UserGammaTable();
        return true;
    case kReceiverSdramData:
        if (!m_commands)
            return false;
        m_commands->WriteReceiverSdramData();
        return true;
    case kBreakLineMode0:
    case kBreakLineMode1:
    case kBreakLineMode2:
    case kBreakLineMode3:
        if (!m_commands || !selection.OneColumn(kColumnBreakLine))
            return false;
        SelectedReceivers(kColumnBreakLine, receivers);
        // The four command ids share this path; BreakLineMode turns the id into the mode that is
        // passed on.
        m_commands->SetBreakLineMode(BreakLineMode(command), receivers);
        return true;
    default:
        return false;
    }
}

bool MCBPhysicsScreenManControlDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key the grid leaves goes on to this window: one press, one command.
        const bool seen = event == m_lastKey && key->timestamp() == m_lastKeyTime;
        // The pointer is kept for comparison only and never followed, as the event is gone by the
        // next press. Its address can be used again by a later event, which is why the timestamp
        // has to match too.
        m_lastKey = event;
        m_lastKeyTime = key->timestamp();
        if (!seen && (key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            // Key_C lies 2 above Key_A and so becomes 'C'. Other modifiers held along with Ctrl do
            // not prevent the match, and a letter without a command does nothing. The command is
            // queued so that it runs after the key event has been delivered.
            if (const auto command = boxgrid::ShortcutCommand(static_cast<char>('A' + (key->key() - Qt::Key_A))))
                QMetaObject::invokeMethod(this, [this, id = *command] { RunCommand(id); }, Qt::QueuedConnection);
        }
    }
    // The key goes on to its widget in every case.
    return QWidget::eventFilter(watched, event);
}
