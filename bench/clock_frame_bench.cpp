// One 1920 x 1080 clock frame of each dial kind (circle, ellipse, square, rectangle)
// and of a text clock, as the clock worker draws it every 50 ms (a new image, the
// background, marks, hands, label, date lines), beside one plain copy of a frame of
// the same size (the copy every frame ends with). After the run it prints each
// frame's time, its ratio to the copy and its share of the 50 ms tick.

#include "Wintrel/ClockPainter.h"
#include "Wintrel/QtTextMeasurer.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace wintrel;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kTickMs = 50.0;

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

void Frame(benchmark::State& state, ClockSettings settings)
{
    QtTextMeasurer measurer;
    ClockPainter painter(measurer);
    ClockTexts texts;
    texts.dateFormat = L"%d月%d日";
    texts.weekdays = {L"星期日", L"星期一", L"星期二", L"星期三", L"星期四", L"星期五", L"星期六"};
    FrameInputs in;
    in.settings = &settings;
    in.texts = &texts;
    int second = 0;
    for (auto _ : state) {
        in.time = TimeFields{2026, 12, 31, 10, 8, second};
        second = (second + 1) % 60;
        QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        painter.Paint(frame, in);
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The baseline: one frame's pixels copied into another frame.
void PlainFrameCopy(benchmark::State& state)
{
    QImage from(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    from.fill(0xFF204060u);
    QImage to(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        std::memcpy(to.bits(), from.constBits(), static_cast<size_t>(from.sizeInBytes()));
        benchmark::DoNotOptimize(to.bits());
        benchmark::ClobberMemory();
    }
}

// Keeps each benchmark's mean time per iteration for the summary.
class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.iterations > 0 && run.run_type == Run::RT_Iteration)
                m_ms[run.benchmark_name()] = run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations);
    }
    const std::map<std::string, double>& Times() const { return m_ms; }

private:
    std::map<std::string, double> m_ms;
};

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

    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& times = reporter.Times();
    const auto copy = times.find("PlainFrameCopy");
    if (copy == times.end())
        return 0;
    std::printf("\n%-16s %10s %12s %14s\n", "1920x1080", "ms/frame", "x plain copy", "share of 50 ms");
    std::printf("%-16s %10.3f %12s %13.2f%%\n", "PlainFrameCopy", copy->second, "1.0", copy->second / kTickMs * 100);
    for (const auto& [name, settings] : faces) {
        const auto it = times.find(name);
        if (it != times.end())
            std::printf("%-16s %10.3f %12.1f %13.2f%%\n", name, it->second, it->second / copy->second,
                        it->second / kTickMs * 100);
    }
    return 0;
}
