/*
 * Paints a clock frame from back to front: fill, background image, then dial or text clock, so
 * later parts cover earlier ones. Paint picks the branch by clock type; both branches measure
 * their texts with the shared measurer, let the layout functions place them and draw through
 * DrawText. The text cache is the only state carried from frame to frame, and BeginFrame must come
 * before the frame's first text.
 */
#include "Wintrel/ClockPainter.h"

#include "Wintrel/ClockTextMeasure.h"
#include "Wintrel/DialGeometry.h"
#include "Wintrel/FaceTexts.h"
#include "common/calendar/LunarCalendar.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace wintrel {

namespace {

QColor Argb(uint32_t argb) { return QColor::fromRgba(argb); }

void FillMark(QPainter& p, const Mark& m, const QColor& colour)
{
    const QRectF box(m.box.left, m.box.top, m.box.right - m.box.left, m.box.bottom - m.box.top);
    // Marks without area are skipped, for instance when a box has equal left and right edges.
    if (box.width() <= 0 || box.height() <= 0)
        return;
    switch (m.shape) {
    case MarkShape::Rect: p.fillRect(box, colour); break;
    case MarkShape::Ellipse: {
        QPainterPath path;
        path.addEllipse(box);
        p.fillPath(path, colour);
        break;
    }
    case MarkShape::RoundRect: {
        QPainterPath path;
        // Qt expects radii while the mark holds the full corner size: a corner width of 10 becomes
        // a radius of 5.
        path.addRoundedRect(box, m.cornerWidth / 2.0, m.cornerHeight / 2.0);
        p.fillPath(path, colour);
        break;
    }
    }
}

void FillQuad(QPainter& p, const std::array<IntPoint, 4>& quad, const QColor& colour)
{
    QPainterPath path;
    path.moveTo(quad[0].x, quad[0].y);
    for (int i = 1; i < 4; ++i)
        path.lineTo(quad[i].x, quad[i].y);
    path.closeSubpath();
    p.fillPath(path, colour);
}

}  // namespace

bool ClockPainter::Paint(QImage& target, const FrameInputs& in)
{
    // The settings are read without a check and must not be null; background and texts may be.
    const ClockSettings& s = *in.settings;
    const int width = target.width(), height = target.height();
    const int logPixelsY = target.logicalDpiY();
    // One fill: the opaque colour over a see-through frame is the colour itself.
    target.fill(s.bkTransparent ? QColor(Qt::transparent) : Argb(ToOpaqueArgb(s.bkColor)));
    QPainter p(&target);
    m_texts.BeginFrame();
    if (s.imageEnabled && in.background && !in.background->isNull())
        PaintBackgroundImage(p, *in.background, s.imageStyle, width, height);

    // A clock type outside both cases leaves just the background.
    if (s.clockType == kAnalog)
        PaintAnalog(p, in, width, height, logPixelsY);
    else if (s.clockType >= kTextDashed && s.clockType <= kTextChinese)
        PaintTextForm(p, in, width, height, logPixelsY);
    return true;
}

void ClockPainter::DrawText(QPainter& p, const PlacedText& t)
{
    m_texts.Draw(p, t);
}

void ClockPainter::PaintBackgroundImage(QPainter& p, const QImage& image, int style, int width, int height)
{
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(0, 0, width, height);
    switch (style) {
    // Style 0 centres the image at its own size. One larger than the frame gets a negative origin
    // and is cropped evenly: 100 wide on 60 starts at -20.
    case 0: p.drawImage(QPoint((width - image.width()) / 2, (height - image.height()) / 2), image); break;
    // An image brush repeats the picture from the top-left corner, so style 1 tiles.
    case 1: p.fillRect(0, 0, width, height, QBrush(image)); break;
    // Style 2 stretches to the frame without keeping the proportions.
    case 2: p.drawImage(QRect(0, 0, width, height), image); break;
    default: break;
    }
    p.restore();
}

