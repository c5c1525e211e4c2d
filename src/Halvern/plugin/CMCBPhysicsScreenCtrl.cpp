/*
 * Builds one controller's view and keeps its panes in step with the controller's session. The
 * constructor makes the dialog, property grid, splitter, status bar and card page and wires them
 * together; after that, model updates come in through Post, grid edits go to the property model,
 * and button or menu commands come back through the partner and box grid overrides, which open
 * popups on the session's objects. The Show methods only set flags and visibility, while LayOut
 * turns those flags and the current size into rectangles.
 */
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"

#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/dialogs/CBoxSerialNumberCtrl.h"
#include "Halvern/dialogs/CColorCorrectConfigDlg.h"
#include "Halvern/dialogs/DialogText.h"
#include "Halvern/models/BoxGridLayout.h"
#include "Halvern/dialogs/CColorCorrectGMAConfigDlg.h"
#include "Halvern/dialogs/CDeviceDetectConfigDlg.h"
#include "Halvern/dialogs/CGAMAddjustCtrl.h"
#include "Halvern/dialogs/CLUMAddjustCtrl.h"
#include "Halvern/dialogs/CStatusBarMgr.h"
#include "Halvern/dialogs/CSystemCardPanelDlg.h"
#include "Halvern/models/ControlDialogViewRelay.h"
#include "Halvern/models/PhysicsScreenPropertyFill.h"
#include "Halvern/plugin/ControllerSession.h"
#include "common/SupportHelpers.h"
#include "Halvern/ui/BoxGridSeamModel.h"
#include "Halvern/ui/MCBPhysicsScreenManControlDlg.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "common/chrome/ViewSplitter.h"

#include <QFileDialog>
#include <QMessageBox>

#include <algorithm>
#include <mutex>
#include <QMetaObject>

