/*
 * Keeps one ConnectionChart as the state that counts and shows it in a grid, with controls that
 * edit it. A user's action goes from the widget's signal to a handler, which changes the chart and
 * then writes the affected places back to the grid. Grid cells and chart places share the same row
 * and column numbers, so the selection can be passed to the chart as it stands. Programmatic
 * updates must not come back as edits, so handlers use signals that fire for the user only, or
 * block them. File commands run under a guard that turns exceptions into a message.
 */
#include "Vesperon/ui/CScreenSettingDlg.h"

#include "Vesperon/model/ChartBoxImport.h"
#include "Vesperon/model/ConnectionChartFile.h"
#include "Vesperon/ui/ScreenSender.h"
#include "common/widgets/UserPrompts.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/SupportHelpers.h"
#include "common/widgets/FileDialogFilter.h"
#include "common/widgets/GridView.h"
#include "platform/WideFormat.h"
#include "platform/WidePath.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <exception>

namespace vesperon {
namespace {

// The keys that open the correction data parser: "V", "E", "R", "I", "1".
constexpr HiddenKeySequence::Keys kParserKeys{Qt::Key_V, Qt::Key_E, Qt::Key_R, Qt::Key_I, Qt::Key_1};

// The position in this table is the layout number: the combo box index and the menu command offset
// are both passed to ApplyConnectionLayout as they are. Reordering the entries would make a label
// apply another layout. The arrows are UTF-8 text, hence fromUtf8 where they are added.
const char* const kLayoutTexts[ConnectionChart::kLayoutCount] = {" → ↓ ", " ← ↓ ", " → ↑ ", " ← ↑ ",
                                                                 " ↓ → ", " ↓ ← ", " ↑ → ", " ↑ ← "};

// COLORREF keeps red in the lowest byte, the reverse of the usual RRGGBB notation. Red 0xF0, green
// 0xE0 and blue 0xD0 give 0xD0E0F0.
COLORREF ButtonFace()
{
    const QColor c = QApplication::palette().color(QPalette::Button);
    return static_cast<COLORREF>(c.red() | c.green() << 8 | c.blue() << 16);
}

}  // namespace

// The order matters: BuildControls creates the widgets that every later line dereferences, and
// LoadTexts fills the port list. The grid callbacks capture this page, so they are set only once
// the grid exists.
CScreenSettingDlg::CScreenSettingDlg(QWidget* parent)
    : QWidget(parent), m_texts(ChartCellTexts::FromLanguage()), m_keys(kParserKeys),
      m_prompts(std::make_unique<DialogPrompts>())
{
    BuildControls();
    LoadTexts();
    ConnectionChartGrid::Prepare(m_grid->Model(), ButtonFace());
    m_grid->Model().onSelectionChanged = [this] { SelectionChanged(); };
    m_grid->Model().onClick = [this](gridkit::CellId cell, gridkit::MouseButton button) {
        Clicked(cell.row, cell.column, button == gridkit::MouseButton::Right);
    };
    // The page starts with no card in focus. The counts stay disabled until ShowDefaultBox enables
    // them, because the chart needs a default box before it is given a size.
    ShowCellInfo(nullptr);
    m_changeBox->setEnabled(false);
    m_columns->setEnabled(false);
    m_rows->setEnabled(false);
    installEventFilter(this);
    // The grid receives key presses itself while it has the focus, so its events are filtered as
    // well as the page's own.
    m_grid->installEventFilter(this);
}

// Defined here and not in the header, because the header only forward-declares UserPrompts and a
// unique_ptr needs the complete type to delete it.
CScreenSettingDlg::~CScreenSettingDlg() = default;

void CScreenSettingDlg::SetPrompts(std::unique_ptr<UserPrompts> prompts) { m_prompts = std::move(prompts); }

void CScreenSettingDlg::SetSender(std::unique_ptr<ScreenSender> sender) { m_output->SetSender(std::move(sender)); }

// An empty result from the language lookup counts as a missing entry, and the English text given
// by the caller is shown in its place.
QString CScreenSettingDlg::Text(const wchar_t* key, const char* english) const
{
    const QString text = LoadLargeScreenText(L"Vesperon", key);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}

void CScreenSettingDlg::Tell(const wchar_t* key, const char* english) { m_prompts->Tell(this, Text(key, english)); }

// The exception's own text goes to the trace, while the user gets the translated failKey message.
// Only exceptions derived from std::exception are caught; a command that reports failure by its
// return value must tell the user itself.
void CScreenSettingDlg::Guarded(const wchar_t* failKey, const char* english, void (CScreenSettingDlg::*command)())
{
    // The file commands meet whatever the user's disks and folders hold: a failure
    // none of them foresaw is told, and the design tool goes on.
    try {
        (this->*command)();
    } catch (const std::exception& e) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION}, "connection chart page: %s", e.what());
        Tell(failKey, english);
    }
}

