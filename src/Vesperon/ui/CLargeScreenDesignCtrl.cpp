/*
 * Turns mouse and key input into changes of the large screen model and paints the result. Three
 * coordinate systems meet here: screen pixels as the model stores them, canvas pixels (screen
 * pixels times the zoom), and client pixels (canvas pixels less the scroll position plus the
 * ruler). Presses either select and drag or, in connection mode, extend a draft line that enters
 * the model only when it is finished. Edits of boxes and lines go through MarkChanged, which
 * repaints and tells listeners, while changes of the view only repaint.
 */
#include "Vesperon/ui/CLargeScreenDesignCtrl.h"

#include "Vesperon/model/LineElbow.h"

#include "common/gui/ColorRef.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cmath>

namespace vesperon {
namespace {

// Must stay ascending, because zooming steps to the neighbour of the current level. A zoom that is
// not in the table makes both ZoomIn and ZoomOut return false.
constexpr std::array<int, 9> kZoomLevels{1, 2, 4, 6, 8, 10, 12, 14, 16};

QColor FromColorRef(uint32_t c) { return ColorRefToQColor(static_cast<COLORREF>(c)); }

// Projects p onto the line through a and b and clamps the foot to the segment. For p (5, 4), a (0,
// 0) and b (10, 0), t is 50 / 100 = 0.5, the foot is (5, 0) and the distance 4. When a equals b, t
// is 0 and the distance to that point results.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    double t = len2 > 0 ? ((p - a).x() * d.x() + (p - a).y() * d.y()) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

}  // namespace

CLargeScreenDesignCtrl::CLargeScreenDesignCtrl(QWidget* parent)
    : QWidget(parent), m_bars(this, [this](int x, int y) {
          m_scrollX = x;
          m_scrollY = y;
          update();
      })
{
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, moves would arrive only while a button is held, and neither the hover
    // cursor nor the rubber band would follow the mouse.
    setMouseTracking(true);
    UpdateScrollBars();
}

// The kind is kept as well as shown, because the move and release handlers read NoEntry back as
// the sign that a press hit nothing.
void CLargeScreenDesignCtrl::SetCursorKind(CanvasCursor kind)
{
    m_cursor = kind;
    ShowCanvasCursor(*this, kind);
}

CanvasCursor CLargeScreenDesignCtrl::HoverCursor(QPoint client) const
{
    if (m_connectMode)
        return HitConnector(client) ? CanvasCursor::SizeAll : CanvasCursor::Cross;
    return HitBox(client) || HitLine(client) ? CanvasCursor::Hand : CanvasCursor::Default;
}

void CLargeScreenDesignCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateScrollBars();
}

void CLargeScreenDesignCtrl::UpdateScrollBars()
{
    // At zoom 4 the canvas is 2048 * 4 = 8192 pixels on each side.
    const int canvas = kScreenPixels * m_model.zoom;
    m_bars.Update(canvas, canvas, m_scrollX, m_scrollY);
}

void CLargeScreenDesignCtrl::ClearScreen()
{
    m_model.ClearScreen();
    ResetEditing();
}

// Connection mode, zoom and scroll position stay as they are, and Changed is not emitted.
void CLargeScreenDesignCtrl::ResetEditing()
{
    m_selection = Selection::None;
    m_selected = kNoPosition;
    m_draft.reset();
    m_dragAnchor.reset();
    m_dragBase = QImage();
    update();
}

