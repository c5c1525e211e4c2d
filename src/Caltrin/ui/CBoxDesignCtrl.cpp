/*
 * Draws the placed modules and their connection lines into cached pictures and turns mouse input
 * into edits of a BoxLayout that it points to but does not own. Input handlers and zoom calls
 * alter the view, the drawing state or the layout, then mark layers stale through Redraw or
 * RedrawOverlay; paintEvent later repaints the stale layers and copies them to the window. Three
 * coordinate systems meet here: widget pixels, canvas pixels, which include the scroll offset, and
 * LED units, which are canvas pixels divided by the zoom. CreateBuffers has to succeed before
 * modules appear on screen, while RenderView needs no buffers.
 */
#include "Caltrin/ui/CBoxDesignCtrl.h"

#include "Caltrin/model/BoxChainCheck.h"

#include "common/gui/RulerPaintInfo.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace caltrin {

using commongui::RulerPaintInfo;

namespace {

const QColor kBackground(0x33, 0x33, 0x33);
const QColor kCorner(0xCC, 0xCC, 0xCC);
const QColor kModuleFill(0x4A, 0x6F, 0xA5);  // a module without its facade picture
const QColor kLine(0xCC, 0xCC, 0xCC);
const QColor kSelectedLine(0xFF, 0xD7, 0x00);

// A COLORREF keeps red in its lowest byte while QColor takes red first, so 0x00CCC0FF becomes
// QColor(0xFF, 0xC0, 0xCC). Kinds outside 1 to 3 fall back to plain red.
QColor ErrorFill(uint16_t kind)
{
    // COLORREF values 0x00BBGGRR of the check error kinds.
    switch (kind) {
    case 1: return QColor(0xFF, 0xAA, 0xAA);
    case 2: return QColor(0xFF, 0xBB, 0xBB);
    case 3: return QColor(0xFF, 0xC0, 0xCC);
    default: return QColor(0xFF, 0x00, 0x00);
    }
}

// The canvas's label of a module that breaks a chain rule.
std::wstring ErrorText(uint16_t kind)
{
    // A kind outside the PlugSignal to ScanRows range borrows the LoadRange text, so a marked
    // module is still labelled.
    return BoxChainCheck::Message(kind >= BoxChainCheck::PlugSignal && kind <= BoxChainCheck::ScanRows
                                      ? kind
                                      : uint16_t{BoxChainCheck::LoadRange});
}

// The wait cursor while the pictures are made.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each push needs exactly one pop. The deleted copies
    // keep a second destructor from popping a cursor that was not pushed here.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A picture of the canvas: grey where nothing is drawn yet. Null when it cannot be had.
QImage MakePicture(int width, int height, const QColor& fill)
{
    // QImage reports a failed allocation as a null image, not as an exception; the null is passed
    // on and HasBuffers finds it.
    QImage picture(width, height, QImage::Format_RGB32);
    if (!picture.isNull())
        picture.fill(fill);
    return picture;
}

void Cross(QPainter& p, QPoint at, const QColor& colour)
{
    p.setPen(QPen(colour, 2));
    p.drawLine(at.x(), at.y() + 4, at.x() + 8, at.y() + 4);
    p.drawLine(at.x() + 4, at.y(), at.x() + 4, at.y() + 8);
}

}  // namespace

CBoxDesignCtrl::CBoxDesignCtrl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer erases the background with this attribute, so paintEvent has to fill the widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hBar = new QScrollBar(Qt::Horizontal, this);
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_hBar->hide();
    m_vBar->hide();
    m_hBar->setSingleStep(10);
    m_vBar->setSingleStep(10);
    // A scroll made by the user goes from the bar to the view and also drops a half-drawn
    // connection.
    QObject::connect(m_hBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_view.ScrollHorizontalTo(value);
        EndDrawing();
        Redraw();
    });
    QObject::connect(m_vBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_view.ScrollVerticalTo(value);
        EndDrawing();
        Redraw();
    });
}