void CScreenSettingDlg::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    m_grid = new gridkit::GridView(this);
    layout->addWidget(m_grid, 1);

    auto* controls = new QGridLayout();
    layout->addLayout(controls);
    m_portLabel = new QLabel(this);
    m_port = new QComboBox(this);
    m_columnsLabel = new QLabel(this);
    m_columns = new QSpinBox(this);
    // Zero is allowed for both counts and gives a chart without cards. The upper limits come from
    // the chart and its file format, so the user cannot enter a size beyond them.
    m_columns->setRange(0, ConnectionChartFile::kMaxColumns);
    m_rowsLabel = new QLabel(this);
    m_rows = new QSpinBox(this);
    m_rows->setRange(0, ConnectionChart::kMaxVertical);
    m_sType = new QCheckBox(this);
    m_layout = new QComboBox(this);
    // Items are added in table order, so that the combo box index equals the layout number.
    for (const char* text : kLayoutTexts)
        m_layout->addItem(QString::fromUtf8(text));
    m_numberLabel = new QLabel(this);
    m_number = new QSpinBox(this);
    m_number->setRange(0, ConnectionChart::kMaxNumber);
    m_clickNumbering = new QCheckBox(this);
    m_widthLabel = new QLabel(this);
    m_width = new QLineEdit(this);
    m_heightLabel = new QLabel(this);
    m_height = new QLineEdit(this);
    m_boxLabel = new QLabel(this);
    m_loadBox = new QPushButton(this);
    m_boxPath = new QLineEdit(this);
    m_boxPath->setReadOnly(true);
    m_boxInfo = new QLabel(QStringLiteral("未加载默认箱体卡驱动"), this);

    // Six columns, so that the page fits the settings dialog in every language (the
    // English labels are the widest).
    controls->addWidget(m_portLabel, 0, 0);
    controls->addWidget(m_port, 0, 1);
    controls->addWidget(m_columnsLabel, 0, 2);
    controls->addWidget(m_columns, 0, 3);
    controls->addWidget(m_rowsLabel, 0, 4);
    controls->addWidget(m_rows, 0, 5);
    controls->addWidget(m_sType, 1, 0, 1, 2);
    controls->addWidget(m_layout, 1, 2, 1, 2);
    controls->addWidget(m_widthLabel, 1, 4);
    controls->addWidget(m_width, 1, 5);
    controls->addWidget(m_numberLabel, 2, 0);
    controls->addWidget(m_number, 2, 1);
    controls->addWidget(m_clickNumbering, 2, 2, 1, 2);
    controls->addWidget(m_heightLabel, 2, 4);
    controls->addWidget(m_height, 2, 5);
    controls->addWidget(m_boxLabel, 3, 0);
    controls->addWidget(m_loadBox, 3, 1);
    controls->addWidget(m_boxPath, 3, 2, 1, 4);
    m_boxInfo->setWordWrap(true);
    controls->addWidget(m_boxInfo, 4, 0, 1, 6);

    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    m_loadFile = new QPushButton(this);
    m_saveFile = new QPushButton(this);
    buttons->addWidget(m_loadFile);
    buttons->addWidget(m_saveFile);
    m_changeBox = new QPushButton(this);
    // Must be created before the next lines and before the connections below, since SendButton()
    // and ExportButton() reach their buttons through m_output. The prompts are passed as the
    // owning unique_ptr itself, which cannot be copied.
    m_output = new ChartOutputBar(m_chart, m_prompts, this);
    buttons->addWidget(m_changeBox);
    // The send stands in the row of buttons, the export on a line of its own, so that
    // the page fits the settings dialog in English too.
    buttons->addWidget(&m_output->SendButton());
    buttons->addStretch(1);
    layout->addWidget(m_output);

    // Each helper returns a second lambda that holds the member pointer by value, so the
    // connection stays valid after BuildControls has returned. The two helpers differ only in the
    // message shown when the command throws.
    const auto opening = [this](void (CScreenSettingDlg::*command)()) {
        return [this, command] { Guarded(L"IDS_SCREEN_SETTING_OPENFAILED", "Open failed", command); };
    };
    const auto saving = [this](void (CScreenSettingDlg::*command)()) {
        return [this, command] { Guarded(L"IDS_SCREEN_SETTING_SAVEFAILED", "Save failed", command); };
    };
    connect(m_loadBox, &QPushButton::clicked, this, opening(&CScreenSettingDlg::ChooseDefaultBox));
    connect(m_loadFile, &QPushButton::clicked, this, opening(&CScreenSettingDlg::OpenChartFile));
    connect(m_saveFile, &QPushButton::clicked, this, saving(&CScreenSettingDlg::SaveChartFile));
    connect(m_changeBox, &QPushButton::clicked, this, opening(&CScreenSettingDlg::ChangeBoxDriver));
    connect(&SendButton(), &QPushButton::clicked, this, [this] { SendToCard(); });
    connect(&ExportButton(), &QPushButton::clicked, this, saving(&CScreenSettingDlg::ExportScreenDriver));
    // valueChanged also fires when code sets the value. OpenChartFile therefore blocks these two
    // signals, and ShowCellInfo blocks that of the number field.
    connect(m_columns, &QSpinBox::valueChanged, this, [this] { Resized(); });
    connect(m_rows, &QSpinBox::valueChanged, this, [this] { Resized(); });
    // textEdited fires for the user's typing but not for setText, so the handlers can write a size
    // back into the field without calling themselves again. The activated signal of the combo
    // boxes below is likewise sent only for a user's choice.
    connect(m_width, &QLineEdit::textEdited, this, [this] { SizeEdited(true); });
    connect(m_height, &QLineEdit::textEdited, this, [this] { SizeEdited(false); });
    connect(m_number, &QSpinBox::valueChanged, this, [this] { NumberEdited(); });
    connect(m_port, &QComboBox::activated, this, [this](int port) { PortChosen(port); });
    connect(m_layout, &QComboBox::activated, this, [this](int layout) { LayoutChosen(layout); });
    // The number in the field at the moment of ticking is passed along with the switch.
    // SelectionChanged later lets the chart act on each card that is clicked.
    connect(m_clickNumbering, &QCheckBox::toggled, this,
            [this](bool on) { m_chart.SetClickNumbering(on, m_number->value()); });
}

