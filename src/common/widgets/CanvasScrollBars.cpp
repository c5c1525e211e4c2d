#include "common/widgets/CanvasScrollBars.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

CanvasScrollBars::CanvasScrollBars(QWidget* canvas, std::function<void(int scrollX, int scrollY)> scrolled)
    : m_canvas(canvas), m_horizontal(new QScrollBar(Qt::Horizontal, canvas)),
      m_vertical(new QScrollBar(Qt::Vertical, canvas))
{
    const auto report = [this, scrolled] {
        if (scrolled)
            scrolled(m_horizontal->value(), m_vertical->value());
    };
    QObject::connect(m_horizontal, &QScrollBar::valueChanged, canvas, report);
    QObject::connect(m_vertical, &QScrollBar::valueChanged, canvas, report);
}

void CanvasScrollBars::Update(int extentX, int extentY, int& scrollX, int& scrollY)
{
    const int width = m_canvas->width(), height = m_canvas->height();
    const int visibleW = std::max(0, width - 2 * kEdge);
    const int visibleH = std::max(0, height - 2 * kEdge);
    m_horizontal->setGeometry(kEdge, height - kEdge, visibleW, kEdge);
    m_vertical->setGeometry(width - kEdge, kEdge, kEdge, visibleH);
    const int maxX = std::max(0, extentX - visibleW);
    const int maxY = std::max(0, extentY - visibleH);
    scrollX = std::clamp(scrollX, 0, maxX);
    scrollY = std::clamp(scrollY, 0, maxY);
    const struct {
        QScrollBar* bar;
        int max, value, page;
    } bars[] = {{m_horizontal, maxX, scrollX, visibleW}, {m_vertical, maxY, scrollY, visibleH}};
    for (const auto& b : bars) {
        const QSignalBlocker quiet(b.bar);
        b.bar->setRange(0, b.max);
        b.bar->setPageStep(std::max(1, b.page));
        b.bar->setSingleStep(kLineStep);
        b.bar->setValue(b.value);
        b.bar->setVisible(b.max > 0);
    }
}

int CanvasScrollBars::MaxY() const { return m_vertical->maximum(); }
