// One step of each transition effect family at 1920 x 1080 (the drawing of one frame
// into the reused step frame, entry over a previous page and exit), beside one plain
// copy of a 1920 x 1080 frame timed in pairs with it, with the median of the per-pair
// ratios and their spread. A family whose step takes more than two and a half copies is marked.

#include "Annodel/effects/EffectRunner.h"
#include "BenchSupport.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kLimit = 2.5;

double Seconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

benchsupport::FrameCopy g_frameCopy(kWidth, kHeight);

double FrameCopySeconds() { return g_frameCopy.Ms() / 1e3; }

QImage Page(QRgb colour)
{
    QImage page(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = colour ^ uint32_t((x * 31 + y * 17) & 0xff);
    }
    return page;
}

struct Family {
    const char* name;
    int code;
};

// The mean time of one step, taken over progress values across the effect's run.
double StepSeconds(const EffectSteps& steps, const EffectScene& scene)
{
    const EffectPace pace = steps.fixedDelay > 0 ? EffectPace{steps.fixedDelay, 1}
                                                 : PaceEffect(scene.time, steps.extent, steps.factor);
    QImage frame;
    const int first = steps.start < 0 ? pace.step : steps.start;
    std::vector<int> progress;
    for (int p = first; steps.inclusive ? p <= steps.limit : p < steps.limit; p += pace.step)
        progress.push_back(p);
    EffectRunner::DrawStep(steps, scene, progress[progress.size() / 2], frame);  // warm-up
    const int rounds = 20;
    const double start = Seconds();
    for (int i = 0; i < rounds; ++i)
        EffectRunner::DrawStep(steps, scene, progress[(size_t(i) * 7 + 1) % progress.size()], frame);
    return (Seconds() - start) / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Family families[] = {
        {"static display", 1},   {"mosaic", 2},        {"blinds", 3},         {"scan", 5},
        {"push", 13},            {"split move", 15},   {"cross move", 17},    {"grid", 19},
        {"corner scale", 21},    {"centre scale", 25}, {"growing ellipse", 26}, {"growing rhombus", 27},
        {"growing circle", 28},  {"corner blocks", 29}, {"closing ellipse", 30}, {"closing circle", 32},
        {"corner slide", 33},    {"diagonal wipe", 37}, {"clock hands 90", 41}, {"clock hand 360", 43},
        {"fade", 44},
    };
    EffectScene scene;
    scene.page = Page(0xff336699);
    scene.previous = Page(0xff996633);
    scene.background = QColor(10, 20, 30);
    scene.time = 10;
    EffectScene exitScene = scene;
    exitScene.previous = QImage();

    std::printf("plain %dx%d frame copy timed in pairs beside each step (the order alternating); each ratio\n"
                "is the median of the per-pair ratios, the spread their lowest and highest\n\n",
                kWidth, kHeight);
    std::printf("%-18s %5s %9s %10s %7s %10s %7s   %s\n", "family", "code", "copy ms", "entry ms", "ratio", "exit ms",
                "ratio", "spread entry / exit");
    int over = 0;
    constexpr int kPairs = 7;
    // Codes on the command line choose the families to time (all by default).
    std::vector<int> chosen;
    for (int i = 1; i < argc; ++i)
        chosen.push_back(std::atoi(argv[i]));
    for (const Family& family : families) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), family.code) == chosen.end())
            continue;
        EffectRandom random(1);
        const EffectSteps entrySteps = PlanEntryEffect(family.code, scene, random);
        const EffectSteps exitSteps = PlanExitEffect(family.code, exitScene, random);
        const benchsupport::Paired entry = benchsupport::TimePairs(
            kPairs, [&] { return StepSeconds(entrySteps, scene); }, FrameCopySeconds);
        const benchsupport::Paired exit = benchsupport::TimePairs(
            kPairs, [&] { return StepSeconds(exitSteps, exitScene); }, FrameCopySeconds);
        const double copy = (entry.baseline + exit.baseline) / 2;
        const bool late = entry.ratio > kLimit || exit.ratio > kLimit;
        over += late;
        std::printf("%-18s %5d %9.3f %10.3f %6.2fx %10.3f %6.2fx   %.2f-%.2f / %.2f-%.2f%s\n", family.name,
                    family.code, copy * 1e3, entry.subject * 1e3, entry.ratio, exit.subject * 1e3, exit.ratio,
                    entry.lowest, entry.highest, exit.lowest, exit.highest, late ? "  over the limit" : "");
    }
    std::printf("\n%d families over %.1fx the frame copy\n", over, kLimit);
    return over == 0 ? 0 : 1;
}
