// Draws the pictures the player's frame shows from its module folder: the small
// logo in the caption band, the logo of the empty client area and the two
// video-card signal icons. Run it to renew data/player/Modules/Ostrelle/*.png:
//   ostrelle_skin_art <folder>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// A panel of LED dots, lit in a diagonal sweep of colours.
void DrawLedPanel(QPainter& p, const QRectF& area, int columns, int rows)
{
    // Each dot gets a cell of its own. The small logo's 16 by 12 area with 4 columns and 3 rows
    // gives a pitch of 4 both ways and a radius of 1.44, which leaves a gap of 1.12 between
    // neighbours.
    const double pitchX = area.width() / columns;
    const double pitchY = area.height() / rows;
    const double radius = std::min(pitchX, pitchY) * 0.36;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Runs from 0 at the top left to 1 at the bottom right: with 4 columns and 3 rows the
            // last dot has (3 + 2) / 5 = 1. Columns and rows must add up to more than 2, or the
            // divisor is zero.
            const double t = (column + row) / double(columns + rows - 2);
            QColor colour = QColor::fromHsvF(0.55 - 0.45 * t, 0.75, 0.95);
            // Dims about one dot in eleven, in a fixed pattern, so each run draws the same
            // picture. In the 4 by 3 panel only the top left dot meets the condition.
            if ((column * 7 + row * 3) % 11 == 0)
                colour = colour.darker(220);
            p.setBrush(colour);
            p.drawEllipse(QPointF(area.left() + (column + 0.5) * pitchX, area.top() + (row + 0.5) * pitchY), radius,
                          radius);
        }
    }
}

// The panel's frame ends at x 22, and the text takes the rest of the width, from 27 to 108.
QImage LogoIcon()
{
    QImage image(108, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(4, 3, 18, 14), 3, 3);
    p.fillPath(frame, QColor(28, 30, 34));
    DrawLedPanel(p, QRectF(5, 4, 16, 12), 4, 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(214, 218, 224));
    p.drawText(QRectF(27, 0, 81, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    return image;
}

QImage ClientLogo()
{
    QImage image(160, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(22, 8, 116, 70), 6, 6);
    p.fillPath(frame, QColor(24, 26, 30));
    p.setPen(QPen(QColor(90, 96, 104), 2));
    p.drawPath(frame);
    // The outline above needed a pen; DrawLedPanel sets only the brush, so a pen left on would
    // ring every dot.
    p.setPen(Qt::NoPen);
    DrawLedPanel(p, QRectF(28, 14, 104, 58), 13, 7);
    p.setBrush(QColor(90, 96, 104));
    // The stand starts at the frame's lower edge (8 + 70 = 78) and meets the foot at 88; both are
    // centred on x 80, half the width.
    p.drawRect(QRectF(74, 78, 12, 10));
    p.drawRoundedRect(QRectF(56, 88, 48, 5), 2, 2);
    return image;
}

// Both states share one drawing and differ only in the colour of the dot, which sits at the middle
// of the screen shape (9, 7.5).
QImage SignalIcon(bool connected)
{
    QImage image(18, 18, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 204, 210), 1.2));
    p.setBrush(QColor(40, 42, 46));
    p.drawRoundedRect(QRectF(1.5, 2.5, 15, 10), 1.5, 1.5);
    p.drawLine(QPointF(9, 12.5), QPointF(9, 15.5));
    p.drawLine(QPointF(5.5, 15.5), QPointF(12.5, 15.5));
    p.setPen(Qt::NoPen);
    p.setBrush(connected ? QColor(96, 206, 72) : QColor(222, 64, 52));
    p.drawEllipse(QPointF(9, 7.5), 3, 3);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object before fonts are used, and LogoIcon draws text.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    // The first picture that fails to save stops the chain, and those already written stay in the
    // folder. The file suffix selects the PNG format.
    const bool saved = LogoIcon().save(folder + QStringLiteral("logo_icon.png")) &&
                       ClientLogo().save(folder + QStringLiteral("client_logo.png")) &&
                       SignalIcon(true).save(folder + QStringLiteral("dvi_connect.png")) &&
                       SignalIcon(false).save(folder + QStringLiteral("dvi_disconnect.png"));
    if (!saved) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
