// Draws the pictures of the setup wizards: the side picture of the welcome and finish
// pages (166 x 289) and the banner of the folder and progress pages (500 x 60), both
// 24-bit BMP as the wizards load them. Run it to renew
// src/setup/SetupCommon/resources/pictures/*.bmp:
//   setup_art <folder>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor kDeep(12, 34, 62);
const QColor kLight(28, 84, 132);

// A panel of LED dots lit in a sweep of colours, with a few dark ones as a screen
// shows them up close.
void DrawLedPanel(QPainter& p, const QRectF& area, int columns, int rows)
{
    const double pitchX = area.width() / columns;
    const double pitchY = area.height() / rows;
    const double radius = std::min(pitchX, pitchY) * 0.34;
    p.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double t = (column + row) / double(std::max(1, columns + rows - 2));
            QColor colour = QColor::fromHsvF(0.58 - 0.5 * t, 0.7, 1.0);
            if ((column * 5 + row * 3) % 13 == 0)
                colour = colour.darker(260);
            p.setBrush(colour);
            p.drawEllipse(QPointF(area.left() + (column + 0.5) * pitchX, area.top() + (row + 0.5) * pitchY), radius,
                          radius);
        }
    }
}

// A screen on its stand: the frame, the panel of dots and the foot.
void DrawScreen(QPainter& p, const QRectF& frame, int columns, int rows)
{
    QPainterPath outline;
    outline.addRoundedRect(frame, 5, 5);
    p.fillPath(outline, QColor(18, 20, 24));
    p.setPen(QPen(QColor(120, 132, 146), 2));
    p.drawPath(outline);
    DrawLedPanel(p, frame.adjusted(6, 6, -6, -6), columns, rows);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 132, 146));
    p.drawRect(QRectF(frame.center().x() - 5, frame.bottom(), 10, 14));
    p.drawRoundedRect(QRectF(frame.center().x() - 26, frame.bottom() + 14, 52, 5), 2, 2);
}

// The pictures' ground: deep blue at the top left, lighter towards `end`.
QImage Ground(QSize size, QPointF end)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient ground(QPointF(0, 0), end);
    ground.setColorAt(0, kDeep);
    ground.setColorAt(1, kLight);
    p.fillRect(image.rect(), ground);
    return image;
}

QImage SidePicture()
{
    QImage image = Ground(QSize(166, 289), QPointF(0, 289));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Faint rows of unlit dots over the ground, the cabinet's face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    for (int y = 14; y < 289; y += 16)
        for (int x = 12; x < 166; x += 16)
            p.drawEllipse(QPointF(x, y), 2.2, 2.2);
    DrawScreen(p, QRectF(18, 150, 130, 78), 12, 7);
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage Banner()
{
    QImage image = Ground(QSize(500, 60), QPointF(500, 0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawLedPanel(p, QRectF(330, 8, 160, 44), 16, 4);
    p.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    if (!SidePicture().save(folder + QStringLiteral("side.bmp"), "BMP") ||
        !Banner().save(folder + QStringLiteral("banner.bmp"), "BMP")) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