void CBoxDesignCtrl::SyncScrollBars()
{
    // setRange and setValue can emit valueChanged, whose handlers would end the drawing and
    // repaint. With the signals blocked, the view can push its state into the bars without that
    // echo.
    const QSignalBlocker h(m_hBar), v(m_vBar);
    m_hBar->setVisible(m_view.HorizontalBarShown());
    // Content 900 wide in a view of 600 gives the range 0 to 300; content narrower than the view
    // gives 0 to 0.
    m_hBar->setRange(0, std::max(0, m_view.ContentWidth() - m_view.ViewWidth()));
    m_hBar->setPageStep(std::max(1, m_view.ViewWidth()));
    m_hBar->setValue(m_view.ScrollX());
    m_vBar->setVisible(m_view.VerticalBarShown());
    m_vBar->setRange(0, std::max(0, m_view.ContentHeight() - m_view.ViewHeight()));
    m_vBar->setPageStep(std::max(1, m_view.ViewHeight()));
    m_vBar->setValue(m_view.ScrollY());
}

void CBoxDesignCtrl::SetLayout(BoxLayout* layout)
{
    m_layout = layout;
    EndDrawing();
    Redraw();
}

void CBoxDesignCtrl::ResetCanvas()
{
    m_view = CanvasView();
    // The replaced view took its size with it, so the size is set again before SyncScrollBars
    // computes ranges from it.
    m_view.SetViewSize(width() - 2 * kRuler, height() - 2 * kRuler);
    m_connectionMode = false;
    m_dragging = false;
    EndDrawing();
    if (m_layout)
        m_layout->ClearSelection();
    SyncScrollBars();
    PaintRulers();
    Redraw();
}

// Call this after the layout has been altered: it repaints and then reports to the owner.
// Selecting, zooming and scrolling do not come through here, so they do not count as changes of
// the box.
void CBoxDesignCtrl::Changed()
{
    Redraw();
    if (m_changed)
        m_changed();
}

// The corner in LED units that the view's zoom steps are given; nullopt without a layout or a
// selected module.
std::optional<LedPoint> CBoxDesignCtrl::SelectedCorner()
{
    if (m_layout)
        if (const PlacedModuleRecord* m = m_layout->SelectedModule())
            return LedPoint{m->x, m->y};
    return std::nullopt;
}

int CBoxDesignCtrl::ZoomIn()
{
    const int result = m_view.ZoomIn(SelectedCorner());
    // The points of a connection being drawn are canvas pixels of the old zoom and would be
    // misplaced at the new one, so the drawing is dropped.
    EndDrawing();
    SyncScrollBars();
    PaintRulers();
    Redraw();
    return result;
}

int CBoxDesignCtrl::ZoomOut()
{
    const int result = m_view.ZoomOut(SelectedCorner());
    EndDrawing();
    SyncScrollBars();
    PaintRulers();
    Redraw();
    return result;
}

void CBoxDesignCtrl::Wheel(int delta)
{
    m_view.Wheel(delta);
    EndDrawing();
    SyncScrollBars();
    Redraw();
}

void CBoxDesignCtrl::EndDrawing()
{
    // Start module 0 means that no connection is being drawn; CancelMode and mousePressEvent both
    // test for it.
    m_drawFrom = 0;
    m_drawPoints.clear();
}

void CBoxDesignCtrl::CancelMode()
{
    // Cancelling works in two steps: while a line is being drawn, only the line goes and
    // connection mode stays on; the next call, with nothing being drawn, leaves the mode.
    if (m_drawFrom == 0)
        m_connectionMode = false;
    EndDrawing();
    RedrawOverlay();
}

void CBoxDesignCtrl::ToggleConnectionMode()
{
    m_connectionMode = !m_connectionMode;
    setCursor(m_connectionMode ? Qt::CrossCursor : Qt::ArrowCursor);
    EndDrawing();
    RedrawOverlay();
}

void CBoxDesignCtrl::ToggleLabels()
{
    m_showLabels = !m_showLabels;
    Redraw();
}

