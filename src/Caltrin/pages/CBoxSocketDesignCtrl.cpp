/*
 * Shows a box picture enlarged by a whole factor and lets the user drag its two points, A and B.
 * Three coordinate systems meet here: widget pixels, pixels of the square canvas on which the
 * picture is centred, and picture pixels, which the record stores. Mouse positions pass through
 * CanvasPoint to Press and Move, which use Origin and m_scale to get to picture pixels. The drawn
 * canvas is cached in m_canvas: Redraw drops it and the next paint builds it again, while
 * scrolling just shows another part of it. SetRecord chooses the record, and ShowPage then sets up
 * scale, scroll position and rulers.
 */
#include "Caltrin/pages/CBoxSocketDesignCtrl.h"

#include "Caltrin/file/BoxPageFields.h"
#include "common/gui/RulerPaintInfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace caltrin {

using commongui::RulerPaintInfo;

namespace {

const QColor kGrey(0x33, 0x33, 0x33);
const QColor kRed(255, 0, 0);
const QColor kGold(255, 215, 0);
const QColor kCorner(204, 204, 204);
constexpr int kGrab = 6;  // half the side of a point's marker square
constexpr int kScrollStep = 2;
constexpr int kWheelStep = 20;

}  // namespace

// m_record starts at the control's own record and SetRecord never sets it to null, so the other
// methods use it unchecked.
CBoxSocketDesignCtrl::CBoxSocketDesignCtrl(QWidget* parent) : QWidget(parent), m_record(&m_own)
{
    // Qt does not clear the background before a paint, so paintEvent has to cover the area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    struct Axis {
        QScrollBar* bar;
        int* offset;
    };
    for (const Axis axis : {Axis{m_hBar, &m_scrollX}, Axis{m_vBar, &m_scrollY}}) {
        axis.bar->hide();
        axis.bar->setSingleStep(kScrollStep);
        // A page step moves the view as far as a line step; the bar's page is the
        // window, which sizes its thumb.
        QObject::connect(axis.bar, &QScrollBar::actionTriggered, this, [bar = axis.bar](int action) {
            // actionTriggered arrives before the bar takes over its new position, so setting the
            // slider position here replaces the page step: with a value of 100 the bar goes to
            // 102, however large its page is.
            if (action == QAbstractSlider::SliderPageStepAdd)
                bar->setSliderPosition(std::min(bar->value() + kScrollStep, bar->maximum()));
            else if (action == QAbstractSlider::SliderPageStepSub)
                bar->setSliderPosition(std::max(bar->value() - kScrollStep, bar->minimum()));
        });
        QObject::connect(axis.bar, &QScrollBar::valueChanged, this, [this, offset = axis.offset](int value) {
            *offset = value;
            // The canvas content has not changed, so the cached image is kept and just drawn at
            // the new offset.
            update();
        });
    }
}

// The record is not owned and must stay alive until another one is set. The fallback is used when
// the record has no picture data; data that cannot be decoded gives a null image, and RenderCanvas
// then draws the frame without a picture. Scale, scroll position and rulers are left alone here.
void CBoxSocketDesignCtrl::SetRecord(BoxSocketRecord* record, const QImage& fallback)
{
    m_record = record ? record : &m_own;
    m_picture = m_record->picture.empty()
                    ? fallback
                    : QImage::fromData(m_record->picture.data(), static_cast<int>(m_record->picture.size()));
    Redraw();
}

bool CBoxSocketDesignCtrl::HasPictureSize() const { return m_record->pictureWidth > 0 && m_record->pictureHeight > 0; }

void CBoxSocketDesignCtrl::ShowPage()
{
    if (!HasPictureSize()) {
        m_hBar->hide();
        m_vBar->hide();
        m_scrollX = m_scrollY = 0;
        Redraw();
        return;
    }
    BoxPageFields::DefaultPoints(*m_record, m_record->pictureWidth, m_record->pictureHeight);
    m_scale = 1;
    // Centre sets the offsets, and FitScrollBars below limits them and passes them on to the bars,
    // so it has to come later.
    Centre();
    PaintRulers();
    m_hBar->show();
    m_vBar->show();
    FitScrollBars();
    Redraw();
}

// Puts the middle of the canvas in the middle of the view, which is the widget less a ruler's
// width on each side. With a canvas of 1000, rulers of 20 and a widget of 440, the view is 400
// wide and the offset is (1000 + 40 - 440) / 2 = 300, showing 300 to 700.
void CBoxSocketDesignCtrl::Centre()
{
    m_scrollX = std::max(0, (kCanvas + 2 * kRuler - width()) / 2);
    m_scrollY = std::max(0, (kCanvas + 2 * kRuler - height()) / 2);
}

