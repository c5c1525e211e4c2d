/*
 * Turns a mouse drag into a new bar position. A left press records the bar's centre, moves shift
 * just the rubber-band line, and the release moves the bar itself and emits the distance. The
 * three handlers share m_tracking, and every position they pass on is a centre coordinate in the
 * parent's system.
 */
#include "common/chrome/ViewSplitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

CViewSplitter::CViewSplitter(bool horizontal, QWidget* parent, QColor colour)
    : QWidget(parent), m_horizontal(horizontal), m_colour(colour)
{
    setObjectName(QStringLiteral("ViewSplitter"));
    setCursor(horizontal ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    // Read once, at construction: when the parent is resized later, the range stays as it is until
    // SetRange is called.
    m_maximum = parent ? (horizontal ? parent->height() : parent->width()) : 0;
}

void CViewSplitter::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    // std::clamp in Clamped needs minimum <= maximum, so a reversed range shrinks to one point:
    // SetRange(300, 200) gives 300 to 300.
    m_maximum = std::max(minimum, maximum);
}

int CViewSplitter::Centre() const
{
    // Halves the size with the same integer division as MoveBarTo, so the two agree: a bar 5 high
    // at y 100 has centre 102, and moving it to 102 gives y 100 again.
    return m_horizontal ? y() + height() / 2 : x() + width() / 2;
}

void CViewSplitter::MoveBarTo(int x, int y)
{
    if (m_horizontal)
        move(pos().x(), y - height() / 2);
    else
        move(x - width() / 2, pos().y());
}

int CViewSplitter::Clamped(const QPoint& parentPoint) const
{
    const int along = m_horizontal ? parentPoint.y() : parentPoint.x();
    return std::clamp(along, m_minimum, m_maximum);
}

void CViewSplitter::ShowLine(int position)
{
    m_track = position;
    if (!parentWidget())
        return;
    // Made on the first drag and kept for later ones. The parent widget owns it, so the line can
    // be drawn outside the thin bar.
    if (!m_line)
        m_line = new QRubberBand(QRubberBand::Line, parentWidget());
    // Two pixels across the bar's whole length, centred on the tracked position.
    const QRect bar = geometry();
    m_line->setGeometry(m_horizontal ? QRect(bar.left(), position - 1, bar.width(), 2)
                                     : QRect(position - 1, bar.top(), 2, bar.height()));
    m_line->show();
    m_line->raise();
}

void CViewSplitter::EndTracking()
{
    m_tracking = false;
    if (m_line)
        m_line->hide();
    releaseMouse();
}

void CViewSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    grabMouse();
    m_tracking = true;
    m_start = Centre();
    ShowLine(m_start);
}

void CViewSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return QWidget::mouseMoveEvent(event);
    // The event's position is relative to the bar, while the range is in parent coordinates.
    ShowLine(Clamped(mapToParent(event->position().toPoint())));
}

void CViewSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int position = Clamped(mapToParent(event->position().toPoint()));
    // Tracking ends before the signal, so slots of moved find Tracking() false and the bar already
    // in its new place.
    EndTracking();
    MoveBarTo(position, position);
    // Uses the clamped position: a start at 200 released at 350 with a maximum of 300 reports 100.
    emit moved(position - m_start);
}

void CViewSplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
}

void CViewSplitter::ResizeWindowEdge(int side, QWidget* window, int n)
{
    if (!window)
        return;
    QRect frame = window->geometry();
    // The opposite edge stays put, so a positive n widens at either side: a left edge at 100 with
    // n 10 goes to 90.
    if (side == kRightEdge)
        frame.setRight(frame.right() + n);
    else if (side == kLeftEdge)
        frame.setLeft(frame.left() - n);
    window->setGeometry(frame);
}
