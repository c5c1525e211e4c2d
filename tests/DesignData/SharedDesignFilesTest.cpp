// The files one plug-in reads from another's module folder: every declared file
// ships where its declaration says, no plug-in finds another's folder by its name,
// a declared reader finds the user's copy of a file before the shipped one, and a
// plug-in the declaration does not name gets no path at all.

#include "DesignFoldersFixture.h"

#include "common/design/DesignLibrary.h"
#include "common/design/SharedDesignFiles.h"
#include "common/design/lib/ControllerModelFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using designshare::SharedFile;

namespace {

using SharedDesignFilesTest = DesignFoldersFixture;

}  // namespace

TEST(SharedDesignFiles, EveryDeclaredFileShipsInItsOwnersFolderAndItsReadersArePlugins)
{
    const fs::path data = fs::path(LEDSUITE_SOURCE_DIR) / "data";
    ASSERT_FALSE(designshare::Declarations().empty());
    for (const designshare::Declaration& d : designshare::Declarations()) {
        SCOPED_TRACE(std::string(d.owner) + "/" + d.relative);
        // kTexts is a marker in place of a relative path: such a declaration means the owner's
        // language file, so owner Caltrin gives Caltrin_zh-cn.lang. The string_view makes this a
        // comparison of characters, not of pointers.
        const fs::path relative = std::string_view(d.relative) == designshare::kTexts
                                      ? fs::path(std::string(d.owner) + "_zh-cn.lang")
                                      : fs::path(d.relative);
        bool ships = false;
        // One of the three programs is enough; an owner needn't ship with all of them.
        for (const char* program : {"design", "player", "controller"})
            ships = ships || fs::exists(data / program / "Modules" / d.owner / relative);
        // Only a declaration marked optional may name a file that is in none of the program
        // folders.
        EXPECT_TRUE(ships || d.optional);
        EXPECT_FALSE(d.readers.empty());
        for (const char* reader : d.readers)
            EXPECT_TRUE(fs::is_directory(fs::path(LEDSUITE_SOURCE_DIR) / "src" / reader)) << reader;
    }
}

// No plug-in finds another's module folder, or its texts, by its name: a file of
// another plug-in is read through its declaration.
TEST(SharedDesignFiles, NoPluginNamesAnothersModuleFolder)
{
    const fs::path src = fs::path(LEDSUITE_SOURCE_DIR) / "src";
    // Captures the name given to GetModuleFolder as a wide literal; a name passed in a variable
    // isn't seen. The re delimiter is needed because the pattern itself contains a parenthesis
    // followed by a quote, which would end a plain raw string.
    const std::regex folder(R"re(GetModuleFolder\(\s*L"([A-Za-z]+)")re");
    // Finds text lookups by their shape: a capitalized name as first argument, then an IDS_
    // literal or a variable called key. Both (L"Caltrin", L"IDS_X" and (L"Caltrin", key match and
    // capture Caltrin.
    const std::regex texts(R"re(\(\s*L"([A-Z][a-z]+)"\s*,\s*(L"IDS_|key\b))re");
    std::vector<fs::path> plugins;
    for (const fs::directory_entry& entry : fs::directory_iterator(src)) {
        const std::string name = entry.path().filename().string();
        // Shared code belongs to no plug-in, so it has no name of its own to compare with and is
        // left out, as are loose files directly under src.
        if (!entry.is_directory() || name == "common" || name == "platform")
            continue;
        // The outside folder only groups plug-ins, so its subfolders are taken instead. Taken as
        // one plug-in, its own name would be "outside", and each plug-in in it would be reported
        // for naming its own folder.
        if (name != "outside")
            plugins.push_back(entry.path());
        else
            for (const fs::directory_entry& inner : fs::directory_iterator(entry.path()))
                if (inner.is_directory())
                    plugins.push_back(inner.path());
    }
    // Collects every hit before the check, so one failing run lists all the places as file and
    // captured name.
    std::vector<std::string> found;
    for (const fs::path& plugin : plugins) {
        // The folder's name is the plug-in's name; a captured name equal to it is allowed, and the
        // comparison is case-sensitive.
        const std::string own = plugin.filename().string();
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(plugin)) {
            if (!file.is_regular_file() || (file.path().extension() != ".cpp" && file.path().extension() != ".h"))
                continue;
            std::ifstream in(file.path());
            // Reads the file as one string, so a call broken over two lines still matches through
            // the \s* in the patterns. Comments are searched like code.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::regex* pattern : {&folder, &texts})
                for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
                    if ((*it)[1] != own)
                        found.push_back(fs::relative(file.path(), src).string() + ": " + (*it)[1].str());
        }
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST_F(SharedDesignFilesTest, AReaderFindsTheUsersCopyFirstAndAnUndeclaredOneNothing)
{
    // The file exists only in the program folder at first, so both declared readers must fall back
    // to it.
    const fs::path shippedModels = program / "Modules" / "Vesperon" / "CMBConfig.xml";
    Write(shippedModels, "<main/>");
    for (const char* reader : {"Vesperon", "Renquist"})
        EXPECT_EQ(designshare::ReadPath(SharedFile::ControllerModels, reader), shippedModels) << reader;
    EXPECT_TRUE(designshare::ReadPath(SharedFile::ControllerModels, "Caltrin").empty())
        << "the box designer keeps its own board list";
    EXPECT_TRUE(designshare::ReadPath(SharedFile::ControllerModels, "Garrowen").empty());

    const fs::path usersModels = user / "Modules" / "Vesperon" / "CMBConfig.xml";
    // Once this copy exists, the same query gives a different answer, so the choice has to follow
    // what is on disk at the time of the call.
    Write(usersModels, "<main/>");
    EXPECT_EQ(designshare::ReadPath(SharedFile::ControllerModels, "Renquist"), usersModels);
    // DefaultPath must agree with the declaration: the same path as a wide string for a declared
    // reader, and an empty string for Tiberlin, which isn't one.
    EXPECT_EQ(design::ControllerModelFile::DefaultPath("Renquist"), platform::Utf8ToWide(usersModels.string()));
    EXPECT_TRUE(design::ControllerModelFile::DefaultPath("Tiberlin").empty());

    // The pin pictures are the folder that ships, whatever the user's folder holds.
    fs::create_directories(user / "Modules" / "Tesmara");
    // The empty last component gives the expected path a trailing separator, and path comparison
    // tells it from the same folder without one. The user's folder was created just before, so a
    // lookup that preferred it would fail here.
    EXPECT_EQ(designshare::ReadPath(SharedFile::PinPictures, "Garrowen"), program / "Modules" / "Tesmara" / "");
    EXPECT_TRUE(designshare::ReadPath(SharedFile::PinPictures, "Renquist").empty());
}

