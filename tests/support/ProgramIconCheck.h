#pragma once
// What a program's icon shows where the window manager and the menus draw it: the
// program's tile in its own colour with its sign on it, and the corners clear.

#include <gtest/gtest.h>

#include <QColor>
#include <QIcon>
#include <QImage>

#include <cstdlib>
#include <string>

namespace fixture {

// The tile colour of each program, as the icons are drawn.
inline const QColor kPlayerTile(198, 40, 40), kControllerTile(21, 101, 192), kDesignTile(46, 125, 50),
    kKorvaneTile(106, 27, 154), kTolvikTile(69, 90, 100), kMirdelTile(230, 108, 0), kSetupTile(0, 131, 143);

inline void ExpectProgramIcon(const QIcon& icon, const QColor& tile, const std::string& what)
{
    ASSERT_FALSE(icon.isNull()) << what << ": no icon";
    for (int size : {16, 32, 48}) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size)) << what << " at " << size;
        const QColor ground = image.pixelColor(size / 2, size / 10);
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
                   std::abs(a.blue() - b.blue()) <= 6;
        };
        EXPECT_TRUE(near(ground, tile)) << what << " at " << size << ": the tile is " << ground.name().toStdString()
                                        << ", not " << tile.name().toStdString();
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << what << " at " << size << ": a clear corner";
        // The sign: opaque pixels far from the tile's colour.
        int sign = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = image.pixelColor(x, y);
                sign += c.alpha() > 200 && std::abs(c.red() - tile.red()) + std::abs(c.green() - tile.green()) +
                                                   std::abs(c.blue() - tile.blue()) >
                                               150;
            }
        EXPECT_GT(sign, size * size / 16) << what << " at " << size << ": the sign on the tile";
    }
}

}  // namespace fixture
