#include "Annodel/screen/ProgramWindowWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

ProgramWindowWidget::ProgramWindowWidget()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

ProgramWindowWidget::~ProgramWindowWidget()
{
    m_alive->store(false);
}

void ProgramWindowWidget::PresentFrame(QWidget* target, QImage frame)
{
    auto* window = qobject_cast<ProgramWindowWidget*>(target);
    if (!window)
        return;
    QMetaObject::invokeMethod(
        window, [window, frame = std::move(frame)]() mutable { window->SetFrame(std::move(frame)); },
        Qt::QueuedConnection);
}

std::shared_ptr<std::atomic<bool>> ProgramWindowWidget::AliveFlagOf(QWidget* target)
{
    if (auto* window = qobject_cast<ProgramWindowWidget*>(target))
        return window->AliveFlag();
    return std::make_shared<std::atomic<bool>>(target != nullptr);
}

void ProgramWindowWidget::SetBackground(QColor color)
{
    m_background = color;
    update();
}

void ProgramWindowWidget::SetFrame(QImage frame)
{
    m_frame = std::move(frame);
    ++m_frames;
    update();
}

void ProgramWindowWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (!m_frame.isNull())
        painter.drawImage(0, 0, m_frame);
}

bool ProgramWindowWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        if (m_mouseHook)
            m_mouseHook();
        if (m_mouseTarget) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF global = mapToGlobal(mouse->position());
            const QPointF local = m_mouseTarget->mapFromGlobal(global);
            QMouseEvent copy(mouse->type(), local, global, mouse->button(), mouse->buttons(), mouse->modifiers());
            QApplication::sendEvent(m_mouseTarget, &copy);
            ++m_forwarded;
        }
        return true;  // not handled by this window itself
    }
    default:
        return QWidget::event(event);
    }
}