// The session must not be null: m_key is read from it in the initialiser list, which works because
// m_session is declared, and so initialised, first.
CMCBPhysicsScreenCtrl::CMCBPhysicsScreenCtrl(std::shared_ptr<ControllerSession> session, QWidget* parent)
    : QWidget(parent),
      m_session(std::move(session)),
      m_key(m_session->Key()),
      m_boxGrid(std::make_unique<BoxGridSeamModel>(boxgrid::CellTexts(dialog_text::Wide))),
      m_property(this),
      m_status([this](const std::wstring& text) {
          m_statusText = QString::fromStdWString(text);
          emit statusTextChanged(m_statusText);
      })
{
    setObjectName(QStringLiteral("MCBPhysicsScreenCtrl"));
    m_splitter = new CViewSplitter(false, this);
    // The base IBoxGridCommands is private, so this cast compiles only inside the class; it is how
    // the dialog gets to call commands that other code cannot reach.
    m_dialog = new MCBPhysicsScreenManControlDlg(m_session->Dialog(), m_boxGrid.get(), static_cast<IBoxGridCommands*>(this), this);
    m_grid = new PropertyGridWidget(m_property.Items(), this);
    // The model takes the edit before the grid is refreshed, so the refresh shows what the model
    // made of the value, not just what was typed.
    m_grid->SetChangeHandler([this](int id, const std::wstring& value) {
        m_property.OnPropertyChanged(id, value);
        m_grid->Refresh();
    });
    connect(m_splitter, &CViewSplitter::moved, this, &CMCBPhysicsScreenCtrl::SplitterMoved);
    connect(m_dialog, &MCBPhysicsScreenManControlDlg::propertyPaneRequested, this,
            [this](int show) { ShowPropertyColumn(show != 0); });
    connect(m_dialog, &MCBPhysicsScreenManControlDlg::secondPaneRequested, this,
            [this](int show) { ShowSystemCardPanel(show != 0); });
    // The driver path is handed over before the status code, so a status text made for the code
    // already finds the current path. The text then comes back through the callback given to
    // m_status, which stores it and emits statusTextChanged.
    connect(m_dialog, &MCBPhysicsScreenManControlDlg::systemStatusChanged, this, [this](int code) {
        m_status.SetDriverFile(m_session->Dialog().DriverFilePath());
        m_status.SetSystemStatus(code);
        // The card's type is known from its first status on: the card page names its button.
        if (auto* panel = qobject_cast<CSystemCardPanelDlg*>(m_cardPanel))
            panel->Page().NameConfiguration();
    });
    // After the card is attached (its kept AV flag and screen mode read): the card page
    // shows them.
    connect(m_dialog, &MCBPhysicsScreenManControlDlg::viewRefreshRequested, this,
            &CMCBPhysicsScreenCtrl::RefreshSystemCardPanel);
    // The controller's status bar: its status text and box counts.
    auto* bar = new CStatusBarMgr(&m_session->CardControl(), this);
    // The bar is the connection's context object, so Qt drops the connection when the bar is
    // destroyed and the captured pointer is not used after that.
    connect(this, &CMCBPhysicsScreenCtrl::statusTextChanged, bar,
            [bar](const QString& text) { bar->SetStatusText(text.toStdWString()); });
    m_statusBar = bar;
    // The sending card's configuration page below the grid (shown for the cards
    // that have one, as the dialog asks).
    SystemOptionServices options;
    // The two factories make a new dialog at each call, with the parent the caller gives. They
    // ignore the card control passed in and work on the session's picture quality object.
    options.programFolder = m_session->ProgramFolder();
    options.colourConfig = [this](ISenderCardControl*, QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<CColorCorrectGMAConfigDlg>(&m_session->PictureQuality(),
                                                           std::filesystem::path(m_session->ProgramFolder()), parent);
    };
    options.detectConfig = [this](ISenderCardControl*, QWidget* parent) -> std::unique_ptr<QDialog> {
        return std::make_unique<CDeviceDetectConfigDlg>(&m_session->PictureQuality(), parent);
    };
    auto* cardPanel = new CSystemCardPanelDlg(std::move(options), this);
    cardPanel->Page().SetControlDialog(&m_session->CardControl());
    // This call already runs LayOut, which uses the dialog, grid, splitter and status bar without
    // a null check, so all four must exist before this line. The page itself stays hidden, since
    // m_cardPanelShown starts false, until the dialog asks for the second pane.
    SetSystemCardPanel(cardPanel);
    // From here on Post can be called, possibly from another thread, so the dialog it forwards to
    // has to be in place first.
    m_session->ViewRelay().SetTarget(this);
    // The session attached its card before this view was made, so the refresh it
    // asked for then reached no view: the card page shows what the card keeps now.
    RefreshSystemCardPanel();
    FillPropertyGrid();
    LayOut();
}

// The body runs before the members and child widgets are destroyed, so the relay is cut while
// m_dialog is still valid.
CMCBPhysicsScreenCtrl::~CMCBPhysicsScreenCtrl()
{
    // No update may reach the windows once they go.
    m_session->ViewRelay().SetTarget(nullptr);
}

void CMCBPhysicsScreenCtrl::Post(const ControlDialogViewUpdate& update)
{
    // The dialog gets every update at once, on the caller's thread.
    m_dialog->Post(update);
    // Filling the grid touches widgets, so it is queued to the view's own thread. With this view
    // as the context object, a fill still waiting when the view is destroyed is dropped.
    if (update.kind == ControlDialogViewUpdate::Kind::ShowDriverGrid ||
        update.kind == ControlDialogViewUpdate::Kind::RefreshView)
        QMetaObject::invokeMethod(this, [this] { FillPropertyGrid(); }, Qt::QueuedConnection);
}

void CMCBPhysicsScreenCtrl::FillPropertyGrid()
{
    // The dialog's values are taken into one fill object first and then applied to the model, and
    // the grid is refreshed last. The signal carries an empty path when no screen is loaded, which
    // is how listeners tell a controller without a driver.
    const PhysicsScreenPropertyFill fill = PhysicsScreenPropertyFill::Take(m_session->Dialog());
    fill.ApplyTo(m_property);
    m_grid->Refresh();
    emit driverShown(fill.screenLoaded ? QString::fromStdWString(m_session->Dialog().DriverFilePath()) : QString());
}

