/*
 * Draws the module's background with rulers and two markers, and lets the user drag the markers.
 * Painting, hit testing and dragging share one mapping, ViewPoint and its inverse in
 * mouseMoveEvent, so a change to one must be made to the other. The view holds just zoom and drag
 * state; marker positions live in the BackgroundData it refers to, which must outlive it.
 */
#include "Tesmara/ui/BackgroundDesignView.h"

#include "Tesmara/document/BackgroundData.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tesmara {
namespace {

const QColor kBackground(51, 51, 51);
const QColor kRulerColour(204, 204, 204);

}  // namespace

BackgroundDesignView::BackgroundDesignView(BackgroundData& background, QWidget* parent)
    : QWidget(parent), m_background(background)
{
    setObjectName(QStringLiteral("BackgroundDesignView"));
    // Needed for move events with no button held, which set the hover cursor.
    setMouseTracking(true);
}

QSize BackgroundDesignView::sizeHint() const
{
    // A module 64 points wide at scale 16 takes 4 x 64 x 16 = 4096 pixels, plus one ruler and a
    // border on either side: 4192.
    const int w = static_cast<int>(4 * m_background.Width() * m_scale);
    const int h = static_cast<int>(4 * m_background.Height() * m_scale);
    return {kRuler + 2 * kBorder + w, kRuler + 2 * kBorder + h};
}

void BackgroundDesignView::Refresh()
{
    // The minimum depends on the scale and the module's size, so it is set again after either
    // changes.
    setMinimumSize(sizeHint());
    update();
}

bool BackgroundDesignView::ZoomIn()
{
    if (m_level <= 1.0)
        return false;
    m_level -= 0.5;
    // Rounding down keeps whole pixels per unit: level 1.5 gives 10, and level 9.0 gives 1, so the
    // scale cannot reach 0 and is fit to divide by.
    m_scale = std::floor(16.0 / m_level);
    Refresh();
    return true;
}

bool BackgroundDesignView::ZoomOut()
{
    if (m_level >= 9.0)
        return false;
    m_level += 0.5;
    m_scale = std::floor(16.0 / m_level);
    Refresh();
    return true;
}

QPointF BackgroundDesignView::ViewPoint(double x, double y) const
{
    return {kRuler + kBorder + x * m_scale, kRuler + kBorder + y * m_scale};
}

void BackgroundDesignView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const QRectF module(ViewPoint(0, 0), ViewPoint(4.0 * m_background.Width(), 4.0 * m_background.Height()));
    if (!m_background.Picture().isNull())
        painter.drawImage(module, m_background.Picture());
    else
        painter.fillRect(module, Qt::black);
    // Rulers: a tick per LED point, numbered every ten.
    painter.fillRect(0, 0, width(), kRuler, kRulerColour);
    painter.fillRect(0, 0, kRuler, height(), kRulerColour);
    painter.setPen(Qt::black);
    QFont small = painter.font();
    small.setPixelSize(9);
    painter.setFont(small);
    // The end value is included, so the module's far edge gets a tick as well.
    for (uint32_t p = 0; p <= m_background.Width(); ++p) {
        const double x = ViewPoint(4.0 * p, 0).x();
        painter.drawLine(QPointF(x, kRuler - (p % 10 ? 4 : 10)), QPointF(x, kRuler));
        if (p % 10 == 0)
            painter.drawText(QPointF(x + 2, 9), QString::number(p));
    }
    for (uint32_t p = 0; p <= m_background.Height(); ++p) {
        const double y = ViewPoint(0, 4.0 * p).y();
        painter.drawLine(QPointF(kRuler - (p % 10 ? 4 : 10), y), QPointF(kRuler, y));
    }
    // The markers: rings of 8 pixels with their coordinates.
    QFont bold = painter.font();
    bold.setPixelSize(12);
    bold.setBold(true);
    painter.setFont(bold);
    const MarkerPoint* markers[2] = {&m_background.marker1, &m_background.marker2};
    const QColor colours[2] = {QColor(255, 0, 0), QColor(0, 128, 0)};
    for (int i = 0; i < 2; ++i) {
        const QPointF at = ViewPoint(markers[i]->x, markers[i]->y);
        QPen pen(colours[i]);
        pen.setWidth(4);
        painter.setPen(pen);
        // The marker's position is the top left corner of the ring's box, not its centre; MarkerAt
        // tests the same box.
        painter.drawEllipse(QRectF(at.x(), at.y(), 8, 8));
        painter.setPen(Qt::white);
        painter.drawText(QPointF(at.x() + 8, at.y() - 4), QStringLiteral(" %1,%2").arg(markers[i]->x).arg(markers[i]->y));
    }
}

// Gives 1 or 2 for the marker under the point and 0 for none; where the two overlap, marker 1
// wins.
int BackgroundDesignView::MarkerAt(QPoint point) const
{
    const MarkerPoint* markers[2] = {&m_background.marker1, &m_background.marker2};
    for (int i = 0; i < 2; ++i)
        if (QRectF(ViewPoint(markers[i]->x, markers[i]->y), QSizeF(8, 8)).contains(point))
            return i + 1;
    return 0;
}

void BackgroundDesignView::mousePressEvent(QMouseEvent* event)
{
    // Stores the marker number as the drag state; a press beside the markers or with another
    // button leaves 0, meaning no drag.
    m_dragging = event->button() == Qt::LeftButton ? MarkerAt(event->position().toPoint()) : 0;
}

void BackgroundDesignView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!m_dragging) {
        setCursor(MarkerAt(point) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    const QPointF origin = ViewPoint(0, 0);
    // The inverse of ViewPoint. At scale 16 the module starts at pixel 56, so pixel 100 falls in
    // unit 2. Rounding down rather than towards zero turns pixel 53 into unit -1, not 0.
    const auto x = static_cast<int32_t>(std::floor((point.x() - origin.x()) / m_scale));
    const auto y = static_cast<int32_t>(std::floor((point.y() - origin.y()) / m_scale));
    const MarkerPoint before = m_dragging == 1 ? m_background.marker1 : m_background.marker2;
    m_background.MoveMarker(m_dragging, x, y);
    const MarkerPoint after = m_dragging == 1 ? m_background.marker1 : m_background.marker2;
    // Many mouse moves stay within one unit, so Changed is sent just when the marker's stored
    // position differs.
    if (after == before)
        return;
    update();
    emit Changed();
}

void BackgroundDesignView::mouseReleaseEvent(QMouseEvent*) { m_dragging = 0; }

}  // namespace tesmara
