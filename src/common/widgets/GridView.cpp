/*
 * Translates between three parties: Qt's events, the grid model and the single line edit that may
 * lie over a cell. Mouse points get the scroll offset added before the model sees them, while
 * painting and editor placement take it off again. The model's change listener leads to
 * ModelChanged, which brings scroll ranges, editor and picture up to date. m_editor and m_editing
 * belong together: BeginEdit sets both and CancelEdit clears both, also on the way through
 * CommitEdit.
 */
#include "common/widgets/GridView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

namespace gridkit {
namespace {

MouseButton ButtonOf(const QMouseEvent* event)
{
    // Any button other than the right one counts as left, the middle button included.
    return event->button() == Qt::RightButton ? MouseButton::Right : MouseButton::Left;
}

Modifiers ModifiersOf(const QMouseEvent* event)
{
    return {(event->modifiers() & Qt::ShiftModifier) != 0, (event->modifiers() & Qt::ControlModifier) != 0};
}

}  // namespace

GridView::GridView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_model.AddChangeListener([this] { ModelChanged(); });
    UpdateScrollBars();
}

GridView::~GridView() = default;

void GridView::AutoSize()
{
    const QFont f = font();
    m_model.AutoSize([&f](const Cell& cell) { return GridPainter::Measure(cell, f); });
}

QImage GridView::RenderImage() const
{
    PaintOptions options;
    options.showSelection = false;
    return GridPainter::RenderImage(m_model, font(), options);
}

QPoint GridView::ViewportOrigin() const
{
    // Scroll values are usable as pixels because UpdateScrollBars sets the ranges in pixels.
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

CellId GridView::CellAtViewport(const QPoint& point) const
{
    const QPoint p = point + ViewportOrigin();
    return m_model.CellAt(p.x(), p.y());
}

QSize GridView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    // Large grids are capped: with a frame of 1, a grid of 1400 x 300 asks for 1002 x 302.
    return {std::min(m_model.TotalWidth(), 1000) + frame, std::min(m_model.TotalHeight(), 700) + frame};
}

void GridView::ModelChanged()
{
    UpdateScrollBars();
    // The change may have removed the cell being edited, so the editor goes before PlaceEditor
    // asks for that cell's rectangle.
    if (m_editor && !m_model.IsValid(m_editing))
        CancelEdit();
    PlaceEditor();
    viewport()->update();
}

