/*
 * Shows a box's modules as a grid and lets the user assign chains of them to plug addresses. The
 * caller sets the parameters and counts, then Initialise builds a ModuleConnectionLayout from them
 * and sizes the grid to it. The controls change that layout, which holds the state, and
 * RefreshCells copies it back to the cells. ValidateLayout stands between the layout and the
 * result: the connections are filled only when a check succeeds, and finishing depends on it.
 */
#include "Caltrin/pages/CBoxModuleLayoutDesignDlg.h"

#include "common/widgets/UserPrompts.h"
#include "common/widgets/GridView.h"
#include "platform/WideFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace caltrin {
namespace {

// The three colour bytes are equal, so their order in a COLORREF makes no difference.
constexpr COLORREF kHeaderGrey = 0xCFCFCF;
constexpr uint32_t kHeaderFormat = 0x20015;  // centred both ways, word break
constexpr uint32_t kModuleFormat = 0x20014;  // centred vertically, word break

// The position in this array becomes the combo index, which OnConnectionModeChanged passes to
// SetMode, so the order matters.
const wchar_t* const kModeKeys[4] = {L"IDS_BOX_SETTING_MODULECONNMODE1", L"IDS_BOX_SETTING_MODULECONNMODE2",
                                     L"IDS_BOX_SETTING_MODULECONNMODE3", L"IDS_BOX_SETTING_MODULECONNMODE4"};

}  // namespace