void ClockPainter::PaintAnalog(QPainter& p, const FrameInputs& in, int width, int height, int logPixelsY)
{
    const AnalogSettings& a = in.settings->analog;
    // An unknown shape draws no dial at all, and no hands or texts either.
    if (a.shape < kCircle || a.shape > kRectangle)
        return;

    const DialMarks marks = ComputeMarks(a, width, height);
    const QColor minuteColour = Argb(ToOpaqueArgb(a.minuteColor));
    const QColor hourColour = Argb(ToOpaqueArgb(a.hourColor));
    for (const Mark& m : marks.marks)
        FillMark(p, m, m.hour ? hourColour : minuteColour);
    if (!marks.numbers.empty()) {
        const ClockFont font = MakeClockFont(a.hourFont, logPixelsY);
        for (const HourNumber& n : marks.numbers) {
            PlacedText t{std::to_wstring(n.hour), font, ToOpaqueArgb(a.hourColor)};
            const TextSize size = MeasureClockText(m_measurer, t.text, font);
            // The number's centre is given but the text is placed by its top-left corner: a 20 by
            // 30 text around (100, 50) starts at (90, 35).
            t.x = n.centreX - size.width * 0.5;
            t.y = n.centreY - size.height * 0.5;
            DrawText(p, t);
        }
    }

    const TimeFields& t = in.time;
    const Hands hands = ComputeHands(a, width, height, t.hour, t.minute, t.second);
    // The hands go over marks and numbers, the second hand last and so on top. The dial's texts
    // follow after them.
    FillQuad(p, hands.hour, Argb(ToOpaqueArgb(a.hourHandColor)));
    FillQuad(p, hands.minute, Argb(ToOpaqueArgb(a.minuteHandColor)));
    p.setPen(QPen(Argb(ToOpaqueArgb(a.secondHandColor)), 1.0));
    p.drawLine(hands.secondFrom.x, hands.secondFrom.y, hands.secondTo.x, hands.secondTo.y);

    DialLines lines;
    // Year 0 means that there is no date; the three lines then stay empty, but the layout still
    // runs with them.
    if (t.year != 0) {
        lines.solar = FormatMonthDay(in.texts ? in.texts->dateFormat : std::wstring(), t.month, t.day);
        lunar::LunarDate ld;
        // These calendar functions take the month first, then year and day. A lunar year still 0
        // afterwards counts as no result and leaves the lunar line empty.
        lunar::SolarToLunar(t.month, t.year, t.day, ld);
        if (ld.year != 0)
            lines.lunar = lunar::LunarMonthName(ld.month) + lunar::LunarDayName(ld.day);
        if (in.texts)
            lines.week = in.texts->weekdays[lunar::WeekdayOf(t.month, t.year, t.day)];
    }
    for (const PlacedText& text : LayoutDialTexts(a, width, height, lines, m_measurer, logPixelsY))
        DrawText(p, text);
}

void ClockPainter::PaintTextForm(QPainter& p, const FrameInputs& in, int width, int height, int logPixelsY)
{
    const TextFormSettings& s = in.settings->text;
    static const std::array<std::wstring, 7> kNoNames;
    const TextPieces pieces =
        BuildTextPieces(in.settings->clockType, s, in.time, in.texts ? in.texts->weekdays : kNoNames);
    const ClockFont font = MakeClockFont(s.font, logPixelsY);
    std::array<TextSize, 5> sizes{};
    int count = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // An empty piece keeps its index with a zero size, so pieces, sizes and spots go on
        // matching by position; count tells the layout how many have text.
        if (pieces[i].empty())
            continue;
        sizes[i] = MeasureClockText(m_measurer, pieces[i], font);
        ++count;
    }
    const auto spots = LayoutTextPieces(sizes, count, width, height, s.rowStyle != 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Only the spots the layout marked as drawn are used.
        if (spots[i].drawn)
            DrawText(p, {pieces[i], font, ToOpaqueArgb(s.color), spots[i].x, spots[i].y});
    }
}

}  // namespace wintrel
