#include "Annodel/renderers/FramePool.h"

QImage& FramePool::Take(QSize size, QImage::Format format)
{
    if (size != m_size || format != m_format) {
        Clear();
        m_size = size;
        m_format = format;
    }
    for (QImage& frame : m_frames)
        if (!frame.isNull() && frame.isDetached())
            return frame;
    for (QImage& frame : m_frames)
        if (frame.isNull()) {
            frame = QImage(size, format);
            return frame;
        }
    // Every frame is still held (a window far behind): the oldest slot gets a new one.
    QImage& frame = m_frames[m_next];
    m_next = (m_next + 1) % kFrames;
    frame = QImage(size, format);
    return frame;
}

void FramePool::Clear()
{
    for (QImage& frame : m_frames)
        frame = QImage();
    m_next = 0;
}