void CMCBPhysicsScreenCtrl::SetSystemCardPanel(QWidget* panel)
{
    // Passing the same panel again must not delete it, hence the comparison. deleteLater waits for
    // the event loop, so a panel can be replaced even from one of its own handlers.
    if (m_cardPanel && m_cardPanel != panel)
        m_cardPanel->deleteLater();
    m_cardPanel = panel;
    if (panel) {
        // The view becomes the parent and so the owner. Changing the parent hides a widget in Qt,
        // which is why the visibility is set after it.
        panel->setParent(this);
        panel->setVisible(m_cardPanelShown && m_columnShown);
    }
    LayOut();
}

void CMCBPhysicsScreenCtrl::SetBottomChild(QWidget* child)
{
    // The child is placed at once, but its visibility is not set here: one that gets a new parent
    // stays hidden until it is shown, as ShowViews does. As its parent, the view deletes it at the
    // end.
    m_bottomChild = child;
    if (child)
        child->setParent(this);
    LayOut();
}

void CMCBPhysicsScreenCtrl::ShowViews(bool show)
{
    // The grid, splitter and card page are children and vanish with the view. The column flags are
    // not touched, so hiding and showing a view on a tab change keeps the column as it was.
    setVisible(show);
    m_dialog->setVisible(show);
    m_statusBar->ShowBar(show ? CStatusBarMgr::kShow : 0);
    if (m_bottomChild)
        m_bottomChild->setVisible(show);
}

void CMCBPhysicsScreenCtrl::ShowPropertyColumn(bool show)
{
    // The card page is visible only while both flags are true, and each of the two methods changes
    // just its own flag. If the page is asked for while the column is hidden, it stays hidden and
    // appears when the column returns.
    m_columnShown = show;
    m_grid->setVisible(show);
    m_splitter->setVisible(show);
    if (m_cardPanel)
        m_cardPanel->setVisible(show && m_cardPanelShown);
    LayOut();
}

void CMCBPhysicsScreenCtrl::ShowSystemCardPanel(bool show)
{
    m_cardPanelShown = show;
    if (m_cardPanel)
        m_cardPanel->setVisible(show && m_columnShown);
    LayOut();
}

void CMCBPhysicsScreenCtrl::CloseChildDialogs()
{
    // The panel can be any widget handed to SetSystemCardPanel, so the cast decides whether there
    // is a page to talk to. A missing panel also gives null, and the call then does nothing.
    if (auto* panel = qobject_cast<CSystemCardPanelDlg*>(m_cardPanel))
        panel->Page().CloseChildDialogs();
}

void CMCBPhysicsScreenCtrl::RefreshSystemCardPanel()
{
    if (auto* panel = qobject_cast<CSystemCardPanelDlg*>(m_cardPanel))
        panel->Page().RefreshFromDevice();
}

int CMCBPhysicsScreenCtrl::SwitchDriverFile(const std::wstring& path, int value)
{
    m_session->Dialog().SetDriverFileName(path, true, value);
    return 0;
}

int CMCBPhysicsScreenCtrl::SwitchDeviceDriver(bool load, const std::wstring& path)
{
    if (!m_dialog)
        return -1;
    // The mode is set before the file name, so it already holds when the driver call acts. The
    // flag is the reverse of load: load false means managing the card without a driver.
    m_session->Dialog().SetManageWithoutDriver(!load);
    m_session->Dialog().SetDriverFileName(path, load, 0);
    return 0;
}

