#include "LevelStatic.h"

#include <QPainter>

namespace setup {

LevelStatic::LevelStatic(QWidget* parent, bool lineMode) : QWidget(parent), m_lineMode(lineMode) {}

void LevelStatic::setText(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

void LevelStatic::setLineMode(bool on)
{
    m_lineMode = on;
    updateGeometry();
    update();
}

QSize LevelStatic::sizeHint() const
{
    if (m_lineMode && m_text.isEmpty())
        return {100, 8};
    const QSize text = fontMetrics().size(0, m_text);
    return {text.width() + 4, text.height() + (m_lineMode ? 4 : 0)};
}

void LevelStatic::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    auto etched = [&](int x, int length) {
        if (length <= 0)
            return;
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(x, h - 2, x + length, h - 2);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(x, h - 1, x + length, h - 1);
    };
    if (!m_lineMode) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, m_text);
        return;
    }
    if (m_text.isEmpty()) {
        etched(2, w - 4);
        return;
    }
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_text);
    const int left = (w - text.width()) / 2;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(left + 2, 0, text.width(), text.height()), Qt::TextSingleLine, m_text);
    etched(0, left - 3);
    etched(left + text.width() + 2, left - 4);
}

}  // namespace setup
