#include "LevelStatic.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace setup {

namespace {
// The width a text mode widget asks for before its layout gives it one.
constexpr int kPreferredWidth = 420;
}  // namespace

LevelStatic::LevelStatic(QWidget* parent, bool lineMode) : QWidget(parent), m_lineMode(lineMode)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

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
    if (m_lineMode) {
        const QSize text = fontMetrics().size(Qt::TextSingleLine, m_text);
        return {text.width() + 4, text.height() + 4};
    }
    const int width = std::min(fontMetrics().size(0, m_text).width() + 4, kPreferredWidth);
    return {width, heightForWidth(width)};
}

QSize LevelStatic::minimumSizeHint() const
{
    if (m_lineMode)
        return sizeHint();
    return {fontMetrics().averageCharWidth() * 8, fontMetrics().height()};
}

int LevelStatic::LayOutText(int width, QPainter* painter) const
{
    // Each line of the text wrapped at word boundaries, and a word longer than the
    // width (a folder path) where it must be.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal y = 0;
    for (const QString& paragraph : m_text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(width, 1));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        if (painter)
            layout.draw(painter, QPointF(0, 0));
    }
    return static_cast<int>(std::ceil(y));
}

int LevelStatic::heightForWidth(int width) const
{
    if (m_lineMode)
        return sizeHint().height();
    return m_text.isEmpty() ? 0 : LayOutText(width, nullptr);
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
        LayOutText(w, &p);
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
