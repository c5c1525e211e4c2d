/*
 * Turns mouse, wheel and key events into changes of the view, the selection and the document, and
 * paints the result. Window pixels, visible-area pixels (window less the rulers) and design pixels
 * meet here, tied together by the scroll offsets and zoom in m_view. A press chooses between line
 * mode, the port menu, and selecting and dragging; the move and release handlers go on from the
 * state it left. An id of 0 stands for no screen or no line. Edits made here are reported through
 * m_changed.
 */
#include "Renquist/ui/PhysicsScreenCanvas.h"

#include "Renquist/model/ChainEditing.h"
#include "Renquist/model/LineElbow.h"
#include "Renquist/model/ScreenFields.h"
#include "common/gui/RulerPaintInfo.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace renquist {
namespace {

// ZoomIn and ZoomOut look up the current zoom here and step to its neighbour, so the list must be
// ascending and hold kInitialZoom; from a zoom that is not listed neither would move.
constexpr std::array<int, 9> kZoomLevels{1, 2, 4, 6, 8, 10, 12, 14, 16};

QPoint AreaPoint(const QMouseEvent* event)
{
    return event->position().toPoint() - QPoint(PhysicsScreenCanvas::kRuler, PhysicsScreenCanvas::kRuler);
}

}  // namespace

PhysicsScreenCanvas::PhysicsScreenCanvas(QWidget* parent)
    : QWidget(parent), m_bars(this, [this](int x, int y) {
          m_view.scrollX = x;
          m_view.scrollY = y;
          update();
      })
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the area
    // itself. Mouse tracking brings move events with no button held, which the hover cursor and
    // the rubber band need, and click focus lets Escape reach keyPressEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    m_view.zoom = kInitialZoom;
    UpdateScrollBars();
}

void PhysicsScreenCanvas::SetCursorKind(CanvasCursor kind)
{
    m_cursor = kind;
    ShowCanvasCursor(*this, kind);
}

CanvasCursor PhysicsScreenCanvas::HoverCursor(QPoint at) const
{
    if (m_lineMode) {
        const auto [screen, point] = PointAt(at);
        const auto* s = m_doc ? m_doc->FindScreen(screen) : nullptr;
        return s && ChainEditing::IsFreePoint(*s, point) ? CanvasCursor::SizeAll : CanvasCursor::Cross;
    }
    return ScreenAt(at) != 0 || LineAt(at) != 0 ? CanvasCursor::Hand : CanvasCursor::Default;
}

void PhysicsScreenCanvas::ToggleLineMode()
{
    m_lineMode = !m_lineMode;
    // CancelLine comes first because it sets the cross when a line was in progress; the cursor set
    // after it is the one that stays.
    CancelLine();
    SetCursorKind(m_lineMode ? CanvasCursor::Cross : CanvasCursor::Default);
}

void PhysicsScreenCanvas::CancelLine()
{
    if (m_lineInProgress)
        SetCursorKind(CanvasCursor::Cross);
    m_lineInProgress = false;
    m_straightFirst = true;
    m_corners.clear();
    update();
}

void PhysicsScreenCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBars();
}

void PhysicsScreenCanvas::UpdateScrollBars()
{
    const int extent = kDesignPixels * m_view.zoom;
    m_bars.Update(extent, extent, m_view.scrollX, m_view.scrollY);
}

QPoint PhysicsScreenCanvas::ToWindow(int x, int y) const
{
    return {x * m_view.zoom - m_view.scrollX + kRuler, y * m_view.zoom - m_view.scrollY + kRuler};
}

std::pair<int32_t, int> PhysicsScreenCanvas::PointAt(QPoint at) const
{
    if (!m_doc)
        return {0, 0};
    for (const auto& s : m_doc->screens)
        for (int point = 1; point <= 2; ++point) {
            // The target does not grow with the zoom; it takes in 4 pixels to the left and above
            // the centre and 3 to the right and below. Where two targets overlap, the screen
            // earlier in the document wins, unlike in ScreenAt.
            const QPoint centre = CanvasPainter::Origin(s, m_view) + QPoint(PointX(s, point), PointY(s, point)) * m_view.zoom;
            if (QRect(centre - QPoint(4, 4), QSize(8, 8)).contains(at))
                return {ScreenId(s), point};
        }
    return {0, 0};
}

