#pragma once
// A framed, sizeable preview window of the bar page (kind 1) or the gradient page
// (kind 2); it draws its pattern for its current size on every paint.

#include "tools/Tolvik/PatternFrame.h"

#include <QImage>
#include <QWidget>

class CWindowDisplay : public QWidget {
    Q_OBJECT
public:
    CWindowDisplay();

    int kind = 0;
    int width = 1;
    bool horizontal = false;
    uint32_t colour = 0xffffff;

    // Shows the window with its client area at `rect` (screen coordinates).
    bool Create(const QRect& rect);
    bool HasWindow() const { return isVisible(); }
    // The frame of the last paint.
    const QImage& Frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
};
