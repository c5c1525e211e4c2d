// The large-screen designer with a screen of 1,000 boxes (40 across, 25 down, one box
// design, wired in serpentine order): open of the .LDT, one redraw of the canvas and
// save of the file, each timed in pairs beside a plain read, a plain fill of a picture
// of the view's size and a plain atomic write of the same bytes.

#include "../tests/Vesperon/ScreenSamples.h"

#include "BenchSupport.h"
#include "Vesperon/model/AutoCreate.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "Vesperon/ui/CLargeScreenDesignCtrl.h"
#include "platform/AtomicFile.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <filesystem>

using namespace vesperon;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vesperon_ldt_bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "bench.LDT";

    const LargeScreenInfo info = vesperontest::SampleInfo();
    CLargeScreenDesignCtrl canvas;
    const auto design = vesperontest::SampleDesign(48, 48, {2, 24}, {46, 24}, 1);
    if (!AutoCreate::Run(canvas.Model(), design, 40, 25, true))
        return 1;
    if (!LargeScreenFile::Save(path, info, canvas.Model(), {1, 0, 0}))
        return 1;
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    std::printf("screen of %zu boxes, %zu lines, file of %zu bytes\n", canvas.Model().boxItems.size(),
                canvas.Model().connectionLines.size(), bytes.size());

    benchsupport::PlainRead read(path.string());
    const auto open = benchsupport::TimePairs(
        21,
        [&] {
            return benchsupport::TimeMs([&] {
                LargeScreenInfo readInfo;
                LargeScreenModel model;
                if (!LargeScreenFile::Open(path, readInfo, model))
                    std::abort();
            });
        },
        [&] { return read.Ms(); });
    benchsupport::PrintRatio("open of the large-screen file", open.subject, "plain read", open.baseline);

    canvas.resize(1600, 900);
    canvas.Model().zoom = 1;  // the whole screen in view: every box and line drawn
    canvas.Model().RecomputeScreenPoints();
    QImage view(1600, 900, QImage::Format_RGB32);
    const auto redraw = benchsupport::TimePairs(
        21, [&] { return benchsupport::TimeMs([&] { canvas.render(&view); }); },
        [&] { return benchsupport::TimeMs([&] { view.fill(Qt::black); }); });
    benchsupport::PrintRatio("redraw of a 1600x900 view", redraw.subject, "plain fill", redraw.baseline);

    const std::filesystem::path plain = folder / "plain.LDT";
    const auto save = benchsupport::TimePairs(
        11,
        [&] {
            return benchsupport::TimeMs([&] {
                if (!LargeScreenFile::Save(path, info, canvas.Model(), {1, 0, 0}))
                    std::abort();
            });
        },
        [&] { return benchsupport::TimeMs([&] { platform::WriteFileAtomically(plain, bytes); }); });
    benchsupport::PrintRatio("save of the large-screen file", save.subject, "plain atomic write", save.baseline);
    std::filesystem::remove_all(folder);
    return 0;
}
