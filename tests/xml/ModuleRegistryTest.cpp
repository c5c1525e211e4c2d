// The module registry reader: children of a <Module> in any order, and a damaged
// registry refused with the file and the parse error in the message.

#include "common/ModuleRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives a test a registry file of its own. The process id in the name keeps test processes running
// side by side apart; tests within one process reuse the path in turn.
class RegistryFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = fs::temp_directory_path() / ("module_registry_" + std::to_string(::getpid()) + ".xml");
    }
    // Removing a file that does not exist is no error here, so a test may end without having
    // written one.
    void TearDown() override { fs::remove(m_path); }

    // Binary mode keeps the \r\n as given. The temporary stream closes at the end of the
    // statement, so the text is in the file before the reader opens it.
    void Write(const std::string& text) const { std::ofstream(m_path, std::ios::binary) << text; }

    fs::path m_path;
};

// Leaves <main> open: what a test appends has to close it, unless the missing end tag is the
// damage wanted.
const char kMain[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<main>\r\n"
                     "<MainPlugin>A6A9BD42-E555-4a95-BD0D-20A61812A875</MainPlugin>\r\n";

TEST_F(RegistryFile, ModuleChildrenAreFoundInAnyOrder)
{
    // The second module has no <Url> and is expected to get "Second.so", its name plus ".so". Its
    // <Active> reads "true", where the others use 1 and 0.
    Write(std::string(kMain) +
          "<Module>\r\n<Type>1</Type>\r\n<Active>1</Active>\r\n<Url>First.so</Url>\r\n<Clsid>C-1</Clsid>\r\n"
          "<Name>First</Name>\r\n</Module>\r\n"
          "<Module>\r\n<Active>true</Active>\r\n<Name>Second</Name>\r\n<Type>0</Type>\r\n<Clsid>C-2</Clsid>\r\n"
          "</Module>\r\n"
          "<Module>\r\n<Clsid>C-3</Clsid>\r\n<Type>1</Type>\r\n<Name>Third</Name>\r\n<Active>0</Active>\r\n"
          "<Url>T.so</Url>\r\n</Module>\r\n</main>\r\n");
    registry::ModuleRegistry read;
    std::string error;
    ASSERT_TRUE(registry::ReadModuleRegistry(m_path.string(), read, error)) << error;
    EXPECT_EQ(read.mainPlugin, "A6A9BD42-E555-4a95-BD0D-20A61812A875");
    // Fatal on a mismatch, because the loop below indexes three modules.
    ASSERT_EQ(read.modules.size(), 3u);
    const struct {
        const char* name;
        const char* clsid;
        const char* url;
        bool active;
        int type;
    } expected[] = {{"First", "C-1", "First.so", true, 1}, {"Second", "C-2", "Second.so", true, 0},
                    {"Third", "C-3", "T.so", false, 1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.modules[i].name, expected[i].name) << i;
        EXPECT_EQ(read.modules[i].clsid, expected[i].clsid) << i;
        EXPECT_EQ(read.modules[i].url, expected[i].url) << i;
        EXPECT_EQ(read.modules[i].active, expected[i].active) << i;
        EXPECT_EQ(read.modules[i].type, expected[i].type) << i;
    }
}

TEST_F(RegistryFile, DamagedRegistryIsRefusedWithFileAndParseError)
{
    const std::string whole = std::string(kMain) +
                              "<Module>\r\n<Name>First</Name>\r\n<Clsid>C-1</Clsid>\r\n<Url>First.so</Url>\r\n"
                              "<Active>1</Active>\r\n<Type>1</Type>\r\n</Module>\r\n</main>\r\n";
    // The cuts keep what stands before the marker. For the cut inside a tag, the first "Clsid>" is
    // that of the start tag, so adding 3 leaves the text ending in "<Cls".
    const struct {
        const char* name;
        std::string text;
        const char* parseError;
    } cases[] = {
        {"cut inside a module", whole.substr(0, whole.find("<Url>")), "Root element has sibling"},
        {"cut before the main plug-in's end tag", whole.substr(0, whole.find("</MainPlugin>")),
         "Root element has sibling"},
        {"end tag of main missing", whole.substr(0, whole.find("</main>")), "Root element has sibling"},
        {"mismatched end tag", std::string(kMain) + "<Module></Modul>\r\n</main>\r\n",
         "No start tag for end tag 'Modul'"},
        {"cut inside a tag", whole.substr(0, whole.find("Clsid>") + 3), "Root element has sibling"},
    };
    for (const auto& c : cases) {
        Write(c.text);
        registry::ModuleRegistry read;
        // A mark set beforehand, so that the last check can tell a refused read from one that had
        // already filled the result.
        read.mainPlugin = "kept";
        std::string error;
        EXPECT_FALSE(registry::ReadModuleRegistry(m_path.string(), read, error)) << c.name;
        EXPECT_NE(error.find(m_path.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.parseError), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(read.mainPlugin, "kept") << c.name;
    }
}

}  // namespace
