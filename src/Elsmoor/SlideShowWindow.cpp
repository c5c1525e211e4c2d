/*
 * Paints one slide of a fixed set over its host; moving the position only asks for a repaint, and
 * paintEvent then picks the picture.
 */
#include "Elsmoor/SlideShowWindow.h"

#include <QPainter>

#include <algorithm>

namespace elsmoor {

SlideShowWindow::SlideShowWindow(QWidget* host, std::vector<QImage> slides) : QWidget(host), m_slides(std::move(slides))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    PlaceOverHost();
}

void SlideShowWindow::SetPosition(int position)
{
    // The upper end is SlideCount(), not the last index: with 3 slides, position 3 means the show
    // has finished.
    m_position = std::clamp(position, 0, SlideCount());
    update();
}

void SlideShowWindow::PlaceOverHost()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    raise();
}

const QImage* SlideShowWindow::CurrentSlide() const
{
    return m_position < SlideCount() ? &m_slides[size_t(m_position)] : nullptr;
}

void SlideShowWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent keeps Qt from erasing first, so this fill is what shows without slides.
    painter.fillRect(rect(), Qt::black);
    // After the last slide the last one stays, as a finished show does.
    const QImage* slide = CurrentSlide();
    if (!slide && !m_slides.empty())
        slide = &m_slides.back();
    if (slide)
        painter.drawImage(rect(), *slide);
}

}  // namespace elsmoor