void GridView::UpdateScrollBars()
{
    const QSize area = viewport()->size();
    // A grid 1200 wide in a viewport of 500 scrolls over 0..700; one that fits gets 0..0 instead
    // of a negative maximum.
    horizontalScrollBar()->setRange(0, std::max(0, m_model.TotalWidth() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, m_model.TotalHeight() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(20);
}

void GridView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QPoint origin = ViewportOrigin();
    // From here on the painter works in grid pixels, which is why the visible rectangle starts at
    // the origin and not at (0, 0).
    painter.translate(-origin);
    GridPainter::Paint(painter, m_model, QRect(origin, viewport()->size()), font());
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    // The open text is stored before the press reaches the model and can move the selection.
    if (m_editor)
        CommitEdit();
    setFocus();
    const QPoint p = event->position().toPoint() + ViewportOrigin();
    m_model.Press(p.x(), p.y(), ButtonOf(event), ModifiersOf(event));
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held ones are tested.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint() + ViewportOrigin();
    m_model.DragTo(p.x(), p.y());
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint() + ViewportOrigin();
    m_model.Release(p.x(), p.y(), ButtonOf(event));
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const CellId cell = CellAtViewport(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !m_model.IsReadOnly(cell))
        BeginEdit(cell, QString::fromStdWString(m_model.Text(cell)));
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    CellId focus = m_model.FocusCell();
    int dr = 0, dc = 0;
    switch (event->key()) {
    case Qt::Key_Up: dr = -1; break;
    case Qt::Key_Down: dr = 1; break;
    case Qt::Key_Left: dc = -1; break;
    case Qt::Key_Right: dc = 1; break;
    case Qt::Key_F2:
        if (!m_model.IsReadOnly(focus))
            BeginEdit(focus, QString::fromStdWString(m_model.Text(focus)));
        return;
    default:
        // Printable text starts an edit that replaces the cell's text. Enter, Tab and Escape carry
        // control characters or nothing and go to the base class.
        if (!event->text().isEmpty() && event->text().at(0).isPrint() && !m_model.IsReadOnly(focus)) {
            BeginEdit(focus, event->text(), true);
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (!focus.IsValid())
        return;
    // The focus stops at the fixed rows and columns and at the last cell: with 1 fixed row and 10
    // rows, Up from row 1 stays at 1 and Down from row 9 stays at 9.
    const CellId next{std::clamp(focus.row + dr, m_model.FixedRowCount(), m_model.RowCount() - 1),
                      std::clamp(focus.column + dc, m_model.FixedColumnCount(), m_model.ColumnCount() - 1)};
    m_model.SetSelectedRange({next.row, next.column, next.row, next.column});
    m_model.SetFocusCell(next);
}

void GridView::BeginEdit(CellId cell, const QString& initial, bool replace)
{
    if (m_model.IsReadOnly(cell))
        return;
    // An editor still open is dropped without storing its text.
    CancelEdit();
    m_editing = cell;
    m_editor = new QLineEdit(viewport());
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    m_editor->setText(initial);
    // Selected text is overwritten by the next key. A character just typed must stay unselected,
    // or the second one would wipe it out.
    if (!replace)
        m_editor->selectAll();
    connect(m_editor, &QLineEdit::returnPressed, this, [this] { CommitEdit(); });
    // Enter emits this signal as well as returnPressed; by then CommitEdit has cleared m_editor,
    // so the text is stored once.
    connect(m_editor, &QLineEdit::editingFinished, this, [this] {
        if (m_editor && !m_editor->hasFocus())
            CommitEdit();
    });
    PlaceEditor();
    m_editor->show();
    m_editor->setFocus();
}

void GridView::CommitEdit()
{
    if (!m_editor)
        return;
    // Cell and text are copied first because CancelEdit clears them. The editor is closed before
    // the model is told, so a ModelChanged set off by the commit finds no editor to place.
    const CellId cell = m_editing;
    const std::wstring text = m_editor->text().toStdWString();
    CancelEdit();
    m_model.CommitEdit(cell, text);
    setFocus();
}

void GridView::CancelEdit()
{
    if (!m_editor)
        return;
    // m_editor is cleared before hide(), since hiding takes the focus away and the resulting
    // editingFinished would otherwise commit the text being dropped. Deletion is deferred because
    // this can run inside the editor's own signal or event filter.
    QLineEdit* editor = m_editor;
    m_editor = nullptr;
    m_editing = {};
    editor->hide();
    editor->deleteLater();
}

void GridView::PlaceEditor()
{
    if (!m_editor)
        return;
    const PixelRect r = m_model.CellRect(m_editing);
    // One pixel at the cell's right and bottom stays uncovered: a cell at x 200, 80 wide, scrolled
    // by 150, gets an editor at x 50, 79 wide.
    m_editor->setGeometry(QRect(QPoint(r.x, r.y) - ViewportOrigin(), QSize(r.width - 1, r.height - 1)));
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    // Escape is taken before the line edit sees it, and the focus returns to the grid so that the
    // arrow keys work again.
    if (watched == m_editor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CancelEdit();
        setFocus();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Ranges depend on the viewport's size; a shrinking range can pull the scroll value back,
    // which arrives in scrollContentsBy.
    UpdateScrollBars();
}

void GridView::scrollContentsBy(int, int)
{
    // The editor is placed from the scroll values, so it has to follow each scroll to stay over
    // its cell.
    PlaceEditor();
    viewport()->update();
}

}  // namespace gridkit
