// The files one designer reads from another's module folder: every declared file
// ships where its declaration says, a declared reader finds the user's copy of a
// file before the shipped one, and a plug-in the declaration does not name gets no
// path at all.

#include "DesignFoldersFixture.h"

#include "common/design/SharedDesignFiles.h"
#include "common/design/lib/ControllerModelFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using designshare::SharedFile;

namespace {

using SharedDesignFilesTest = DesignFoldersFixture;

}  // namespace

TEST(SharedDesignFiles, EveryDeclaredFileShipsInItsOwnersFolderAndItsReadersAreDesigners)
{
    const fs::path shipped = fs::path(LEDSUITE_SOURCE_DIR) / "data" / "design" / "Modules";
    ASSERT_FALSE(designshare::Declarations().empty());
    for (const designshare::Declaration& d : designshare::Declarations()) {
        SCOPED_TRACE(std::string(d.owner) + "/" + d.relative);
        EXPECT_TRUE(fs::exists(shipped / d.owner / d.relative));
        EXPECT_FALSE(d.readers.empty());
        for (const char* reader : d.readers)
            EXPECT_TRUE(fs::is_directory(fs::path(LEDSUITE_SOURCE_DIR) / "src" / reader)) << reader;
    }
}

TEST_F(SharedDesignFilesTest, AReaderFindsTheUsersCopyFirstAndAnUndeclaredOneNothing)
{
    const fs::path shippedModels = program / "Modules" / "Vesperon" / "CMBConfig.xml";
    Write(shippedModels, "<main/>");
    for (const char* reader : {"Vesperon", "Renquist"})
        EXPECT_EQ(designshare::ReadPath(SharedFile::ControllerModels, reader), shippedModels) << reader;
    EXPECT_TRUE(designshare::ReadPath(SharedFile::ControllerModels, "Caltrin").empty())
        << "the box designer keeps its own board list";
    EXPECT_TRUE(designshare::ReadPath(SharedFile::ControllerModels, "Garrowen").empty());

    const fs::path usersModels = user / "Modules" / "Vesperon" / "CMBConfig.xml";
    Write(usersModels, "<main/>");
    EXPECT_EQ(designshare::ReadPath(SharedFile::ControllerModels, "Renquist"), usersModels);
    EXPECT_EQ(design::ControllerModelFile::DefaultPath("Renquist"), platform::Utf8ToWide(usersModels.string()));
    EXPECT_TRUE(design::ControllerModelFile::DefaultPath("Tiberlin").empty());

    // The pin pictures are the folder that ships, whatever the user's folder holds.
    fs::create_directories(user / "Modules" / "Tesmara");
    EXPECT_EQ(designshare::ReadPath(SharedFile::PinPictures, "Garrowen"), program / "Modules" / "Tesmara" / "");
    EXPECT_TRUE(designshare::ReadPath(SharedFile::PinPictures, "Renquist").empty());
}
