// The box component file (.MHR): a component laid out by hand with and without its
// parameter block, read and written to the same bytes; every cut of it refused,
// names that would leave the temporary folder refused, the module and hub files
// written beside each other, and a save that fails leaving the old file.

#include "common/design/lib/BoxComponentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using design::BoxComponent;
using design::BoxComponentFile;
using design::ComponentParameterBlock;
namespace fs = std::filesystem;

namespace {

std::string U16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16)); }

std::string Head()
{
    return ".MHR" + U16(3) + "M64" + U32(5) + "mdr!!" + U16(2) + "H1" + U32(4) + "hdr?";
}

std::string Tail()
{
    std::string identity(64, '\0');
    identity.replace(0, 38, "{9FA4F71D-2A02-4d66-88BB-2043A1B361A6}");
    return identity + U32(1) + U32(128) + U32(64) + U32(4) + U32(0xFFFFFFFF) + U32(6) + U32(7) + U16(8) + U16(9);
}

}  // namespace

TEST(BoxComponentFileTest, AComponentWithAndWithoutItsParameterBlockReadsAndWritesTheSameBytes)
{
    BoxComponent c;
    std::string error;
    ASSERT_TRUE(BoxComponentFile::Parse(Head(), c, &error)) << error;
    EXPECT_EQ(c.moduleName, "M64");
    EXPECT_EQ(c.moduleFile, "mdr!!");
    EXPECT_EQ(c.hubName, "H1");
    EXPECT_EQ(c.hubFile, "hdr?");
    EXPECT_FALSE(c.parameters.has_value());
    EXPECT_EQ(BoxComponentFile::Build(c), Head());
    EXPECT_TRUE(BoxComponentFile::Parse(Head() + std::string(64, 'x'), c)) << "64 bytes are no block";
    EXPECT_FALSE(c.parameters.has_value());

    ASSERT_TRUE(BoxComponentFile::Parse(Head() + Tail(), c));
    ASSERT_TRUE(c.parameters.has_value());
    const ComponentParameterBlock& p = *c.parameters;
    EXPECT_EQ(p.horizontalPoints, 1);
    EXPECT_EQ(p.verticalPoints, 128);
    EXPECT_EQ(p.driverPolarity, 64u);
    EXPECT_EQ(p.scanPolarity, 4u);
    EXPECT_EQ(p.dataLineGroups, -1);
    EXPECT_EQ(p.virtualPointPosition, 6);
    EXPECT_EQ(p.virtualPointLength, 7);
    EXPECT_EQ(p.scanInterval, 8);
    EXPECT_EQ(p.hubPlugCount, 9);
    EXPECT_EQ(BoxComponentFile::Build(c), Head() + Tail()) << "the writer lays out the block field by field";

    // An empty embedded file is an entry of size 0 with no data bytes.
    BoxComponent empty;
    empty.moduleName = "zv2Module";
    empty.hubName = "zv2HUB";
    empty.hubFile = "H";
    EXPECT_EQ(BoxComponentFile::Build(empty), ".MHR" + U16(9) + "zv2Module" + U32(0) + U16(6) + "zv2HUB" + U32(1) + "H");
}

TEST(BoxComponentFileTest, ASaveReplacesTheFileWholeAndAFailedSaveKeepsTheOldOne)
{
    const fs::path dir = fs::temp_directory_path() / ("mhrs-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    BoxComponent c;
    ASSERT_TRUE(BoxComponentFile::Parse(Head() + Tail(), c));
    std::string error;
    ASSERT_TRUE(BoxComponentFile::Save(dir / "a.MHR", c, &error)) << error;
    BoxComponent read;
    ASSERT_TRUE(BoxComponentFile::Load(dir / "a.MHR", read, &error)) << error;
    EXPECT_EQ(read.parameters, c.parameters);

    // Root may write anywhere, so the failures are made of paths: a missing folder,
    // and a target that is a folder with a file in it.
    EXPECT_FALSE(BoxComponentFile::Save(dir / "missing" / "b.MHR", c, &error));
    EXPECT_EQ(error.rfind("b.MHR: ", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(dir / "missing"));
    fs::create_directories(dir / "c.MHR");
    std::ofstream(dir / "c.MHR" / "kept", std::ios::binary) << "kept";
    EXPECT_FALSE(BoxComponentFile::Save(dir / "c.MHR", c, &error));
    EXPECT_TRUE(fs::is_regular_file(dir / "c.MHR" / "kept"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no partial file is left";
    fs::remove_all(dir);
}

TEST(BoxComponentFileTest, EveryCutAndABadMagicAreRefusedWithTheFileName)
{
    const std::string whole = Head() + Tail();
    for (size_t n = 0; n < whole.size(); ++n) {
        BoxComponent c;
        c.moduleName = "kept";
        const bool ok = BoxComponentFile::Parse(whole.substr(0, n), c);
        // Only the whole head, with fewer than 65 bytes of a tail behind it, is a component.
        EXPECT_EQ(ok, n >= Head().size() && n < Head().size() + 65) << n;
        if (!ok) {
            EXPECT_EQ(c.moduleName, "kept") << "a refused file changes nothing";
        }
    }
    const fs::path dir = fs::temp_directory_path() / ("mhr-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "random.MHR", std::ios::binary) << ".MHX" << Head().substr(4);
    BoxComponent c;
    std::string error;
    EXPECT_FALSE(BoxComponentFile::Load(dir / "random.MHR", c, &error));
    EXPECT_EQ(error.rfind("random.MHR: ", 0), 0u) << error;
    EXPECT_FALSE(BoxComponentFile::Load(dir / "missing.MHR", c, &error));
    EXPECT_NE(error.find("missing.MHR"), std::string::npos);
    fs::remove_all(dir);
}

TEST(BoxComponentFileTest, NamesThatWouldLeaveTheTemporaryFolderAreRefused)
{
    const fs::path dir = fs::temp_directory_path() / ("mhrx-" + std::to_string(::getpid()));
    fs::create_directories(dir / "temp");
    const std::vector<std::string> names = {"../evil", "..", "a/b", "a\\b", "C:x", "a\nb", std::string(65, 'm'), ""};
    for (const std::string& bad : names) {
        SCOPED_TRACE(bad);
        BoxComponent c;
        c.moduleName = bad;
        c.hubName = "H1";
        BoxComponent read;
        EXPECT_FALSE(BoxComponentFile::Parse(BoxComponentFile::Build(c), read));
        fs::path m, h;
        EXPECT_FALSE(BoxComponentFile::Extract(c, dir / "temp", m, h));
    }
    EXPECT_FALSE(fs::exists(dir / "evil.MDR"));

    BoxComponent c;
    ASSERT_TRUE(BoxComponentFile::Parse(Head(), c));
    fs::path m, h;
    ASSERT_TRUE(BoxComponentFile::Extract(c, dir / "temp", m, h));
    EXPECT_EQ(m, dir / "temp" / "M64.MDR");
    std::ifstream in(h, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hdr?");
    fs::remove_all(dir);
}
