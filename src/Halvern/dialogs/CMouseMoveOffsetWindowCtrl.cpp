/*
 * Draws a bordered picture once, stamps the window's current corner into its middle and moves the
 * window with a left-button drag. A drag goes from the press, which stores the grab point, through
 * MoveStep, which moves, redraws and then calls the owner's function. A move made from outside
 * with move() only redraws the text, so an owner that places the window itself gets no call back.
 */
#include "Halvern/dialogs/CMouseMoveOffsetWindowCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

CMouseMoveOffsetWindowCtrl::CMouseMoveOffsetWindowCtrl(int width, int height, MovingFunction moving, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_moving(std::move(moving))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(m_width, m_height);
    m_picture = QImage(m_width, m_height, QImage::Format_RGB32);
    m_picture.fill(QColor(80, 66, 82));
    QPainter painter(&m_picture);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 4));
    painter.drawRect(4, 4, m_width - 8, m_height - 8);
}

void CMouseMoveOffsetWindowCtrl::DrawPosition()
{
    QPainter painter(&m_picture);
    // The old text is wiped with the background colour first, since the picture keeps what earlier
    // calls drew.
    painter.fillRect(m_width / 2 - 50, m_height / 2 - 10, 100, 20, QColor(80, 66, 82));
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(0xFF, 0xD7, 0x00));
    const QString text = QStringLiteral("(%1,%2)").arg(x()).arg(y()).left(20);
    painter.drawText(QRect(m_width / 2 - 50, m_height / 2 - 10, 100, 20), Qt::AlignCenter, text);
    painter.end();
    update();
}

void CMouseMoveOffsetWindowCtrl::MoveStep(const QPoint& topLeft)
{
    // The move comes first because DrawPosition reads x() and y(). Qt delays the move event of a
    // hidden window, so the text is drawn here as well.
    move(topLeft);
    DrawPosition();
    if (m_moving)
        m_moving(topLeft.x(), topLeft.y());
}

void CMouseMoveOffsetWindowCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_grab = event->position().toPoint();
}

void CMouseMoveOffsetWindowCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Subtracting the grab point keeps the same spot under the cursor: grabbed at (30,20) with the
    // cursor at (530,420), the corner becomes (500,400).
    if (m_dragging)
        MoveStep(event->globalPosition().toPoint() - m_grab);
}

void CMouseMoveOffsetWindowCtrl::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

void CMouseMoveOffsetWindowCtrl::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    DrawPosition();
}

void CMouseMoveOffsetWindowCtrl::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space: event->accept(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void CMouseMoveOffsetWindowCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}