void CScreenSettingDlg::LoadTexts()
{
    m_loadFile->setText(Text(L"IDS_SCREEN_SETTING_FILELOAD", "&Load file"));
    m_saveFile->setText(Text(L"IDS_SCREEN_SETTING_FILESAVE", "&Save file"));
    m_portLabel->setText(Text(L"IDS_SCREEN_SETTING_NETAP", "Access Point:"));
    // The order of these three items is the port value itself: PortChosen casts the index to a
    // port, and ShowCellInfo selects the item by the cell's port. LoadTexts appends them, so a
    // second call would list them twice.
    m_port->addItem(Text(L"IDS_SCREEN_SETTING_SENDCARDP0AP", "P0"));
    m_port->addItem(Text(L"IDS_SCREEN_SETTING_SENDCARDP1AP", "P1"));
    m_port->addItem(Text(L"IDS_SCREEN_SETTING_CELLNULL", "Empty"));
    m_columnsLabel->setText(Text(L"IDS_SCREEN_SETTING_HORZCARDS", "Horizontal cards:"));
    m_rowsLabel->setText(Text(L"IDS_SCREEN_SETTING_VERTCARDS", "Vertical cards:"));
    m_sType->setText(Text(L"IDS_SCREEN_SETTING_SCONN", "S-type connection"));
    m_numberLabel->setText(Text(L"IDS_SCREEN_SETTING_ORDER", "No.:"));
    m_clickNumbering->setText(Text(L"IDS_SCREEN_SETTING_LCLICKADDNUMBER", "Select changed No. Add up"));
    m_widthLabel->setText(Text(L"IDS_SCREEN_SETTING_WIDTH", "Width:"));
    m_heightLabel->setText(Text(L"IDS_SCREEN_SETTING_HEIGHT", "Height:"));
    m_boxLabel->setText(Text(L"IDS_SCREEN_SETTING_DEFAULTBOX", "Box-driven:"));
    m_loadBox->setText(Text(L"IDS_SCREEN_SETTING_LOADBDT", "Load..."));
    m_changeBox->setText(Text(L"IDS_SCREEN_SETTING_CHANGEBDT", "Change box-driven"));
    m_output->LoadTexts();
}