std::unique_ptr<QMenu> PhysicsScreenCanvas::PortMenu(int boards)
{
    auto menu = std::make_unique<QMenu>();
    for (int i = 0; i < boards; ++i) {
        QMenu* sub = menu->addMenu(QStringLiteral("   P%1").arg(i));
        sub->addAction(QStringLiteral("   主   "))->setData(ChainEditing::MasterCommand(i));
        sub->addAction(QStringLiteral("   辅   "))->setData(ChainEditing::AuxiliaryCommand(i));
    }
    menu->addAction(QStringLiteral("  Clear  "))->setData(ChainEditing::ClearCommand(boards));
    return menu;
}

bool PhysicsScreenCanvas::RunPortCommand(int32_t screen, int point, int command)
{
    if (!m_doc || !ChainEditing::RunPortCommand(*m_doc, screen, point, command))
        return false;
    update();
    if (m_changed)
        m_changed();
    return true;
}

void PhysicsScreenCanvas::SetDocument(PhysicsScreenDocument* doc)
{
    // The document is not owned and must stay alive until another one is set or the canvas goes.
    // The selection is dropped because its ids belong to the former document; zoom and scroll
    // offsets stay.
    m_doc = doc;
    m_view.selectedScreen = 0;
    m_view.selectedLine = 0;
    update();
}

bool PhysicsScreenCanvas::SetZoom(int zoom)
{
    const int old = m_view.zoom;
    const int step = zoom - old;
    const auto* selected = m_doc ? m_doc->FindScreen(m_view.selectedScreen) : nullptr;
    // A point at design x moves by step * x canvas pixels, so the scroll offset takes the same
    // amount. With lX 100, width 40 and zoom 4 to 6 that is 2 * 100 + 2 * 40 / 2 = 240, just as
    // the centre goes from 120 * 4 = 480 to 120 * 6 = 720.
    if (selected) {
        // The selected screen's centre stays where it was on the window.
        m_view.scrollX += step * selected->lX + step * Width(*selected) / 2;
        m_view.scrollY += step * selected->lY + step * Height(*selected) / 2;
    } else {
        // The division comes first and drops the part of a design pixel: scrollX 9 at zoom 4 going
        // to 6 becomes 9 + 9 / 4 * 2 = 13, and both offsets show design pixel 2 at the left edge.
        m_view.scrollX += m_view.scrollX / old * step;
        m_view.scrollY += m_view.scrollY / old * step;
    }
    m_view.scrollX = std::max(0, m_view.scrollX);
    m_view.scrollY = std::max(0, m_view.scrollY);
    m_view.zoom = zoom;
    UpdateScrollBars();
    update();
    return true;
}

bool PhysicsScreenCanvas::ZoomIn()
{
    const auto it = std::find(kZoomLevels.begin(), kZoomLevels.end(), m_view.zoom);
    return it != kZoomLevels.end() && it + 1 != kZoomLevels.end() && SetZoom(*(it + 1));
}

bool PhysicsScreenCanvas::ZoomOut()
{
    const auto it = std::find(kZoomLevels.begin(), kZoomLevels.end(), m_view.zoom);
    return it != kZoomLevels.end() && it != kZoomLevels.begin() && SetZoom(*(it - 1));
}

void PhysicsScreenCanvas::ScrollBy(int delta)
{
    if (m_bars.Vertical()->isHidden())
        return;
    m_view.scrollY = std::clamp(m_view.scrollY + (delta < 0 ? 50 : -50), 0, m_bars.MaxY());
    UpdateScrollBars();
    update();
}