bool CBoxDesignCtrl::DeleteSelection()
{
    if (!m_layout || !m_layout->DeleteSelection())
        return false;
    Changed();
    return true;
}

PixelPoint CBoxDesignCtrl::CanvasPoint(QPoint p) const
{
    // The view begins 16 pixels in from the widget's left and top edges, so the ruler is taken off
    // first: widget x 116 is view x 100 before CanvasX maps it to the canvas.
    return {m_view.CanvasX(p.x() - kRuler), m_view.CanvasY(p.y() - kRuler)};
}

void CBoxDesignCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view.SetViewSize(width() - 2 * kRuler, height() - 2 * kRuler);
    // The vertical bar stops 16 pixels short of the bottom, because the horizontal bar runs the
    // full width through that corner.
    m_vBar->setGeometry(width() - kRuler, 0, kRuler, height() - kRuler);
    m_hBar->setGeometry(0, height() - kRuler, width(), kRuler);
    SyncScrollBars();
    Redraw();
}

void CBoxDesignCtrl::RenderView(QImage& image) const
{
    // Draws straight into the caller's image at that image's size; the cached layers and their
    // dirty flags are neither used nor changed.
    QPainter p(&image);
    RenderBase(p, image.size());
    RenderOverlay(p);
}

namespace {

// The labels' font.
QFont CanvasFont()
{
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// A connection line on the view: from its start module's output plug through its
// corner points.
QPolygon LinePolygon(const ConnectionLineRecord& line, const PlacedModuleRecord& start, const CanvasView& view)
{
    // Positions scale with the zoom but plug offsets with the quarter zoom. At zoom 16 and quarter
    // zoom 4, a module at x 10 with outX 6 and no scroll starts its line at 160 + 24 + 4 = 188.
    // Corner points are fractional LED units, truncated to pixels after scaling.
    const int z = view.Zoom();
    const float q = view.QuarterZoom();
    const int sx = view.ScrollX(), sy = view.ScrollY();
    QPolygon poly;
    poly << QPoint(start.x * z - sx + static_cast<int>(q * start.outX) + 4,
                   start.y * z - sy + static_cast<int>(q * start.outY) + 4);
    for (const LinePoint& lp : line.points)
        poly << QPoint(static_cast<int>(lp.x * z) - sx, static_cast<int>(lp.y * z) - sy);
    return poly;
}

}  // namespace

// The caller sets CanvasFont on the painter first, since the label and number boxes are measured
// with the painter's font.
void CBoxDesignCtrl::DrawModule(QPainter& p, const PlacedModuleRecord& m, const QRect& rect, bool selected) const
{
    const float q = m_view.QuarterZoom();
    auto plug = [q](int16_t offset) { return static_cast<int>(q * offset); };
    // The selected module is drawn again over the rest, in a gold frame, its label
    // and HUB plug number on white with the label in red.
    const QColor labelFill = selected ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xCC, 0xCC, 0xCC);
    const QColor labelText = selected ? QColor(0xFF, 0, 0) : QColor(0x10, 0x51, 0x33);
    // The error fill takes precedence over the facade picture, but only for an unselected module;
    // once selected, a faulty module shows its ordinary body and no error text.
    if (m.checkError != 0 && !selected) {
        p.fillRect(rect, ErrorFill(m.checkError));
        if (m_showLabels) {
            p.setPen(QColor(0xFF, 0xD7, 0x00));
            p.drawText(rect.left(), rect.top() + 20 + 13, QString::fromStdWString(ErrorText(m.checkError)));
        }
    } else if (!m_facade.isNull()) {
        p.drawImage(rect, m_facade);
    } else {
        p.fillRect(rect, kModuleFill);
    }
    if (selected) {
        p.setPen(QPen(kSelectedLine, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
    }
    const QPoint p1(rect.left() + plug(m.inX), rect.top() + plug(m.inY));
    const QPoint p2(rect.left() + plug(m.outX), rect.top() + plug(m.outY));
    if (m_showLabels) {
        const QString label = QStringLiteral("%1[%2,%3]").arg(QString::fromStdWString(m.name)).arg(m.x).arg(m.y);
        const QRect box = p.fontMetrics().boundingRect(label);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect.left(), rect.top(), box.width() + 10, box.height() + 1), 2, 2);
        p.fillPath(path, labelFill);
        p.setPen(labelText);
        // drawText at a point puts the baseline there, so the ascent is added to keep the text
        // inside its box.
        p.drawText(rect.left(), rect.top() + p.fontMetrics().ascent(), label);
    }
    Cross(p, p1, QColor(0xFF, 0, 0));
    Cross(p, p2, QColor(0, 0x80, 0));
    // 255 marks a module without a HUB plug; no number is drawn beside its input cross.
    if (m.hubPlug != 255) {
        const QString number = QString::number(m.hubPlug);
        const QRect box = p.fontMetrics().boundingRect(number);
        p.fillRect(QRect(p1.x() + 12, p1.y() - 4, box.width() + 2, box.height() + 2), labelFill);
        p.setPen(Qt::black);
        p.drawText(p1.x() + 13, p1.y() - 4 + p.fontMetrics().ascent(), number);
    }
}

