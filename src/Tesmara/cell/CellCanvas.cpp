#include "Tesmara/cell/CellCanvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace tesmara {

CellCanvas::CellCanvas(CellModel& model, CellPainter& painter, QWidget* parent)
    : QWidget(parent), m_model(model), m_painter(painter)
{
    setObjectName(QStringLiteral("CellCanvas"));
    setFixedSize(CellModel::kDesignPixels, CellModel::kDesignPixels);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = m_painter.Paint(m_model, true);
}

void CellCanvas::Redraw(bool plain)
{
    m_image = m_painter.Paint(m_model, !plain);
    update();
    emit Changed();
}

void CellCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void CellCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (m_model.Press(at.x(), at.y(), event->modifiers() & Qt::ControlModifier))
        Redraw();
}

void CellCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    if (m_model.Drag(at.x(), at.y()))
        Redraw();
}

void CellCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    m_model.Release(at.x(), at.y());
    Redraw();
}

}  // namespace tesmara
