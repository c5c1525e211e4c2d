/*
 * Lays a row of stops out evenly over the control's width and paints them through Render into an
 * image that paintEvent copies to the screen. Create must come before AddItem, which refuses items
 * until then. Layout refreshes the stop positions on creation, on each added item and on each
 * resize, and both Render and PickAt rely on them. Mouse moves and releases go to PickAt, which
 * changes m_selected; focus changes repaint because Render draws the focus frame.
 */
#include "Caltrin/ui/CSliderCtrlEx.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace caltrin {
namespace {

const QColor kShades[4] = {QColor(144, 156, 153), QColor(242, 241, 233), QColor(240, 237, 224), QColor(255, 255, 255)};
const QColor kMark(95, 158, 160);

}  // namespace

bool CSliderCtrlEx::Create(const QRect& rect, QWidget* parent)
{
    setParent(parent);
    setGeometry(rect);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    if (parent)
        setFont(parent->font());
    m_created = true;
    show();
    Layout();
    return true;
}

int CSliderCtrlEx::AddItem(const QString& label, int value)
{
    if (!m_created)
        return -1;
    m_items.push_back({label.left(260), value});
    // One more stop narrows the step, so the earlier stops move too.
    Layout();
    update();
    return Count() - 1;
}

int CSliderCtrlEx::GetItemValue(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<size_t>(index)].value : 0;
}

// No repaint is requested here, so the mark moves with the next paint, for example after Redraw.
void CSliderCtrlEx::SetSelected(int index)
{
    if (index >= 0 && index < Count())
        m_selected = index;
}

// Stop spacing, with 24 pixels kept off the width; 0 without items, which also avoids a division
// by zero. A width of 324 with 5 stops gives 300 / 5 = 60, so Layout puts them at 4, 64, 124, 184
// and 244.
int CSliderCtrlEx::Step() const
{
    return m_items.empty() ? 0 : static_cast<int>(std::lround(static_cast<double>(width() - 24) / Count()));
}

void CSliderCtrlEx::Layout()
{
    if (m_items.empty() || !m_created)
        return;
    const int step = Step();
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        item.x = 4 + static_cast<int>(i) * step;
        item.top = 0;
        item.right = item.x + step;
        item.bottom = height();
    }
}

QImage CSliderCtrlEx::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), palette().color(QPalette::Button));
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPixelSize(12);
    p.setFont(font);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        const int x = item.x, b = item.bottom;
        // The last tick starts two pixels lower but ends at the same row as the others; a lone
        // stop gets the long tick.
        const bool last = i + 1 == m_items.size() && i > 0;
        for (int c = 0; c < 4; ++c)
            p.fillRect(x + c, last ? b - 10 : b - 12, 1, last ? 5 : 7, kShades[c]);
        p.setPen(Qt::black);
        p.drawText(QRect(i == 0 ? x : x - 5, 2, 200, 16), Qt::AlignLeft | Qt::AlignTop, item.label);
        if (static_cast<int>(i) == m_selected) {
            const QPoint corners[3] = {{x - 4, b - 12}, {x + 5, b - 12}, {x, b - 5}};
            p.setPen(Qt::NoPen);
            p.setBrush(kMark);
            p.drawPolygon(corners, 3);
            p.setBrush(Qt::NoBrush);
        }
    }
    if (!m_items.empty()) {
        const int x0 = m_items.front().x;
        // With stops from 4 to 244 the track is 242 long and the unit text starts at 248.
        const int length = m_items.size() > 1 ? m_items.back().x - x0 + 2 : Step();
        for (int r = 0; r < 4; ++r)
            p.fillRect(x0, height() - 4 + r, length, 1, kShades[r]);
        p.setPen(Qt::black);
        p.drawText(QRect(x0 + length + 2, 10, 40, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("ns"));
        if (hasFocus()) {
            p.setPen(QPen(Qt::black, 1, Qt::DotLine));
            p.drawRect(QRect(QPoint(0, 0), QPoint(length + x0 + 18, height() - 1)));
        }
    }
    return image;
}

void CSliderCtrlEx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QImage image = Render();
    // Cuts the picture off after the unit text: 324 - 60 + 4 = 268 columns in the example at Step.
    p.drawImage(QPoint(0, 0), image, QRect(0, 0, width() - Step() + 4, height()));
}

void CSliderCtrlEx::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CSliderCtrlEx::PickAt(int x)
{
    // There is no early exit, so where several stops lie within 4 pixels of x the last one wins.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (std::abs(x - m_items[i].x) <= 4 && static_cast<int>(i) != m_selected) {
            m_selected = static_cast<int>(i);
            update();
        }
    }
}

void CSliderCtrlEx::mousePressEvent(QMouseEvent* event)
{
    // A press only arms dragging; a plain click picks its stop on release.
    setFocus();
    m_dragging = true;
    QWidget::mousePressEvent(event);
}

void CSliderCtrlEx::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        PickAt(event->position().toPoint().x());
    QWidget::mouseMoveEvent(event);
}

void CSliderCtrlEx::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    PickAt(event->position().toPoint().x());
    QWidget::mouseReleaseEvent(event);
}

void CSliderCtrlEx::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void CSliderCtrlEx::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace caltrin
