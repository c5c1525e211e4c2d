// Fuzz harness of the frame's schedule readers: any bytes are read both as the power
// plan ("ACScreen.xml") and as the timed brightness ("Timerluminance.tl"); a plan
// that does not load is empty, and each reader gives the same items however often
// it reads the file and whatever the list held before.
//
// Also a plain program that runs over fuzz/corpus/frame_schedules (every seed must
// give at least one item of one of the two).

#include "FuzzCheck.h"
#include "InputFile.h"
#include "Ostrelle/settings/FrameSchedules.h"
#include "platform/WidePath.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzzcorpus::Check;

fuzzcorpus::InputFile& File()
{
    static fuzzcorpus::InputFile file("ACScreen.xml");
    return file;
}

// The number of items both readers found.
size_t ReadBoth(const std::wstring& path)
{
    std::vector<ostrelle::PowerPlanItem> plan(3);
    const bool loaded = ostrelle::LoadPowerPlan(path, plan);
    Check(loaded || plan.empty());
    std::vector<ostrelle::PowerPlanItem> planAgain;
    Check(ostrelle::LoadPowerPlan(path, planAgain) == loaded && planAgain == plan);

    std::vector<ostrelle::TimedBrightnessItem> items(2);
    ostrelle::LoadTimedBrightness(path, items);
    std::vector<ostrelle::TimedBrightnessItem> itemsAgain;
    ostrelle::LoadTimedBrightness(path, itemsAgain);
    Check(itemsAgain == items);
    return plan.size() + items.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadBoth(platform::WideFromPath(File().Write(data, size)));
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedReads(const std::string& bytes) { return ReadBoth(platform::WideFromPath(File().Write(bytes))) > 0; }

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedReads); }
#endif
