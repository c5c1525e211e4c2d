// The transition effects: pacing, the code table, the random generator, exact frames
// of the block-copy effects, sample points of the shaped ones and the step loop.

#include "Annodel/effects/EffectCanvas.h"
#include "Annodel/effects/EffectRunner.h"
#include "Annodel/renderers/FramePool.h"
#include "SimulatedClock.h"
#include "common/EffectModeTable.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cwchar>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(EffectPacingTest, DelayAndStepFollowTimeAndExtent)
{
    struct Case {
        int time, extent, factor, delay, step;
    };
    const Case cases[] = {
        {5, 1920, 100, 20, 76},  // 500 / 1920 = 0: the floor, 1920 / 25
        {10, 1920, 100, 20, 38}, // the exit of 1920 pixels in 50 frames
        {5, 100, 100, 20, 4},
        {50, 100, 100, 50, 1},
        {5, 400, 200, 20, 8},    // centre effects: 400 / (10 x 5)
        {10, 27, 50, 20, 1},     // diagonal wipes: 500 / 27 = 18, then 27 / 30 counts as 1
        {10, 1920, 50, 20, 64},  // 1920 / (3 x 10), not / 25
        {1, 255, 100, 20, 51},   // the fade
        {100, 20, 100, 500, 1},  // blinds at ten seconds
        {0, 1920, 100, 0, 0},    // no time: nothing drawn
        {5, 0, 100, 0, 0},       // no extent: nothing drawn
    };
    for (const Case& c : cases) {
        const EffectPace pace = PaceEffect(c.time, c.extent, c.factor);
        EXPECT_EQ(pace.delay, c.delay) << c.time << " " << c.extent << " " << c.factor;
        EXPECT_EQ(pace.step, c.step) << c.time << " " << c.extent << " " << c.factor;
    }
}

TEST(ScrollPacingTest, SpeedGivesDelayAndStep)
{
    struct Case {
        int speed, frameWidth, delay, step;
    };
    const Case cases[] = {
        {100, 1920, 20, 1},  // the slow range ends at one pixel per 20 ms
        {101, 1920, 20, 1},
        {110, 1920, 20, 2},
        {200, 1920, 20, 11},  // 550 pixels a second
        {1, 1920, 119, 1},
        {60, 1920, 60, 1},
        {0, 1920, 119, 1},   // below 1: as 1
        {-7, 1920, 119, 1},
        {300, 150, 20, 6},   // above the frame's width: as the width
        {300, 100, 20, 1},
    };
    for (const Case& c : cases) {
        const EffectPace pace = PaceScroll(c.speed, c.frameWidth);
        EXPECT_EQ(pace.delay, c.delay) << c.speed << " " << c.frameWidth;
        EXPECT_EQ(pace.step, c.step) << c.speed << " " << c.frameWidth;
    }
}

TEST(EffectModeTableTest, CodesAreTheirPositionsWithTheirKeys)
{
    struct Case {
        int code;
        const wchar_t* key;
    };
    const Case cases[] = {{0, L"IDS_EFFECT_MODE_RANDOM"},
                          {1, L"IDS_EFFECT_MODE_NONE"},
                          {2, L"IDS_EFFECT_MODE_MOSAIC"},
                          {20, L"IDS_EFFECT_MODE_VERTIAL_GRID"},
                          {24, L"IDS_EFFECT_MODE_CHANGE_SMALLTOBIG_RB"},
                          {27, L"IDS_EFFECT_MODE_CHANGE_SAMLLTOBIG_RGOMBUS"},
                          {44, L"IDS_EFFECT_MODE_COLOR_GRADUAL_CHANGE"},
                          {45, L"IDS_EFFECT_MODE_RANDOM"},
                          {-1, L"IDS_EFFECT_MODE_RANDOM"}};
    for (int i = 0; i < kEffectModeCount; ++i)
        EXPECT_EQ(EffectModeTable[i].code, i);
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(EffectModeOf(c.code).key), c.key) << c.code;
}

