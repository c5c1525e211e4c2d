/*
 * Paints the frame, caption and close box of a frameless dialog and handles the mouse for them.
 * CloseBox is the one rectangle used for painting, hover and clicks, so they cannot drift apart. A
 * press outside it starts a drag, which mouse moves carry on and a release ends; with no drag
 * running, moves just switch the highlight of the box. FitColumnsToTheirTexts stands apart from
 * this and works on the child controls as they are placed when it is called.
 */
#include "common/chrome/CaptionFrameDialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <map>
#include <vector>

namespace {

const QColor kOuter(146, 143, 130);
const QColor kInner(239, 237, 222);
const QColor kHover(193, 210, 238);

}  // namespace

CaptionFrameDialog::CaptionFrameDialog(Look look, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_look(look)
{
    // Without tracking, moves arrive only while a button is down, and the close box would not
    // light up under a passing cursor.
    setMouseTracking(true);
}

void CaptionFrameDialog::SetCaptionTitle(const QString& title)
{
    m_title = title;
    setWindowTitle(title);
    update();
}

QRect CaptionFrameDialog::CloseBox() const
{
    // A QRect made from two points includes both corners: with ControlLook and a width of 200 it
    // covers x 180 to 195 and y 4 to 18.
    return QRect(QPoint(width() - m_look.closeLeft, 4), QPoint(width() - 5, m_look.closeBottom));
}

void CaptionFrameDialog::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(rect(), m_look.client);
    painter.fillRect(3, 3, w - 6, m_look.captionHeight, CaptionColour());
    // Each row holds the outer band of one side and the inner line that is painted over its
    // innermost pixels, so the order of the two fills matters.
    const QRect strips[4][2] = {
        {{0, 0, 3, h}, {2, 3, 1, h - 6}},
        {{w - 3, 0, 3, h}, {w - 3, 3, 1, h - 6}},
        {{3, 0, w - 6, 3}, {3, 2, w - 6, 1}},
        {{3, h - 3, w - 6, 3}, {3, h - 3, w - 6, 1}},
    };
    for (const auto& strip : strips) {
        painter.fillRect(strip[0], kOuter);
        painter.fillRect(strip[1], kInner);
    }
    QFont font = this->font();
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // drawText takes the baseline while titleOrigin is the top of the text, so the ascent is
    // added.
    painter.drawText(m_look.titleOrigin + QPoint(0, painter.fontMetrics().ascent()), m_title);
    const QRect box = CloseBox();
    painter.fillRect(box, m_closeHot ? kHover : CaptionColour());
    font.setPixelSize(9);
    painter.setFont(font);
    painter.setPen(m_closeHot ? Qt::black : Qt::white);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("X"));
    // Comes last so that the extras lie on top; the painter still has the small bold font and the
    // pen of the "X".
    PaintCaptionExtras(painter);
}

void CaptionFrameDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (CloseBox().contains(event->position().toPoint()))
        return;
    m_dragging = true;
    m_anchor = event->position().toPoint();
    setCursor(Qt::SizeAllCursor);
    // Needs the releaseMouse of the release handler, or the dialog would keep all mouse input.
    grabMouse();
}

void CaptionFrameDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // The position is relative to the dialog, so moving it brings the cursor back over the
        // anchor. With the anchor at (10, 10), a cursor at (15, 12) moves the dialog by (5, 2).
        move(pos() + event->position().toPoint() - m_anchor);
        return;
    }
    const bool hot = CloseBox().contains(event->position().toPoint());
    if (hot != m_closeHot) {
        m_closeHot = hot;
        update(CloseBox().adjusted(-1, -1, 1, 1));
    }
}

void CaptionFrameDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        releaseMouse();
        unsetCursor();
    }
    // Queued, so the dialog is rejected from the event loop once this handler has returned, not
    // while it is still running.
    if (event->button() == Qt::LeftButton && CloseBox().contains(event->position().toPoint()))
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void CaptionFrameDialog::leaveEvent(QEvent* event)
{
    QDialog::leaveEvent(event);
    // No move event follows once the cursor is outside, so the highlight has to be cleared here.
    if (!m_dragging && m_closeHot) {
        m_closeHot = false;
        update(CloseBox().adjusted(-1, -1, 1, 1));
    }
}

void CaptionFrameDialog::FitColumnsToTheirTexts()
{
    // The columns: the controls that start at the same x, left to right.
    std::map<int, std::vector<QWidget*>> columns;
    // Direct children only: deeper ones have positions relative to their own parent and move along
    // with it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        columns[child->x()].push_back(child);
    int shift = 0;
    int right = 0;
    for (auto& [x, widgets] : columns) {
        int grow = 0;
        for (QWidget* widget : widgets) {
            // Only widgets with texts are measured and widened; others, such as sliders, move
            // along but keep their width. As `grow` starts at 0, no column shrinks.
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
                grow = std::max(grow, widget->sizeHint().width() - widget->width());
        }
        // Every column right of one that grew moves along by what those grew.
        for (QWidget* widget : widgets) {
            widget->move(widget->x() + shift, widget->y());
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
                widget->resize(widget->width() + grow, widget->height());
            right = std::max(right, widget->x() + widget->width());
        }
        // Added after the column has moved, so its own growth shifts only those to its right. If
        // columns at 10 and 100 grow by 20 and 5, they end at 10 and 120, and a 200-pixel dialog
        // becomes at least 225 wide.
        shift += grow;
    }
    if (shift > 0)
        setFixedWidth(std::max(width() + shift, right + 5));
}