// A file that cannot be read returns false before the controls are touched. On success all places
// are written again, since cells may show data that comes from the default box.
bool CScreenSettingDlg::LoadDefaultBox(const QString& path, bool tell)
{
    if (!BoxImport().LoadDefaultBox(platform::PathFromWide(path.toStdWString()))) {
        if (tell)
            Tell(L"IDS_SCREEN_SETTING_PARSERFAILED", "Farsing failed");
        return false;
    }
    ShowDefaultBox();
    ShowPlaces({});
    return true;
}

void CScreenSettingDlg::ShowDefaultBox()
{
    const ChartDefaultBox& box = m_chart.DefaultBox();
    m_boxPath->setText(QString::fromStdWString(box.path));
    // A translation must keep the placeholders in this order and of these kinds: one %s for the
    // name, then two %d. The int{} braces match %d and would not compile for a type that does not
    // fit into an int.
    const QString format = Text(L"IDS_SCREEN_SETTING_FORMAT_BOXINFO", "Name:%s Horizontal points:%d Vertical points:%d");
    m_boxInfo->setText(QString::fromStdWString(
        platform::FormatWide(format.toStdWString().c_str(), box.name.c_str(), int{box.width}, int{box.height})));
    m_width->setText(QString::number(box.width));
    m_height->setText(QString::number(box.height));
    m_columns->setEnabled(true);
    m_rows->setEnabled(true);
}

// Built anew for each use, so a folder given to SetBoxFolder counts from the next import on. The
// import works on m_chart, which callers read again afterwards.
ChartBoxImport CScreenSettingDlg::BoxImport()
{
    return ChartBoxImport(m_chart, platform::PathFromWide(m_boxFolder.toStdWString()));
}

void CScreenSettingDlg::ApplyDefaultBoxDriver(const QString& path) { LoadDefaultBox(path, false); }

void CScreenSettingDlg::ChooseDefaultBox()
{
    const QString path =
        m_prompts->ChoosePath(this, Text(L"IDS_SCREEN_SETTING_OPENBDTFILE", "Open box-driven file"),
                              FileDialogFilter(Text(L"IDS_SCREEN_SETTING_BDTFILTER", "Box-driven file (.BDT)|*.BDT||")
                                                   .toStdWString()),
                              QString(), false);
    // An empty path means that the user cancelled, and the current default box stays.
    if (!path.isEmpty())
        LoadDefaultBox(path, true);
}

void CScreenSettingDlg::Rebuild()
{
    ConnectionChartGrid::Rebuild(m_grid->Model(), m_chart, m_texts);
}

