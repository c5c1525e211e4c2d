// Draws the programs' icons: one tile of the program's colour with its sign in white,
// at each size a desktop asks for, into the hicolor tree of data/packaging/icons (the
// package installs it as it is; the programs carry the same files as their window
// icons). Run it to renew the icons:
//   program_icon_art data/packaging/icons/hicolor

#include "common/identity/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

using identity::Program;

namespace {

const QColor kSign(255, 255, 255);

// The LED dots along the tile's foot that every icon of the suite shares.
void DrawDotRow(QPainter& p, double y, QColor colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(58 + i * 28, y), 8, 8);
}

void DrawSign(QPainter& p, Program program)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSign);
    switch (program) {
    case Program::Player: {
        p.drawPolygon(QPolygonF({QPointF(92, 56), QPointF(184, 110), QPointF(92, 164)}));
        DrawDotRow(p, 204, QColor(255, 205, 210));
        break;
    }
    case Program::Controller: {
        // A sending card: the board with its chip and its plug.
        p.drawRoundedRect(QRectF(48, 70, 160, 96), 10, 10);
        p.setBrush(identity::ProgramColour(program));
        p.drawRect(QRectF(76, 94, 48, 48));
        p.drawRect(QRectF(148, 100, 36, 12));
        p.drawRect(QRectF(148, 124, 36, 12));
        p.setBrush(kSign);
        p.drawRect(QRectF(112, 166, 32, 22));
        DrawDotRow(p, 212, QColor(187, 222, 251));
        break;
    }
    case Program::Design: {
        // A module's grid and the pencil that draws it.
        p.setPen(QPen(kSign, 8));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(52 + i * 40, 52), QPointF(52 + i * 40, 172));
            p.drawLine(QPointF(52, 52 + i * 40), QPointF(172, 52 + i * 40));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kSign);
        p.drawPolygon(QPolygonF({QPointF(206, 96), QPointF(226, 116), QPointF(140, 202), QPointF(112, 210),
                                 QPointF(120, 182)}));
        break;
    }
    case Program::Korvane: {
        // A box of module cells, one of them corrected.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                p.drawRoundedRect(QRectF(50 + column * 54, 50 + row * 54, 44, 44), 6, 6);
        p.setPen(QPen(QColor(255, 213, 79), 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(120, 150), QPointF(152, 184), QPointF(214, 108)}));
        break;
    }
    case Program::Tolvik: {
        // The colour bars of a test pattern on a dark screen.
        p.setBrush(QColor(20, 20, 24));
        p.drawRoundedRect(QRectF(36, 48, 184, 140), 8, 8);
        const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
        for (int i = 0; i < 7; ++i) {
            p.setBrush(bars[i]);
            p.drawRect(QRectF(46 + i * 23.4, 58, 23.4, 120));
        }
        DrawDotRow(p, 212, QColor(207, 216, 220));
        break;
    }
    case Program::Mirdel: {
        // A magnifier over a code.
        p.setPen(QPen(kSign, 20));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(112, 108), 52, 52);
        p.setPen(QPen(kSign, 28, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(152, 148), QPointF(206, 202));
        p.setPen(Qt::NoPen);
        p.setBrush(kSign);
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(86 + i * 20, 96, 12, 24));
        break;
    }
    case Program::Setup: {
        // A package and the arrow that puts it on the machine.
        p.drawRect(QRectF(56, 122, 144, 88));
        p.setBrush(identity::ProgramColour(program));
        p.drawRect(QRectF(120, 122, 16, 30));
        p.setBrush(kSign);
        p.drawPolygon(QPolygonF({QPointF(112, 40), QPointF(144, 40), QPointF(144, 78), QPointF(170, 78),
                                 QPointF(128, 114), QPointF(86, 78), QPointF(112, 78)}));
        break;
    }
    }
}

QImage Icon(Program program, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    p.fillPath(tile, identity::ProgramColour(program));
    DrawSign(p, program);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <hicolor folder>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : identity::kIconSizes) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
            return 1;
        }
        for (Program program : identity::kPrograms) {
            const QString file = folder + '/' + identity::IconName(program) + ".png";
            if (!Icon(program, size).save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