bool CLargeScreenDesignCtrl::AddBox(const design::BoxDesignRecord& design, int x, int y)
{
    const int w = DesignWidth(design), h = DesignHeight(design);
    // The far edge may be 65535 at most: a box 128 wide fits at x 65407 and is refused at 65408.
    // This also keeps the casts below lossless.
    if (w == 0 || h == 0 || x < 0 || y < 0 || x + w > 0xFFFF || y + h > 0xFFFF)
        return false;
    m_model.AddBox(design, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    MarkChanged();
    return true;
}

// Takes the rightmost edge among the boxes with y 0, so gaps between them are not filled: boxes
// 128 wide at x 0 and x 200 give (328, 0). An empty screen gives (0, 0).
QPoint CLargeScreenDesignCtrl::NextFreePlace() const
{
    int right = 0;
    for (const auto& b : m_model.boxItems)
        if (b.y == 0)
            right = std::max(right, b.x + b.width);
    return {right, 0};
}

void CLargeScreenDesignCtrl::MarkChanged()
{
    // An ordered list built for the earlier state must not outlive the change.
    m_model.orderedBoxes.clear();
    update();
    emit Changed();
}

// At zoom 4 and scroll 100, screen x 50 becomes 200 - 100 + 16 = 116. The cast drops fractions of
// a canvas pixel.
QPoint CLargeScreenDesignCtrl::ToClient(double x, double y) const
{
    return {static_cast<int>(x * m_model.zoom) - m_scrollX + kRuler, static_cast<int>(y * m_model.zoom) - m_scrollY + kRuler};
}

bool CLargeScreenDesignCtrl::SetZoom(int zoom)
{
    const int old = m_model.zoom;
    if (m_selection == Selection::Box && m_selected < m_model.boxItems.size()) {
        // The selected box stays where it was on the window.
        const auto& b = m_model.boxItems[m_selected];
        // The box centre lies at (x + width / 2) * zoom on the canvas, so the scroll position has
        // to move by step times that sum. For x 100, width 64 and zoom 2 to 4 the centre goes from
        // 264 to 528, and the scroll grows by 64 + 200 = 264.
        const int step = zoom - old;
        m_scrollX += step * b.width / 2 + step * b.x;
        m_scrollY += step * b.height / 2 + step * b.y;
    } else {
        // Multiplying first keeps the ratio in whole numbers: 300 * 6 / 4 is 450, while 6 / 4
        // alone would round down to 1.
        m_scrollX = m_scrollX * zoom / old;
        m_scrollY = m_scrollY * zoom / old;
    }
    m_scrollX = std::max(0, m_scrollX);
    m_scrollY = std::max(0, m_scrollY);
    m_model.zoom = zoom;
    // The lines' screen points are in canvas pixels and so depend on the zoom just stored.
    m_model.RecomputeScreenPoints();
    UpdateScrollBars();
    update();
    return true;
}

bool CLargeScreenDesignCtrl::ZoomIn()
{
    auto it = std::find(kZoomLevels.begin(), kZoomLevels.end(), m_model.zoom);
    if (it == kZoomLevels.end() || it + 1 == kZoomLevels.end())
        return false;
    return SetZoom(*(it + 1));
}

bool CLargeScreenDesignCtrl::ZoomOut()
{
    auto it = std::find(kZoomLevels.begin(), kZoomLevels.end(), m_model.zoom);
    if (it == kZoomLevels.end() || it == kZoomLevels.begin())
        return false;
    return SetZoom(*(it - 1));
}

// A positive delta moves the view up. Only the lower limit is applied here; UpdateScrollBars sees
// to the upper one.
void CLargeScreenDesignCtrl::Scroll(int delta)
{
    m_scrollY = std::max(0, m_scrollY - delta);
    UpdateScrollBars();
    update();
}

// Works in two stages: the first call drops a line being drawn but stays in connection mode, the
// next one leaves the mode.
void CLargeScreenDesignCtrl::CancelMode()
{
    if (m_draft) {
        m_draft.reset();
        SetCursorKind(CanvasCursor::Cross);
    } else if (m_connectMode) {
        m_connectMode = false;
        SetCursorKind(CanvasCursor::Default);
    }
    m_straightFirst = true;
    update();
}

void CLargeScreenDesignCtrl::ToggleConnectMode()
{
    m_connectMode = !m_connectMode;
    m_draft.reset();
    m_straightFirst = true;
    SetCursorKind(m_connectMode ? CanvasCursor::Cross : CanvasCursor::Default);
    update();
}

void CLargeScreenDesignCtrl::SetLabelsShown(bool shown)
{
    m_labelsShown = shown;
    update();
}

void CLargeScreenDesignCtrl::SetBusy(bool busy)
{
    m_busy = busy;
    update();
}

void CLargeScreenDesignCtrl::SelectBox(size_t box)
{
    // An index out of range clears the kind, yet m_selected still takes the value, so the kind has
    // to be looked at before the index.
    m_selection = box < m_model.boxItems.size() ? Selection::Box : Selection::None;
    m_selected = box;
    update();
}

void CLargeScreenDesignCtrl::SelectLine(size_t line)
{
    m_selection = line < m_model.connectionLines.size() ? Selection::Line : Selection::None;
    m_selected = line;
    update();
}

int CLargeScreenDesignCtrl::DeleteSelection()
{
    // The range is tested along with the kind, because code holding Model() can shorten the lists
    // without touching the selection.
    if (m_selection == Selection::Box && m_selected < m_model.boxItems.size())
        m_model.DeleteBox(m_selected);
    else if (m_selection == Selection::Line && m_selected < m_model.connectionLines.size())
        m_model.DeleteLine(m_selected);
    else
        return -1;
    ResetEditing();  // positions after the deleted entry moved
    MarkChanged();
    return 0;
}

// Undoes the scroll and ruler shift but not the zoom: client x 116 at scroll 100 is canvas x 200.
CanvasPoint CLargeScreenDesignCtrl::ToCanvas(QPoint client) const
{
    return {client.x() + m_scrollX - kRuler, client.y() + m_scrollY - kRuler};
}

std::optional<CLargeScreenDesignCtrl::ConnectorHit> CLargeScreenDesignCtrl::ConnectorAt(CanvasPoint p, bool freeOnly) const
{
    const int z = m_model.zoom;
    for (size_t i = 0; i < m_model.boxItems.size(); ++i) {
        const auto& b = m_model.boxItems[i];
        for (uint16_t c = 1; c <= 2; ++c) {
            const ConnectorPoint cp = c == 1 ? b.connector1 : b.connector2;
            // The square keeps its size at every zoom. A connector centred at canvas x 200 covers
            // 196 to 203, as the right and bottom limits are exclusive.
            const int left = b.x * z + cp.x * z - 4;
            const int top = b.y * z + cp.y * z - 4;
            if (p.x < left || p.x >= left + 8 || p.y < top || p.y >= top + 8)
                continue;
            // Line number 0 marks a free connector. A taken one is skipped rather than ending the
            // search, so a free one at the same spot can still be found.
            if (freeOnly && (c == 1 ? b.connector1LineNumber : b.connector2LineNumber) != 0)
                continue;
            return ConnectorHit{i, c};
        }
    }
    return std::nullopt;
}

std::optional<CLargeScreenDesignCtrl::ConnectorHit> CLargeScreenDesignCtrl::HitConnector(QPoint client) const
{
    return ConnectorAt(ToCanvas(client), true);
}

// Needs an open draft. What gets committed is normally the elbow from the last mouse move, not the
// click: from (100, 100), a click at (180, 130) commits the bend, while (140, 141) is within one
// pixel of 45 degrees and is committed itself.
void CLargeScreenDesignCtrl::CommitPoint(CanvasPoint p)
{
    LineDraft& d = *m_draft;
    const CanvasPoint s = d.segmentStart;
    // A click straight or at 45 degrees from the last point commits the click itself.
    if (std::abs(std::abs(p.y - s.y) - std::abs(p.x - s.x)) <= 1)
        d.elbow = p;
    if (p == s)
        return;
    // After a commit, elbow and segment start are equal until the mouse moves. The click is used
    // then, so that no point is stored twice.
    if (d.elbow == s)
        d.elbow = p;
    // The next segment is bent with the opposite setting of the flag that LineElbow receives.
    m_straightFirst = !m_straightFirst;
    d.segmentStart = d.elbow;
    d.points.push_back(d.segmentStart);
}

void CLargeScreenDesignCtrl::FinishDraft()
{
    m_straightFirst = true;
    if (!m_draft)
        return;
    // The draft is taken out and cleared before any check, so a line that is refused disappears as
    // well.
    LineDraft d = std::move(*m_draft);
    m_draft.reset();
    update();
    if (d.points.size() < 2)
        return;
    // The end: the first box whose connector square holds the last point; it must be
    // free, of the other kind than the start, and on another box.
    const CanvasPoint e = d.points.back();
    // Taken connectors are asked for too, so an occupied one ends the search instead of giving way
    // to a free one underneath.
    const auto end = ConnectorAt(e, false);
    if (!end || end->box == d.start.box || end->connector == d.start.connector)
        return;
    std::vector<PointRecord> unit;
    // Dividing as doubles keeps the exact place for other zooms: canvas 102 at zoom 4 is stored as
    // 25.5.
    for (const auto& p : d.points)
        unit.push_back({static_cast<double>(p.x) / m_model.zoom, static_cast<double>(p.y) / m_model.zoom});
    const auto line = m_model.AddLine(d.start.box, d.start.connector, end->box, end->connector, std::move(unit));
    if (!line)
        return;
    // The points can be moved away only now, since the loop above still reads them.
    m_model.connectionLines[*line].screenPoints = std::move(d.points);
    MarkChanged();
}

std::optional<size_t> CLargeScreenDesignCtrl::HitBox(QPoint client) const
{
    for (size_t i = 0; i < m_model.boxItems.size(); ++i) {
        const auto& b = m_model.boxItems[i];
        // A QRect made from two points includes its second corner, hence the step back by one. A
        // box 64 wide at x 0, zoom 2 and scroll 0 covers client x 16 to 143. Where boxes overlap,
        // the earlier one in the list is hit.
        const QRect r(ToClient(b.x, b.y), ToClient(b.x + b.width, b.y + b.height) - QPoint(1, 1));
        if (r.contains(client))
            return i;
    }
    return std::nullopt;
}

std::optional<size_t> CLargeScreenDesignCtrl::HitLine(QPoint client) const
{
    for (size_t i = 0; i < m_model.connectionLines.size(); ++i) {
        const auto& pts = m_model.connectionLines[i].unitPoints;
        // Writing k + 1 on the left avoids the unsigned wrap that size() - 1 would give for an
        // empty list. The distance is taken in client pixels, so the reach of 3 is the same at
        // every zoom.
        for (size_t k = 0; k + 1 < pts.size(); ++k)
            if (DistanceToSegment(client, ToClient(pts[k].dX, pts[k].dY), ToClient(pts[k + 1].dX, pts[k + 1].dY)) <= 3)
                return i;
    }
    return std::nullopt;
}

void CLargeScreenDesignCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // The right button ends the line at its last committed point; the place of this press is
        // not added.
        if (m_connectMode)
            FinishDraft();
        else
            m_straightFirst = true;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_connectMode) {
        const CanvasPoint at = ToCanvas(p);
        if (m_draft) {
            CommitPoint(at);
        } else if (const auto hit = HitConnector(p)) {
            const auto& b = m_model.boxItems[hit->box];
            const ConnectorPoint cp = hit->connector == 1 ? b.connector1 : b.connector2;
            // The line starts at the connector's centre, even when the press was a few pixels
            // beside it.
            const CanvasPoint centre{(b.x + cp.x) * m_model.zoom, (b.y + cp.y) * m_model.zoom};
            m_draft = LineDraft{*hit, {centre}, centre, centre};
            SetCursorKind(CanvasCursor::SizeAll);
        } else {
            SetCursorKind(CanvasCursor::NoEntry);
        }
        m_rubberEnd = p;
        update();
        return;
    }
    // Lines are tried before boxes, so a line running across a box can still be picked.
    if (const auto line = HitLine(p)) {
        m_selection = Selection::Line;
        m_selected = *line;
    } else if (const auto box = HitBox(p)) {
        // The selection has to be set before the picture is rendered, because View() carries it
        // into the painting.
        m_selection = Selection::Box;
        m_selected = *box;
        m_dragAnchor = p;
        // The picture the outline is dragged over, the box selected in it.
        m_dragBase = CanvasPainter::Render(m_model, View());
    } else {
        m_selection = Selection::None;
        SetCursorKind(CanvasCursor::NoEntry);
    }
    update();
}

void CLargeScreenDesignCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    m_rubberEnd = p;
    if (m_connectMode)
        SetCursorKind(leftHeld ? CanvasCursor::NoEntry : HoverCursor(p));
    else if (!m_dragAnchor && !(leftHeld && m_cursor == CanvasCursor::NoEntry))
        SetCursorKind(HoverCursor(p));  // a press on nothing keeps the no-entry sign while held
    if (m_dragAnchor && m_selection == Selection::Box && m_selected < m_model.boxItems.size()) {
        auto& b = m_model.boxItems[m_selected];
        // Whole screen pixels only. At zoom 4 a move of 7 client pixels gives 1; the anchor
        // advances by 4 and the remaining 3 count towards the next move.
        const int dx = (p.x() - m_dragAnchor->x()) / m_model.zoom;
        const int dy = (p.y() - m_dragAnchor->y()) / m_model.zoom;
        if (dx != 0 || dy != 0) {
            const int nx = std::clamp(b.x + dx, 0, 0xFFFF - b.width);
            const int ny = std::clamp(b.y + dy, 0, 0xFFFF - b.height);
            // The anchor follows the distance really moved. At the edge of the range it stays put,
            // so the box does not turn back until the mouse has returned to where it held the box.
            m_dragAnchor = *m_dragAnchor + QPoint((nx - b.x) * m_model.zoom, (ny - b.y) * m_model.zoom);
            // The shift has to be worked out before b.x and b.y are overwritten. It is applied to
            // the end points of the lines, while their inner points stay.
            const double mx = nx - b.x, my = ny - b.y;
            b.x = static_cast<uint16_t>(nx);
            b.y = static_cast<uint16_t>(ny);
            // The ends of the box's lines follow it.
            for (auto& l : m_model.connectionLines) {
                if (l.unitPoints.empty())
                    continue;
                if (l.fromBoxNumber == b.boxNumber)
                    l.unitPoints.front() = {l.unitPoints.front().dX + mx, l.unitPoints.front().dY + my};
                if (l.toBoxNumber == b.boxNumber)
                    l.unitPoints.back() = {l.unitPoints.back().dX + mx, l.unitPoints.back().dY + my};
            }
            m_model.RecomputeScreenPoints();
            MarkChanged();
        }
    }
    if (m_draft) {
        m_draft->elbow = LineElbow(m_draft->segmentStart, ToCanvas(p), m_straightFirst);
        update();
    }
}

void CLargeScreenDesignCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // NoEntry lasts only as long as the press; the next move chooses the cursor anew.
    if (m_cursor == CanvasCursor::NoEntry)
        SetCursorKind(CanvasCursor::Default);
    if (!m_dragAnchor)
        return;
    // The model already holds the final place from the move events, so only the drag state is
    // dropped and Changed is not emitted again.
    m_dragAnchor.reset();
    m_dragBase = QImage();
    update();  // the box at its new place
}

void CLargeScreenDesignCtrl::keyPressEvent(QKeyEvent* event)
{
    // Other keys go to the base class, which leaves them unhandled so that the parent widget can
    // receive them.
    if (event->key() == Qt::Key_Delete)
        DeleteSelection();
    else if (event->key() == Qt::Key_Escape)
        CancelMode();
    else
        QWidget::keyPressEvent(event);
}

CanvasView CLargeScreenDesignCtrl::View() const
{
    CanvasView view;
    view.client = size();
    view.scrollX = m_scrollX;
    view.scrollY = m_scrollY;
    view.busy = m_busy;
    view.labelsShown = m_labelsShown;
    view.selectionKind = m_selection == Selection::Box    ? CanvasView::Selected::Box
                         : m_selection == Selection::Line ? CanvasView::Selected::Line
                                                          : CanvasView::Selected::None;
    // The index means something only together with selectionKind, since it can be out of range
    // when nothing is selected.
    view.selected = m_selected;
    return view;
}

void CLargeScreenDesignCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const CanvasView view = View();
    // During a drag the stored picture is reused, so the whole canvas need not be painted for each
    // mouse move.
    if (m_dragAnchor && !m_dragBase.isNull()) {
        // The picture as it was, and the dragged box in gold where it is now.
        painter.drawImage(0, 0, m_dragBase);
        CanvasPainter::PaintDragged(painter, m_model, view);
    } else {
        CanvasPainter::Paint(painter, m_model, view);
    }
    if (m_draft) {
        // The line being drawn: its committed points in gold, the rubber band over the
        // elbow to the mouse.
        painter.setClipRect(QRect(kRuler, kRuler, width() - 2 * kRuler, height() - 2 * kRuler));
        // Draft points are in canvas pixels and need this shift. m_rubberEnd is already a client
        // point and is drawn as it is.
        auto client = [this](CanvasPoint c) { return QPoint(c.x - m_scrollX + kRuler, c.y - m_scrollY + kRuler); };
        painter.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 2));
        for (size_t k = 0; k + 1 < m_draft->points.size(); ++k)
            painter.drawLine(client(m_draft->points[k]), client(m_draft->points[k + 1]));
        painter.setPen(QPen(FromColorRef(0x800000), 2));
        painter.drawLine(client(m_draft->segmentStart), client(m_draft->elbow));
        painter.drawLine(client(m_draft->elbow), m_rubberEnd);
    }
}

}  // namespace vesperon