// An empty list means the whole chart, not nothing: with 2 rows and 3 columns it writes the six
// places {1,1} to {2,3}. A caller whose list may be empty because nothing changed has to return
// first, as ChangeBoxDriver does. Places count from 1, since grid row 0 and column 0 hold no
// cards. Redrawing is off during the loop, so the grid is not painted for each cell.
void CScreenSettingDlg::ShowPlaces(const std::vector<ChartPlace>& places)
{
    gridkit::GridModel& grid = m_grid->Model();
    grid.SetRedraw(false);
    if (places.empty()) {
        for (int r = 1; r <= m_chart.Rows(); ++r)
            for (int c = 1; c <= m_chart.Columns(); ++c)
                ConnectionChartGrid::ShowPlace(grid, m_chart, {r, c}, m_texts);
    }
    for (const ChartPlace& place : places)
        ConnectionChartGrid::ShowPlace(grid, m_chart, place, m_texts);
    grid.SetRedraw(true);
}

void CScreenSettingDlg::Resized()
{
    // Nothing is rebuilt when both counts already match the chart. Otherwise the chart is resized
    // first, with the port now shown in the combo box, and the grid is then rebuilt from it,
    // because its own row and column counts change too.
    if (m_columns->value() == m_chart.Columns() && m_rows->value() == m_chart.Rows())
        return;
    m_chart.Resize(m_columns->value(), m_rows->value(), static_cast<uint16_t>(m_port->currentIndex()));
    Rebuild();
}

// The range is only the rectangle around the selection, which can have gaps, so each cell in it is
// tested. With {1,1} and {2,3} selected, six cells are looked at and two are returned, row by row.
// No selection gives an empty list.
std::vector<ChartPlace> CScreenSettingDlg::SelectedPlaces() const
{
    std::vector<ChartPlace> places;
    const gridkit::GridModel& grid = m_grid->Model();
    const gridkit::CellRange range = grid.SelectedRange();
    if (!range.IsValid())
        return places;
    for (int r = range.top; r <= range.bottom; ++r)
        for (int c = range.left; c <= range.right; ++c)
            if (grid.IsSelected({r, c}))
                places.push_back({r, c});
    return places;
}

void CScreenSettingDlg::SelectionChanged()
{
    const gridkit::CellId focus = m_grid->Model().FocusCell();
    const ChartPlace place{focus.row, focus.column};
    // The chart handles the click before ShowCellInfo runs, so that a number it has just given to
    // the card already appears in the number field.
    if (m_chart.Click(place))
        ShowPlaces({place});
    m_changeBox->setEnabled(true);
    // At may yield no cell for the place in focus; ShowCellInfo takes that null pointer and
    // disables the fields.
    ShowCellInfo(m_chart.At(place));
}

void CScreenSettingDlg::Clicked(int row, int column, bool right)
{
    if (right) {
        const std::unique_ptr<QMenu> menu = MakeContextMenu();
        // exec returns null when the menu is closed without a choice. The menu owns its actions,
        // so the command is read while the unique_ptr still holds it.
        if (QAction* chosen = menu->exec(QCursor::pos()))
            RunCommand(chosen->data().toInt());
        return;
    }
    // A negative row or column means a click outside the cells. The change button is disabled
    // last, because SelectionChanged enables it each time it runs and clearing the selection may
    // lead there.
    if (row < 0 || column < 0) {
        m_grid->Model().ClearSelection();
        m_grid->Model().SetFocusCell({});
        ShowCellInfo(nullptr);
        m_changeBox->setEnabled(false);
    }
}

