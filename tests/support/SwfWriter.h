#pragma once
// Writes small Flash movies for the tests and benchmarks: the header, a background
// colour, one filled rectangle placed on the first frame (and moved to the right on
// every later frame when `step` is set), the frames, the end tag.

#include <QByteArray>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace testsupport {

struct SwfMovie {
    QSize stage{100, 40};          // pixels
    double frameRate = 2;
    int frames = 2;
    uint32_t background = 0x20c040;  // 0xRRGGBB
    QRect shape{20, 10, 40, 20};   // pixels
    uint32_t fill = 0xe02020;
    int step = 0;                  // pixels the rectangle moves right on each frame
    bool compressed = false;       // "CWS": the body zlib-compressed
};

QByteArray WriteSwf(const SwfMovie& movie);

}  // namespace testsupport