TEST(EffectModeTableTest, EveryCodePlansAnEntryAndAnExit)
{
    EffectScene scene;
    scene.page = QImage(64, 48, QImage::Format_ARGB32_Premultiplied);
    scene.page.fill(Qt::red);
    scene.time = 10;
    EffectRandom random;
    for (int code = 1; code <= kEffectLast; ++code) {
        EXPECT_GT(PlanEntryEffect(code, scene, random).extent, 0) << code;
        EXPECT_TRUE(PlanEntryEffect(code, scene, random).finalFrame || code == kEffectStatic) << code;
        const EffectSteps exit = PlanExitEffect(code, scene, random);
        EXPECT_GT(exit.extent, 0) << code;
        EXPECT_FALSE(exit.finalFrame) << code;  // an exit leaves its last step up
    }
    for (int code : {0, 45, -1, 1000}) {
        EXPECT_EQ(PlanEntryEffect(code, scene, random).extent, 0) << code;
        EXPECT_EQ(PlanExitEffect(code, scene, random).extent, 0) << code;
    }
    // 27 and 31 leave the same way.
    const EffectSteps rhombus = PlanExitEffect(27, scene, random), closing = PlanExitEffect(31, scene, random);
    for (int p : {1, 20, 40, 63}) {
        QImage a, b;
        EffectRunner::DrawStep(rhombus, scene, p, a);
        EffectRunner::DrawStep(closing, scene, p, b);
        EXPECT_EQ(a, b) << p;
    }
}

