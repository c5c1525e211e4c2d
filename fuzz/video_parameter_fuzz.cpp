// Fuzz harness of the video parameter list reader ("VideoParameter.xml"): any bytes
// are read as the list; the values settled for every frame mode and rate the list
// names are those of the first row of its first entry of that mode, and the
// defaults for a mode it does not name.
//
// Also a plain program that runs over fuzz/corpus/video_parameter (every seed must
// give at least one row).

#include "Halvern/files/VideoParameterFile.h"
#include "FuzzCheck.h"
#include "InputFile.h"
#include "platform/WidePath.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzzcorpus::Check;

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("VideoParameter.xml");
    return file;
}

std::vector<VideoParameterMode> Read(const std::string& bytes) { return ReadVideoParameterFile(platform::WideFromPath(File().Write(bytes))); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<VideoParameterMode> list = Read(std::string(reinterpret_cast<const char*>(data), size));
    bool named[65536] = {};
    for (const VideoParameterMode& mode : list) {
        const bool first = !named[mode.mode];
        named[mode.mode] = true;
        for (size_t r = 0; first && r < mode.rows.size(); ++r) {
            const VideoParameterRow& row = mode.rows[r];
            bool earlier = false;
            for (size_t e = 0; e < r; ++e)
                earlier = earlier || mode.rows[e].frame == row.frame;
            if (!earlier)
                Check(SettleVideoValues(list, mode.mode, row.frame) == (VideoValues{row.xn, row.yn, row.hid}));
        }
    }
    for (uint16_t mode : {uint16_t{32}, uint16_t{64}})
        if (!named[mode])
            Check(SettleVideoValues(list, mode, 60) == VideoValues{});
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes)
{
    const std::vector<VideoParameterMode> list = Read(bytes);
    return !list.empty() && !list.front().rows.empty();
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