void CMCBPhysicsScreenCtrl::SplitterMoved(int distance)
{
    // From now on LayOut takes the grid's current width. Without this flag the next resize would
    // put the column back to its default width.
    m_columnFixed = true;
    CViewSplitter::ResizeWindowEdge(CViewSplitter::kRightEdge, m_grid, distance);
    CViewSplitter::ResizeWindowEdge(CViewSplitter::kRightEdge, m_bottomChild, distance);
    CViewSplitter::ResizeWindowEdge(CViewSplitter::kRightEdge, m_cardPanel, distance);
    // setLeft moves only the left edge. With the dialog's left at 212, a distance of 30 puts it at
    // 242 while the right edge stays, so the dialog becomes 30 pixels narrower.
    QRect dialog = m_dialog->geometry();
    dialog.setLeft(dialog.left() + distance);
    m_dialog->setGeometry(dialog);
}

void CMCBPhysicsScreenCtrl::GetPropertyValues(uint16_t& rate, uint16_t& width, uint16_t& height) const
{
    // The model fills plain ints, so the values pass through locals. The casts keep the low 16
    // bits: 1920 stays 1920, but 65536 would come out as 0.
    int r = 0, w = 0, h = 0;
    m_property.GetVgaParameters(r, w, h);
    rate = static_cast<uint16_t>(r);
    width = static_cast<uint16_t>(w);
    height = static_cast<uint16_t>(h);
}

void CMCBPhysicsScreenCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CMCBPhysicsScreenCtrl::LayOut()
{
    // Example for a 1000 by 600 view with the column, card page and bottom child shown and a size
    // hint under 210: above is 575, column is 210, and the dialog starts at 212 and is 788 wide.
    // The grid gets 575 - 28 - 250 = 297 pixels of height, the card page runs from 297 to 547, the
    // bottom child from 547 to 575, and the status bar takes the last 25.
    const int w = width();
    const int h = height();
    const int above = std::max(0, h - kStatusBand);
    int column = 0;
    // Until the splitter is moved the column follows the grid's size hint but never goes below
    // 210, so a hint of 260 gives 260.
    if (m_columnShown)
        column = m_columnFixed ? m_grid->width() : std::max(kColumnWidth, m_grid->sizeHint().width());
    m_dialog->setGeometry(column > 0 ? column + 2 : 0, 0, std::max(0, w - (column > 0 ? column + 2 : 0)), above);
    const int bottom = m_bottomChild ? kBottomChildHeight : 0;
    // The flag is used instead of isVisible, because a child of a hidden view reports itself as
    // not visible and would lose its space in a layout done before the view is shown.
    const int panel = m_cardPanel && m_cardPanelShown ? kCardPanelHeight : 0;
    m_grid->setGeometry(0, 0, column, std::max(0, above - bottom - panel));
    if (m_cardPanel)
        m_cardPanel->setGeometry(0, above - bottom - panel, column, panel);
    if (m_bottomChild)
        m_bottomChild->setGeometry(0, above - bottom, column, bottom);
    m_splitter->setGeometry(column, 0, 2, above);
    // The upper limit depends on the width, so it has to be set again at each layout.
    m_splitter->SetRange(5, w - 10);
    m_statusBar->setGeometry(0, above, w, kStatusBand);
}

bool CMCBPhysicsScreenCtrl::ShowBoxesInGrid(int, int)
{
    // The dialog's grid lists every box of the loaded screen; a listing by port or
    // logic screen is not offered by the dialog yet.
    return false;
}

namespace {

// A popup made at its first use, for every card (1) or the grid's selection (0).
template <typename Popup>
Popup& MadeOnce(std::unique_ptr<Popup>& popup, QWidget* parent, int applyToAll)
{
    // The scope is set only when the popup is made and then stays with it. That is why brightness
    // and gamma each have two popups, one for all cards and one for the grid's selection, and why
    // they must not be shared.
    if (!popup) {
        popup = std::make_unique<Popup>(parent);
        popup->SetApplyToAll(applyToAll);
    }
    return *popup;
}

}  // namespace

CLUMAddjustCtrl& CMCBPhysicsScreenCtrl::BrightnessControl() { return MadeOnce(m_brightness, this, 1); }