TEST(EffectRandomTest, FifteenBitSequenceAndCodes)
{
    EffectRandom random(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(random.Next(), value);
    random.Seed(12345);
    for (int i = 0; i < 2000; ++i) {
        const int code = random.DrawEffectCode();
        ASSERT_GE(code, 1);
        ASSERT_LE(code, 44);
    }
}

// Pages of 6 x 4 whose pixels name themselves: the new page 'a'.. row by row, the
// previous page 'A'..; '.' is the background and '#' black.
constexpr int kW = 6, kH = 4;
const QRgb kBackground = qRgb(1, 2, 3);

QImage NamedPage(char first)
{
    QImage page(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            page.setPixel(x, y, qRgb(first + y * kW + x, 100, 100));
    return page;
}

std::vector<std::string> Names(const QImage& frame)
{
    std::vector<std::string> rows;
    for (int y = 0; y < frame.height(); ++y) {
        std::string row;
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            if (pixel == kBackground)
                row += '.';
            else if (pixel == qRgb(0, 0, 0))
                row += '#';
            else if (qGreen(pixel) == 100)
                row += char(qRed(pixel));
            else
                row += '?';
        }
        rows.push_back(row);
    }
    return rows;
}

EffectScene NamedScene(bool withPrevious)
{
    EffectScene scene;
    scene.page = NamedPage('a');
    if (withPrevious)
        scene.previous = NamedPage('A');
    scene.background = QColor(kBackground);
    scene.time = 10;
    return scene;
}

TEST(EffectGoldenTest, BlockCopyEffectsGiveExactFrames)
{
    struct Case {
        bool entry;
        int code, p;
        bool previous;
        std::vector<std::string> frame;
    };
    const std::vector<Case> cases = {
        {true, 5, 1, true, {"abcdef", "GHIJKL", "MNOPQR", "STUVWX"}},    // down scan
        {true, 8, 2, true, {"ABCDef", "GHIJkl", "MNOPqr", "STUVwx"}},    // left scan
        {true, 9, 1, true, {"aBCDEf", "gHIJKl", "mNOPQr", "sTUVWx"}},    // split scan
        {true, 10, 1, true, {"abcdef", "GHIJKL", "MNOPQR", "stuvwx"}},   // vertical split scan
        {true, 11, 1, true, {"stuvwx", "ABCDEF", "GHIJKL", "MNOPQR"}},   // move down
        {true, 13, 2, true, {"efABCD", "klGHIJ", "qrMNOP", "wxSTUV"}},   // move right
        {true, 14, 2, false, {"....ab", "....gh", "....mn", "....st"}},  // move left without a previous page
        {true, 15, 1, true, {"cABEFd", "iGHKLj", "oMNQRp", "uSTWXv"}},   // horizontal split move
        {true, 17, 2, true, {"efABCD", "klGHIJ", "OPQRmn", "UVWXst"}},   // horizontal cross move
        {true, 29, 2, true, {"abCDef", "GHIJKL", "MNOPQR", "stUVwx"}},   // corner blocks: f = 2 x 4 / 6 = 1, 2 x 1
        {true, 33, 3, true, {"pqr...", "vwx...", "...ABC", "...GHI"}},   // slide from top left, sy 2
        {false, 5, 1, false, {"......", "ghijkl", "mnopqr", "stuvwx"}},  // down scan away
        {false, 14, 2, false, {"cdef..", "ijkl..", "opqr..", "uvwx.."}}, // pushed out left
        {false, 15, 1, false, {"bc..de", "hi..jk", "no..pq", "tu..vw"}}, // halves apart
        {false, 9, 1, false, {"ab..ef", "gh..kl", "mn..qr", "st..wx"}},  // gap from the centre
        {false, 33, 3, false, {"pqr...", "vwx...", "......", "......"}}, // slide out top left, q 2
        {false, 29, 2, false, {"..cd..", "ghijkl", "mnopqr", "..uv.."}}, // corner blocks 2 x 1
        {false, 2, 0, false, {"abcdef", "ghijkl", "mnopqr", "stuvwx"}},  // mosaic: the whole page first
        {false, 1, 0, false, {"######", "######", "######", "######"}},  // static: a blank frame
    };
    for (const Case& c : cases) {
        const EffectScene scene = NamedScene(c.previous);
        EffectRandom random(7);
        const EffectSteps steps = c.entry ? PlanEntryEffect(c.code, scene, random) : PlanExitEffect(c.code, scene, random);
        QImage frame;
        bool drawn = false;
        EffectRunner::DrawStep(steps, scene, c.p, frame, &drawn);
        EXPECT_TRUE(drawn);
        EXPECT_EQ(Names(frame), c.frame) << (c.entry ? "entry " : "exit ") << c.code << " at " << c.p;
    }
}

TEST(EffectGoldenTest, GridsLayTheirBandsByPairs)
{
    // Horizontal grid, H 100: a pair at 0-59, then a band at 60 from the left and one
    // of 10 rows at 90 from the right.
    EffectScene scene;
    scene.page = QImage(40, 100, QImage::Format_ARGB32_Premultiplied);
    scene.page.fill(Qt::red);
    scene.background = Qt::blue;
    scene.time = 10;
    EffectRandom random;
    QImage frame;
    EffectRunner::DrawStep(PlanEntryEffect(19, scene, random), scene, 10, frame);
    for (int y : {0, 29, 60, 89}) {
        EXPECT_EQ(frame.pixel(0, y), qRgb(255, 0, 0)) << y;
        EXPECT_EQ(frame.pixel(39, y), qRgb(0, 0, 255)) << y;
    }
    for (int y : {30, 59, 90, 99}) {
        EXPECT_EQ(frame.pixel(39, y), qRgb(255, 0, 0)) << y;
        EXPECT_EQ(frame.pixel(0, y), qRgb(0, 0, 255)) << y;
    }
    // Exit, H 120: 0-29 and 60-89 leave over the left edge, the others over the right.
    scene.page = QImage(40, 120, QImage::Format_ARGB32_Premultiplied);
    scene.page.fill(Qt::red);
    EffectRunner::DrawStep(PlanExitEffect(19, scene, random), scene, 10, frame);
    for (int y : {0, 29, 60, 89}) {
        EXPECT_EQ(frame.pixel(29, y), qRgb(255, 0, 0)) << y;
        EXPECT_EQ(frame.pixel(30, y), qRgb(0, 0, 255)) << y;
    }
    for (int y : {30, 59, 90, 119}) {
        EXPECT_EQ(frame.pixel(9, y), qRgb(0, 0, 255)) << y;
        EXPECT_EQ(frame.pixel(10, y), qRgb(255, 0, 0)) << y;
    }
}

TEST(EffectGoldenTest, MosaicTilesCoverTheFrameOnce)
{
    struct Case {
        int width, height, size, count;
    };
    const Case cases[] = {{95, 61, 30, 12}, {90, 61, 30, 9}, {95, 61, 20, 20}, {1920, 1080, 20, 96 * 54}};
    for (const Case& c : cases) {
        EffectRandom random(uint32_t(c.width));
        const auto tiles = ShuffledTiles(c.width, c.height, c.size, random);
        ASSERT_EQ(int(tiles.size()), c.count) << c.width;
        QImage covered(c.width, c.height, QImage::Format_Grayscale8);
        covered.fill(0);
        for (const QRect& tile : tiles)
            for (int y = tile.top(); y <= tile.bottom(); ++y)
                for (int x = tile.left(); x <= tile.right(); ++x)
                    covered.scanLine(y)[x] += 1;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(covered.scanLine(y)[x], 1) << x << "," << y;
    }
    EffectRandom random(1);
    const auto tiles = ShuffledTiles(95, 61, 30, random);
    int narrow = 0, low = 0;
    for (const QRect& tile : tiles) {
        narrow += tile.width() == 5;
        low += tile.height() == 1;
    }
    EXPECT_EQ(narrow, 3);  // the last column
    EXPECT_EQ(low, 4);     // the last row
}

// A mosaic step over frames whose width ends in part of a tile and in pixels after
// the last group of eight: every pixel of a shown tile is the page's, of any other the
// page's under it or, without one, the background.
TEST(EffectGoldenTest, AMosaicStepShowsThePageOnItsShownTilesOnly)
{
    struct Case {
        int width, height, size, shown;
        bool under;
    };
    const Case cases[] = {
        {95, 61, 30, 0, false}, {95, 61, 30, 5, false}, {95, 61, 30, 12, false}, {95, 61, 30, 5, true},
        {95, 61, 30, 9, true},  {77, 45, 20, 7, true},  {1920, 40, 20, 100, false},
    };
    const auto pattern = [](int width, int height, uint32_t base) {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                reinterpret_cast<uint32_t*>(image.scanLine(y))[x] = base | uint32_t(x % 256) << 8 | uint32_t(y % 256);
        return image;
    };
    for (const Case& c : cases) {
        EffectScene scene;
        scene.page = pattern(c.width, c.height, 0xff000000u);
        scene.previous = pattern(c.width, c.height, 0xff800000u);
        scene.background = QColor(10, 20, 30);
        const int columns = (c.width + c.size - 1) / c.size, rows = (c.height + c.size - 1) / c.size;
        std::vector<int> rank(size_t(columns * rows));
        for (size_t i = 0; i < rank.size(); ++i)
            rank[i] = int((i * 7 + 3) % rank.size());  // a permutation: 7 shares no factor with the counts
        QImage frame(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::white);
        {
            EffectCanvas canvas(frame, scene);
            canvas.Tiles(rank, c.size, c.shown, c.under ? &scene.previous : nullptr);
        }
        int wrong = 0;
        for (int y = 0; y < c.height && wrong == 0; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool shown = rank[size_t((x / c.size) * rows + y / c.size)] < c.shown;
                const QRgb want = shown     ? scene.page.pixel(x, y)
                                  : c.under ? scene.previous.pixel(x, y)
                                            : qRgb(10, 20, 30);
                if (frame.pixel(x, y) != want && wrong++ == 0)
                    ADD_FAILURE() << c.width << " x " << c.height << ", tiles of " << c.size << ", " << c.shown
                                  << " shown" << (c.under ? " over a page" : "") << ": pixel " << x << "," << y
                                  << " is " << std::hex << frame.pixel(x, y) << ", not " << want;
            }
    }
}

QRgb At(const QImage& frame, int x, int y)
{
    return frame.pixel(x, y);
}

TEST(EffectShapeTest, ShapedAndRotatingEffectsAtSamplePoints)
{
    const QRgb fresh = qRgb(255, 0, 0), old = qRgb(0, 255, 0), back = qRgb(0, 0, 255);
    EffectScene scene;
    scene.page = QImage(100, 100, QImage::Format_ARGB32_Premultiplied);
    scene.page.fill(fresh);
    scene.previous = QImage(100, 100, QImage::Format_ARGB32_Premultiplied);
    scene.previous.fill(old);
    scene.background = QColor(back);
    scene.time = 10;
    EXPECT_EQ(HalfDiagonal(100, 100), 70);
    struct Sample {
        int x, y;
        QRgb colour;
    };
    struct Case {
        bool entry;
        int code, p;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {true, 28, 50, {{50, 50, fresh}, {50, 5, fresh}, {2, 2, old}, {95, 95, old}}},     // growing circle
        {true, 28, 69, {{50, 0, fresh}, {0, 0, old}}},                                      // corners only at the end
        {true, 26, 30, {{50, 50, fresh}, {50, 25, fresh}, {50, 15, old}, {10, 50, old}}},   // ellipse
        {true, 27, 30, {{50, 50, fresh}, {70, 50, fresh}, {70, 30, old}}},                  // rhombus
        {true, 30, 10, {{1, 1, old}, {50, 50, old}}},                                        // still covers the corners
        {true, 30, 40, {{1, 1, fresh}, {50, 50, old}, {50, 5, old}, {99, 99, fresh}}},       // half axes 60
        {true, 32, 40, {{50, 50, old}, {50, 15, fresh}, {50, 25, old}}},                    // closing circle, radius 30
        {true, 37, 60, {{5, 5, fresh}, {40, 40, old}, {25, 30, fresh}, {35, 30, old}}},                      // diagonal from top left
        {true, 40, 60, {{95, 95, fresh}, {60, 60, old}}},                                   // from bottom right
        {true, 43, 45, {{60, 10, fresh}, {90, 45, old}, {40, 10, old}}},                    // one hand at 45 degrees
        {true, 41, 45, {{60, 10, fresh}, {90, 60, fresh}, {40, 90, fresh}, {10, 40, fresh}, {90, 45, old}}},
        {true, 42, 135, {{90, 50, fresh}, {80, 90, old}, {20, 80, fresh}, {10, 40, fresh}, {40, 10, old}}},
        {false, 26, 30, {{50, 50, fresh}, {1, 1, fresh}}},                                   // half axes 70
        {false, 26, 40, {{50, 50, fresh}, {1, 1, back}}},                                   // page in the closing ellipse
        {false, 28, 20, {{50, 50, back}, {5, 5, fresh}}},                                   // hole grows
        {false, 43, 90, {{60, 10, back}, {90, 40, back}, {90, 60, fresh}, {10, 10, fresh}}},
        {false, 38, 60, {{95, 5, back}, {5, 95, fresh}}},
    };
    for (const Case& c : cases) {
        EffectRandom random;
        const EffectSteps steps = c.entry ? PlanEntryEffect(c.code, scene, random) : PlanExitEffect(c.code, scene, random);
        QImage frame;
        bool drawn = false;
        EffectRunner::DrawStep(steps, scene, c.p, frame, &drawn);
        if (c.code == 43 && !c.entry) {
            EXPECT_FALSE(drawn);  // no frame at 90 degrees
            EffectRunner::DrawStep(steps, scene, 91, frame, &drawn);
        }
        EXPECT_TRUE(drawn);
        for (const Sample& s : c.samples)
            EXPECT_EQ(At(frame, s.x, s.y), s.colour)
                << (c.entry ? "entry " : "exit ") << c.code << " at " << c.p << ": " << s.x << "," << s.y;
    }
}

TEST(EffectShapeTest, ScaledEffectsAndTheFade)
{
    EffectScene scene;
    scene.page = QImage(200, 100, QImage::Format_ARGB32_Premultiplied);
    scene.page.fill(qRgb(200, 100, 50));
    scene.previous = QImage(200, 100, QImage::Format_ARGB32_Premultiplied);
    scene.previous.fill(qRgb(0, 255, 0));
    scene.background = QColor(0, 0, 255);
    scene.time = 10;
    EffectRandom random;
    QImage frame;
    // Landscape growth from the top left at s 100: the new page in 100 x 50.
    EffectRunner::DrawStep(PlanEntryEffect(21, scene, random), scene, 100, frame);
    EXPECT_EQ(frame.pixel(99, 49), qRgb(200, 100, 50));
    EXPECT_EQ(frame.pixel(100, 50), qRgb(0, 255, 0));
    EXPECT_EQ(frame.pixel(150, 20), qRgb(0, 0, 255));
    // Shrinking into the centre at p 50: (50, 25) with 100 x 50.
    EffectRunner::DrawStep(PlanExitEffect(25, scene, random), scene, 50, frame);
    EXPECT_EQ(frame.pixel(50, 25), qRgb(200, 100, 50));
    EXPECT_EQ(frame.pixel(149, 74), qRgb(200, 100, 50));
    EXPECT_EQ(frame.pixel(49, 25), qRgb(0, 0, 255));
    EXPECT_EQ(frame.pixel(150, 75), qRgb(0, 0, 255));
    // The fade comes from black whatever the background; the previous page never shows.
    EffectRunner::DrawStep(PlanEntryEffect(44, scene, random), scene, 128, frame);
    const QRgb half = frame.pixel(10, 10);
    EXPECT_NEAR(qRed(half), 100, 2);
    EXPECT_NEAR(qGreen(half), 50, 2);
    EXPECT_NEAR(qBlue(half), 25, 2);
    EXPECT_EQ(qAlpha(half), 255);
    // A transparent item fades as a whole.
    scene.transparent = true;
    EffectRunner::DrawStep(PlanExitEffect(44, scene, random), scene, 255, frame);
    EXPECT_EQ(qAlpha(frame.pixel(10, 10)), 0);
}

// The step loop on the simulated clock.
class EffectRunTest : public ::testing::Test {
protected:
    struct Result {
        int result = -1;
        std::vector<QImage> frames;
        std::set<qint64> buffers;  // the pixel buffers the frames came in
    };

    Result Run(const EffectSteps& steps, const EffectScene& scene, uint32_t ms, std::function<void()> midway = {})
    {
        Result result;
        QImage shown;  // the window keeps the last frame until the next one comes
        EffectRunner runner(m_stop, m_state, m_pool, [&result, &shown](const QImage& frame) {
            result.frames.push_back(frame.copy());
            result.buffers.insert(frame.cacheKey() >> 32);
            shown = frame;
        });
        m_scope.clock.WorkerStarting();
        std::thread worker([&] {
            ClockScope scope;
            result.result = runner.Run(steps, scene);
        });
        if (midway) {
            m_scope.clock.Advance(ms / 2);
            midway();
            m_scope.clock.Advance(ms - ms / 2);
        } else {
            m_scope.clock.Advance(ms);
        }
        worker.join();
        return result;
    }

    SimulatedClockScope m_scope;
    FramePool m_pool;
    PlayEvent m_stop{true};
    std::atomic<int> m_state{1};
};

EffectScene Strip(int width, int time)
{
    EffectScene scene;
    scene.page = QImage(width, 2, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < width; ++x) {
        scene.page.setPixel(x, 0, qRgb(x % 256, x / 256, 7));
        scene.page.setPixel(x, 1, qRgb(x % 256, x / 256, 7));
    }
    scene.background = Qt::black;
    scene.time = time;
    return scene;
}

TEST_F(EffectRunTest, ExitLeftOverWideFrameTakesFiftyFramesAndNoFinalOne)
{
    const EffectScene scene = Strip(1920, 10);
    EffectRandom random;
    const Result run = Run(PlanExitEffect(14, scene, random), scene, 5000);
    EXPECT_EQ(run.result, 1);
    ASSERT_EQ(run.frames.size(), 50u);
    for (size_t i = 0; i < run.frames.size(); ++i)  // moved by 38, 76, ..., 1900
        EXPECT_EQ(run.frames[i].pixel(0, 0), scene.page.pixel(int(38 * (i + 1)), 0)) << i;
    EXPECT_EQ(run.frames.back().pixel(20, 0), qRgb(0, 0, 0));
}

// Fifty steps come in the pool's few buffers, never in the one the window shows,
// and each step still shows its own picture.
TEST_F(EffectRunTest, StepsReuseThePoolsFramesBesideTheShownOne)
{
    const EffectScene scene = Strip(1920, 10);
    EffectRandom random;
    const Result run = Run(PlanExitEffect(14, scene, random), scene, 5000);
    ASSERT_EQ(run.frames.size(), 50u);
    EXPECT_LE(run.buffers.size(), FramePool::kFrames);
    EXPECT_GE(run.buffers.size(), 2u);  // the shown frame is never drawn into
    for (size_t i = 0; i < run.frames.size(); ++i)
        EXPECT_EQ(run.frames[i].pixel(0, 0), scene.page.pixel(int(38 * (i + 1)), 0)) << i;
}

TEST(FramePoolTest, AFrameComesBackOnceLetGoAndASizeChangeStartsAgain)
{
    FramePool pool;
    const QSize size(64, 8);
    QImage shown = pool.Take(size, QImage::Format_ARGB32_Premultiplied);  // the window holds it
    shown.fill(Qt::red);
    QImage& next = pool.Take(size, QImage::Format_ARGB32_Premultiplied);
    EXPECT_NE(next.cacheKey() >> 32, shown.cacheKey() >> 32);
    next.fill(Qt::blue);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));  // drawing the next left the shown one alone
    const qint64 first = shown.cacheKey() >> 32;
    shown = QImage();  // let go
    QImage& again = pool.Take(size, QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE((again.cacheKey() >> 32) == first || (again.cacheKey() >> 32) == (next.cacheKey() >> 32));
    EXPECT_TRUE(again.isDetached());
    // Every frame held: one is replaced, the held ones keep their pixels.
    std::vector<QImage> held;
    for (size_t i = 0; i < FramePool::kFrames + 1; ++i) {
        QImage& frame = pool.Take(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(QColor(int(i * 40), 0, 0));
        held.push_back(frame);
    }
    for (size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i].pixelColor(0, 0), QColor(int(i * 40), 0, 0)) << i;
    const QImage& other = pool.Take(QSize(32, 8), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(other.size(), QSize(32, 8));
}

TEST_F(EffectRunTest, EntryEndsOnTheWholePageAndTimeZeroDrawsNothing)
{
    EffectScene scene = Strip(1920, 5);
    EffectRandom random;
    Result run = Run(PlanEntryEffect(13, scene, random), scene, 3000);
    EXPECT_EQ(run.result, 1);
    ASSERT_EQ(run.frames.size(), 26u);  // 76, ..., 1900, then the whole page
    EXPECT_EQ(run.frames.back(), scene.page);
    scene.time = 0;
    run = Run(PlanEntryEffect(13, scene, random), scene, 100);
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(run.frames.empty());
    // Static display holds 2 T frames of 50 ms.
    scene.time = 3;
    run = Run(PlanEntryEffect(1, scene, random), scene, 1000);
    EXPECT_EQ(run.frames.size(), 6u);
}

TEST_F(EffectRunTest, StopEndsTheEffectAndPauseHoldsIt)
{
    const EffectScene scene = Strip(1920, 10);
    EffectRandom random;
    Result run = Run(PlanExitEffect(14, scene, random), scene, 1000, [this] { m_stop.Set(); });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.frames.size(), 26u);  // frames at 0, 20, ..., 500 ms, then the stop
    m_stop.Reset();
    // Paused from the start: every step takes 20 + 200 ms and draws the same frame.
    m_state.store(2);
    run = Run(PlanExitEffect(14, scene, random), scene, 2200, [this] { m_stop.Set(); });
    EXPECT_EQ(run.result, 0);
    ASSERT_GE(run.frames.size(), 4u);
    for (const QImage& frame : run.frames)
        EXPECT_EQ(frame, run.frames.front());
}

}  // namespace
