// The device-to-driver association file: its bytes as written, reading back, a
// device recorded twice, the load flag's texts and elements that lack a part.

#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

class DeviceAssociationFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("halvern_assoc_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        file = DeviceDriverAssociationFile::DefaultPath(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Bytes() const
    {
        std::string bytes;
        platform::ReadWholeFile(file, bytes);
        return bytes;
    }
    void WriteText(const std::string& text) const
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::filesystem::path folder, file;
};

const DeviceDriverAssociationFile::DeviceId kFirst = {0, 1, 2, 255, 10, 11, 12, 0};
const DeviceDriverAssociationFile::DeviceId kSecond = {9, 8, 7, 6, 5, 4, 3, 2};

std::string Element(const std::string& ids, const std::string& inner)
{
    return "<MCBDevice " + ids + ">" + inner + "</MCBDevice>\r\n";
}

}  // namespace

TEST_F(DeviceAssociationFileTest, EmptyFileIsSixtyFiveBytes)
{
    EXPECT_EQ(std::string(DeviceDriverAssociationFile::EmptyFileText()).size(), 65u);
}

TEST_F(DeviceAssociationFileTest, NoFileReadsNothingAndAWriteCreatesIt)
{
    DeviceDriverAssociationFile associations(file);
    bool load = true;
    EXPECT_EQ(associations.GetDeviceDriverAssociation(kFirst, load), L"");
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading never writes";
    ASSERT_TRUE(associations.SetDeviceDriverAssociation(kFirst, L"/screens/stage.PDT", false));
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>", 0), 0u);
    EXPECT_NE(bytes.find("n0=\"0\" n1=\"1\" n2=\"2\" n3=\"255\" n4=\"10\" n5=\"11\" n6=\"12\" n7=\"0\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<DirverFile>/screens/stage.PDT</DirverFile>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<DirverMan>0</DirverMan>"), std::string::npos) << bytes;
    EXPECT_EQ(associations.GetDeviceDriverAssociation(kFirst, load), L"/screens/stage.PDT");
    EXPECT_FALSE(load);
}

TEST_F(DeviceAssociationFileTest, ADeviceRecordedTwiceKeepsOneElementAndItsFlag)
{
    DeviceDriverAssociationFile associations(file);
    ASSERT_TRUE(associations.SetDeviceDriverAssociation(kFirst, L"/a.PDT", false));
    ASSERT_TRUE(associations.SetDeviceDriverAssociation(kSecond, L"/b.PDT", true));
    ASSERT_TRUE(associations.SetDeviceDriverAssociation(kFirst, L"/c.PDT", true));
    std::vector<DeviceDriverAssociationFile::Association> all;
    ASSERT_TRUE(associations.ReadAll(all));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, kFirst);
    EXPECT_EQ(all[0].driverPath, L"/c.PDT");
    EXPECT_FALSE(all[0].load) << "the first flag stays";
    EXPECT_EQ(all[1].driverPath, L"/b.PDT");
}

TEST_F(DeviceAssociationFileTest, LoadFlagTexts)
{
    const struct {
        const char* text;
        bool load;
    } rows[] = {{"", true}, {"1", true}, {"0", false}, {"true", false}, {"yes", false}};
    for (const auto& row : rows) {
        WriteText(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n") +
                  Element("n0=\"9\" n1=\"8\" n2=\"7\" n3=\"6\" n4=\"5\" n5=\"4\" n6=\"3\" n7=\"2\"",
                          std::string("<DirverFile>/x.PDT</DirverFile><DirverMan>") + row.text + "</DirverMan>") +
                  "</OrvaneDoc>");
        bool load = !row.load;
        EXPECT_EQ(DeviceDriverAssociationFile(file).GetDeviceDriverAssociation(kSecond, load), L"/x.PDT") << row.text;
        EXPECT_EQ(load, row.load) << row.text;
    }
}

TEST_F(DeviceAssociationFileTest, AnIncompleteElementHidesNothingAfterIt)
{
    WriteText(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n") +
              Element("n0=\"1\" n1=\"1\" n2=\"1\" n3=\"1\" n4=\"1\" n5=\"1\" n6=\"1\" n7=\"1\"", "<DirverFile>/broken.PDT</DirverFile>") +
              Element("n0=\"9\" n1=\"8\" n2=\"7\" n3=\"6\" n4=\"5\" n5=\"4\" n6=\"3\" n7=\"2\"",
                      "<DirverFile>/kept.PDT</DirverFile><DirverMan>1</DirverMan>") +
              "</OrvaneDoc>");
    DeviceDriverAssociationFile associations(file);
    bool load = false;
    EXPECT_EQ(associations.GetDeviceDriverAssociation(kSecond, load), L"/kept.PDT");
    ASSERT_TRUE(associations.SetDeviceDriverAssociation(kFirst, L"/new.PDT", true));
    std::vector<DeviceDriverAssociationFile::Association> all;
    ASSERT_TRUE(associations.ReadAll(all));
    ASSERT_EQ(all.size(), 2u) << "the later element survives the rewrite";
    EXPECT_EQ(all[0].driverPath, L"/kept.PDT");
    EXPECT_EQ(all[1].driverPath, L"/new.PDT");
}

TEST_F(DeviceAssociationFileTest, AnUnreadableFileIsReplacedOnWrite)
{
    WriteText("not xml at all <");
    DeviceDriverAssociationFile associations(file);
    ASSERT_TRUE(associations.SetDeviceDriverAssociation(kSecond, L"/b.PDT", true));
    bool load = false;
    EXPECT_EQ(associations.GetDeviceDriverAssociation(kSecond, load), L"/b.PDT");
    EXPECT_TRUE(load);
}

// The shipped file names its driver relative to the program folder: the card finds
// the driver wherever the program folder lies, and the user's first copy of the file
// (made from the shipped one) keeps working; an absolute path is taken as it stands.
TEST_F(DeviceAssociationFileTest, ARelativeDriverPathLiesBelowTheProgramFolder)
{
    const std::filesystem::path program = folder / "installed/controller";
    std::filesystem::create_directories(program / "userdata");
    std::ofstream(program / "userdata/DeviceAssDriverSetting.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n"
        << Element("n0=\"0\" n1=\"1\" n2=\"2\" n3=\"255\" n4=\"10\" n5=\"11\" n6=\"12\" n7=\"0\"",
                   "<DirverFile>SimulatedScreen/SimulatedScreen.PDT</DirverFile><DirverMan>1</DirverMan>")
        << Element("n0=\"9\" n1=\"8\" n2=\"7\" n3=\"6\" n4=\"5\" n5=\"4\" n6=\"3\" n7=\"2\"",
                   "<DirverFile>/data/screens/hall.PDT</DirverFile><DirverMan>1</DirverMan>")
        << "</OrvaneDoc>";
    const DeviceDriverAssociationFile associations = DeviceDriverAssociationFile::OfProgramFolder(program);
    EXPECT_NE(associations.File().string().rfind(program.string(), 0), 0u) << "the user's copy, not the shipped file";
    bool load = false;
    EXPECT_EQ(associations.GetDeviceDriverAssociation(kFirst, load),
              (program / "SimulatedScreen/SimulatedScreen.PDT").wstring());
    EXPECT_TRUE(load);
    EXPECT_EQ(associations.GetDeviceDriverAssociation(kSecond, load), L"/data/screens/hall.PDT");
    EXPECT_EQ(DeviceDriverAssociationFile(associations.File()).GetDeviceDriverAssociation(kFirst, load),
              L"SimulatedScreen/SimulatedScreen.PDT")
        << "without a program folder the path stays as stored";
}
