#pragma once
// The window of one slide show: a child of the item's window, covering it, showing
// the current slide scaled to it.

#include <QImage>
#include <QWidget>

#include <vector>

namespace elsmoor {

class SlideShowWindow final : public QWidget {
public:
    SlideShowWindow(QWidget* host, std::vector<QImage> slides);

    int SlideCount() const { return int(m_slides.size()); }
    // The slide shown; SlideCount() once the show ran past its last slide.
    int Position() const { return m_position; }
    void SetPosition(int position);
    // Over the whole host window, on top of its siblings.
    void PlaceOverHost();
    const QImage* CurrentSlide() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QImage> m_slides;
    int m_position = 0;
};

}  // namespace elsmoor
