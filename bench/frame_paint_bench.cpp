// One full paint of the player's main frame (every band from its prepared skin
// images) at 1920 x 1080 and at 3840 x 2160, beside the baseline of copying one
// ready frame of the same size; and one hover redraw (a 29 x 28 button image)
// beside copying the same number of pixels. Each is timed in pairs with its baseline;
// prints the medians with the median of the per-pair ratios and their spread.

#include "Ostrelle/skin/CaptionSkin.h"
#include "Ostrelle/skin/FramePainter.h"
#include "Ostrelle/skin/ToolBandSkin.h"

#include "BenchSupport.h"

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
    QSizeF Measure(const QString& text, const QFont&) const override { return {7.0 * text.size(), 14}; }
};

// The time of one call of `work`, in microseconds.
double Microseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// The figure and its baseline timed in pairs, one right after the other (the order
// alternating); the ratio is the median of the per-pair ratios, beside their spread.
void Report(const char* what, int pairs, const std::function<void()>& work, const char* baselineName,
            const std::function<void()>& baseline)
{
    const benchsupport::Paired paired =
        benchsupport::TimePairs(pairs, [&] { return Microseconds(work); }, [&] { return Microseconds(baseline); });
    std::printf("%-34s %10.1f us   %-30s %10.1f us   ratio %6.2f   (median of %d pairs, spread %.2f-%.2f)\n", what,
                paired.subject, baselineName, paired.baseline, paired.ratio, paired.pairs, paired.lowest,
                paired.highest);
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

    char what[64];
    std::snprintf(what, sizeof what, "PaintBk %dx%d", width, height);
    Report(
        what, runs,
        [&] {
            QPainter p(&frame);
            painter.PaintBk(p, skin, input);
        },
        "copy of a ready frame",
        [&] {
            QPainter p(&target);
            p.drawImage(QPoint(0, 0), ready);
        });

    if (width == 1920) {
        const QImage& hot = skin.backButton.stateImages[SKIN_HOT];
        const QImage& normal = skin.backButton.stateImages[SKIN_NORMAL];
        const QImage pixels = ready.copy(0, 0, hot.width(), hot.height());
        bool flip = false;
        Report(
            "hover redraw (29x28 image)", runs * 20,
            [&] {
                QPainter p(&frame);
                p.drawImage(QPoint(10, 31), (flip = !flip) ? hot : normal);
            },
            "copy of 29x28 frame pixels",
            [&] {
                QPainter p(&target);
                p.drawImage(QPoint(10, 31), pixels);
            });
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