void CBoxSocketDesignCtrl::FitScrollBars()
{
    struct Axis {
        QScrollBar* bar;
        int* offset;
        int window;
    };
    for (const Axis axis : {Axis{m_hBar, &m_scrollX, width()}, Axis{m_vBar, &m_scrollY, height()}}) {
        // Without this, setRange could cut the bar's old value to the new range and send
        // valueChanged, which would overwrite the offset before it is read below. With an old
        // value of 300 and a new maximum of 200, the centred offset would become 200.
        const QSignalBlocker block(axis.bar);
        if (axis.window < kCanvas) {
            axis.bar->show();
            axis.bar->setRange(0, kCanvas - axis.window);
            axis.bar->setPageStep(axis.window);
            *axis.offset = std::clamp(*axis.offset, 0, kCanvas - axis.window);
            axis.bar->setValue(*axis.offset);
        } else {
            axis.bar->hide();
            *axis.offset = 0;
            axis.bar->setValue(0);
        }
    }
    // Needed because the blocked signals did not ask for a repaint.
    update();
}

// The rulers are drawn for the whole canvas length, and paintEvent cuts out the part in view, so
// scrolling needs no new ones. They depend on the scale and on the picture's origin, and have to
// be redrawn when either changes.
void CBoxSocketDesignCtrl::PaintRulers()
{
    const QPoint o = Origin();
    RulerPaintInfo top;
    top.step = static_cast<float>(m_scale);
    top.orientation = 0;
    top.width = kCanvas;
    top.height = kRuler;
    top.origin = o.x();
    m_topRuler = QImage(kCanvas, kRuler, QImage::Format_RGB32);
    {
        QPainter p(&m_topRuler);
        top.Draw(p, RulerPaintInfo::Variant::Box);
    }
    RulerPaintInfo left = top;
    left.orientation = 1;
    left.width = kRuler;
    left.height = kCanvas;
    left.origin = o.y();
    m_leftRuler = QImage(kRuler, kCanvas, QImage::Format_RGB32);
    QPainter p(&m_leftRuler);
    left.Draw(p, RulerPaintInfo::Variant::Box);
}

bool CBoxSocketDesignCtrl::ZoomIn()
{
    if (!BoxPageFields::ScaleFits(m_record->pictureWidth, m_record->pictureHeight, m_scale + 1))
        return false;
    ++m_scale;
    Centre();
    PaintRulers();
    FitScrollBars();
    Redraw();
    return true;
}

bool CBoxSocketDesignCtrl::ZoomOut()
{
    // The scale stays at 1 or more here, which Move relies on when it divides by it.
    if (m_scale <= 1 || !HasPictureSize())
        return false;
    --m_scale;
    Centre();
    PaintRulers();
    FitScrollBars();
    Redraw();
    return true;
}

void CBoxSocketDesignCtrl::Wheel(int delta)
{
    // A hidden bar means there is nothing to scroll to, so the limit of 0 holds the view at the
    // top.
    const int limit = m_vBar->isHidden() ? 0 : m_vBar->maximum();
    m_scrollY = std::clamp(m_scrollY + (delta < 0 ? kWheelStep : -kWheelStep), 0, limit);
    // The offset is already set and one update follows, so the bar is moved silently.
    const QSignalBlocker block(m_vBar);
    m_vBar->setValue(m_scrollY);
    update();
}

void CBoxSocketDesignCtrl::Redraw()
{
    m_canvas = QImage();
    update();
}

// The picture's top left corner on the canvas. On a canvas of 1000, a picture 128 wide at scale 3
// starts at (1000 - 384) / 2 = 308.
QPoint CBoxSocketDesignCtrl::Origin() const
{
    return QPoint((kCanvas - m_record->pictureWidth * m_scale) / 2, (kCanvas - m_record->pictureHeight * m_scale) / 2);
}

QImage CBoxSocketDesignCtrl::RenderCanvas() const
{
    QImage canvas(kCanvas, kCanvas, QImage::Format_RGB32);
    canvas.fill(kGrey);
    const int w = m_record->pictureWidth * m_scale, h = m_record->pictureHeight * m_scale;
    if (w <= 0 || h <= 0)
        return canvas;
    QPainter p(&canvas);
    const QPoint o = Origin();
    // The image is stretched to the record's picture size times the scale, whatever its own size
    // is, so that the points stay in the record's pixels.
    if (!m_picture.isNull())
        p.drawImage(QRect(o, QSize(w, h)), m_picture);
    p.setPen(QPen(kRed, 2));
    // The rectangle lies 2 pixels outside the picture, so the 2 pixel pen does not cover the
    // picture's edge.
    p.drawRect(QRect(o - QPoint(2, 2), QSize(w + 4, h + 4)));
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPointSize(10);
    p.setFont(font);
    const struct {
        int x, y, labelGap;
        const char* name;
    } points[] = {{m_record->ax, m_record->ay, 6, "A"}, {m_record->bx, m_record->by, 8, "B"}};
    for (const auto& pt : points) {
        // The cross is placed in scaled pixels but labelled with the stored values: at scale 3,
        // point A at 10,20 is drawn 30,60 from the origin and reads A(10,20).
        const QPoint at = o + QPoint(pt.x * m_scale, pt.y * m_scale);
        p.setPen(QPen(kRed, 1));
        p.drawLine(at - QPoint(4, 0), at + QPoint(4, 0));
        p.drawLine(at - QPoint(0, 4), at + QPoint(0, 4));
        p.setPen(kGold);
        p.drawText(at + QPoint(pt.labelGap, 0), QStringLiteral("%1(%2,%3)").arg(pt.name).arg(pt.x).arg(pt.y));
    }
    return canvas;
}

