// The box component file (.MHR): a component laid out by hand with and without its
// layout tail, every cut of it refused, names that would leave the temporary folder
// refused, and the module and hub files written beside each other.

#include "Caltrin/file/BoxComponentFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using caltrin::BoxComponent;
using caltrin::BoxComponentFile;
namespace fs = std::filesystem;

namespace {

// Low byte first: 3 becomes 03 00. The braces build the string from two characters, so a zero byte
// is kept and does not end it.
std::string U16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16)); }

// Each name has a 16-bit length and each embedded file a 32-bit one. The whole head comes to 30
// bytes.
std::string Head()
{
    return ".MHR" + U16(3) + "M64" + U32(5) + "mdr!!" + U16(2) + "H1" + U32(4) + "hdr?";
}

// 96 bytes: a 64-byte identity whose rest after the 38 characters stays zero, seven 32-bit values
// and two 16-bit ones. 0xFFFFFFFF comes back as -1 because the values are signed.
std::string Tail()
{
    std::string identity(64, '\0');
    identity.replace(0, 38, "{9FA4F71D-2A02-4d66-88BB-2043A1B361A6}");
    return identity + U32(1) + U32(128) + U32(64) + U32(4) + U32(0xFFFFFFFF) + U32(6) + U32(7) + U16(8) + U16(9);
}

}  // namespace

TEST(BoxComponentFileTest, AComponentWithAndWithoutItsLayout)
{
    BoxComponent c;
    std::string error;
    ASSERT_TRUE(BoxComponentFile::Parse(Head(), c, &error)) << error;
    EXPECT_EQ(c.moduleName, "M64");
    EXPECT_EQ(c.moduleFile, "mdr!!");
    EXPECT_EQ(c.hubName, "H1");
    EXPECT_EQ(c.hubFile, "hdr?");
    EXPECT_FALSE(c.layout.has_value());
    EXPECT_TRUE(BoxComponentFile::Parse(Head() + std::string(64, 'x'), c)) << "64 bytes are no tail";
    EXPECT_FALSE(c.layout.has_value());

    ASSERT_TRUE(BoxComponentFile::Parse(Head() + Tail(), c));
    ASSERT_TRUE(c.layout.has_value());
    EXPECT_EQ(c.layout->values, (std::array<int32_t, 5>{1, 128, 64, 4, -1}));
    EXPECT_EQ(c.layout->shorts, (std::array<uint16_t, 2>{8, 9}));
    // The comparison ends after the identity and the first five values, 64 + 5 * 4 = 84 bytes
    // behind the head; the tail fields after them are left out.
    EXPECT_EQ(BoxComponentFile::Build(c).substr(0, Head().size() + 64 + 20), (Head() + Tail()).substr(0, Head().size() + 84));
}

TEST(BoxComponentFileTest, EveryCutAndABadMagicAreRefusedWithTheFileName)
{
    const std::string whole = Head() + Tail();
    // With a head of 30 bytes and a tail of 96, the cuts at 30 to 94 parse, while 0 to 29 and 95
    // to 125 are refused.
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
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("mhr-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Everything but the last magic character is valid, so the refusal can only come from the
    // magic.
    std::ofstream(dir / "random.MHR", std::ios::binary) << ".MHX" << Head().substr(4);
    BoxComponent c;
    std::string error;
    EXPECT_FALSE(BoxComponentFile::Load(dir / "random.MHR", c, &error));
    // rfind with position 0 is a prefix test: the message has to begin with the bare file name,
    // without its folder.
    EXPECT_EQ(error.rfind("random.MHR: ", 0), 0u) << error;
    EXPECT_FALSE(BoxComponentFile::Load(dir / "missing.MHR", c, &error));
    EXPECT_NE(error.find("missing.MHR"), std::string::npos);
    fs::remove_all(dir);
}

TEST(BoxComponentFileTest, NamesThatWouldLeaveTheTemporaryFolderAreRefused)
{
    const fs::path dir = fs::temp_directory_path() / ("mhrx-" + std::to_string(::getpid()));
    // The target is one level down so that "../evil" would land in dir, where the check after the
    // loop looks for it.
    fs::create_directories(dir / "temp");
    const std::vector<std::string> names = {"../evil", "..", "a/b", "a\\b", "C:x", "a\nb", std::string(65, 'm'), ""};
    for (const std::string& bad : names) {
        SCOPED_TRACE(bad);
        BoxComponent c;
        c.moduleName = bad;
        c.hubName = "H1";
        BoxComponent read;
        // A bad name is tried on both routes: as bytes through Parse, and directly through
        // Extract, which here receives a component that no Parse has checked.
        EXPECT_FALSE(BoxComponentFile::Parse(BoxComponentFile::Build(c), read));
        fs::path m, h;
        EXPECT_FALSE(BoxComponentFile::Extract(c, dir / "temp", m, h));
    }
    EXPECT_FALSE(fs::exists(dir / "evil.MDR"));

    // A valid component must still be extracted; otherwise refusing everything would pass the loop
    // above.
    BoxComponent c;
    ASSERT_TRUE(BoxComponentFile::Parse(Head(), c));
    fs::path m, h;
    ASSERT_TRUE(BoxComponentFile::Extract(c, dir / "temp", m, h));
    EXPECT_EQ(m, dir / "temp" / "M64.MDR");
    std::ifstream in(h, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hdr?");
    fs::remove_all(dir);
}