TEST_F(SharedDesignFilesTest, TheLibrariesInAnEditorsFolderAndTheTextsAreReadByTheirDeclaredReaders)
{
    const fs::path shippedChips = program / "Modules" / "Fennick" / "ChipLib.xml";
    Write(shippedChips, "<main/>");
    for (const char* reader : {"Wovent", "Tesmara"})
        EXPECT_EQ(designshare::ReadPath(SharedFile::ChipLibrary, reader), shippedChips) << reader;
    EXPECT_TRUE(designshare::ReadPath(SharedFile::ChipLibrary, "Caltrin").empty());
    // Written after the shipped file was found, so the next checks see the user's copy take over,
    // both through the declaration and through the library's own lookup.
    const fs::path usersChips = user / "Modules" / "Fennick" / "ChipLib.xml";
    Write(usersChips, "<main/>");
    EXPECT_EQ(designshare::ReadPath(SharedFile::ChipLibrary, "Tesmara"), usersChips);
    EXPECT_EQ(designlib::ReadPath(designlib::Library::Chips), usersChips) << "the editor's library, the same file";
    EXPECT_EQ(designlib::ShippedPlace(designlib::Library::Lamps), program / "Modules" / "Oakhurn" / "lightlibconfig.xml");
    // This test writes no lamp library of its own, and the path given to the declared reader must
    // still equal the library's shipped place.
    EXPECT_EQ(designshare::ReadPath(SharedFile::LampLibrary, "Nimrelle"), designlib::ShippedPlace(designlib::Library::Lamps));

    EXPECT_EQ(designshare::ReadPath(SharedFile::PropertyPanelIcon, "Silvaro"),
              program / "Modules" / "Dunmoray" / "icon_dock_property.bmp");
    EXPECT_TRUE(designshare::ReadPath(SharedFile::PropertyPanelIcon, "Ebbrel").empty());

    // For texts the answer is the name of the section to look in, here the owner Caltrin, not a
    // path. TextSection and ReadPath thus divide the declarations: each gives an empty result for
    // the other's kind, even to a declared reader such as Vesperon.
    EXPECT_EQ(designshare::TextSection(SharedFile::BoxDesignerTexts, "Vesperon"), L"Caltrin");
    EXPECT_TRUE(designshare::TextSection(SharedFile::BoxDesignerTexts, "Renquist").empty());
    EXPECT_TRUE(designshare::TextSection(SharedFile::ControllerModels, "Vesperon").empty()) << "a file, not texts";
    EXPECT_TRUE(designshare::ReadPath(SharedFile::BoxDesignerTexts, "Vesperon").empty()) << "texts have no path";
}
