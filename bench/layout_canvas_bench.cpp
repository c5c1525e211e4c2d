// The module designer's LED layout canvas for 64 x 64, 255 x 16 and 16 x 255
// modules: create (cells, model, tiles, viewport) plus the first paint of a
// 1280 x 800 window, and one repaint of the current cell plus the copy of the window
// to the screen, each timed in pairs beside a plain copy of one full window frame.
// The peak of memory of create plus first paint is printed beside the size of the
// one whole-canvas picture (cells x 64 + 2000 margins, 32-bit) that this canvas
// does without.

#include "BenchSupport.h"
#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/layout/LayoutPainter.h"
#include "Tesmara/layout/LayoutViewport.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <string>

using namespace tesmara;

namespace {

const QSize kWindow(1280, 800);

// Resident memory figures of this process, kB ("VmRSS", "VmHWM").
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// Starts a new peak of resident memory from what is resident now.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

struct Canvas {
    Canvas(uint16_t columns, uint16_t rows)
    {
        doc.info.width = columns;
        doc.info.height = rows;
        for (auto& list : doc.layout.variants)
            for (uint16_t colour = 0; colour < 3; ++colour) {
                CellLed led;
                led.colour = colour;
                led.x = uint16_t(4 + 20 * colour);
                led.y = 24;
                led.width = led.height = 16;
                list.push_back(led);
            }
        doc.layout.BuildCells(columns, rows);
        model = std::make_unique<LayoutModel>(doc.layout, columns, rows);
        model->SetWholeWorkArea(true);
        painter = std::make_unique<LayoutPainter>(doc.layout);
        painter->RebuildTiles();
        view = LayoutViewport(columns, rows);
        view.Resize(kWindow);
        model->SelectCell(columns / 2, rows / 2);
    }
    void Paint(QImage& window) const
    {
        QPainter p(&window);
        painter->PaintWindow(p, view, model->CurrentCell());
    }
    ModuleDocument doc;
    std::unique_ptr<LayoutModel> model;
    std::unique_ptr<LayoutPainter> painter;
    LayoutViewport view;
};

// The peak of resident memory, in kB, of create plus first paint, measured in a
// child forked before anything else ran, so no memory freed by an earlier run is
// reused unseen; -1 when it could not be measured.
long PeakOfCreateKb(uint16_t columns, uint16_t rows, QImage& window)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        long peak = -1;
        if (ResetPeak()) {
            const long before = StatusKb("VmRSS");
            {
                Canvas canvas(columns, rows);
                canvas.Paint(window);
            }
            peak = StatusKb("VmHWM") - before;
        }
        const ssize_t written = write(channel[1], &peak, sizeof peak);
        _exit(written == sizeof peak ? 0 : 1);
    }
    close(channel[1]);
    long peak = -1;
    if (child < 0 || read(channel[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return peak;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImage back(kWindow, QImage::Format_RGB32);
    QImage screen(kWindow, QImage::Format_RGB32);
    back.fill(Qt::black);
    screen.fill(Qt::black);
    // One full window frame copied to the screen: what every paint costs at least.
    auto frameCopy = [&] {
        return benchsupport::TimeMs([&] {
            QPainter p(&screen);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, back);
        });
    };

    std::printf("layout canvas, window %dx%d\n", kWindow.width(), kWindow.height());
    const struct { uint16_t columns, rows; } sizes[] = {{64, 64}, {255, 16}, {16, 255}};
    for (const auto& size : sizes) {
        const long peakKb = PeakOfCreateKb(size.columns, size.rows, back);
        const double wholeCanvasMb =
            double(size.columns * 64 + 2000) * double(size.rows * 64 + 2000) * 4 / (1024.0 * 1024.0);
        std::printf("%3ux%-6u peak memory of create + first paint %8.2f MB   whole-canvas picture alone %8.1f MB   "
                    "ratio %6.4f%s\n",
                    size.columns, size.rows, peakKb / 1024.0, wholeCanvasMb, peakKb / 1024.0 / wholeCanvasMb,
                    peakKb < 0 ? "   (not measured)" : "");
    }
    for (const auto& size : sizes) {
        char name[64];
        std::snprintf(name, sizeof name, "%ux%u", size.columns, size.rows);

        const benchsupport::Paired create = benchsupport::TimePairs(
            7,
            [&] {
                return benchsupport::TimeMs([&] {
                    Canvas canvas(size.columns, size.rows);
                    canvas.Paint(back);
                });
            },
            frameCopy);
        std::printf("%-10s ", name);
        benchsupport::PrintRatio("create + first paint", create.subject, "full window frame copy", create.baseline);

        Canvas canvas(size.columns, size.rows);
        canvas.Paint(back);
        const size_t current = *canvas.model->CurrentCell();
        const benchsupport::Paired cell = benchsupport::TimePairs(
            31,
            [&] {
                return benchsupport::TimeMs([&] {
                    {
                        QPainter p(&back);
                        canvas.painter->PaintCell(p, canvas.view, current, true);
                    }
                    QPainter p(&screen);
                    p.setCompositionMode(QPainter::CompositionMode_Source);
                    p.drawImage(0, 0, back);
                });
            },
            frameCopy);
        std::printf("%-10s ", name);
        benchsupport::PrintRatio("current cell + window copy (target < 16)", cell.subject, "full window frame copy",
                                 cell.baseline);
        const benchsupport::Paired repaint = benchsupport::TimePairs(
            7, [&] { return benchsupport::TimeMs([&] { canvas.Paint(back); }); }, frameCopy);
        std::printf("%-10s ", name);
        benchsupport::PrintRatio("full repaint of the window", repaint.subject, "full window frame copy",
                                 repaint.baseline);
    }
    return 0;
}
