// The build time of one frame of each test pattern at 1920 x 1080 and 3840 x 2160
// (drawn into the window's kept frame, the phase moving from frame to frame), beside
// one plain copy of a frame of the same size measured in the same run, with the
// ratio, and beside the pattern's shortest frame period (speed 20) with the share of
// it that building the frame takes. The grey field and the cross are drawn on input
// only; they are set against one 60 Hz display refresh.

#include "tools/Tolvik/PatternFrame.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

using namespace tolvik;

namespace {

double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The machine is shared: each figure is the best of a few runs.
template <class Measure>
double Best(Measure measure)
{
    double best = measure();
    for (int i = 0; i < 4; ++i)
        best = std::min(best, measure());
    return best;
}

double FrameCopySeconds(QSize size)
{
    const QImage source(size, QImage::Format_RGB32);
    QImage target(size, QImage::Format_RGB32);
    const int rounds = 10;
    const double start = Seconds();
    for (int i = 0; i < rounds; ++i)
        std::memcpy(target.bits(), source.constBits(), size_t(source.sizeInBytes()));
    const double seconds = (Seconds() - start) / rounds;
    if (target.constBits()[0] == 1)
        std::puts("");  // keeps the copies
    return seconds;
}

struct Pattern {
    const char* name;
    int flag;
    bool option;
    double periodMs;  // the shortest period at speed 20; 0: drawn on input only
};

double FrameSeconds(QSize size, const Pattern& pattern)
{
    PatternScene scene;
    scene.pattern = pattern.flag;
    scene.option = pattern.option;
    scene.colour = pattern.flag == kGreySweep || pattern.flag == kGreyField ? MakeColour(128, 0, 128) : 0xffffff;
    scene.spacing = 1;  // the densest lines
    scene.cross = QPoint(size.width() / 3, size.height() / 3);
    scene.fontSize = 18;
    QImage frame;
    DrawPatternFrame(frame, size, scene);  // the kept frame exists from the first frame on
    const int rounds = 10;
    const double start = Seconds();
    for (int i = 0; i < rounds; ++i) {
        scene.lineOffset = pattern.flag == kScrollingRamp ? NextRampOffset(scene.lineOffset)
                                                          : NextLineOffset(scene.lineOffset, scene.spacing);
        scene.colour ^= uint32_t(i & 1);
        DrawPatternFrame(frame, size, scene);
    }
    return (Seconds() - start) / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Pattern patterns[] = {
        {"grey field", kGreyField, false, 0},
        {"grey sweep", kGreySweep, false, double(SweepPeriodMs(20))},
        {"position cross", kPositionCross, false, 0},
        {"moving grid", kMovingGrid, false, double(MovingPeriodMs(20))},
        {"horizontal lines", kHorizontalLines, false, double(MovingPeriodMs(20))},
        {"vertical lines", kVerticalLines, false, double(MovingPeriodMs(20))},
        {"diagonal lines", kDiagonalLines, false, double(MovingPeriodMs(20))},
        {"diagonal, both", kDiagonalLines, true, double(MovingPeriodMs(20))},
        {"ramp along x", kScrollingRamp, false, double(MovingPeriodMs(20))},
        {"ramp along y", kScrollingRamp, true, double(MovingPeriodMs(20))},
    };
    const double refreshMs = 1000.0 / 60.0;
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        std::printf("%dx%d (spacing 1, speed 20)\n", size.width(), size.height());
        std::printf("%-18s %9s %9s %7s %10s %8s\n", "pattern", "frame ms", "copy ms", "ratio", "period ms", "share");
        for (const Pattern& pattern : patterns) {
            const double copy = Best([&] { return FrameCopySeconds(size); });
            const double frame = Best([&] { return FrameSeconds(size, pattern); });
            const double period = pattern.periodMs > 0 ? pattern.periodMs : refreshMs;
            std::printf("%-18s %9.3f %9.3f %6.2fx %9.1f%s %7.1f%%\n", pattern.name, frame * 1e3, copy * 1e3,
                        frame / copy, period, pattern.periodMs > 0 ? " " : "*", frame * 1e3 / period * 100.0);
        }
        std::printf("\n");
    }
    std::printf("* drawn on input only: set against one 60 Hz refresh\n");
    return 0;
}