void PhysicsScreenCanvas::ToggleNames()
{
    m_view.showNames = !m_view.showNames;
    update();
}

void PhysicsScreenCanvas::Select(int32_t screenId)
{
    m_view.selectedScreen = screenId;
    m_view.selectedLine = 0;
    update();
}

void PhysicsScreenCanvas::SelectLine(int32_t lineId)
{
    m_view.selectedLine = lineId;
    m_view.selectedScreen = 0;
    update();
}

int32_t PhysicsScreenCanvas::LineAt(QPoint at) const
{
    if (!m_doc)
        return 0;
    const CanvasView view = View();
    // T on the segment PQ: close to the line through them for its slope, and between
    // them across.
    const auto onSegment = [at](QPoint p, QPoint q) {
        // n is the cross product of the vectors to both ends, which grows with the distance from
        // the line. For P (0, 0) and Q (100, 0), m is 100 and the limit 200: a point at (50, 1)
        // gives 100 and hits, one at (50, 2) gives 200 and misses. A diagonal to (100, 100) lets y
        // differ by up to 3. The products are 64-bit so that large coordinates do not overflow.
        const long long n = static_cast<long long>(at.y() - q.y()) * (at.x() - p.x()) -
                            static_cast<long long>(at.y() - p.y()) * (at.x() - q.x());
        const long long m = std::abs(p.y() - q.y()) + std::abs(q.x() - p.x());
        return -2 * m < n && n < 2 * m && static_cast<long long>(at.x() - q.x()) * (at.x() - p.x()) <= 0;
    };
    for (const auto& line : m_doc->lines) {
        const QPolygon path = CanvasPainter::LinePath(*m_doc, line, view);
        for (qsizetype i = 0; i + 1 < path.size(); ++i)
            if (onSegment(path[i], path[i + 1]))
                return LineId(line);
    }
    return 0;
}

bool PhysicsScreenCanvas::DeleteSelection()
{
    if (m_doc && m_doc->FindLine(m_view.selectedLine)) {
        ChainEditing::RemoveLine(*m_doc, m_view.selectedLine);
        m_view.selectedLine = 0;
        update();
        if (m_changed)
            m_changed();
        return true;
    }
    if (!m_doc || !m_doc->FindScreen(m_view.selectedScreen))
        return false;
    const int32_t id = m_view.selectedScreen;
    // The lines at its points go with it, and the other ends are freed.
    std::vector<int32_t> itsLines;
    // The ids are gathered first, so that RemoveLine does not change m_doc->lines while this loop
    // walks it.
    for (const auto& line : m_doc->lines)
        if (FromId(line) == id || ToId(line) == id)
            itsLines.push_back(LineId(line));
    for (const int32_t line : itsLines)
        ChainEditing::RemoveLine(*m_doc, line);
    // A socket with screenId 0 is free; left as it was, it would name a screen that no longer
    // exists.
    for (LineBoard& board : m_doc->lineBoards)
        if (board.screenId == id)
            board.screenId = 0;
    auto& screens = m_doc->screens;
    screens.erase(std::remove_if(screens.begin(), screens.end(), [id](const auto& s) { return ScreenId(s) == id; }),
                  screens.end());
    m_view.selectedScreen = 0;
    update();
    if (m_changed)
        m_changed();
    return true;
}

CanvasView PhysicsScreenCanvas::View() const
{
    CanvasView view = m_view;
    // Two edges come off: the ruler on one side and the scroll bar on the other. A window narrower
    // than both would give a negative size, so it is held at 0.
    view.width = std::max(0, width() - 2 * kRuler);
    view.height = std::max(0, height() - 2 * kRuler);
    return view;
}

void PhysicsScreenCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    commongui::RulerPaintInfo::DrawScreenCanvasRulers(painter, width(), height(), static_cast<float>(m_view.zoom),
                                                      m_view.scrollX, m_view.scrollY);
    const CanvasView view = View();
    // The rulers are drawn in window coordinates, so before the translation; from here on (0, 0)
    // is the corner of the visible area, the same origin the mouse points use.
    painter.translate(kRuler, kRuler);
    painter.setClipRect(QRect(0, 0, view.width, view.height));
    if (!m_doc) {
        painter.fillRect(QRect(0, 0, view.width, view.height), QColor::fromRgba(CanvasPainter::kBackground));
        return;
    }
    if (m_dragging && !m_dragBase.isNull()) {
        // The picture as it was, and the dragged screen in gold where it is now.
        painter.drawImage(0, 0, m_dragBase);
        CanvasPainter::PaintDragged(painter, *m_doc, view);
    } else {
        CanvasPainter::Paint(painter, *m_doc, view);
    }
    if (m_lineInProgress && !m_corners.empty()) {
        // The line drawn so far and the rubber band to the mouse.
        painter.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 1, Qt::DashLine));
        QPolygon band;
        for (const QPoint& p : m_corners)
            band << p;
        const CanvasPoint elbow = LineElbow::Elbow({m_corners.back().x(), m_corners.back().y()}, {m_mouse.x(), m_mouse.y()},
                                                   m_straightFirst);
        band << QPoint(elbow.x, elbow.y) << m_mouse;
        painter.drawPolyline(band);
    }
}

int32_t PhysicsScreenCanvas::ScreenAt(QPoint at) const
{
    if (!m_doc)
        return 0;
    // The screen drawn last lies on top.
    for (auto it = m_doc->screens.rbegin(); it != m_doc->screens.rend(); ++it) {
        const QRect rect(CanvasPainter::Origin(*it, m_view), QSize(Width(*it) * m_view.zoom, Height(*it) * m_view.zoom));
        if (rect.contains(at))
            return ScreenId(*it);
    }
    return 0;
}

void PhysicsScreenCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = AreaPoint(event);
    if (m_lineMode && m_doc) {
        const auto [screen, point] = PointAt(at);
        if (event->button() == Qt::LeftButton && !m_lineInProgress) {
            const auto* s = m_doc->FindScreen(screen);
            if (s && ChainEditing::IsFreePoint(*s, point)) {
                m_lineInProgress = true;
                m_lineFrom = screen;
                m_lineFromPoint = point;
                m_corners = {CanvasPainter::Origin(*s, m_view) + QPoint(PointX(*s, point), PointY(*s, point)) * m_view.zoom};
                m_mouse = at;
                SetCursorKind(CanvasCursor::SizeAll);
            } else {
                SetCursorKind(CanvasCursor::NoEntry);
            }
        } else if (event->button() == Qt::LeftButton) {
            const CanvasPoint elbow = LineElbow::Elbow({m_corners.back().x(), m_corners.back().y()}, {at.x(), at.y()},
                                                       m_straightFirst);
            // The elbow is left out when it falls on either end, as on a straight run, so that it
            // is not stored as a double of that end.
            if (QPoint(elbow.x, elbow.y) != m_corners.back() && QPoint(elbow.x, elbow.y) != at)
                m_corners.emplace_back(elbow.x, elbow.y);
            m_corners.push_back(at);
        } else if (event->button() == Qt::RightButton && m_lineInProgress) {
            // The end: the corners become design pixels, the ends the points' own.
            std::vector<PointRecord> corners;
            // Canvas x 91 with scrollX 30 at zoom 4 becomes (91 + 30) / 4 = 30.25: corners keep
            // their fractions, while the end point is taken from the target screen's own position.
            const auto design = [this](QPoint p) {
                return PointRecord{static_cast<double>(p.x() + m_view.scrollX) / m_view.zoom,
                                   static_cast<double>(p.y() + m_view.scrollY) / m_view.zoom};
            };
            for (const QPoint& p : m_corners)
                corners.push_back(design(p));
            // A right click away from the points gives screen 0, no target is found and the line
            // is only abandoned. When AddLine returns 0, m_changed is not called.
            if (const auto* target = m_doc->FindScreen(screen)) {
                corners.push_back({static_cast<double>(target->lX + PointX(*target, point)),
                                   static_cast<double>(target->lY + PointY(*target, point))});
                if (ChainEditing::AddLine(*m_doc, m_lineFrom, m_lineFromPoint, screen, point, corners) != 0 && m_changed)
                    m_changed();
            }
            CancelLine();
        }
        update();
        return;
    }
    if (event->button() == Qt::RightButton && m_doc) {
        const auto [screen, point] = PointAt(at);
        const auto* s = m_doc->FindScreen(screen);
        if (!s || PointLine(*s, point) != 0)
            return;
        auto menu = PortMenu(static_cast<int>(m_doc->lineBoards.size()));
        if (QAction* chosen = menu->exec(mapToGlobal(event->position().toPoint())))
            RunPortCommand(screen, point, chosen->data().toInt());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A screen takes the click first; where there is none, a line does.
    Select(ScreenAt(at));
    if (m_view.selectedScreen == 0)
        SelectLine(LineAt(at));
    if (m_doc && m_doc->FindScreen(m_view.selectedScreen)) {
        m_dragging = true;
        m_dragStart = at;
        m_moved = false;
        // The picture the outline is dragged over.
        m_dragBase = QImage(View().width, View().height, QImage::Format_RGB32);
        QPainter base(&m_dragBase);
        CanvasPainter::Paint(base, *m_doc, View());
    } else if (m_view.selectedLine == 0) {
        SetCursorKind(CanvasCursor::NoEntry);
    }
}

void PhysicsScreenCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = AreaPoint(event);
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (m_lineMode) {
        if (leftHeld) {
            SetCursorKind(CanvasCursor::NoEntry);
            return;
        }
        if (m_lineInProgress) {
            m_mouse = at;
            update();
        }
        SetCursorKind(HoverCursor(at));
        return;
    }
    auto* s = m_dragging && m_doc ? m_doc->FindScreen(m_view.selectedScreen) : nullptr;
    if (!s) {
        // A press on nothing keeps the no-entry sign until the button is released.
        if (!(leftHeld && m_cursor == CanvasCursor::NoEntry))
            SetCursorKind(HoverCursor(at));
        return;
    }
    // Whole design pixels only; the rest stays in the start point.
    const QPoint delta((at.x() - m_dragStart.x()) / m_view.zoom, (at.y() - m_dragStart.y()) / m_view.zoom);
    if (delta.isNull())
        return;
    s->lX = std::max(0, s->lX + delta.x());
    s->lY = std::max(0, s->lY + delta.y());
    // At zoom 4 a move of 7 pixels shifts the screen by 7 / 4 = 1 design pixel and the start by 4,
    // so the other 3 count towards the next event. Without this, slow drags would lose their
    // remainders.
    m_dragStart += delta * m_view.zoom;
    m_moved = true;
    update();
}

void PhysicsScreenCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_cursor == CanvasCursor::NoEntry)
        SetCursorKind(CanvasCursor::Default);
    if (!m_dragging)
        return;
    m_dragging = false;
    // Without the stored picture paintEvent draws the whole document again, with the screen at its
    // new place. m_changed is called once for the drag, not for each move.
    m_dragBase = QImage();
    update();
    if (m_moved && m_changed)
        m_changed();
}

void PhysicsScreenCanvas::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return QWidget::keyPressEvent(event);
    if (m_lineInProgress)
        CancelLine();
    else if (m_lineMode)
        ToggleLineMode();
}

// Qt's own handler would pass the second press of a double click to mousePressEvent; this one does
// not, so a quick second left click adds no corner and starts no drag.
void PhysicsScreenCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && m_lineInProgress)
        CancelLine();
}

void PhysicsScreenCanvas::wheelEvent(QWheelEvent* event) { ScrollBy(event->angleDelta().y()); }

}  // namespace renquist