void CBoxSocketDesignCtrl::Press(QPoint c)
{
    const QPoint o = Origin();
    const QPoint a = o + QPoint(m_record->ax * m_scale, m_record->ay * m_scale);
    const QPoint b = o + QPoint(m_record->bx * m_scale, m_record->by * m_scale);
    auto near = [c](QPoint p) { return std::abs(c.x() - p.x()) <= kGrab && std::abs(c.y() - p.y()) <= kGrab; };
    // A is tested first, so it is the one taken when both points lie under the mouse. -1 makes
    // Move ignore the drag.
    m_grabbed = near(a) ? 0 : near(b) ? 1 : -1;
}

void CBoxSocketDesignCtrl::Move(QPoint c)
{
    if (m_grabbed < 0)
        return;
    const QPoint o = Origin();
    // Whole number division maps each block of screen pixels to one picture pixel: at scale 3,
    // distances of 30, 31 and 32 all give 10.
    const int x = (c.x() - o.x()) / m_scale, y = (c.y() - o.y()) / m_scale;
    const int oldX = m_grabbed == 0 ? m_record->ax : m_record->bx;
    const int oldY = m_grabbed == 0 ? m_record->ay : m_record->by;
    BoxPageFields::MovePoint(*m_record, m_grabbed, x, y);
    // The point is read back after MovePoint, so a drag that leaves it in place causes neither a
    // redraw nor a call of m_changed.
    if ((m_grabbed == 0 ? m_record->ax : m_record->bx) != oldX || (m_grabbed == 0 ? m_record->ay : m_record->by) != oldY) {
        Redraw();
        if (m_changed)
            m_changed();
    }
}

// The reverse of the shift paintEvent draws with: with a ruler of 20 and an offset of 300, widget
// position 50 is canvas position 330. Without a picture size no rulers are drawn, so there is no
// inset.
QPoint CBoxSocketDesignCtrl::CanvasPoint(QPoint widget) const
{
    const int inset = HasPictureSize() ? kRuler : 0;
    return widget - QPoint(inset, inset) + QPoint(m_scrollX, m_scrollY);
}

void CBoxSocketDesignCtrl::paintEvent(QPaintEvent*)
{
    if (m_canvas.isNull())
        m_canvas = RenderCanvas();
    QPainter p(this);
    if (!HasPictureSize()) {
        p.drawImage(QPoint(0, 0), m_canvas, QRect(m_scrollX, m_scrollY, width(), height()));
        return;
    }
    const int w = std::max(0, width() - 2 * kRuler), h = std::max(0, height() - 2 * kRuler);
    p.fillRect(0, 0, kRuler, kRuler, kCorner);
    // Each ruler follows the offset of its own axis and keeps its place on the other, so it stays
    // at the edge while the canvas moves.
    p.drawImage(QPoint(kRuler, 0), m_topRuler, QRect(m_scrollX, 0, w, kRuler));
    p.drawImage(QPoint(0, kRuler), m_leftRuler, QRect(0, m_scrollY, kRuler, h));
    p.drawImage(QPoint(kRuler, kRuler), m_canvas, QRect(m_scrollX, m_scrollY, w, h));
    // The strips beside the view that no scroll bar covers.
    p.fillRect(width() - kRuler, 0, kRuler, height(), kCorner);
    p.fillRect(0, height() - kRuler, width(), kRuler, kCorner);
}

void CBoxSocketDesignCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The vertical bar stops above the bottom strip, because the horizontal bar takes the full
    // width, corner included.
    m_vBar->setGeometry(width() - kRuler, 0, kRuler, height() - kRuler);
    m_hBar->setGeometry(0, height() - kRuler, width(), kRuler);
    if (!m_hBar->isHidden() || !m_vBar->isHidden()) {
        // A resize centres the view again and gives up the position the user had scrolled to.
        Centre();
        FitScrollBars();
    }
}

void CBoxSocketDesignCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Press(CanvasPoint(event->position().toPoint()));
}

void CBoxSocketDesignCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // A move event reports no single button, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton)
        Move(CanvasPoint(event->position().toPoint()));
}

void CBoxSocketDesignCtrl::mouseReleaseEvent(QMouseEvent*) { Release(); }

void CBoxSocketDesignCtrl::wheelEvent(QWheelEvent* event) { Wheel(event->angleDelta().y()); }

}  // namespace caltrin
