// One full paint of the player's main frame (every band from its prepared skin
// images) at 1920 x 1080 and at 3840 x 2160, beside the baseline of copying one
// ready frame of the same size; and one hover redraw (a 29 x 28 button image)
// beside copying the same number of pixels. Prints the median of each with the
// ratio to its baseline.

#include "Ostrelle/CaptionSkin.h"
#include "Ostrelle/FramePainter.h"
#include "Ostrelle/ToolBandSkin.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace ostrelle;

namespace {

// Measures without the fonts of the machine: 7 pixels per character, 14 high.
class BenchMeasurer final : public ITextMeasurer {
public:
    QSizeF Measure(const QString& text, const SkinFont&) const override { return {7.0 * text.size(), 14}; }
};

double MedianMicroseconds(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char* what, double figure, const char* baselineName, double baseline)
{
    std::printf("%-34s %10.1f us   %-30s %10.1f us   ratio %6.2f\n", what, figure, baselineName, baseline,
                baseline > 0 ? figure / baseline : 0.0);
}

void BenchFrame(int width, int height, int runs)
{
    BenchMeasurer measurer;
    FrameSkin skin;
    skin.screenWidth = width;
    CreateCaptionBandImage(skin);
    CreateToolBandImage(skin);
    CreateCaptionButtons(skin);
    CreateNavigationButtons(skin);
    CreateTabButtons(skin, measurer, width, {L"Explorer", L"Property", L"On/Off(Screen)"});
    CreateControlBarImage(skin);
    CreateControlBarElements(skin);
    skin.label1.text = L"Z  V     V  E  L  M  O  R  A";
    skin.label1.bold = 1;

    FramePaintInput input;
    input.width = width;
    input.height = height;
    input.moduleFolder = L"/nonexistent/";
    const CFramePainter painter(measurer);
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(Qt::black);
    {
        QPainter first(&frame);  // composes the client placeholder once, as the first paint does
        painter.PaintBk(first, skin, input);
    }
    const QImage ready = frame.copy();
    QImage target(width, height, QImage::Format_RGB32);

    const double paint = MedianMicroseconds(runs, [&] {
        QPainter p(&frame);
        painter.PaintBk(p, skin, input);
    });
    const double copy = MedianMicroseconds(runs, [&] {
        QPainter p(&target);
        p.drawImage(QPoint(0, 0), ready);
    });
    char what[64];
    std::snprintf(what, sizeof what, "PaintBk %dx%d", width, height);
    Report(what, paint, "copy of a ready frame", copy);

    if (width == 1920) {
        const QImage& hot = skin.backButton.stateImages[SKIN_HOT];
        const QImage& normal = skin.backButton.stateImages[SKIN_NORMAL];
        const QImage pixels = ready.copy(0, 0, hot.width(), hot.height());
        bool flip = false;
        const double hover = MedianMicroseconds(runs * 20, [&] {
            QPainter p(&frame);
            p.drawImage(QPoint(10, 31), (flip = !flip) ? hot : normal);
        });
        const double blit = MedianMicroseconds(runs * 20, [&] {
            QPainter p(&target);
            p.drawImage(QPoint(10, 31), pixels);
        });
        Report("hover redraw (29x28 image)", hover, "copy of 29x28 frame pixels", blit);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication application(argc, argv);
    BenchFrame(1920, 1080, 200);
    BenchFrame(3840, 2160, 50);
    return 0;
}
