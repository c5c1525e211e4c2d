#include "common/widgets/ItemWindowLink.h"

#include "common/gui/ChangedRect.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace content {

ItemWindowLink::ItemWindowLink(QWidget* window) : m_window(window)
{
    if (!window) {
        m_exists = false;
        return;
    }
    m_visible = window->isVisible();
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this] { m_exists = false; });
}

ItemWindowLink::~ItemWindowLink()
{
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->update();
    }
}

void ItemWindowLink::Present(QImage frame)
{
    // Only the pixels that changed are repainted (a frame of another size: all it
    // and the one before cover).
    QRect changed;
    {
        std::lock_guard<std::mutex> lock(m_frameLock);
        changed = m_frame.size() == frame.size() ? ChangedRect(m_frame, frame)
                                                 : QRect(QPoint(0, 0), m_frame.size().expandedTo(frame.size()));
        m_frame = std::move(frame);
    }
    ++m_presented;
    if (m_painting.load() || changed.isEmpty())
        return;
    RequestRepaint(changed);
}

void ItemWindowLink::RequestRepaint(const QRect& changed)
{
    QMetaObject::invokeMethod(
        this,
        [this, changed] {
            if (m_window)
                m_window->update(changed);
        },
        Qt::QueuedConnection);
}

void ItemWindowLink::Withdraw()
{
    QRect shown;
    {
        std::lock_guard<std::mutex> lock(m_frameLock);
        shown = QRect(QPoint(0, 0), m_frame.size());
        m_frame = QImage();
    }
    if (!shown.isEmpty())
        RequestRepaint(shown);
}

QImage ItemWindowLink::Frame() const
{
    std::lock_guard<std::mutex> lock(m_frameLock);
    return m_frame;
}

bool ItemWindowLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show: m_visible = true; break;
    case QEvent::Hide: m_visible = false; break;
    case QEvent::Paint: {
        // Without a frame this item does not show: another item's link, or the
        // window itself, paints.
        if (Frame().isNull())
            return false;
        // The window's own painting first (a repaint there may draw a new frame),
        // then the item's frame over it.
        m_painting = true;
        static_cast<QObject*>(m_window.data())->event(event);
        m_painting = false;
        const QImage frame = Frame();
        QPainter painter(m_window);
        painter.drawImage(0, 0, frame);
        return true;
    }
    default: break;
    }
    return false;
}

}  // namespace content
