/*
 * Paints the design in layers: background, screens, connection lines, then the selection on top.
 * Design coordinates are multiplied by the zoom and shifted by the scroll offset, which Origin
 * does once per screen so that everything inside a screen builds on it. The normal picture and the
 * dragged screen share PaintScreen, with a flag for the differences. Nothing here changes the
 * document; the marks left on boxes and lines by a running check only select colours.
 */
#include "Renquist/ui/CanvasPainter.h"

#include "Renquist/model/ScreenFields.h"
#include "common/gui/ColorRef.h"

#include <QFont>
#include <QPolygon>

namespace renquist {
namespace {

constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kGold = 0xFFFFD700;
constexpr QRgb kWhite = 0xFFFFFFFF;

void Cross(QPainter& p, QPoint at)
{
    p.drawLine(at.x() - 4, at.y(), at.x() + 4, at.y());
    p.drawLine(at.x(), at.y() - 4, at.x(), at.y() + 4);
}

// Adds the scaled offset to the screen's canvas origin; the scroll is already taken off there and
// must not be subtracted again.
QPoint ScreenPoint(const design::LogicScreenRecord& s, int point, const CanvasView& view)
{
    return CanvasPainter::Origin(s, view) + QPoint(PointX(s, point) * view.zoom, PointY(s, point) * view.zoom);
}

// Returns null for an unknown id, which lets the caller skip an inner line whose box is missing.
const design::ScreenBoxItem* FindBox(const design::LogicScreenRecord& s, int32_t id)
{
    for (const auto& box : s.lstBoxes)
        if (BoxId(box) == id)
            return &box;
    return nullptr;
}

// A screen as the canvas shows it, or `dragged`: over the picture it is dragged
// across, its boxes filled only where they have a colour, its crosses and frame gold,
// without its connection points.
void PaintScreen(QPainter& p, const PhysicsScreenDocument& doc, const design::LogicScreenRecord& s,
                 const CanvasView& view, bool dragged = false)
{
    const QPoint origin = CanvasPainter::Origin(s, view);
    const QRect clip(0, 0, view.width, view.height);
    const auto boxOrigin = [&](const design::ScreenBoxItem& box) {
        return origin + QPoint(box.sX * view.zoom, box.sY * view.zoom);
    };
    for (const auto& box : s.lstBoxes) {
        const QRect rect(boxOrigin(box), QSize(box.sWidth * view.zoom, box.sHeight * view.zoom));
        // Skips the box's connector crosses along with its fill; the inner lines below are drawn
        // without this test.
        if (!rect.intersects(clip))
            continue;
        // A marked box takes the second colour even while dragged. Otherwise a dragged box with
        // colour 0 stays unfilled and lets the picture below show through.
        if (box.byFlag)
            p.fillRect(rect, ColorRefToQColor(s.ulColour2));
        else if (!dragged || s.ulParam2 != 0)
            p.fillRect(rect, ColorRefToQColor(s.ulParam2));
        p.setPen(QPen(QColor::fromRgba(dragged ? kGold : kGrey), 2));
        for (int c = 1; c <= 2; ++c)
            Cross(p, boxOrigin(box) + QPoint(ConnectorX(box, c) * view.zoom, ConnectorY(box, c) * view.zoom));
        p.setPen(QPen(QColor::fromRgba(kGrey), 1, Qt::DotLine));
        // The outline must not use a brush left on the painter, or it would cover the fill just
        // drawn.
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
    }
    for (const auto& line : s.lstLines) {
        p.setPen(QPen(LineMark(line) ? ColorRefToQColor(LineMarkColour(line)) : QColor::fromRgba(kGrey), 2));
        const auto* from = FindBox(s, FromId(line));
        const auto* to = FindBox(s, ToId(line));
        if (!from || !to)
            continue;
        QPolygon poly;
        poly << boxOrigin(*from) + QPoint(ConnectorX(*from, FromPoint(line)) * view.zoom,
                                          ConnectorY(*from, FromPoint(line)) * view.zoom);
        // The first and last stored points are replaced by the connectors' present positions, so
        // only the corners between them are read. With four points, indexes 1 and 2 are used.
        // Writing i + 1 < size() instead of size() - 1 keeps an empty list from wrapping round to
        // a huge unsigned limit.
        for (size_t i = 1; i + 1 < line.lstPoints.size(); ++i)
            poly << origin + QPoint(static_cast<int>(line.lstPoints[i].dX * view.zoom),
                                    static_cast<int>(line.lstPoints[i].dY * view.zoom));
        poly << boxOrigin(*to) + QPoint(ConnectorX(*to, ToPoint(line)) * view.zoom,
                                        ConnectorY(*to, ToPoint(line)) * view.zoom);
        p.drawPolyline(poly);
    }
    if (!dragged) {
        p.setPen(QPen(QColor::fromRgba(kRed), 2));
        Cross(p, ScreenPoint(s, 1, view));
        p.setPen(QPen(QColor::fromRgba(kGreen), 2));
        Cross(p, ScreenPoint(s, 2, view));
    }

    if (view.showNames) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(origin, QSize(4096, 20)), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromLatin1(dragged ? "%1[%2,%3]" : " %1 [%2,%3]").arg(QString::fromStdWString(s.strName)).arg(s.lX).arg(s.lY));
    }
    QFont labelFont(QStringLiteral("Sans Serif"));
    labelFont.setPixelSize(12);
    labelFont.setBold(true);
    p.setFont(labelFont);
    p.setPen(QColor::fromRgba(kGold));
    for (int point = 1; point <= 2; ++point) {
        // A point gets a label only if it has a socket and the document holds a line board for
        // that socket.
        if (!HasSocket(s, point))
            continue;
        const LineBoard* board = doc.FindLineBoard(PointSocket(s, point));
        if (!board)
            continue;
        const QString label = QStringLiteral("P%1 %2").arg(PointSocket(s, point)).arg(board->kind ? "Mas" : "Ass");
        const QPoint at = ScreenPoint(s, point, view) + QPoint(8, -8);
        p.drawText(QRect(at, QSize(200, 16)), Qt::AlignLeft | Qt::AlignTop, label);
    }
    // A width of 0 or less becomes 1. The pen is centred on the rectangle's edge, so the rectangle
    // is inset by half the pen width to keep the frame inside the screen: at zoom 1, a screen 100
    // wide with a pen of 4 gets a rectangle from 2 to 98, and the stroke covers 0 to 100.
    const int w = std::max<int>(1, s.sKind);
    p.setPen(QPen(dragged ? QColor::fromRgba(kGold) : ColorRefToQColor(s.ulColour1), w));
    p.setBrush(Qt::NoBrush);
    p.drawRect(origin.x() + w / 2, origin.y() + w / 2, Width(s) * view.zoom - w, Height(s) * view.zoom - w);
}

}  // namespace