void CBoxDesignCtrl::RenderBase(QPainter& p, QSize size) const
{
    p.fillRect(QRect(QPoint(0, 0), size), kBackground);
    if (!m_layout)
        return;
    const int z = m_view.Zoom();
    const int sx = m_view.ScrollX(), sy = m_view.ScrollY();
    const QRect viewRect(QPoint(0, 0), size);
    p.setFont(CanvasFont());
    for (const PlacedModuleRecord& m : m_layout->Modules()) {
        const QRect rect(m.x * z - sx, m.y * z - sy, m.width * z, m.height * z);
        // Modules wholly outside the view are skipped, which keeps painting cheap for a large box.
        if (rect.intersects(viewRect))
            DrawModule(p, m, rect, false);
    }
    // The lines over the module bodies, so that no module hides the end of a line;
    // also the line that leaves a chain's first module.
    p.setPen(QPen(kLine, 2));
    for (const ConnectionLineRecord& line : m_layout->Lines())
        if (const PlacedModuleRecord* start = m_layout->FindModule(line.startModule))
            p.drawPolyline(LinePolygon(line, *start, m_view));
}

void CBoxDesignCtrl::RenderOverlay(QPainter& p) const
{
    // Adds highlights only and expects the base picture to be underneath already.
    if (!m_layout)
        return;
    const int z = m_view.Zoom();
    const int sx = m_view.ScrollX(), sy = m_view.ScrollY();
    if (m_layout->SelectionKind() == BoxLayout::Selection::Line) {
        for (const ConnectionLineRecord& line : m_layout->Lines()) {
            const PlacedModuleRecord* start = m_layout->FindModule(line.startModule);
            if (start && line.number == m_layout->SelectedNumber()) {
                p.setPen(QPen(kSelectedLine, 2));
                p.drawPolyline(LinePolygon(line, *start, m_view));
            }
        }
    }
    // A single point makes no segment. These points are canvas pixels, so only the scroll is taken
    // off, whereas the points of a finished line must be scaled by the zoom first.
    if (m_drawPoints.size() > 1) {
        QPolygon poly;
        for (const PixelPoint& pt : m_drawPoints)
            poly << QPoint(pt.x - sx, pt.y - sy);
        p.setPen(QPen(kSelectedLine, 2));
        p.drawPolyline(poly);
    }
    if (const PlacedModuleRecord* m = const_cast<BoxLayout*>(m_layout)->SelectedModule()) {
        p.setFont(CanvasFont());
        DrawModule(p, *m, QRect(m->x * z - sx, m->y * z - sy, m->width * z, m->height * z), true);
    }
}

