// The design libraries: each is read from the user's copy first and the shipped one
// second, and saved to the user's; the folder libraries list the user's files before
// the shipped ones; the chip and lamp services read the user's copy once it exists.

#include "DesignFoldersFixture.h"

#include "Nimrelle/CNimrelleImpl.h"
#include "Wovent/CWoventImpl.h"
#include "common/design/DesignLibrary.h"
#include "common/design/IChipManRecordSet.h"
#include "common/design/ILightManRecordset.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using designlib::Library;

namespace {

class DesignLibraryTest : public DesignFoldersFixture {
protected:
    // Takes the test's temporary folder off the paths, so that the expected lists can be written
    // out; generic_string gives forward slashes.
    std::vector<std::string> Relative(const std::vector<fs::path>& files) const
    {
        std::vector<std::string> names;
        for (const fs::path& file : files)
            names.push_back(fs::relative(file, dir.Path()).generic_string());
        return names;
    }
};

// The relative path holds under both roots, the program folder and the user's data folder. The
// flag tells a library that is a folder of files from one that is a single file.
const struct Place {
    Library library;
    const char* relative;
    bool folder;
} kPlaces[] = {
    {Library::Modules, "ModLib/", true},
    {Library::Boxes, "BoxLib/", true},
    {Library::Sockets, "PinLib/", true},
    {Library::Chips, "Modules/Fennick/ChipLib.xml", false},
    {Library::Lamps, "Modules/Oakhurn/lightlibconfig.xml", false},
    {Library::LampPictures, "Lightlibrary/", true},
};

}  // namespace

TEST_F(DesignLibraryTest, EachLibraryLiesInTheProgramFolderAndInTheUsersAsTheProgramFolderLaysItOut)
{
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.relative);
        // Paths compare by their spelling and not by the place on disk, so both sides are
        // normalised first.
        EXPECT_EQ(designlib::ShippedPlace(p.library).lexically_normal(), (program / p.relative).lexically_normal());
        EXPECT_EQ(designlib::UserPlace(p.library).lexically_normal(), (user / p.relative).lexically_normal());
        const fs::path saved = designlib::SavePath(p.library);
        EXPECT_EQ(saved.lexically_normal(), (user / p.relative).lexically_normal());
        // For a folder library the save path itself must exist, for a file library the folder
        // around it; the file is left for the caller to write.
        EXPECT_TRUE(fs::is_directory(p.folder ? saved : saved.parent_path())) << "the folders of the save are made";
        if (p.folder) {
            EXPECT_EQ(designlib::Folders(p.library),
                      (std::vector<fs::path>{designlib::UserPlace(p.library), designlib::ShippedPlace(p.library)}));
        }
    }
}

TEST_F(DesignLibraryTest, AFileLibraryIsReadFromTheUsersCopyOnceThereIsOne)
{
    for (const Library library : {Library::Chips, Library::Lamps}) {
        const fs::path shipped = designlib::ShippedPlace(library);
        Write(shipped, "shipped");
        EXPECT_EQ(designlib::ReadPath(library), shipped) << "the user has no copy yet";
        const fs::path saved = designlib::SavePath(library);
        EXPECT_FALSE(fs::exists(saved)) << "saving is where, not a copy";
        // The folder for the user's copy exists by now, but the file does not; the choice goes by
        // the file, so the shipped copy is still read.
        EXPECT_EQ(designlib::ReadPath(library), shipped);
        Write(saved, "the user's");
        EXPECT_EQ(designlib::ReadPath(library), saved);
    }
}

TEST_F(DesignLibraryTest, AFolderLibraryListsTheUsersFilesFirst)
{
    // The names cover a subfolder, an extension in small letters and another file type. The hidden
    // file on the user's side must stay out of both lists below.
    for (const char* name : {"ModLib/b.MDR", "ModLib/sub/c.mdr", "ModLib/notes.txt"})
        Write(program / name, "x");
    for (const char* name : {"ModLib/z.MDR", "ModLib/.hidden.MDR"})
        Write(user / name, "x");
    // z comes before b because the user's folder is listed first; the shipped names follow in
    // order. The extension .MDR matches c.mdr as well, so its case does not count.
    EXPECT_EQ(Relative(designlib::ListFiles(Library::Modules, ".MDR")),
              (std::vector<std::string>{"user/data/ModLib/z.MDR", "program/ModLib/b.MDR", "program/ModLib/sub/c.mdr"}));
    EXPECT_EQ(Relative(designlib::ListFiles(Library::Modules, {})),
              (std::vector<std::string>{"user/data/ModLib/z.MDR", "program/ModLib/b.MDR", "program/ModLib/notes.txt",
                                        "program/ModLib/sub/c.mdr"}))
        << "no extension: every file";

    // A lamp picture of the user's hides the shipped one of that name.
    Write(program / "Lightlibrary/red.bmp", "shipped");
    Write(program / "Lightlibrary/green.bmp", "shipped");
    Write(user / "Lightlibrary/red.bmp", "the user's");
    EXPECT_EQ(designlib::FindFile(Library::LampPictures, "red.bmp"), designlib::UserPlace(Library::LampPictures) / "red.bmp");
    // The user has no green.bmp, so the search goes on to the shipped folder: hiding works file by
    // file, not for the folder as a whole.
    EXPECT_EQ(designlib::FindFile(Library::LampPictures, "green.bmp"),
              designlib::ShippedPlace(Library::LampPictures) / "green.bmp");
}