// Members are initialised in the order the class declares them, so m_group must stay declared
// ahead of the controls that take it as parent. The mode combo is not connected here but in
// Initialise, after it has been filled.
CBoxModuleLayoutDesignDlg::CBoxModuleLayoutDesignDlg(Services services, QWidget* parent)
    : QDialog(parent),
      m_services(std::move(services)),
      m_group(new QGroupBox(this)),
      m_mode(new QComboBox(m_group)),
      m_address(new QComboBox(m_group)),
      m_up(new QToolButton(m_group)),
      m_down(new QToolButton(m_group)),
      m_update(new QPushButton(m_group)),
      m_manual(new QCheckBox(m_group)),
      m_grid(new gridkit::GridView(this)),
      m_check(new QPushButton(this)),
      m_finish(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setWindowTitle(Text(L"IDS_BOX_SETTING_LAYOUT_TITLE"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* bar = new QHBoxLayout(m_group);
    bar->addWidget(new QLabel(Text(L"IDS_BOX_SETTING_CONNMODE"), m_group));
    bar->addWidget(m_mode);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(Text(L"IDS_BOX_SETTING_LAYOUT_PLUGADDRESS"), m_group));
    bar->addWidget(m_address);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    bar->addWidget(m_up);
    bar->addWidget(m_down);
    m_update->setText(Text(L"IDS_BOX_SETTING_LAYOUT_UPDATE"));
    bar->addWidget(m_update);
    m_manual->setText(Text(L"IDS_BOX_SETTING_LAYOUT_MANUALMODE"));
    bar->addSpacing(12);
    bar->addWidget(m_manual);
    bar->addStretch(1);
    m_check->setText(Text(L"IDS_BOX_SETTING_LAYOUT_CHECK"));
    m_finish->setText(Text(L"IDS_BOX_SETTING_LAYOUT_FINISH"));
    m_finish->setDefault(true);
    m_cancel->setText(Text(L"IDS_BOX_SETTING_SCCM_CANCEL"));
    // A push button in a dialog is auto-default and would take Enter while it has the focus.
    // Switching this off for the others leaves Enter to Finish.
    m_update->setAutoDefault(false);
    m_check->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    gridkit::GridModel& grid = m_grid->Model();
    grid.SetFixedBackground(kHeaderGrey);
    grid.SetGridBackground(kHeaderGrey);
    grid.onClick = [this](gridkit::CellId cell, gridkit::MouseButton) {
        // A click outside the cells drops the selection and the focus, so the next Update finds no
        // cell to start from.
        if (!cell.IsValid()) {
            m_grid->Model().ClearSelection();
            m_grid->Model().SetFocusCell({});
        }
    };

    // activated is raised only by the user's choice, not by setCurrentIndex. Filling the list in
    // Initialise therefore sends no command, and OnPlugAddressSpin has to send its own.
    connect(m_address, &QComboBox::activated, this, [this] { SendPlugAddress(); });
    connect(m_up, &QToolButton::clicked, this, [this] { OnPlugAddressSpin(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { OnPlugAddressSpin(-1); });
    connect(m_update, &QPushButton::clicked, this, [this] { OnUpdateChain(); });
    connect(m_manual, &QCheckBox::clicked, this, [this] { OnManualModeClicked(); });
    connect(m_check, &QPushButton::clicked, this, [this] { OnCheckLayout(); });
    connect(m_finish, &QPushButton::clicked, this, [this] { OnFinish(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(845, 666);
}

CBoxModuleLayoutDesignDlg::~CBoxModuleLayoutDesignDlg() = default;

QString CBoxModuleLayoutDesignDlg::Text(const wchar_t* key) const
{
    // Calling an empty std::function throws, so a missing text service gives empty captions
    // instead.
    return m_services.text ? QString::fromStdWString(m_services.text(key)) : QString();
}

void CBoxModuleLayoutDesignDlg::ShowMessage(const QString& title, const QString& text)
{
    if (m_services.message)
        m_services.message(title, text);
    else
        StandardPrompts().Inform(this, title, text);
}

// Call this and SetModuleCounts before Initialise, which builds the layout from m_inputs. The
// whole array is kept as well because SendPlugAddress needs elements 2 and 3.
void CBoxModuleLayoutDesignDlg::SetLayoutParameters(int32_t moduleWidth, int32_t moduleHeight,
                                                    const std::array<int32_t, 5>& values, uint16_t v)
{
    m_inputs.moduleWidth = moduleWidth;
    m_inputs.moduleHeight = moduleHeight;
    m_inputs.componentWidth = values[0];
    m_inputs.componentHeight = values[1];
    m_inputs.modulesPerUnit = values[4];
    m_componentValues = values;
    m_v = v;
}

void CBoxModuleLayoutDesignDlg::SetModuleCounts(int32_t across, int32_t down, uint16_t plugAddressCount)
{
    m_inputs.modulesAcross = across;
    m_inputs.modulesDown = down;
    m_inputs.plugAddressCount = plugAddressCount;
}

// Starts over each time it is called: earlier connections are dropped, the layout is replaced, and
// the manual box is cleared.
void CBoxModuleLayoutDesignDlg::Initialise()
{
    m_connections.clear();
    m_layout = std::make_unique<ModuleConnectionLayout>(m_inputs);
    m_manual->setChecked(false);

    {
        // On a repeated call the combo is already connected. Unblocked, refilling it would run
        // OnConnectionModeChanged and refresh the new layout's cells while the grid still has its
        // old size.
        const QSignalBlocker block(m_mode);
        m_mode->clear();
        for (int i = 0; i < 4; ++i)
            m_mode->addItem(Text(kModeKeys[i]), i);
        m_mode->setCurrentIndex(1);
    }
    // Removes the connection of an earlier call; otherwise one mode change would run the handler
    // several times.
    disconnect(m_mode, &QComboBox::currentIndexChanged, this, nullptr);
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] { OnConnectionModeChanged(); });
    m_address->clear();
    for (int a = 0; a < m_inputs.plugAddressCount; ++a)
        m_address->addItem(QString::number(a), a);
    if (m_address->count() > 0)
        m_address->setCurrentIndex(0);

    const int rows = m_layout->Rows();
    const int columns = m_layout->Columns();
    gridkit::GridModel& grid = m_grid->Model();
    grid.SetRedraw(false);
    grid.ClearSelection();
    grid.SetFocusCell({});
    // Row 0 and column 0 hold the headings, so grid cells and layout records share indexes that
    // start at 1. A layout of 4 rows and 8 columns needs a grid of 5 by 9.
    grid.SetRowCount(rows + 1);
    grid.SetColumnCount(columns + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetText({0, 0}, L"");
    for (int c = 1; c <= columns; ++c) {
        grid.SetText({0, c}, platform::FormatWide(L" %d ", c));
        grid.SetFormat({0, c}, kHeaderFormat);
    }
    for (int r = 1; r <= rows; ++r) {
        grid.SetText({r, 0}, platform::FormatWide(L" %d ", r));
        grid.SetFormat({r, 0}, kHeaderFormat);
        for (int c = 1; c <= columns; ++c) {
            grid.SetFormat({r, c}, kModuleFormat);
            grid.SetForeground({r, c}, 0x000000);
            // The cell keeps the address of a record inside m_layout, so it is valid only until
            // the layout is replaced or destroyed.
            grid.SetData({r, c}, reinterpret_cast<intptr_t>(&m_layout->Record(r, c)));
        }
    }
    RefreshCells();
    m_grid->AutoSize();
    grid.SetRedraw(true);
}

int CBoxModuleLayoutDesignDlg::exec()
{
    if (!m_layout)
        Initialise();
    return QDialog::exec();
}

void CBoxModuleLayoutDesignDlg::RefreshCells()
{
    if (!m_layout)
        return;
    // The language text writes its line breaks as "\n".
    std::wstring format = m_services.text ? m_services.text(L"IDS_BOX_SETTING_LAYOUT_FORMATSHOW") : std::wstring();
    // Each backslash and n, two characters, become one line break, and the search goes on just
    // behind it.
    for (size_t at = format.find(L"\\n"); at != std::wstring::npos; at = format.find(L"\\n", at + 1))
        format.replace(at, 2, L"\n");
    gridkit::GridModel& grid = m_grid->Model();
    grid.SetRedraw(false);
    for (int r = 1; r <= m_layout->Rows(); ++r)
        for (int c = 1; c <= m_layout->Columns(); ++c) {
            const ModuleCellRecord& m = m_layout->Record(r, c);
            grid.SetBackground({r, c}, m_layout->CellColour(r, c));
            // The language text serves as the format, so its conversions must match these four
            // values in order and type.
            grid.SetText({r, c}, platform::FormatWide(format.c_str(), m.plugAddress, m.chainNumber, m.moduleX, m.moduleY));
        }
    grid.SetRedraw(true);
}

// Gives an empty list until a check has succeeded, and again after one that failed.
void CBoxModuleLayoutDesignDlg::GetPlugConnections(std::vector<PlugConnection>& out) const
{
    if (&out != &m_connections)
        out = m_connections;
}

bool CBoxModuleLayoutDesignDlg::SendPlugAddress()
{
    if (!m_services.controllerWindow)
        return false;
    // The index is itself the address, since Initialise numbers the entries from 0. An empty list
    // has index -1, which is sent as address 0.
    const int address = std::max(m_address->currentIndex(), 0);
    const std::vector<uint8_t> command =
        PlugAddressCommand(static_cast<uint32_t>(m_componentValues[2]), static_cast<uint32_t>(m_componentValues[3]), m_v,
                           static_cast<uint32_t>(address));
    return m_services.controllerWindow(command) != 0;
}

void CBoxModuleLayoutDesignDlg::OnConnectionModeChanged()
{
    if (!m_layout)
        return;
    m_grid->Model().ClearSelection();
    m_grid->Model().SetFocusCell({});
    m_layout->SetMode(m_mode->currentIndex());
    // In manual mode the new mode is handed to the layout, but the cells are not redrawn.
    if (!m_layout->ManualMode())
        RefreshCells();
}

void CBoxModuleLayoutDesignDlg::OnPlugAddressSpin(int delta)
{
    // Any delta other than 1 counts as a step down. The ends do not wrap: with addresses 0 to 3, a
    // step up from 3 changes nothing and sends nothing.
    const int index = m_address->currentIndex() + (delta == 1 ? 1 : -1);
    if (index < 0 || index >= m_address->count())
        return;
    m_address->setCurrentIndex(index);
    SendPlugAddress();
}

void CBoxModuleLayoutDesignDlg::OnUpdateChain()
{
    if (!m_layout || m_address->currentIndex() < 0)
        return;
    const int address = m_address->currentIndex();
    const gridkit::GridModel& grid = m_grid->Model();
    // Automatic mode works from the focused cell alone, manual mode from the selected range.
    // Headings lie in row or column 0 and are refused.
    if (!m_layout->ManualMode()) {
        const gridkit::CellId focus = grid.FocusCell();
        if (focus.row >= 1 && focus.column >= 1 && m_layout->UpdateChain(focus.row, focus.column, address))
            RefreshCells();
        return;
    }
    const gridkit::CellRange range = grid.SelectedRange();
    if (!range.IsValid())
        return;
    // Compares the area of the bounding range with the number of selected cells to tell whether
    // the selection fills it. Rows 2 to 3 and columns 1 to 4 make 8 cells; with only 7 of them
    // selected, LayRun is passed false.
    const size_t cells = static_cast<size_t>(range.bottom - range.top + 1) * static_cast<size_t>(range.right - range.left + 1);
    if (m_layout->LayRun(range.top, range.left, range.bottom, range.right, grid.SelectedCount() == cells, address))
        RefreshCells();
}

void CBoxModuleLayoutDesignDlg::OnManualModeClicked()
{
    if (!m_layout)
        return;
    const bool on = m_manual->isChecked();
    m_layout->SetManualMode(on);
    // Must follow SetManualMode, because the handler asks the layout whether manual mode is on. It
    // gives the layout the mode now shown in the combo, which may have changed meanwhile.
    if (!on)
        OnConnectionModeChanged();
    RefreshCells();
}

bool CBoxModuleLayoutDesignDlg::ValidateLayout()
{
    // Cleared first so that a failed check cannot leave the connections of an earlier success
    // behind.
    m_connections.clear();
    if (!m_layout)
        return false;
    gridkit::GridModel& grid = m_grid->Model();
    // A manual selection is the user's own work and survives the check.
    if (!m_layout->ManualMode()) {
        grid.ClearSelection();
        grid.SetFocusCell({});
    }
    const ModuleConnectionLayout::Check check = m_layout->Validate();
    switch (check.status) {
    case ModuleConnectionLayout::Check::Correct:
        m_connections = m_layout->PlugConnections();
        return true;
    case ModuleConnectionLayout::Check::DuplicateHead:
        // Marks the offending cell instead of showing a message; after Finish, this mark is the
        // only sign of why the dialog stayed open.
        grid.SetSelectedRange({check.row, check.column, check.row, check.column});
        grid.SetFocusCell({check.row, check.column});
        return false;
    case ModuleConnectionLayout::Check::CountMismatch:
        ShowMessage(QStringLiteral("Error"), QStringLiteral("error!!!"));
        return false;
    }
    return false;
}

bool CBoxModuleLayoutDesignDlg::OnCheckLayout()
{
    // A success also fills the connections, but the dialog stays open.
    const bool ok = ValidateLayout();
    ShowMessage(Text(L"IDS_BOX_SETTING_PROMPT"),
                Text(ok ? L"IDS_BOX_SETTING_LAYOUT_SUCCESSFUL" : L"IDS_BOX_SETTING_LAYOUT_ERROR"));
    return ok;
}

void CBoxModuleLayoutDesignDlg::OnFinish()
{
    // Checks again even after a successful OnCheckLayout, since the layout may have been changed
    // in between.
    if (ValidateLayout())
        accept();
}

// Places the controls by hand: the bar on top, a strip of 45 pixels for the buttons at the bottom,
// and the grid between them. With a height of 666 and a bar of 40 the grid gets 581; in a very low
// window the height stops at 0 instead of going negative.
void CBoxModuleLayoutDesignDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int width = event->size().width();
    const int height = event->size().height();
    const int top = m_group->sizeHint().height();
    m_group->setGeometry(0, 0, width, top);
    m_grid->setGeometry(0, top, width, std::max(height - 45 - top, 0));
    const int w3 = m_check->sizeHint().width();
    const int w1 = m_finish->sizeHint().width();
    const int w2 = m_cancel->sizeHint().width();
    // Each position is counted from the right edge in multiples of the button's own width. For
    // three buttons of 80 in a width of 845 the left edges are 595, 677 and 759, which leaves gaps
    // of 2 and a margin of 6. Buttons of unequal width change the gaps.
    m_check->setGeometry(width - 3 * w3 - 10, height - 35, w3, m_check->sizeHint().height());
    m_finish->setGeometry(width - 2 * w1 - 8, height - 35, w1, m_finish->sizeHint().height());
    m_cancel->setGeometry(width - w2 - 6, height - 35, w2, m_cancel->sizeHint().height());
}

}  // namespace caltrin
