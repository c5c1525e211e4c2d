// One 1920 x 1080 clock frame of each dial kind (circle, ellipse, square, rectangle)
// and of a text clock, as the clock worker draws it every 50 ms (a new image, the
// background, marks, hands, label, date lines), beside one plain copy of a frame of
// the same size (the copy every frame ends with). First it prints each frame's time,
// its ratio to the copy (the median of the ratios of pairs timed one after the other)
// and its share of the 50 ms tick; then the Google Benchmark runs.

#include "Wintrel/ClockPainter.h"
#include "Wintrel/ClockTextMeasure.h"
#include "BenchSupport.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

using namespace wintrel;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kTickMs = 50.0;
constexpr int kFramesPerSecond = 20;

LOGFONTW Font(int height, int weight)
{
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = weight;
    SetFaceName(f, L"DejaVu Sans");
    return f;
}

ClockSettings Analog(int shape)
{
    ClockSettings s;
    s.bkColor = 0x000000;
    s.clockType = kAnalog;
    AnalogSettings& a = s.analog;
    a.shape = shape;
    a.hourColor = 0x00FFFF;
    a.hourWidth = a.hourHeight = 8;
    a.hourStyle = kMarkCircle;
    a.hourFont = Font(-24, 700);
    a.minuteColor = 0xFFFFFF;
    a.minuteWidth = a.minuteHeight = 2;
    a.minuteStyle = kMarkCircle;
    a.hourHandColor = 0x0000FF;
    a.minuteHandColor = 0x00FF00;
    a.secondHandColor = 0xFF0000;
    a.label = L"LED";
    a.labelFont = Font(-48, 700);
    a.labelColor = 0xFFFFFF;
    a.showSolarDate = a.showLunarDate = a.showWeek = true;
    a.dateFont = a.weekFont = Font(-36, 400);
    a.dateColor = a.weekColor = 0x00FFFF;
    return s;
}

ClockSettings TextClock()
{
    ClockSettings s;
    s.clockType = kTextChinese;
    TextFormSettings& t = s.text;
    t.label = L"北京时间";
    t.showYear = t.showMonth = t.showDay = true;
    t.showLunarYear = t.showLunarMonth = t.showLunarDay = true;
    t.showWeek = t.showHour = t.showMinute = t.showSecond = t.showHalfDay = true;
    t.rowStyle = 1;
    t.font = Font(-96, 700);
    t.color = 0x0000FF;
    return s;
}

// Draws the frames of one face, each a second later than the one before.
class FaceFrames {
public:
    explicit FaceFrames(const ClockSettings& settings) : m_settings(settings), m_painter(m_measurer)
    {
        m_texts.dateFormat = L"%d月%d日";
        m_texts.weekdays = {L"星期日", L"星期一", L"星期二", L"星期三", L"星期四", L"星期五", L"星期六"};
        m_in.settings = &m_settings;
        m_in.texts = &m_texts;
    }
    void Next()
    {
        // Frames 50 ms apart, as the worker draws them: the time moves on a second
        // every 20 frames.
        m_in.time = TimeFields{2026, 12, 31, 10, 8, m_frame / kFramesPerSecond % 60};
        ++m_frame;
        QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        m_painter.Paint(frame, m_in);
        benchmark::DoNotOptimize(frame.constBits());
    }

private:
    ClockSettings m_settings;
    QtTextMeasurer m_measurer;
    ClockPainter m_painter;
    ClockTexts m_texts;
    FrameInputs m_in;
    int m_frame = 0;
};

void Frame(benchmark::State& state, ClockSettings settings)
{
    FaceFrames frames(settings);
    for (auto _ : state)
        frames.Next();
}

// The baseline: one frame's pixels copied into another frame.
class FrameCopy {
public:
    FrameCopy()
        : m_from(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), m_to(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied)
    {
        m_from.fill(0xFF204060u);
        m_to.fill(0u);
    }
    void Next()
    {
        std::memcpy(m_to.bits(), m_from.constBits(), static_cast<size_t>(m_from.sizeInBytes()));
        benchmark::DoNotOptimize(m_to.bits());
        benchmark::ClobberMemory();
    }

private:
    QImage m_from, m_to;
};

void PlainFrameCopy(benchmark::State& state)
{
    FrameCopy copy;
    for (auto _ : state)
        copy.Next();
}

// The mean time of `rounds` calls of `next`, in milliseconds.
template <class Next>
double MeanMs(int rounds, Next&& next)
{
    const double total = benchsupport::TimeMs([&] {
        for (int i = 0; i < rounds; ++i)
            next();
    });
    return total / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    benchmark::RegisterBenchmark("PlainFrameCopy", PlainFrameCopy)->Unit(benchmark::kMillisecond);
    const std::pair<const char*, ClockSettings> faces[] = {
        {"CircleFrame", Analog(kCircle)},       {"EllipseFrame", Analog(kEllipse)},
        {"SquareFrame", Analog(kSquare)},       {"RectangleFrame", Analog(kRectangle)},
        {"TextClockFrame", TextClock()},
    };
    for (const auto& [name, settings] : faces)
        benchmark::RegisterBenchmark(name, Frame, settings)->Unit(benchmark::kMillisecond);

    // The table: each face timed in pairs beside the frame copy, the order alternating.
    constexpr int kPairs = 9, kRounds = kFramesPerSecond;  // each measurement spans a second of frames
    FrameCopy copy;
    std::vector<std::pair<const char*, benchsupport::Paired>> rows;
    for (const auto& [name, settings] : faces) {
        FaceFrames frames(settings);
        frames.Next();  // the first frame lays out what the others reuse
        rows.emplace_back(name, benchsupport::TimePairs(
                                    kPairs, [&] { return MeanMs(kRounds, [&] { frames.Next(); }); },
                                    [&] { return MeanMs(kRounds, [&] { copy.Next(); }); }));
    }
    std::vector<double> copies;
    for (const auto& row : rows)
        copies.push_back(row.second.baseline);
    const double copyMs = benchsupport::Median(copies);
    std::printf("%-16s %10s %12s %14s   %s\n", "1920x1080", "ms/frame", "x plain copy", "share of 50 ms",
                "spread of the pairs' ratios");
    std::printf("%-16s %10.3f %12s %13.2f%%\n", "PlainFrameCopy", copyMs, "1.0", copyMs / kTickMs * 100);
    for (const auto& [name, paired] : rows)
        std::printf("%-16s %10.3f %12.1f %13.2f%%   %.2f-%.2f\n", name, paired.subject, paired.ratio,
                    paired.subject / kTickMs * 100, paired.lowest, paired.highest);
    std::printf("\n");
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