TEST_F(DesignLibraryTest, WithoutAUserFolderTheShippedLibraryIsReadAndNothingIsSaved)
{
    // An empty override lifts the one the fixture set, and with HOME and XDG_DATA_HOME removed as
    // well there is no user folder to fall back on.
    platform::SetUserFolderOverride("");
    // Copied into strings at once, since the pointer from getenv may not outlive the unsetenv.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const std::string data = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    Write(program / "Modules/Fennick/ChipLib.xml", "shipped");
    std::string why;
    // The answers are collected while the variables are gone and checked after they are put back,
    // as the environment belongs to the whole process and later tests would see the change.
    const fs::path saved = designlib::SavePath(Library::Chips, &why);
    const fs::path read = designlib::ReadPath(Library::Chips);
    const std::vector<fs::path> folders = designlib::Folders(Library::Modules);
    if (!home.empty())
        ::setenv("HOME", home.c_str(), 1);
    if (!data.empty())
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(read, program / "Modules/Fennick/ChipLib.xml");
    // The user's folder drops out of the list instead of standing there as an empty path.
    EXPECT_EQ(folders, std::vector<fs::path>{designlib::ShippedPlace(Library::Modules)});
}

TEST_F(DesignLibraryTest, TheChipAndLampServicesReadTheUsersCopyOnceItExists)
{
    Write(program / "Modules/Fennick/ChipLib.xml",
          "<main><chip name=\"Driver\"><item><Specification>SHIPPED</Specification><Type>0</Type><Polarity>2</Polarity>"
          "</item></chip></main>");
    Write(program / "Modules/Oakhurn/lightlibconfig.xml",
          "<main><light><FileName>shipped.bmp</FileName><XLen>25</XLen><YLen>12</YLen><RGBType>0</RGBType>"
          "<AttachComment>RED</AttachComment><ControlAttribute>0</ControlAttribute></light></main>");
    // Builds a new service at each call. The name stays empty if the interface is not given or
    // there is no record, so such a failure shows as an unequal name.
    auto firstChip = [] {
        wovent::CWoventImpl chips;
        void* out = nullptr;
        std::wstring name;
        if (chips.QueryInterface(static_cast<int>(0xFF80000Au), &out) && out) {
            // The void pointer is taken as an IBaseInterface first and cast down from there, so
            // that the compiler can adjust the address; a direct cast from void* would skip that.
            Released<IChipManRecordSet> set(static_cast<IChipManRecordSet*>(static_cast<IBaseInterface*>(out)));
            if (set->MoveFirst())
                name = set->GetName();
        }
        return name;
    };
    auto firstLamp = [] {
        nimrelle::CNimrelleImpl lamps;
        void* out = nullptr;
        std::wstring name;
        if (lamps.QueryInterface(static_cast<int>(0xFF80000Bu), &out) && out) {
            Released<ILightManRecordset> set(static_cast<ILightManRecordset*>(static_cast<IBaseInterface*>(out)));
            if (set->MoveFirst())
                name = set->GetName();
        }
        return name;
    };
    EXPECT_EQ(firstChip(), L"SHIPPED");
    EXPECT_EQ(firstLamp(), L"shipped.bmp");
    // The same record under another name, so the name tells which copy was read; the shipped files
    // stay in place.
    Write(designlib::SavePath(Library::Chips),
          "<main><chip name=\"Driver\"><item><Specification>MINE</Specification><Type>0</Type><Polarity>2</Polarity>"
          "</item></chip></main>");
    Write(designlib::SavePath(Library::Lamps),
          "<main><light><FileName>mine.bmp</FileName><XLen>25</XLen><YLen>12</YLen><RGBType>0</RGBType>"
          "<AttachComment>RED</AttachComment><ControlAttribute>0</ControlAttribute></light></main>");
    EXPECT_EQ(firstChip(), L"MINE") << "each query reads the library anew";
    EXPECT_EQ(firstLamp(), L"mine.bmp");
}
