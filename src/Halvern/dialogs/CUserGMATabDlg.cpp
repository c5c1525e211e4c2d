/*
 * Edits a gamma table in a grid, inside a frameless dialog that draws its own caption and borders
 * and does its own moving and resizing. The grid items hold the values being edited: Table() reads
 * them into a UserGammaTable, which checks, parses, packs or pastes, and ShowTable() writes a
 * changed table back. Menu choices arrive at RunCommand, which validates the grid before it saves,
 * exports or sends it. Send runs the device write as a prompted task. The mouse handlers share the
 * zone, anchor and start geometry from press to release.
 */
#include "Halvern/dialogs/CUserGMATabDlg.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/PromptBox.h"
#include "platform/AtomicFile.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTableWidget>

#include <fstream>

using dialog_text::Text;

namespace {

const QColor kFixed(207, 207, 207);
const QColor kBackground(204, 203, 183);
const QColor kCaption(172, 168, 153);
const QColor kOuter(146, 143, 130);
const QColor kInner(239, 237, 222);

// Puts a and b in place of the first two %d, in that order: "row %d, column %d" with 3 and 7
// becomes "row 3, column 7". The text must hold at least one %d; without a second one b is left
// out.
QString Format(const QString& format, int a, int b)
{
    QString text = format;
    text.replace(text.indexOf(QLatin1String("%d")), 2, QString::number(a));
    // The number just inserted holds no %d, so a search from the beginning finds the second place.
    const int second = text.indexOf(QLatin1String("%d"));
    if (second >= 0)
        text.replace(second, 2, QString::number(b));
    return text;
}

}  // namespace

CUserGMATabDlg::CUserGMATabDlg(UserGammaServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_services(std::move(services)), m_task(this)
{
    // Services left empty get the ordinary dialogs, so later code calls both without testing them.
    if (!m_services.chooseFile)
        m_services.chooseFile = [](QWidget* parent, bool save, const QString& filter, const QString& title) {
            return save ? QFileDialog::getSaveFileName(parent, title, QString(), filter)
                        : QFileDialog::getOpenFileName(parent, title, QString(), filter);
        };
    if (!m_services.showMessage)
        m_services.showMessage = [](QWidget* parent, const QString& text) { prompt_box::Show(parent, text); };
    setWindowTitle(Text(L"IDS_MCBMAN_SYSTEM_USERGMA_TITLE"));
    // Without tracking, mouseMoveEvent would come only with a button held, and the cursor could
    // not change over the borders.
    setMouseTracking(true);
    m_grid = new QTableWidget(UserGammaTable::kRows, UserGammaTable::kColumns, this);
    QStringList columns;
    for (int c = 1; c <= UserGammaTable::kColumns; ++c)
        columns << QStringLiteral(" %1 ").arg(c);
    m_grid->setHorizontalHeaderLabels(columns);
    m_grid->verticalHeader()->setDefaultSectionSize(25);
    m_grid->horizontalHeader()->setFixedHeight(25);
    m_grid->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: rgb(207, 207, 207); }"));
    for (int r = 0; r < UserGammaTable::kRows; ++r)
        for (int c = 0; c < UserGammaTable::kColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // A place outside the table gets neither the selectable nor the editable flag, and its
            // text colour equals its background. IsCell counts from 1, the grid from 0.
            if (!UserGammaTable::IsCell(r + 1, c + 1)) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(kFixed);
                item->setForeground(kFixed);
            }
            m_grid->setItem(r, c, item);
        }
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &CUserGMATabDlg::ShowGridMenu);
    // The grid needs a complete table first, because LoadGridFile reads a file over the values
    // already shown.
    ShowTable(UserGammaTable());
    std::error_code error;
    // Taking an error code keeps a folder that cannot be created from throwing out of the
    // constructor.
    std::filesystem::create_directories(m_services.userDataFolder, error);
    // Tested first because LoadGridFile would report a missing file with a message, and having no
    // saved file yet is normal.
    if (std::filesystem::exists(FixedFile()))
        LoadGridFile(FixedFile());
    resize(760, 420);
}

