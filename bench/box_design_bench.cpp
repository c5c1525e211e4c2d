// The box designer with a box of 64 placed modules (8 chains of 8 behind 8 HUB
// plugs, each with its module design data): open of the .BDT, one repaint of the
// canvas view and save of the file, each timed in pairs beside a plain read, a
// plain fill of a picture of the view's size and a plain atomic write of the same
// bytes.

#include "BenchSupport.h"
#include "Caltrin/file/BoxFile.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "platform/AtomicFile.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>

using namespace caltrin;

namespace {

// Builds the document in memory, so the benchmark needs no sample file. One module record and one
// type record serve for all 64 places; only the positions differ.
BoxDocument SixtyFourModules()
{
    BoxDocument doc;
    doc.header.boxName = L"Bench box";
    PlacedModuleRecord m;
    m.name = L"P10 32x16";
    m.width = 32;
    m.height = 16;
    m.inX = 8;
    m.outX = 120;
    m.inY = m.outY = 8;
    m.execOrder.assign(16, 16);
    m.socketPins.assign(16, 3);
    ModuleTypeRecord type;
    LayoutRecord layout;
    // 512 is one entry for each pixel of a 32 x 16 module.
    layout.leds.resize(512);
    type.layouts.assign(16, layout);
    type.execPoints.resize(512);
    type.picture2.data.assign(200000, 7);
    for (int plug = 0; plug < 8; ++plug) {
        HubPlugEntry hub;
        // Plug numbers run from 1 to 8, while the first value of each placement below runs from 0
        // to 7.
        hub.plugNumber = static_cast<int16_t>(plug + 1);
        doc.layout.HubPlugs().push_back(hub);
    }
    std::vector<std::pair<size_t, std::vector<PixelPoint>>> placements;
    for (int row = 0; row < 8; ++row) {
        std::vector<PixelPoint> positions;
        // Each chain is listed from right to left. Row 3 starts at (224, 48) and ends at (0, 48);
        // the steps equal the module's width and height, so the modules meet without gaps and
        // cover 256 x 128.
        for (int col = 7; col >= 0; --col)
            positions.push_back({col * 32, row * 16});
        placements.push_back({static_cast<size_t>(row), positions});
    }
    doc.layout.PlaceModules(m, type, placements, 16, 4.0f);
    return doc;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, which chooses its platform plugin then; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "box_design_bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "bench.BDT";

    BoxDocument doc = SixtyFourModules();
    SdramTemplate sdram;
    // The file has to exist before the timing: PlainRead aborts without it, and the open test
    // loads it.
    if (!BoxFile::Save(doc, &sdram, path))
        return 1;
    // The same document as bytes, for the size printed here and for the plain write later.
    const std::string bytes = BoxFile::Build(doc, &sdram);
    std::printf("box of %zu modules, %zu lines, file of %zu bytes\n", doc.layout.Modules().size(),
                doc.layout.Lines().size(), bytes.size());

    // Made once, outside the pairs, so that sizing the file and touching the buffer are not timed.
    benchsupport::PlainRead read(path.string());
    // With 21 pairs the median is the eleventh value in order, a time really measured.
    const auto open = benchsupport::TimePairs(
        21,
        [&] {
            // The document is created and destroyed inside the timed part, so both count towards
            // the open.
            return benchsupport::TimeMs([&] {
                BoxDocument loaded;
                if (!BoxFile::Load(path, loaded))
                    std::abort();
            });
        },
        [&] { return read.Ms(); });
    // PrintRatio divides the two medians passed to it.
    benchsupport::PrintRatio("open of the box file", open.subject, "plain read", open.baseline);

    CBoxDesignCtrl canvas;
    canvas.SetLayout(&doc.layout);
    // One picture serves both sides of each pair, so its allocation is in neither time.
    QImage view(1600, 900, QImage::Format_RGB32);
    const auto repaint = benchsupport::TimePairs(
        21, [&] { return benchsupport::TimeMs([&] { canvas.RenderView(view); }); },
        [&] { return benchsupport::TimeMs([&] { view.fill(Qt::black); }); });
    benchsupport::PrintRatio("repaint of a 1600x900 view", repaint.subject, "plain fill", repaint.baseline);

    // The baseline writes to a file of its own and leaves the one Save writes alone.
    const std::filesystem::path plain = folder / "plain.BDT";
    const auto save = benchsupport::TimePairs(
        11,
        [&] {
            return benchsupport::TimeMs([&] {
                if (!BoxFile::Save(doc, &sdram, path))
                    std::abort();
            });
        },
        [&] {
            return benchsupport::TimeMs([&] {
                if (!platform::WriteFileAtomically(plain, bytes))
                    std::abort();
            });
        });
    benchsupport::PrintRatio("save of the box file", save.subject, "plain atomic write", save.baseline);
    std::filesystem::remove_all(folder);
    return 0;
}
