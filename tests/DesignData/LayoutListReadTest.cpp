// The layout entries of a box design and their LEDs, read where their bytes lie: runs
// of entries with the same LED count, changes of count, entries without LEDs, lying
// across the parts a streamed file is handed out in and across its window's refills,
// in a physical-screen file (one flag per entry) and a large-screen file (two); and
// every cut inside them refused.

#include "DesignTestSupport.h"
#include "LEDValues.h"

#include "Morvessa/PhysicsScreenFileReader.h"
#include "Tiberlin/LargeScreenFileReader.h"
#include "platform/Archive.h"
#include "support/DesignFiles/LdtBuilder.h"
#include "support/DesignFiles/PdtBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace designfiles;

namespace {

// A layout as runs of entries: so many entries of so many LEDs each.
struct Run {
    int entries;
    int leds;
};

struct Pattern {
    const char* name;
    std::vector<Run> runs;
};

std::vector<Pattern> Patterns()
{
    std::vector<Run> everyEntryAnother;
    for (int e = 0; e < 900; ++e)
        everyEntryAnother.push_back({1, e % 6});
    return {
        {"one run of three LEDs, past two parts", {{3200, 3}}},
        {"runs of changing counts", {{400, 3}, {1, 5}, {600, 3}, {300, 0}, {500, 1}, {200, 6}, {1, 0}, {700, 2}}},
        {"a new count at every entry", everyEntryAnother},
        {"no LEDs at all", {{500, 0}}},
    };
}

constexpr int32_t kFirstValue = 0x13570000;

// The values of entry `e` and of its LED `l`, each its own: a record read from the
// wrong place, or given to the wrong entry, shows.
Group EntryOf(int e, int leds)
{
    Group group{kFirstValue + e, -e, static_cast<uint16_t>(e), static_cast<uint16_t>(leds), e % 2 == 0, e % 3 == 0, {}};
    for (int l = 0; l < leds; ++l) {
        GroupEntry led;
        for (size_t k = 0; k < led.values.size(); ++k)
            led.values[k] = static_cast<uint16_t>(e * 7 + l * 131 + static_cast<int>(k) * 1009);
        led.flags = {(e + l) % 3 != 0, (e + l) % 2 != 0, l == 0};
        led.last = e * 65536 + l - 0x40000000;
        group.entries.push_back(led);
    }
    return group;
}

// A box design whose template is larger than the streamed window and the mapping's
// part, so that its layout lies behind them, with the entries of `pattern`.
ScreenBoxDesign DesignWith(const Pattern& pattern)
{
    ScreenBoxDesign design = SampleBoxDesign(0, 300 * 1024);
    ScreenLayout& layout = design.layouts.front();
    layout.groups.clear();
    for (const Run& run : pattern.runs)
        for (int i = 0; i < run.entries; ++i)
            layout.groups.push_back(EntryOf(static_cast<int>(layout.groups.size()), run.leds));
    return design;
}

// The entries of a box design's first layout against those written.
void ExpectEntries(const design::BoxDesignRecord& read, const std::vector<Group>& written, bool twoFlags,
                   const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_FALSE(read.lstModuleLayouts.empty());
    const std::vector<design::LayoutRecord>& entries = read.lstModuleLayouts.front().lstLayouts;
    ASSERT_EQ(entries.size(), written.size());
    const design::LEDRun::List* list = nullptr;
    for (size_t e = 0; e < entries.size(); ++e) {
        const design::LayoutRecord& entry = entries[e];
        const Group& want = written[e];
        ASSERT_EQ(std::make_tuple(entry.lParam1, entry.lParam2, entry.sParam3, entry.sParam4, entry.byParam5),
                  std::make_tuple(want.first, want.second, static_cast<int16_t>(want.third),
                                  static_cast<int16_t>(want.fourth), uint8_t{want.flag1}))
            << "entry " << e;
        EXPECT_EQ(entry.byParam6, twoFlags && want.flag2 ? 1 : 0) << "entry " << e;
        ASSERT_EQ(entry.lstLEDs.size(), want.entries.size()) << "entry " << e;
        if (!entry.lstLEDs.empty()) {
            if (list == nullptr)
                list = &entry.lstLEDs.Owner();
            EXPECT_EQ(entry.lstLEDs.Owner(), *list) << "entry " << e << " shares the layout's one list";
        }
        for (size_t l = 0; l < want.entries.size(); ++l) {
            const GroupEntry& led = want.entries[l];
            const design::LEDRecord& got = entry.lstLEDs[l];
            ASSERT_EQ(ValuesOf(got), ValuesOf(led)) << "entry " << e << ", LED " << l;
            ASSERT_EQ(std::make_tuple(got.byParam12, got.byParam13, got.byParam14, got.lParam15),
                      std::make_tuple(uint8_t{led.flags[0]}, uint8_t{led.flags[1]}, uint8_t{led.flags[2]}, led.last))
                << "entry " << e << ", LED " << l;
        }
    }
}

// The ways a file is read: streamed from its mapping, streamed through the window,
// read whole.
struct ReadWay {
    const char* name;
    std::function<std::optional<platform::CArchive>(const std::filesystem::path&)> open;
};

std::vector<ReadWay> ReadWays()
{
    return {
        {"mapped",
         [](const std::filesystem::path& p) {
             return platform::CArchive::StreamFile(p, nullptr, platform::CArchive::StreamRead::Mapped);
         }},
        {"window",
         [](const std::filesystem::path& p) {
             return platform::CArchive::StreamFile(p, nullptr, platform::CArchive::StreamRead::Window);
         }},
        {"whole", [](const std::filesystem::path& p) { return platform::CArchive::LoadFile(p); }},
    };
}

// One of the two files that hold box designs, read to its box designs.
struct FileKind {
    const char* name;
    bool twoFlags;
    std::function<std::string(const ScreenBoxDesign&)> build;
    std::function<design::SharedList<design::BoxDesignRecord>(platform::CArchive&)> read;
};

std::vector<FileKind> FileKinds()
{
    return {
        {".PDT", false,
         [](const ScreenBoxDesign& design) {
             PdtFile file = SamplePdt();
             file.boxDesigns = {design};
             return BuildPdt(file).bytes;
         },
         [](platform::CArchive& ar) {
             morvessa::PhysicsScreenContent content;
             if (!morvessa::PhysicsScreenFileReader::Read(ar, content, {}))
                 return design::SharedList<design::BoxDesignRecord>();
             return content.boxDesigns;
         }},
        {".LDT", true,
         [](const ScreenBoxDesign& design) {
             LdtFile file = SampleLdt();
             file.designs = {design};
             return BuildLdt(file).bytes;
         },
         [](platform::CArchive& ar) {
             std::optional<tiberlin::LargeScreenContent> content = tiberlin::LargeScreenFileReader::Read(ar);
             return content ? content->boxDesigns : design::SharedList<design::BoxDesignRecord>();
         }},
    };
}

// Where the layout entries lie in `bytes`: from the first entry's first value to the
// end of the last entry.
std::pair<size_t, size_t> LayoutBytes(const std::string& bytes, const std::vector<Group>& groups, bool twoFlags)
{
    const int32_t first = kFirstValue;
    char key[4];
    std::memcpy(key, &first, 4);
    const size_t begin = bytes.find(std::string(key, 4));
    size_t end = begin;
    for (const Group& g : groups)
        end += (twoFlags ? 16 : 15) + g.entries.size() * 29;
    return {begin, end};
}

TEST(LayoutListReadTest, EveryEntryAndLEDIsReadFromItsPlaceHoweverTheFileIsRead)
{
    TempDir dir;
    for (const FileKind& kind : FileKinds()) {
        for (const Pattern& pattern : Patterns()) {
            const ScreenBoxDesign written = DesignWith(pattern);
            const std::string bytes = kind.build(written);
            ASSERT_GT(LayoutBytes(bytes, written.layouts.front().groups, kind.twoFlags).first, size_t{256 * 1024})
                << "the layout lies behind the first part";
            const std::filesystem::path path = dir.Path() / (std::string("layout") + kind.name);
            dir.Write(path.filename().string(), bytes);
            for (const ReadWay& way : ReadWays()) {
                const std::string what = std::string(kind.name) + ", " + pattern.name + ", " + way.name;
                std::optional<platform::CArchive> archive = way.open(path);
                ASSERT_TRUE(archive) << what;
                const design::SharedList<design::BoxDesignRecord> designs = kind.read(*archive);
                ASSERT_TRUE(designs && designs->size() == 1) << what;
                ExpectEntries(designs->front(), written.layouts.front().groups, kind.twoFlags, what);
            }
        }
    }
}

TEST(LayoutListReadTest, AFileCutInsideTheEntriesIsRefused)
{
    TempDir dir;
    const Pattern pattern{"runs", {{700, 3}, {1, 4}, {300, 0}, {900, 2}}};
    const ScreenBoxDesign written = DesignWith(pattern);
    for (const FileKind& kind : FileKinds()) {
        const std::string bytes = kind.build(written);
        const auto [begin, end] = LayoutBytes(bytes, written.layouts.front().groups, kind.twoFlags);
        // Cuts inside a fixed part, inside an LED, on an entry's end, past the part.
        std::vector<size_t> cuts = {begin - 1, begin + 3, begin + 15 + 29 * 2 + 7, end - 1, end - 30};
        for (size_t at = begin; at < end; at += 7919)
            cuts.push_back(at);
        const std::filesystem::path path = dir.Path() / (std::string("cut") + kind.name);
        for (const size_t cut : cuts) {
            dir.Write(path.filename().string(), bytes.substr(0, cut));
            for (const ReadWay& way : ReadWays()) {
                std::optional<platform::CArchive> archive = way.open(path);
                ASSERT_TRUE(archive);
                EXPECT_FALSE(kind.read(*archive))
                    << kind.name << " cut at " << cut << " (entries " << begin << " to " << end << "), " << way.name;
            }
        }
    }
}

}  // namespace