void CScreenSettingDlg::ShowCellInfo(const ReceivingCardCell* cell)
{
    // setValue sends valueChanged, which would run NumberEdited and write the shown number back
    // into the chart as if the user had typed it.
    const QSignalBlocker numberBlocker(m_number);
    if (!cell) {
        m_number->setValue(0);
        m_number->setEnabled(false);
        m_width->setEnabled(false);
        m_height->setEnabled(false);
        return;
    }
    m_number->setValue(cell->number);
    m_width->setText(QString::number(cell->width));
    m_height->setText(QString::number(cell->height));
    m_port->setCurrentIndex(cell->port);
    m_width->setEnabled(true);
    m_height->setEnabled(true);
    // A card on the empty port has no place in a cable order, so its number cannot be edited,
    // while its size still can.
    m_number->setEnabled(cell->port != kPortEmpty);
    // These texts are what SizeEdited puts back when an entry is refused, so they have to follow
    // each newly shown cell.
    m_previousWidth = m_width->text();
    m_previousHeight = m_height->text();
}

// Runs on each keystroke and applies the size to all selected cards. Text that is no integer, or a
// value that the chart refuses, brings back the last accepted text: with 128 accepted before, the
// field shows 128 again. An accepted text becomes the new fallback.
void CScreenSettingDlg::SizeEdited(bool width)
{
    QLineEdit* edit = width ? m_width : m_height;
    QString& previous = width ? m_previousWidth : m_previousHeight;
    const std::optional<int32_t> value = ConnectionChart::ParseSignedInteger(edit->text().toStdWString());
    const std::vector<ChartPlace> places = SelectedPlaces();
    bool took = value.has_value();
    if (value)
        took = width ? m_chart.SetWidth(places, *value) : m_chart.SetHeight(places, *value);
    if (value)
        ShowPlaces(places);
    if (took)
        previous = edit->text();
    else
        edit->setText(previous);
}

// Unlike size and port, a number goes to the focused card alone, even when several are selected.
// The cell is written again only if the chart took the number.
void CScreenSettingDlg::NumberEdited()
{
    const gridkit::CellId focus = m_grid->Model().FocusCell();
    if (m_chart.SetNumber({focus.row, focus.column}, m_number->value()))
        ShowPlaces({{focus.row, focus.column}});
}

void CScreenSettingDlg::PortChosen(int port)
{
    const std::vector<ChartPlace> places = SelectedPlaces();
    m_chart.SetPort(places, static_cast<uint16_t>(port));
    ShowPlaces(places);
    const gridkit::CellId focus = m_grid->Model().FocusCell();
    // The port decides whether the number field is enabled, so the fields are refreshed after the
    // change and not only the grid cells.
    ShowCellInfo(m_chart.At({focus.row, focus.column}));
}

void CScreenSettingDlg::LayoutChosen(int layout)
{
    // The S-type box is read when a layout is chosen and gates this combo box only; the context
    // menu applies a layout to a single port without asking for it.
    if (!m_sType->isChecked())
        return;
    m_chart.ApplyConnectionLayout(kPortP0, layout);
    m_chart.ApplyConnectionLayout(kPortP1, layout);
    ShowPlaces({});
}

// Built from the current chart each time, so the check marks show the backup mode in force. Each
// action carries its command as an int, which RunCommand decodes.
std::unique_ptr<QMenu> CScreenSettingDlg::MakeContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    const auto add = [](QMenu* to, const QString& text, int command) {
        QAction* action = to->addAction(text);
        action->setData(command);
        return action;
    };
    QMenu* p0 = menu->addMenu(Text(L"IDS_SCREEN_SETTING_MENU_P0BOXORDER", "  No. to connect the access point P0 "));
    QMenu* p1 = menu->addMenu(Text(L"IDS_SCREEN_SETTING_MENU_P1BOXORDER", "  No. to connect the access point P1 "));
    for (int layout = 0; layout < ConnectionChart::kLayoutCount; ++layout) {
        // The layout is added to the port's base command: layout 3 on P1 becomes 0x4000 + 3 =
        // 0x4003.
        add(p0, m_layout->itemText(layout), kLayoutP0 + layout);
        add(p1, m_layout->itemText(layout), kLayoutP1 + layout);
    }
    add(menu.get(), Text(L"IDS_SCREEN_SETTING_MENU_PRINTIMAGE", "  Save as an image file "), kSavePicture);
    QMenu* backup = menu->addMenu(Text(L"IDS_SCREEN_SETTING_MENU_DATADOUBLEBAK", "  Double backup"));
    // Rows here and in texts below are paired by position, so both must keep the same order.
    const std::pair<int, BackupMode> modes[] = {{kSingleCardBackup, BackupMode::SingleCard},
                                                {kDualSamePortBackup, BackupMode::DualSamePort},
                                                {kDualDifferentPortsBackup, BackupMode::DualDifferentPorts}};
    const QString texts[] = {Text(L"IDS_SCREEN_SETTING_MENU_SINGLE_CARD_BAK", "Single-card backup"),
                             Text(L"IDS_SCREEN_SETTING_MENU_DOUBLE_CARD_SAME_BAK", "Dual-card of the same port backup"),
                             Text(L"IDS_SCREEN_SETTING_MENU_DOUBLE_CARD_DIFF_BAK",
                                  "Dual-card of the different port backup")};
    for (int i = 0; i < 3; ++i) {
        QAction* action = add(backup, texts[i], modes[i].first);
        action->setCheckable(true);
        action->setChecked(m_chart.Backup() == modes[i].second);
    }
    return menu;
}

