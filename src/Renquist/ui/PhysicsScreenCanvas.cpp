#include "Renquist/ui/PhysicsScreenCanvas.h"

#include "Renquist/model/ScreenFields.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace renquist {

PhysicsScreenCanvas::PhysicsScreenCanvas(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void PhysicsScreenCanvas::SetDocument(PhysicsScreenDocument* doc)
{
    m_doc = doc;
    m_view.selectedScreen = 0;
    update();
}

bool PhysicsScreenCanvas::ZoomIn()
{
    if (m_view.zoom >= 16)
        return false;
    m_view.zoom *= 2;
    update();
    return true;
}

bool PhysicsScreenCanvas::ZoomOut()
{
    if (m_view.zoom <= 1)
        return false;
    m_view.zoom /= 2;
    update();
    return true;
}

void PhysicsScreenCanvas::ScrollBy(int delta)
{
    m_view.scrollY = std::max(0, m_view.scrollY + (delta < 0 ? 50 : -50));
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
    update();
}

bool PhysicsScreenCanvas::DeleteSelection()
{
    if (!m_doc || !m_doc->FindScreen(m_view.selectedScreen))
        return false;
    const int32_t id = m_view.selectedScreen;
    // The lines at its points go with it, and the other ends are freed.
    auto& lines = m_doc->lines;
    for (auto it = lines.begin(); it != lines.end();) {
        if (FromId(*it) != id && ToId(*it) != id) {
            ++it;
            continue;
        }
        for (auto& s : m_doc->screens)
            for (int point = 1; point <= 2; ++point)
                if (PointLine(s, point) == LineId(*it))
                    SetPointLine(s, point, 0);
        it = lines.erase(it);
    }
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
    view.width = width();
    view.height = height();
    return view;
}

void PhysicsScreenCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_doc) {
        painter.fillRect(rect(), QColor::fromRgba(CanvasPainter::kBackground));
        return;
    }
    CanvasPainter::Paint(painter, *m_doc, View());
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
    if (event->button() != Qt::LeftButton)
        return;
    Select(ScreenAt(event->position().toPoint()));
    if (const auto* s = m_doc ? m_doc->FindScreen(m_view.selectedScreen) : nullptr) {
        m_dragging = true;
        m_dragStart = event->position().toPoint();
        m_screenStart = QPoint(s->lX, s->lY);
    }
}

void PhysicsScreenCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !m_doc)
        return;
    auto* s = m_doc->FindScreen(m_view.selectedScreen);
    if (!s)
        return;
    const QPoint delta = (event->position().toPoint() - m_dragStart) / m_view.zoom;
    s->lX = std::max(0, m_screenStart.x() + delta.x());
    s->lY = std::max(0, m_screenStart.y() + delta.y());
    update();
}

void PhysicsScreenCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    const auto* s = m_doc ? m_doc->FindScreen(m_view.selectedScreen) : nullptr;
    if (s && QPoint(s->lX, s->lY) != m_screenStart && m_changed)
        m_changed();
}

void PhysicsScreenCanvas::wheelEvent(QWheelEvent* event) { ScrollBy(event->angleDelta().y()); }

}  // namespace renquist
