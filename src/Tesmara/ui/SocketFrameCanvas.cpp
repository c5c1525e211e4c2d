/*
 * Draws the pins of a SocketPins table and turns mouse and key input into calls on it. The table
 * is held by reference, must outlive the widget and keeps the codes and the selection; the canvas
 * holds only the pictures and the cell size. CellOf gives the geometry for painting and hit
 * testing alike. Assigning and clearing repaint and emit Changed only when the table accepts them,
 * and Refresh has to follow a change of the pin count or the cell size.
 */
#include "Tesmara/ui/SocketFrameCanvas.h"

#include "Tesmara/document/SocketPins.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tesmara {
namespace {

const QColor kBackground(51, 51, 51);
constexpr int kSignalInset = 5;

}  // namespace

SocketFrameCanvas::SocketFrameCanvas(SocketPins& pins, QWidget* parent) : QWidget(parent), m_pins(pins)
{
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("SocketFrameCanvas"));
}

void SocketFrameCanvas::LoadPictures(const QString& folder)
{
    m_frame = QImageReader(folder + QStringLiteral("frame_background.bmp")).read();
    m_cell = m_frame.isNull() ? QSize(32, 32) : m_frame.size();
    for (size_t i = 0; i < m_signals.size(); ++i)
        m_signals[i] = QImageReader(folder + QStringLiteral("socket_frame_background_%1.bmp").arg(i)).read();
    Refresh();
}

// An odd pin count rounds up to a full row: 5 pins with 32 x 32 cells give 164 x 96.
QSize SocketFrameCanvas::CanvasSize() const
{
    return {2 * m_cell.width() + 100, (m_pins.PinCount() + 1) / 2 * m_cell.height()};
}

// The 50 pixels at the left are the margin for the numbers. With 32 x 32 cells pin 3 lies at 82,
// 32.
QRect SocketFrameCanvas::CellOf(int pin) const
{
    return {50 + (pin % 2) * m_cell.width(), pin / 2 * m_cell.height(), m_cell.width(), m_cell.height()};
}

// Gives -1 in the number margins and in the free place beside an odd last pin.
int SocketFrameCanvas::PinAt(QPoint point) const
{
    for (int pin = 0; pin < m_pins.PinCount(); ++pin)
        if (CellOf(pin).contains(point))
            return pin;
    return -1;
}

void SocketFrameCanvas::Refresh()
{
    setFixedSize(CanvasSize());
    update();
}

bool SocketFrameCanvas::AssignSignal(int command)
{
    if (!m_pins.AssignSignal(command))
        return false;
    update();
    emit Changed();
    return true;
}

bool SocketFrameCanvas::ClearSignal()
{
    if (!m_pins.ClearSignal())
        return false;
    update();
    emit Changed();
    return true;
}

// The key is a Qt key code, handed to the table as it is. Unlike the two edits above, a move
// repaints without emitting Changed.
bool SocketFrameCanvas::MoveSelection(int key)
{
    if (!m_pins.MoveSelection(key))
        return false;
    update();
    return true;
}

void SocketFrameCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    for (int pin = 0; pin < m_pins.PinCount(); ++pin) {
        const QRect cell = CellOf(pin);
        if (m_frame.isNull()) {
            painter.setPen(QColor(200, 200, 200));
            // An outline drawn with a one pixel pen reaches one pixel past the rectangle's width
            // and height, so it is shrunk to stay inside the cell.
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        } else {
            painter.drawImage(cell.topLeft(), m_frame);
        }
        // The number outside its cell: left of the left column, right of the right one.
        painter.setPen(Qt::white);
        // QRect::right() is the last column inside the cell, hence the + 1.
        const QRect number = pin % 2 == 0 ? QRect(0, cell.top(), 50, cell.height())
                                          : QRect(cell.right() + 1, cell.top(), 50, cell.height());
        painter.drawText(number, Qt::AlignCenter, QString::number(pin));
        const uint8_t code = m_pins.Code(pin);
        if (code == SocketPins::kNoSignal)
            continue;
        const QRect inner = cell.adjusted(kSignalInset, kSignalInset, -kSignalInset, -kSignalInset);
        const int index = SocketPins::SignalCodeToIndex(code);
        // SignalCodeToIndex has to give kNoSignal or a position in m_signals, 0 to 11.
        if (index != SocketPins::kNoSignal && !m_signals[static_cast<size_t>(index)].isNull()) {
            painter.drawImage(inner, m_signals[static_cast<size_t>(index)]);
        } else {
            painter.fillRect(inner, QColor(90, 90, 90));
            // The code is written in hexadecimal, 26 as 1A.
            painter.drawText(inner, Qt::AlignCenter, QString::number(code, 16).toUpper());
        }
    }
    // Drawn after all the cells so that no picture covers the red frame; a negative selection
    // means none.
    if (m_pins.Selection() >= 0) {
        QPen pen(QColor(255, 0, 0));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawRect(CellOf(m_pins.Selection()).adjusted(kSignalInset, kSignalInset, -kSignalInset, -kSignalInset));
    }
}

void SocketFrameCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const int pin = PinAt(event->position().toPoint());
    if (pin >= 0 && m_pins.Select(pin))
        update();
}

void SocketFrameCanvas::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: MoveSelection(event->key()); break;
    // Other keys go to the base class, which ignores them so that a parent widget can handle them.
    default: QWidget::keyPressEvent(event);
    }
}

}  // namespace tesmara