CUserGMATabDlg::~CUserGMATabDlg() = default;

// Holds the same commands in the same order as the icon menu built in mousePressEvent; a change to
// one needs the same change in the other.
std::vector<int> CUserGMATabDlg::IconMenuCommands()
{
    return {kUpdateFromFile, kSave, kExport, kImport, kUpdateToDevice, kExit};
}

// Table cell (1, 1) is grid item (0, 0). ColumnsOfRow bounds each row, so the filler items beyond
// its end are not read.
UserGammaTable CUserGMATabDlg::Table() const
{
    UserGammaTable table;
    for (int r = 1; r <= UserGammaTable::kRows; ++r)
        for (int c = 1; c <= UserGammaTable::ColumnsOfRow(r); ++c)
            table.SetCell(r, c, m_grid->item(r - 1, c - 1)->text().toStdWString());
    return table;
}

void CUserGMATabDlg::ShowTable(const UserGammaTable& table)
{
    for (int r = 1; r <= UserGammaTable::kRows; ++r)
        for (int c = 1; c <= UserGammaTable::ColumnsOfRow(r); ++c)
            m_grid->item(r - 1, c - 1)->setText(QString::fromStdWString(table.Cell(r, c)));
}

// Reports just the first invalid cell and makes it current: for table cell (3, 5) that is grid
// cell (2, 4), while the message names 3 and 5.
bool CUserGMATabDlg::ValidateGrid()
{
    const auto bad = Table().FirstInvalidCell();
    if (!bad)
        return true;
    m_grid->clearSelection();
    m_grid->setCurrentCell(bad->first - 1, bad->second - 1);
    Message(Format(Text(L"IDS_MCBMAN_SYSTEM_USERGMA_PROMPT_ERROR"), bad->first, bad->second));
    return false;
}

// Writes the grid without checking it, so callers run ValidateGrid first, as RunCommand does.
bool CUserGMATabDlg::SaveGridFile(const std::filesystem::path& path)
{
    if (!platform::WriteFileAtomically(path, Table().ToGmaText())) {
        Message(QStringLiteral("Unable to save grid list"));
        return false;
    }
    return true;
}

bool CUserGMATabDlg::LoadGridFile(const std::filesystem::path& path)
{
    std::string text;
    if (!platform::ReadWholeFile(path, text)) {
        Message(Text(L"IDS_MCBMAN_SYSTEM_USERGMA_FILE_ERROR"));
        return false;
    }
    // Starts from the values in the grid and not from an empty table, so ReadGmaText decides which
    // of them change. A file that cannot be read leaves the grid alone.
    UserGammaTable table = Table();
    table.ReadGmaText(text);
    ShowTable(table);
    return true;
}

void CUserGMATabDlg::Message(const QString& text) { m_services.showMessage(this, text); }