CGAMAddjustCtrl& CMCBPhysicsScreenCtrl::GammaControl() { return MadeOnce(m_gamma, this, 1); }

CLUMAddjustCtrl& CMCBPhysicsScreenCtrl::GridBrightnessControl() { return MadeOnce(m_gridBrightness, this, 0); }

CGAMAddjustCtrl& CMCBPhysicsScreenCtrl::GridGammaControl() { return MadeOnce(m_gridGamma, this, 0); }

CBoxSerialNumberCtrl& CMCBPhysicsScreenCtrl::BoxNumberEditor()
{
    if (!m_boxNumber)
        m_boxNumber = std::make_unique<CBoxSerialNumberCtrl>(this);
    return *m_boxNumber;
}

void CMCBPhysicsScreenCtrl::ColourCorrection()
{
    // Made the first time and kept for the controller's lifetime.
    if (!m_colourCorrect)
        m_colourCorrect = std::make_unique<CColorCorrectConfigDlg>(&m_session->PictureQuality(),
                                                                   GetConfigFileInterface(), this);
    // The dialog object is reused, so it is loaded before each showing; otherwise it would open
    // with what it held the last time.
    m_colourCorrect->Load();
    m_colourCorrect->exec();
}

void CMCBPhysicsScreenCtrl::EditBoxNumber(const std::wstring& titlePrefix, const std::wstring& currentNumber)
{
    const boxgrid::GridSelection chosen = m_dialog->Selection();
    BoxNumberSelection selection;
    selection.singleCell = chosen.cells == 1;
    selection.column = chosen.minColumn;
    selection.row = chosen.minRow;
    // The selection counts rows and columns from 1 and the grid model from 0, so row 3, column 2
    // reads CellData(2, 1). Row 0 has no model row, and the item value is then 0.
    selection.itemValue = chosen.minRow >= 1 ? m_boxGrid->CellData(chosen.minRow - 1, chosen.minColumn - 1) : 0;
    CBoxSerialNumberCtrl& editor = BoxNumberEditor();
    // The editor is kept between calls and holds this function, so the selection is captured by
    // value and replaced at each opening. The link state is read when a number is written, not
    // when the editor opens.
    editor.SetWrite([this, selection](const std::wstring& number) {
        return BoxNumberWriter(m_session->Core()).WriteBoxNumber(number, selection, m_session->Dialog().LinkState());
    });
    editor.EditBoxNumber(currentNumber, titlePrefix);
}

bool CMCBPhysicsScreenCtrl::AdjustBrightness(std::wstring& text)
{
    // The popup runs its own event loop, so the same button can be pressed again meanwhile; the
    // visibility test turns that second call away. The result is true once at least one apply
    // succeeded, and text then holds the percentages of the last one.
    CLUMAddjustCtrl& control = BrightnessControl();
    if (control.isVisible())
        return false;
    control.SetControl(&m_session->PictureQuality());
    bool applied = false;
    // Each successful apply shows the three percentages in the grid's line at once.
    control.SetPropertyRefresh([this, &text, &applied](const std::wstring& percentages) {
        text = percentages;
        applied = true;
        m_property.SetBrightnessText(percentages);
        m_grid->Refresh();
    });
    control.RunModal();
    // The callback refers to this call's text and applied, while the popup lives on. It has to be
    // cleared before returning, or a later apply would write to variables that are gone.
    control.SetPropertyRefresh({});
    return applied;
}

void CMCBPhysicsScreenCtrl::AdjustGamma()
{
    ReceiverSelection all;
    all.allCards = true;
    OpenGamma(GammaControl(), all);
}

void CMCBPhysicsScreenCtrl::OpenGamma(CGAMAddjustCtrl& control, const ReceiverSelection& targets)
{
    if (control.isVisible())
        return;
    // The check comes before the popup is touched, so a refusal leaves its earlier targets in
    // place. Control and targets are set at each opening because the popup is reused.
    if (!m_session->PictureQuality().CheckVersionConsistent(targets)) {
        QMessageBox::warning(this, dialog_text::Text(L"IDS_MCBMAN_VERSION_PROMPT"),
                             dialog_text::Text(L"IDS_MCBMAN_VERSION_DIFF"));
        return;
    }
    control.SetControl(&m_session->PictureQuality());
    control.SetTargets(targets);
    control.ShowModal();
}