// Takes the layout back out of the command: 0x4002 lies in the P1 range and gives layout 2. The
// picture and backup commands lie below both ranges, and an unknown command does nothing. A layout
// can renumber cards anywhere in the chart, so all places are written again.
void CScreenSettingDlg::RunCommand(int command)
{
    if (command >= kLayoutP0 && command < kLayoutP0 + ConnectionChart::kLayoutCount) {
        m_chart.ApplyConnectionLayout(kPortP0, command - kLayoutP0);
        ShowPlaces({});
    } else if (command >= kLayoutP1 && command < kLayoutP1 + ConnectionChart::kLayoutCount) {
        m_chart.ApplyConnectionLayout(kPortP1, command - kLayoutP1);
        ShowPlaces({});
    } else if (command == kSavePicture) {
        // The buttons get their guard when they are connected; a menu command comes here directly
        // and needs it at this point.
        Guarded(L"IDS_SCREEN_SETTING_SAVEFAILED", "Save failed", &CScreenSettingDlg::SavePicture);
    } else if (command == kSingleCardBackup) {
        m_chart.ToggleBackupMode(BackupMode::SingleCard);
    } else if (command == kDualSamePortBackup) {
        m_chart.ToggleBackupMode(BackupMode::DualSamePort);
    } else if (command == kDualDifferentPortsBackup) {
        m_chart.ToggleBackupMode(BackupMode::DualDifferentPorts);
    }
}

void CScreenSettingDlg::SaveChartFile()
{
    // Both checks come before the file dialog, so the user is not asked for a name when the chart
    // cannot be saved.
    if (m_chart.DefaultBox().path.empty()) {
        Tell(L"IDS_SCREEN_SETTING_NOPDT", "no box-driven");
        return;
    }
    // The list is compacted on a copy first, so that a refusal changes nothing.
    ConnectionChart probe = m_chart;
    if (!ConnectionChartFile::CompactBoxDriverList(probe)) {
        Tell(L"IDS_SCREEN_SETTING_INNERERROR", "Internal error !!!");
        return;
    }
    const QString path = m_prompts->ChoosePath(
        this, Text(L"IDS_SCREEN_SETTING_SAVEBCNFILE", "Save box-card connection chart file"),
        FileDialogFilter(
            Text(L"IDS_SCREEN_SETTING_BCNFILTER", "box-card connection chart file (.BCN)|*.BCN||").toStdWString()),
        QString(), true);
    if (path.isEmpty())
        return;
    ProgramVersion version;
    ReadRunInfoVersion(&version.major, &version.minor, &version.build);
    // Any result other than Saved is told as the same failure.
    if (ConnectionChartFile::Save(m_chart, platform::PathFromWide(path.toStdWString()), version) == ConnectionChartFile::SaveResult::Saved)
        Tell(L"IDS_SCREEN_SETTING_SAVESUCCESS", "Save successfully");
    else
        Tell(L"IDS_SCREEN_SETTING_SAVEFAILED", "Save failed");
}

