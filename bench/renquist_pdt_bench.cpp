// Save and reopen of a physical screen of 16 large screens (a 4 x 4 grid, two ports
// of eight screens each in a serpentine chain, 32 boxes per screen, two box designs
// with 64 KB templates) by the physical-screen designer, beside a plain write and a
// plain read of the same bytes. The save includes the chain building and the
// valid-pixel areas that every save computes, and the write through a temporary file
// renamed over the target; the plain write is one fwrite of the same bytes.
//
// Timed in pairs (BenchSupport.h): the medians of the per-pair ratios with their
// spread.

#include "Renquist/file/PhysicsScreenFileLoader.h"
#include "Renquist/file/PhysicsScreenFileWriter.h"
#include "Renquist/model/PortChains.h"
#include "Renquist/model/ScreenFields.h"

#include "BenchSupport.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace renquist;

PhysicsScreenDocument SixteenScreens()
{
    PhysicsScreenDocument doc;
    doc.header.name = L"Bench";
    doc.header.controller.strName = L"TQ";
    doc.header.controller.lstSockets = {{L"GN", 0}, {L"GN", 1}};
    doc.RebuildLineBoards();
    for (int d = 0; d < 2; ++d) {
        design::BoxDesignRecord box;
        box.pSDRAMTemplateData = std::make_shared<const std::vector<uint8_t>>(64 * 1024, static_cast<uint8_t>(d));
        box.byTrailer[0] = static_cast<uint8_t>('A' + d);
        design::HUBRecord hub;
        hub.lstPlnn.resize(64);
        hub.lstModules.resize(8);
        box.lstHUBs.push_back(hub);
        doc.boxDesigns.push_back(box);
    }
    // Two ports: rows 0-1 and rows 2-3, each walked left to right, then back.
    std::vector<int32_t> order[2];
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            const int col = row % 2 ? 3 - c : c;
            auto& s = doc.AddScreen();
            s.lX = col * 512;
            s.lY = row * 256;
            Width(s) = 512;
            Height(s) = 256;
            s.strName = L"Screen " + std::to_wstring(ScreenId(s));
            for (int b = 0; b < 32; ++b) {
                design::ScreenBoxItem box;
                box.strName = L"Box" + std::to_wstring(b);
                box.lParam1 = b + 1;
                box.sX = static_cast<int16_t>((b % 8) * 64);
                box.sY = static_cast<int16_t>((b / 8) * 64);
                box.sWidth = box.sHeight = 64;
                box.lstModulePos.resize(4);
                s.lstBoxes.push_back(box);
            }
            order[row / 2].push_back(ScreenId(s));
        }
    for (int port = 0; port < 2; ++port) {
        auto& chain = order[port];
        SetPointSocket(*doc.FindScreen(chain.front()), 1, static_cast<uint16_t>(port));
        doc.lineBoards[port].screenId = chain.front();
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            design::LogicScreenLineRecord line;
            LineId(line) = doc.nextLineId++;
            SetEnds(line, chain[i], 2, chain[i + 1], 1);
            line.lstPoints = {{0, 0}, {1, 1}};
            SetPointLine(*doc.FindScreen(chain[i]), 2, LineId(line));
            SetPointLine(*doc.FindScreen(chain[i + 1]), 1, LineId(line));
            doc.lines.push_back(line);
        }
    }
    return doc;
}

}  // namespace

int main()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("renquist_pdt_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path designed = folder / "designed.PDT";
    const std::filesystem::path plain = folder / "plain.PDT";

    PhysicsScreenDocument doc = SixteenScreens();
    if (!PortChains::Build(doc) ||
        PhysicsScreenFileWriter::Save(doc, designed, FileVersion{1, 0, 0}) != PhysicsScreenFileWriter::Result::Done) {
        std::fprintf(stderr, "the bench design does not save\n");
        return 1;
    }
    const std::string bytes = PhysicsScreenFileWriter::Bytes(doc, FileVersion{1, 0, 0}, PhysicsScreenFileWriter::NewTrailer());
    std::printf("16 large screens, %zu boxes, file of %zu bytes\n", doc.screens.size() * 32, bytes.size());

    const auto save = benchsupport::TimePairs(
        21,
        [&] {
            return benchsupport::TimeMs([&] {
                PortChains::Build(doc);
                PhysicsScreenFileWriter::Save(doc, designed, FileVersion{1, 0, 0});
            });
        },
        [&] {
            return benchsupport::TimeMs([&] {
                std::FILE* f = std::fopen(plain.c_str(), "wb");
                std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            });
        });
    benchsupport::PlainRead read(designed.string());
    PhysicsScreenDocument reopened;
    const auto open = benchsupport::TimePairs(
        21,
        [&] {
            return benchsupport::TimeMs([&] {
                if (PhysicsScreenFileLoader::Load(designed, reopened) != PhysicsScreenFileLoader::Result::Done)
                    std::abort();
            });
        },
        [&] { return read.Ms(); });
    if (reopened.screens.size() != 16)
        return 1;
    benchsupport::PrintRatio("save (chains, areas, write, rename)", save.subject, "plain fwrite", save.baseline);
    std::printf("  per-pair ratio median %.2f, spread %.2f .. %.2f over %d pairs\n", save.ratio, save.lowest,
                save.highest, save.pairs);
    benchsupport::PrintRatio("reopen (read and decode)", open.subject, "plain fread", open.baseline);
    std::printf("  per-pair ratio median %.2f, spread %.2f .. %.2f over %d pairs\n", open.ratio, open.lowest,
                open.highest, open.pairs);
    std::filesystem::remove_all(folder);
    return 0;
}