namespace {

// The array parameter is really a pointer, so its length is not checked: the caller must pass two
// vectors, and an empty list still needs its vector.
ReceiverSelection Selected(const std::vector<uint16_t> receivers[2])
{
    ReceiverSelection selection;
    selection.indexes = {receivers[0], receivers[1]};
    return selection;
}

}  // namespace

void CMCBPhysicsScreenCtrl::AdjustGamma(const std::vector<uint16_t> receivers[2])
{
    OpenGamma(GridGammaControl(), Selected(receivers));
}

void CMCBPhysicsScreenCtrl::AdjustBrightness(const std::vector<uint16_t> receivers[2])
{
    // Unlike the property grid's button, this sets no refresh callback, so a change for selected
    // cards does not alter the brightness line, which stands for all cards.
    CLUMAddjustCtrl& control = GridBrightnessControl();
    if (control.isVisible())
        return;
    control.SetControl(&m_session->PictureQuality());
    control.SetTargets(Selected(receivers));
    control.RunModal();
}
void CMCBPhysicsScreenCtrl::AdjustOffsets()
{
    if (m_property.ScreenMode() != 1)
        return;
    CPhysicsScreenOffsetCtrl dialog(this);
    // The dialog's result does not come back from RunModal: it calls ApplyOffsets on this view as
    // its owner.
    dialog.SetOwner(this);
    {
        MCBLinkCore& core = m_session->Core();
        // The lock covers only the copying of the offsets and the screen size, so they belong
        // together. It is released before RunModal, because the dialog may stay open for long and
        // would block everyone who needs the device.
        std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
        const ControlDialogState& state = core.DialogState();
        dialog.SetOffsets(state.offsetP0X, state.offsetP0Y, state.offsetRow, state.offsetP1X, state.offsetP1Y);
        dialog.SetScreenSize(core.ScreenWidth(), core.ScreenHeight());
    }
    dialog.RunModal();
}

void CMCBPhysicsScreenCtrl::ApplyOffsets(uint16_t row, uint16_t p0x, uint16_t p0y, uint16_t p1x, uint16_t p1y, int write)
{
    // The offsets are signed values carried in unsigned parameters, so 65526 becomes -10. The
    // array puts the row offset first.
    const std::array<int16_t, 5> offsets{static_cast<int16_t>(row), static_cast<int16_t>(p0x), static_cast<int16_t>(p0y),
                                         static_cast<int16_t>(p1x), static_cast<int16_t>(p1y)};
    // A failed write leaves the grid's offsets as they were.
    if (!m_session->PipeOperations().ModifyOffsets(write != 0, offsets))
        return;
    // The model wants the row offset in third place, after the first pair, so index 0 moves there.
    m_property.SetOffsets(offsets[1], offsets[2], offsets[0], offsets[3], offsets[4]);
    m_grid->Refresh();
}

std::wstring CMCBPhysicsScreenCtrl::ChooseBoxNumberFile()
{
    // Cancelling the file dialog gives an empty string. ImportBoxSerialNumbers passes its path on
    // as it is.
    const QString path = QFileDialog::getOpenFileName(this, dialog_text::Text(L"IDS_MCBMAN_SYSTEM_PROPERTY_EXPORTBOXSNFILE"),
                                                      QString(), dialog_text::Text(L"IDS_MCBMAN_SYSTEM_PROPERTY_SNLFILTER"));
    return path.toStdWString();
}

void CMCBPhysicsScreenCtrl::ImportBoxSerialNumbers(bool main, const std::wstring& path)
{
    m_session->PipeOperations().ImportBoxSerialNumbers(main, path);
}