// Serves the icon menu and the grid's context menu alike; both store these command numbers in
// their actions.
void CUserGMATabDlg::RunCommand(int command)
{
    const QString filter = Text(L"IDS_MCBMAN_SYSTEM_USERGMA_FILITER");
    switch (command) {
    case kSave:
        if (ValidateGrid())
            SaveGridFile(FixedFile());
        break;
    case kExport:
        // Validated before the file dialog opens, so that no name is asked for when the table
        // cannot be exported.
        if (ValidateGrid()) {
            const QString path = m_services.chooseFile(this, true, filter, Text(L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_EXPORT"));
            // An empty path means that the choice was cancelled.
            if (!path.isEmpty())
                SaveGridFile(path.toStdString());
        }
        break;
    case kImport: {
        const QString path = m_services.chooseFile(this, false, filter, Text(L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_IMPORT"));
        if (!path.isEmpty())
            LoadGridFile(path.toStdString());
        break;
    }
    case kUpdateToDevice:
        if (ValidateGrid())
            Send(Table().Pack());
        break;
    case kUpdateFromFile: UpdateFromFile(); break;
    case kExit: reject(); break;
    case kCut: Cut(); break;
    case kCopy: Copy(); break;
    case kPaste: Paste(); break;
    case kDelete: ClearSelection(); break;
    default: break;
    }
}

// Sends a binary table file directly to the device. The grid is neither changed nor validated, so
// it may show other values than those sent.
void CUserGMATabDlg::UpdateFromFile()
{
    const QString path = m_services.chooseFile(this, false, QStringLiteral("user-gma-file (*.xma)"),
                                               QStringLiteral("import user-gma-file"));
    if (path.isEmpty())
        return;
    std::string bytes;
    if (!platform::ReadWholeFile(path.toStdString(), bytes))
        return;
    // The size has to match exactly, because the copy below writes as many bytes as the file holds
    // into an array of fixed size.
    if (bytes.size() != UserGammaTable::kTableSize) {
        Message(QStringLiteral("错误文件"));
        return;
    }
    UserGammaTable::Bytes table{};
    std::copy(bytes.begin(), bytes.end(), table.begin());
    Send(table);
}

// Keeps the table in m_sent whatever the outcome; m_lastSendOk holds the result of the latest
// send.
void CUserGMATabDlg::Send(const UserGammaTable::Bytes& table)
{
    m_sent = table;
    // The write is obtained before the task starts, and the task captures it and the table by
    // value, so it needs nothing from the dialog. Without the service the write is empty and the
    // task returns false.
    const UserGammaServices::Write write = m_services.prepareWriteToAll ? m_services.prepareWriteToAll()
                                                                         : UserGammaServices::Write();
    m_lastSendOk = m_task.Run([write, table](PromptedCardTask&) { return write && write(table); },
                              {dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_USERGMA_PROMPT_STARTUPDATE"),
                               dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_USERGMA_PROMPT_UPDATED"),
                               dialog_text::Wide(L"IDS_MCBMAN_SYSTEM_USERGMA_PROMPT_FAILED")});
    ++m_sendsEnded;
}

void CUserGMATabDlg::Copy()
{
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    if (ranges.isEmpty())
        return;
    // Takes the first selected range and turns its indexes into table positions: the four cells at
    // the top left become 1, 1, 2, 2. With no selection the clipboard keeps its content.
    const QTableWidgetSelectionRange& r = ranges.front();
    const std::wstring text = Table().Copy(r.topRow() + 1, r.leftColumn() + 1, r.bottomRow() + 1, r.rightColumn() + 1);
    QApplication::clipboard()->setText(QString::fromStdWString(text));
}

void CUserGMATabDlg::Cut()
{
    // Copying has to come first, since clearing empties the cells it reads.
    Copy();
    ClearSelection();
}

void CUserGMATabDlg::Paste()
{
    // The grid reports -1 when no cell is current; max(-1, 0) + 1 = 1 then starts the paste at the
    // first row or column.
    const int row = std::max(m_grid->currentRow(), 0) + 1;
    const int column = std::max(m_grid->currentColumn(), 0) + 1;
    UserGammaTable table = Table();
    table.Paste(row, column, QApplication::clipboard()->text().toStdWString());
    ShowTable(table);
}

void CUserGMATabDlg::ClearSelection()
{
    // The editable flag marks the real table cells, so the filler items are never touched.
    for (QTableWidgetItem* item : m_grid->selectedItems())
        if (item->flags() & Qt::ItemIsEditable)
            item->setText(QString());
}

void CUserGMATabDlg::ShowGridMenu(const QPoint& position)
{
    QMenu menu(this);
    const std::pair<int, const wchar_t*> items[] = {{kCut, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_CUT"},
                                                    {kCopy, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_COPY"},
                                                    {kPaste, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_PASTE"},
                                                    {kDelete, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_DEL"}};
    for (const auto& [id, key] : items)
        menu.addAction(Text(key))->setData(id);
    // A scroll area reports the menu position in viewport coordinates, so the viewport has to map
    // it, not the grid, whose headers would shift the menu. exec() returns null when nothing is
    // chosen.
    if (QAction* chosen = menu.exec(m_grid->viewport()->mapToGlobal(position)))
        RunCommand(chosen->data().toInt());
}

// Receives the keys that the focused widget did not use. The rest go on to QDialog, which among
// other things closes the dialog on Escape.
void CUserGMATabDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste))
        Paste();
    else if (event->matches(QKeySequence::Copy))
        Copy();
    else if (event->matches(QKeySequence::Cut))
        Cut();
    else if (event->key() == Qt::Key_Delete)
        ClearSelection();
    else
        QDialog::keyPressEvent(event);
}

void CUserGMATabDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Leaves 3 pixels at the left and 4 at the right for the borders. The grid takes the mouse
    // events over its own area, so the border and caption handling depends on these free strips.
    m_grid->setGeometry(3, kCaptionHeight, width() - 7, height() - 30);
}

void CUserGMATabDlg::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.fillRect(3, 3, w - 6, kCaptionHeight - 3, kCaption);
    // In the order left, right, top, bottom, each pair holds the border strip and a one pixel line
    // drawn over it, so the strip must be painted first.
    const QRect strips[4][2] = {{{0, 0, 3, h}, {2, 3, 1, h - 6}},
                                {{w - 4, 0, 4, h}, {w - 4, 3, 1, h - 6}},
                                {{3, 0, w - 6, 3}, {3, 2, w - 6, 1}},
                                {{3, h - 4, w - 6, 4}, {3, h - 4, w - 6, 1}}};
    for (const auto& strip : strips) {
        painter.fillRect(strip[0], kOuter);
        painter.fillRect(strip[1], kInner);
    }
    // The menu icon: three bars in the caption's light line colour.
    for (int i = 0; i < 3; ++i)
        painter.fillRect(9, 7 + i * 5, 16, 3, kInner);
    QFont font = this->font();
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPoint(34, 6 + painter.fontMetrics().ascent()), windowTitle());
    painter.drawText(CloseBox(), Qt::AlignCenter, QStringLiteral("X"));
}

// Zone 0 is the inside; 1 to 4 are the left, top, right and bottom edges; 5 to 8 are the top left,
// top right, bottom left and bottom right corners. The cursor table and the edge tests in
// mouseMoveEvent rely on this numbering. In a window 760 by 420, point (758, 1) lies in zone 6.
int CUserGMATabDlg::ZoneAt(const QPoint& p) const
{
    const int w = width();
    const int h = height();
    // A QRect made from two points includes both, so zone 0 ends at w - 4 and the right edge
    // begins at w - 3: the nine zones meet without gap or overlap.
    const QRect zones[9] = {QRect(QPoint(3, 3), QPoint(w - 4, h - 4)), QRect(0, 3, 3, h - 6),
                            QRect(3, 0, w - 6, 3),                    QRect(w - 3, 3, 3, h - 6),
                            QRect(3, h - 3, w - 6, 3),                QRect(0, 0, 3, 3),
                            QRect(w - 3, 0, 3, 3),                    QRect(0, h - 3, 3, 3),
                            QRect(w - 3, h - 3, 3, 3)};
    for (int i = 0; i < 9; ++i)
        if (zones[i].contains(p))
            return i;
    // A point outside the window keeps the zone of the last press.
    return m_zone;
}

void CUserGMATabDlg::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The close box acts on release. A press there must not start a drag, because
    // mouseReleaseEvent closes only when none was running.
    if (event->button() != Qt::LeftButton || CloseBox().contains(p))
        return;
    if (IconButton().contains(p)) {
        QMenu menu(this);
        const std::pair<int, const wchar_t*> items[] = {{kUpdateFromFile, L"IDS_MCBMAN_UPDATE_USERGMADATA"},
                                                        {kSave, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_SAVE"},
                                                        {kExport, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_EXPORT"},
                                                        {kImport, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_IMPORT"},
                                                        {kUpdateToDevice, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_UPDATETODEVICE"},
                                                        {kExit, L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_EXIT"}};
        for (const auto& [id, key] : items)
            menu.addAction(Text(key))->setData(id);
        if (QAction* chosen = menu.exec(mapToGlobal(QPoint(5, 25))))
            RunCommand(chosen->data().toInt());
        return;
    }
    m_zone = ZoneAt(p);
    m_dragging = true;
    // Global coordinates, because the window moves under the pointer during a drag and local ones
    // would move with it.
    m_anchor = event->globalPosition().toPoint();
    m_startGeometry = geometry();
    // Keeps the move and release events coming when the pointer leaves the window.
    grabMouse();
}

void CUserGMATabDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        static const Qt::CursorShape shapes[9] = {Qt::ArrowCursor,   Qt::SizeHorCursor, Qt::SizeVerCursor,
                                                  Qt::SizeHorCursor, Qt::SizeVerCursor, Qt::SizeFDiagCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor};
        setCursor(shapes[ZoneAt(event->position().toPoint())]);
        return;
    }
    // Measured from the press and applied to the geometry of that moment, so limits reached on the
    // way leave no offset: moving the pointer back restores the old place and size.
    const QPoint delta = event->globalPosition().toPoint() - m_anchor;
    QRect g = m_startGeometry;
    const bool left = m_zone == 1 || m_zone == 5 || m_zone == 7;
    const bool right = m_zone == 3 || m_zone == 6 || m_zone == 8;
    const bool top = m_zone == 2 || m_zone == 5 || m_zone == 6;
    const bool bottom = m_zone == 4 || m_zone == 7 || m_zone == 8;
    if (m_zone == 0) {
        g.moveTopLeft(g.topLeft() + delta);
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1 << 16, 1 << 16);
        // On a screen 1920 wide a window 760 wide keeps its left edge between 0 and 1160. The max
        // covers a window larger than the screen, since std::clamp needs a lower bound no greater
        // than the upper.
        g.moveLeft(std::clamp(g.left(), 0, std::max(0, screen.width() - g.width())));
        g.moveTop(std::clamp(g.top(), 0, std::max(0, screen.height() - g.height())));
    }
    // QRect::right() is left + width - 1, so adding 1 gives the true edge: 860 for a window at 100
    // that is 760 wide. The left edge stops kMinimumSize short of it while the right edge stays
    // put.
    if (left)
        g.setLeft(std::min(m_startGeometry.left() + delta.x(), m_startGeometry.right() + 1 - kMinimumSize));
    if (right)
        g.setWidth(std::max(m_startGeometry.width() + delta.x(), kMinimumSize));
    if (top)
        g.setTop(std::min(m_startGeometry.top() + delta.y(), m_startGeometry.bottom() + 1 - kMinimumSize));
    if (bottom)
        g.setHeight(std::max(m_startGeometry.height() + delta.y(), kMinimumSize));
    setGeometry(g);
}

void CUserGMATabDlg::mouseReleaseEvent(QMouseEvent* event)
{
    // Remembered before the flag is cleared, because the close test below has to know whether this
    // release ended a drag.
    const bool wasDragging = m_dragging;
    if (m_dragging) {
        m_dragging = false;
        releaseMouse();
    }
    // A press on the close box released there closes; a drag ending over it does not.
    if (!wasDragging && event->button() == Qt::LeftButton && CloseBox().contains(event->position().toPoint()))
        reject();
}

// Does not call the base class, whose default treats a double click as another press and would
// start a drag here.
void CUserGMATabDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (CloseBox().contains(p) || IconButton().contains(p)) {
        reject();
        return;
    }
    // The caption left of x = 29 is kept for the icon and does not maximise or restore the window.
    if (p.x() >= 29 && p.y() < kCaptionHeight)
        isMaximized() ? showNormal() : showMaximized();
}