int CBoxDesignCtrl::CreateBuffers()
{
    const WaitCursor wait;
    // Only missing pictures are made, so a call after a failure keeps those obtained before.
    for (QImage* layer : {&m_base, &m_overlay})
        if (layer->isNull())
            *layer = MakePicture(kLayer, kLayer, kBackground);
    // Clearing the remembered zoom makes PaintRulers paint a newly made ruler even though the
    // view's zoom has not changed.
    if (m_topRuler.isNull() || m_leftRuler.isNull())
        m_rulerZoom = 0;
    if (m_topRuler.isNull())
        m_topRuler = MakePicture(kTopRulerLength, kRuler, kCorner);
    if (m_leftRuler.isNull())
        m_leftRuler = MakePicture(kRuler, kLeftRulerLength, kCorner);
    if (!HasBuffers())
        return -1;
    PaintRulers();
    Redraw();
    return 0;
}

bool CBoxDesignCtrl::HasBuffers() const
{
    return !m_base.isNull() && !m_overlay.isNull() && !m_topRuler.isNull() && !m_leftRuler.isNull();
}

void CBoxDesignCtrl::PaintRulers()
{
    // A ruler picture depends on the zoom alone; scrolling just copies another part of it, so an
    // unchanged zoom needs no painting.
    if (m_topRuler.isNull() || m_leftRuler.isNull() || m_rulerZoom == m_view.Zoom())
        return;
    RulerPaintInfo top;
    top.step = static_cast<float>(m_view.Zoom());
    top.orientation = 0;
    top.width = kTopRulerLength;
    top.height = kRuler;
    top.origin = 0;
    {
        QPainter p(&m_topRuler);
        top.Draw(p, RulerPaintInfo::Variant::Box);
    }
    RulerPaintInfo left = top;
    left.orientation = 1;
    left.width = kRuler;
    left.height = kLeftRulerLength;
    QPainter p(&m_leftRuler);
    left.Draw(p, RulerPaintInfo::Variant::Box);
    m_rulerZoom = m_view.Zoom();
}

void CBoxDesignCtrl::Redraw()
{
    // Nothing is painted here. Qt merges pending update() requests, so several calls in one
    // handler usually cost a single paint.
    m_baseDirty = true;
    m_overlayDirty = true;
    update();
}

void CBoxDesignCtrl::RedrawOverlay()
{
    m_overlayDirty = true;
    update();
}

void CBoxDesignCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A widget less than 32 pixels wide or high would give a negative view size, hence the floor
    // of 0.
    const int w = std::max(0, width() - 2 * kRuler), h = std::max(0, height() - 2 * kRuler);
    p.fillRect(0, 0, kRuler, kRuler, kCorner);
    if (!HasBuffers()) {
        // Without its pictures the canvas shows its grey only.
        p.fillRect(kRuler, 0, w, kRuler, kCorner);
        p.fillRect(0, kRuler, kRuler, h, kCorner);
        p.fillRect(kRuler, kRuler, w, h, kBackground);
    } else {
        p.drawImage(QPoint(kRuler, 0), m_topRuler, QRect(m_view.ScrollX(), 0, w, kRuler));
        p.drawImage(QPoint(0, kRuler), m_leftRuler, QRect(0, m_view.ScrollY(), kRuler, h));
        const QSize size(std::min(w, kLayer), std::min(h, kLayer));
        if (m_baseDirty) {
            QPainter base(&m_base);
            RenderBase(base, size);
            m_baseDirty = false;
            // The overlay starts from a copy of the base, so a fresh base makes the old overlay
            // stale.
            m_overlayDirty = true;
        }
        // With no selection and no line being drawn, the base is shown directly and the overlay
        // keeps its dirty flag until it is needed.
        const bool overlay = (m_layout && m_layout->SelectionKind() != BoxLayout::Selection::None) ||
                             m_drawPoints.size() > 1;
        if (overlay && m_overlayDirty) {
            QPainter top(&m_overlay);
            top.drawImage(QPoint(0, 0), m_base, QRect(QPoint(0, 0), size));
            RenderOverlay(top);
            m_overlayDirty = false;
        }
        p.drawImage(QPoint(kRuler, kRuler), overlay ? m_overlay : m_base, QRect(QPoint(0, 0), size));
    }
    p.fillRect(width() - kRuler, 0, kRuler, height(), kCorner);
    p.fillRect(0, height() - kRuler, width(), kRuler, kCorner);
}

void CBoxDesignCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!m_layout)
        return;
    const PixelPoint at = CanvasPoint(event->position().toPoint());
    const int z = m_view.Zoom();
    const float q = m_view.QuarterZoom();
    if (m_connectionMode) {
        if (event->button() == Qt::RightButton) {
            // A right click finishes the connection at the last corner already placed, not at the
            // click itself. If no module plug lies there, or there are fewer than two points, the
            // line is dropped.
            if (m_drawFrom != 0 && m_drawPoints.size() > 1) {
                const PlacedModuleRecord* end = m_layout->ModulePlugAt(m_drawPoints.back(), z, q);
                std::vector<LinePoint> points;
                // Points are stored in LED units so that the line keeps its place at other zooms:
                // pixel 168 at zoom 16 becomes 10.5.
                for (const PixelPoint& pt : m_drawPoints)
                    points.push_back({static_cast<double>(pt.x) / z, static_cast<double>(pt.y) / z});
                // EndDrawing resets m_drawFrom, so the start number is copied before the call.
                const int32_t from = m_drawFrom;
                EndDrawing();
                if (end && m_layout->Connect(from, end->number, std::move(points)) != 0) {
                    Changed();
                    return;
                }
            }
            EndDrawing();
            RedrawOverlay();
            return;
        }
        if (event->button() != Qt::LeftButton)
            return;
        if (m_drawFrom == 0) {
            int plug = 0;
            const PlacedModuleRecord* m = m_layout->ModulePlugAt(at, z, q, &plug);
            // A module that already has a line starting from it cannot start a second one.
            if (m && m->lineStarting == 0) {
                m_drawFrom = m->number;
                m_drawPoints = {at};
                setCursor(Qt::SizeAllCursor);
            }
        } else if (!(at == m_drawPoints.back())) {
            // Corners snap to a right angle with the last point.
            const PixelPoint last = m_drawPoints.back();
            // The axis with the smaller movement keeps the last point's value. From (100, 100), a
            // click at (130, 108) gives the corner (130, 100); on a tie the segment runs
            // horizontally.
            PixelPoint corner = at;
            if (std::abs(at.x - last.x) < std::abs(at.y - last.y))
                corner.x = last.x;
            else
                corner.y = last.y;
            m_drawPoints.push_back(corner);
        }
        RedrawOverlay();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_anchor = event->position().toPoint();
    // Only a selected module can be dragged; a click that selects a line leaves dragging off.
    m_dragging = m_layout->SelectAt(at, z, q) && m_layout->SelectionKind() == BoxLayout::Selection::Module;
    setCursor(m_dragging ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    RedrawOverlay();
}

void CBoxDesignCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_layout || !m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint now = event->position().toPoint();
    const int z = m_view.Zoom();
    // Modules move by whole LEDs. At zoom 16 a 40 pixel movement gives 2 LEDs; the anchor advances
    // by 32 and the other 8 pixels count towards the next event.
    const int dx = (now.x() - m_anchor.x()) / z;
    const int dy = (now.y() - m_anchor.y()) / z;
    if (dx == 0 && dy == 0)
        return;
    m_anchor += QPoint(dx * z, dy * z);
    if (m_layout->MoveSelected(dx, dy))
        Changed();
}

void CBoxDesignCtrl::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    // In connection mode the cursor is left alone, as it shows the state of the drawing.
    if (!m_connectionMode)
        unsetCursor();
    RedrawOverlay();
}

void CBoxDesignCtrl::wheelEvent(QWheelEvent* event)
{
    Wheel(event->angleDelta().y());
}

}  // namespace caltrin