QPoint CanvasPainter::Origin(const design::LogicScreenRecord& s, const CanvasView& view)
{
    // Zoom applies before scrolling, so the scroll offset is in canvas pixels: lX 100 at zoom 2
    // with scrollX 50 gives 150.
    return {s.lX * view.zoom - view.scrollX, s.lY * view.zoom - view.scrollY};
}

QPolygon CanvasPainter::LinePath(const PhysicsScreenDocument& doc, const design::LogicScreenLineRecord& line,
                                 const CanvasView& view)
{
    const auto* from = doc.FindScreen(FromId(line));
    const auto* to = doc.FindScreen(ToId(line));
    if (!from || !to)
        return {};  // a line whose screen is gone is not drawn
    QPolygon path;
    path << ScreenPoint(*from, FromPoint(line), view);
    // These corners are in document coordinates, so the scroll is subtracted directly, unlike the
    // inner lines' corners, which are relative to their screen's origin. The end points come from
    // the screens, so a moved screen keeps its line attached even before the stored points change.
    for (size_t i = 1; i + 1 < line.lstPoints.size(); ++i)
        path << QPoint(static_cast<int>(line.lstPoints[i].dX * view.zoom) - view.scrollX,
                       static_cast<int>(line.lstPoints[i].dY * view.zoom) - view.scrollY);
    path << ScreenPoint(*to, ToPoint(line), view);
    return path;
}

void CanvasPainter::PaintDragged(QPainter& p, const PhysicsScreenDocument& doc, const CanvasView& view)
{
    // Paints no background and uses the screen's current position in the document; without a
    // selected screen nothing is drawn.
    if (const auto* selected = doc.FindScreen(view.selectedScreen))
        PaintScreen(p, doc, *selected, view, true);
}

void CanvasPainter::Paint(QPainter& p, const PhysicsScreenDocument& doc, const CanvasView& view)
{
    p.fillRect(QRect(0, 0, view.width, view.height), QColor::fromRgba(view.checkRunning ? kCheckBackground : kBackground));
    // Screens are painted in list order, so where two overlap the later one covers the earlier.
    for (const auto& s : doc.screens)
        PaintScreen(p, doc, s, view);
    const auto markedOr = [](const design::LogicScreenLineRecord& line, QRgb colour) {
        return LineMark(line) ? ColorRefToQColor(LineMarkColour(line)) : QColor::fromRgba(colour);
    };
    for (const auto& line : doc.lines) {
        p.setPen(QPen(markedOr(line, kGold), 2));
        p.drawPolyline(LinePath(doc, line, view));
    }
    if (const auto* selected = doc.FindScreen(view.selectedScreen)) {
        p.setPen(QPen(QColor::fromRgba(kRed), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(Origin(*selected, view), QSize(Width(*selected) * view.zoom, Height(*selected) * view.zoom)));
    }
    // Drawn last so that no other line hides the selected one; a check mark still overrides the
    // white.
    if (const auto* selected = doc.FindLine(view.selectedLine)) {
        p.setPen(QPen(markedOr(*selected, kWhite), 2));
        p.drawPolyline(LinePath(doc, *selected, view));
    }
}

}  // namespace renquist