void CScreenSettingDlg::OpenChartFile()
{
    const QString path = m_prompts->ChoosePath(
        this, Text(L"IDS_SCREEN_SETTING_OPENHBCNFILE", "Open box-card connection chart file"),
        FileDialogFilter(
            Text(L"IDS_SCREEN_SETTING_BCNFILTER", "box-card connection chart file (.BCN)|*.BCN||").toStdWString()),
        QString(), false);
    if (path.isEmpty())
        return;
    switch (ConnectionChartFile::Open(platform::PathFromWide(path.toStdWString()), platform::PathFromWide(m_boxFolder.toStdWString()), m_chart)) {
    case ConnectionChartFile::OpenResult::Opened: {
        // Also enables the count fields, which are still disabled if no default box was loaded
        // before.
        ShowDefaultBox();
        // Without the blockers, setting the columns would run Resized while the rows field still
        // holds the old count. A chart of 8 by 6 opened over one of 4 by 2 would be cut to 2 rows.
        // The grid is therefore rebuilt explicitly once both values are set.
        const QSignalBlocker columns(m_columns);
        const QSignalBlocker rows(m_rows);
        m_columns->setValue(m_chart.Columns());
        m_rows->setValue(m_chart.Rows());
        Rebuild();
        break;
    }
    case ConnectionChartFile::OpenResult::CannotOpen:
        Tell(L"IDS_SCREEN_SETTING_OPENFAILED", "Open failed");
        break;
    case ConnectionChartFile::OpenResult::FormatError:
        Tell(L"IDS_SCREEN_SETTING_PARSERFAILED", "Farsing failed");
        break;
    }
}

void CScreenSettingDlg::SavePicture()
{
    // The first row and column hold no cards, so a grid smaller than 2 by 2 has nothing to picture
    // and the command ends silently.
    if (m_grid->Model().RowCount() < 2 || m_grid->Model().ColumnCount() < 2)
        return;
    const QString path = m_prompts->ChoosePath(
        this, Text(L"IDS_SCREEN_SETTING_SAVEBOXCONNIMAGE", "Save Card connection chart "),
        FileDialogFilter(Text(L"IDS_SCREEN_SETTING_PNGFILTER", "Card connection chart (.PNG)|*.PNG||").toStdWString()),
        QString(), true);
    if (!path.isEmpty())
        ConnectionChartGrid::SavePicture(m_grid->Model(), m_grid->font(), path);
}

void CScreenSettingDlg::ChangeBoxDriver()
{
    const QString path =
        m_prompts->ChoosePath(this, Text(L"IDS_SCREEN_SETTING_OPENBDTFILE", "Open box-driven file"),
                              FileDialogFilter(Text(L"IDS_SCREEN_SETTING_BDTFILTER", "Box-driven file (.BDT)|*.BDT||")
                                                   .toStdWString()),
                              QString(), false);
    if (path.isEmpty())
        return;
    const std::optional<std::vector<ChartPlace>> changed =
        BoxImport().ChangeBoxDriver(platform::PathFromWide(path.toStdWString()), SelectedPlaces());
    // No value means that the driver file could not be used, while an empty list means that no
    // card changed. The second case must return here, since ShowPlaces would take the empty list
    // for the whole chart.
    if (!changed) {
        Tell(L"IDS_SCREEN_SETTING_PARSERFAILED", "Farsing failed");
        return;
    }
    if (changed->empty())
        return;
    ShowPlaces(*changed);
    const gridkit::CellId focus = m_grid->Model().FocusCell();
    ShowCellInfo(m_chart.At({focus.row, focus.column}));
}

bool CScreenSettingDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, so that only key presses reach m_keys and the cast to QKeyEvent is
    // valid. The key that completes the sequence is consumed; the earlier ones go on to the widget
    // as usual.
    if (event->type() == QEvent::KeyPress && m_keys.Feed(static_cast<QKeyEvent*>(event)->key())) {
        OpenCorrectionParser();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vesperon
