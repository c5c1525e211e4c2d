#include "Annodel/screen/ProgramWindowWidget.h"

#include "common/gui/ChangedRect.h"
#include "common/gui/FrameOverBackground.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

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

void ProgramWindowWidget::PresentFrame(QWidget* target, QImage frame, bool onlyChanged)
{
    auto* window = qobject_cast<ProgramWindowWidget*>(target);
    if (!window)
        return;
    QMetaObject::invokeMethod(
        window,
        [window, frame = std::move(frame), onlyChanged]() mutable { window->SetFrame(std::move(frame), onlyChanged); },
        Qt::QueuedConnection);
}

void ProgramWindowWidget::PresentFrame(QWidget* target, QImage frame, QRect changed)
{
    auto* window = qobject_cast<ProgramWindowWidget*>(target);
    if (!window)
        return;
    QMetaObject::invokeMethod(
        window, [window, frame = std::move(frame), changed]() mutable { window->SetFrame(std::move(frame), changed); },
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

void ProgramWindowWidget::SetFrame(QImage frame, bool onlyChanged)
{
    // A frame that mostly repeats the one before repaints where it differs: a
    // repaint copies the frame (a see-through window's fills its background and
    // blends the frame over it) and flushes it. Other frames (an effect's steps,
    // which change mostly all of it, where looking for what changed costs about what
    // the repaint of the whole does) are repainted whole.
    const bool compare = onlyChanged && !m_frame.isNull() && !frame.isNull() && frame.size() == m_frame.size();
    const QRect changed = compare ? content::ChangedRect(m_frame, frame) : rect();
    m_frame = std::move(frame);
    ++m_frames;
    if (!changed.isEmpty())
        update(changed);
}

void ProgramWindowWidget::SetFrame(QImage frame, QRect changed)
{
    // Without a frame of the size before, there is nothing the new one repeats.
    if (m_frame.isNull() || frame.isNull() || frame.size() != m_frame.size())
        changed = rect();
    m_frame = std::move(frame);
    ++m_frames;
    if (!changed.isEmpty())
        update(changed);
}

void ProgramWindowWidget::SetLayered(bool layered)
{
    if (layered == m_layered)
        return;
    m_layered = layered;
    update();  // painted the other way from now on
}

void ProgramWindowWidget::paintEvent(QPaintEvent* event)
{
    // Only the region asked for (Qt clips the painter to it). The frame of a window
    // without the transparency mark is opaque: it is copied over what lay there, and
    // the background filled only beside it; a transparent item's frame is blended
    // over the background, in one pass where the window's pixels can be written in
    // place (the background then goes only under what the frame does not cover).
    QPainter painter(this);
    const QRect frame = m_frame.isNull() ? QRect() : QRect(QPoint(0, 0), m_frame.size());
    if (m_layered && !frame.isEmpty()) {
        const QRegion over = event->region() & frame;
        if (content::PaintFrameOverBackground(painter, m_frame, m_background, over)) {
            for (const QRect& part : event->region() - QRegion(frame))
                painter.fillRect(part, m_background);
            return;
        }
    }
    if (m_layered || frame.isEmpty()) {
        painter.fillRect(event->rect(), m_background);
    } else {
        for (const QRect& part : event->region() - QRegion(frame))
            painter.fillRect(part, m_background);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    if (!frame.isEmpty()) {
        const QRect shown = event->rect() & frame;
        painter.drawImage(shown.topLeft(), m_frame, shown);
    }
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
