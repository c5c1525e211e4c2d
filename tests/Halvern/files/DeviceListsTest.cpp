// Device type files and box-number lists.

#include "Halvern/carddata/BoxNumberListImport.h"
#include "Halvern/files/ControllerFiles.h"
#include "Halvern/files/DeviceTypeInfoFile.h"
#include "Halvern/files/ReceiverConfFile.h"
#include "LinkFixture.h"
#include "support/ScopedUserFolders.h"

#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Adds a helper to the link fixture that puts small input files into its dump folder.
class DeviceListsTest : public LinkFixture {
protected:
    fs::path Write(const std::string& name, const std::string& text)
    {
        // Does nothing if the folder is already there, so Write can be called repeatedly.
        fs::create_directories(dumpFolder);
        // The stream is a temporary that closes at the end of the statement, so the text is
        // completely on disk before the path is handed to a reader. An existing file of that name
        // is replaced.
        std::ofstream(dumpFolder / name) << text;
        return dumpFolder / name;
    }
};

}  // namespace

TEST_F(DeviceListsTest, DeviceTypeFiles)
{
    DeviceTypeInfoFile::Table box, module;
    // An entry from before the load; the empty table at the end shows that loading clears it.
    module[L"stale"] = L"1";
    // The items cover one rule each: a repeated name, an empty type and a missing name. AFTER
    // stands behind the item without a name and shows that reading stops there instead of skipping
    // it.
    Write("BoxDeviceTypeInfo.xml",
          "<DeviceTypeInfo><Item><Name>ZV2_BOX_01</Name><Type>011111</Type></Item>"
          "<Item><Name>ZV2_BOX_002</Name><Type>011113</Type></Item>"
          "<Item><Name>EMPTY</Name><Type></Type></Item>"
          "<Item><Name>ZV2_BOX_01</Name><Type>999</Type></Item>"
          "<Item><Name>LAST</Name><Type>7</Type></Item>"
          "<Item><Type>8</Type></Item>"
          "<Item><Name>AFTER</Name><Type>9</Type></Item></DeviceTypeInfo>");
    // Name and Type stand directly under the root without an Item, which gives no entry.
    Write("ModuleDeviceTypeInfo.xml", "<DeviceTypeInfo><Name></Name><Type></Type></DeviceTypeInfo>");
    DeviceTypeInfoFile::LoadDeviceTypeInfo(dumpFolder, box, module);
    // The extra parentheses keep the commas of the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(box, (DeviceTypeInfoFile::Table{{L"ZV2_BOX_01", L"011111"}, {L"ZV2_BOX_002", L"011113"}, {L"LAST", L"7"}}))
        << "empty type skipped, first of a name kept, an Item without Name ends the read";
    EXPECT_TRUE(module.empty());
}

// A list is dealt out in order to the boxes of the chosen kind only. Boxes of the other kind are
// passed over without using up an item.
TEST_F(DeviceListsTest, BoxNumberListNumbersTheBoxesOfOneKind)
{
    auto& groups = core->LogicScreenGroups();
    groups.resize(1);
    auto screen = std::make_unique<LogicScreenRecord>();
    // With kM the boxes of kind 0 take part: positions 0, 2, 3, 5 and 6.
    const uint16_t kinds[] = {0, 1, 0, 0, 1, 0, 0};
    for (uint16_t kind : kinds) {
        LogicScreenBoxRecord box;
        box.kind = kind;
        // A text known beforehand, so that boxes left alone can be told from boxes given an empty
        // number.
        box.storedCardData.boxNumberText = L"old";
        screen->boxes.push_back(box);
    }
    groups[0].screens.push_back(std::move(screen));
    int saves = 0;
    const fs::path list = Write("a.SNL", "<ScreenBoxSNList><Item>A1</Item><Item></Item><Item>A3</Item></ScreenBoxSNList>");
    ASSERT_EQ(BoxNumberListImport::Import(*core, list, BoxNumberListImport::kM, [&] { ++saves; }), 1);
    std::vector<std::wstring> numbers;
    for (const auto& box : groups[0].screens[0]->boxes)
        numbers.push_back(box.storedCardData.boxNumberText);
    // Position 2 takes the empty second item, which clears its text. A3 goes to position 3, and
    // the list is then used up, so 5 and 6 keep their old text like the other kind at 1 and 4.
    EXPECT_EQ(numbers, (std::vector<std::wstring>{L"A1", L"old", L"", L"A3", L"old", L"old", L"old"}));
    EXPECT_EQ(saves, 1);

    // Three lists that give nothing: no items, a foreign root element, and a file that does not
    // exist. Each returns 0 without calling the save callback.
    const fs::path empty = Write("b.SNL", "<ScreenBoxSNList></ScreenBoxSNList>");
    const fs::path other = Write("c.SNL", "<Other><Item>1</Item></Other>");
    EXPECT_EQ(BoxNumberListImport::Import(*core, empty, BoxNumberListImport::kS, [&] { ++saves; }), 0);
    EXPECT_EQ(BoxNumberListImport::Import(*core, other, BoxNumberListImport::kS, [&] { ++saves; }), 0);
    EXPECT_EQ(BoxNumberListImport::Import(*core, dumpFolder / "none.SNL", BoxNumberListImport::kS, [&] { ++saves; }), 0);
    EXPECT_EQ(saves, 1) << "nothing saved";
    // The flag has to be clear after refused imports too, or the core would go on looking busy.
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(DeviceListsTest, ReceiverConfEntriesByCardCode)
{
    ReceiverTypeList list;
    // An entry that is not in the file, so the size of 2 proves that the list was emptied first.
    list.Add(ReceiverTypeEntry{});
    // v1 to v4 form the card code, highest byte first: 84, 81, 88, 51 is 0x54515833. v5 to v8 form
    // the low half of the version in the same way, so a v6 of 1 is 0x00010000.
    Write("ReceiverConf.xml",
          "<doc><!-- types 1 and 2 are the two control modes -->"
          "<item type=\"2\" name=\"RQXG3-V21A-A\" beta=\"true\" v1=\"84\" v2=\"81\" v3=\"88\" v4=\"51\" v5=\"0\" v6=\"0\" v7=\"0\" v8=\"5\"/>"
          "<item type=\"2\" name=\"RQXG3-V50A-A\" beta=\"True\" v1=\"84\" v2=\"81\" v3=\"88\" v4=\"52\" v5=\"0\" v6=\"1\" v7=\"0\" v8=\"0\"/>"
          "</doc>");
    ReceiverConfFile::LoadReceiverConf(dumpFolder, list);
    EXPECT_EQ(list.Size(), 2u) << "emptied first";
    // Looked up with exactly the version of the entry, so the suffix comes from the beta attribute
    // and not from an older card.
    const ReceiverTypeEntry beta = list.Lookup(0x54515833, 0x5451583300000005ull);
    EXPECT_EQ(beta.name, L"RQXG3-V21A-A - beta");
    const ReceiverTypeEntry plain = list.Lookup(0x54515834, 0x5451583400010000ull);
    EXPECT_EQ(plain.name, L"RQXG3-V50A-A") << "\"True\" is not \"true\"";
    EXPECT_EQ(plain.type, 2);
    EXPECT_EQ(plain.version, 0x5451583400010000ull);

    // A foreign root gives no entries, but the list is still emptied: after a failed load no old
    // types remain.
    Write("ReceiverConf.xml", "<other><item type=\"2\" name=\"X\"/></other>");
    ReceiverConfFile::LoadReceiverConf(dumpFolder, list);
    EXPECT_EQ(list.Size(), 0u);
}

// The shipped defaults are the program folder's; what the controller manager writes
// per card lies in the user's data of that program ("p" here, another program than
// the test's, so one level below the test's data area).
TEST(ControllerFilesTest, PathsOfTheProgramFolderAndOfTheUsersData)
{
    // The process number in the folder name keeps test runs at the same time out of each other's
    // files.
    const testsupport::ScopedUserFolders user(std::filesystem::temp_directory_path() /
                                              ("controller-files-" + std::to_string(::getpid())));
    const std::string data = (user.Data() / "p/userdata/").string();
    // Only the six middle bytes appear in the text. The 0xEE at both ends would show up if the
    // range were off by one, and 0x05, 0x00 and 0x0B would each lose a digit without zero padding.
    const std::array<uint8_t, 8> key{0xEE, 0x05, 0x1A, 0x00, 0xFF, 0x0B, 0x10, 0xEE};
    EXPECT_EQ(ControllerFiles::IdText(key), "051A00FF0B10") << "two digits a byte: 0x05 is \"05\"";
    EXPECT_EQ(ControllerFiles::GetAvLogoFile("/p/", key), data + "051A00FF0B10_av_logo.avf");
    EXPECT_EQ(ControllerFiles::GetColorCorrectDataFile("/p/", key), data + "051A00FF0B10_color_correct_data.cca");
    EXPECT_EQ(ControllerFiles::GetUserDefaultColorCorrectDataFile("/p/"), data + "default_color_correct_data.cca");
    // Differs from the user's default above only in its folder; mixing up the two would make user
    // data land beside the shipped files.
    EXPECT_EQ(ControllerFiles::GetDefaultColorCorrectDataFile("/p/"), "/p/default_color_correct_data.cca");
    EXPECT_EQ(ControllerFiles::GetDefaultPositiveGammaFile("/p/"), "/p/default.pma");
    EXPECT_EQ(ControllerFiles::GetDefaultNegativeGammaFile("/p/"), "/p/default.nma");
}

// Reads the real files from the data folder, so a change to their entries has to be repeated here.
TEST(DeviceTypeInfoShipped, ShippedFiles)
{
    DeviceTypeInfoFile::Table box, module;
    DeviceTypeInfoFile::LoadDeviceTypeInfo(HALVERN_DATA_DIR, box, module);
    EXPECT_EQ(box, (DeviceTypeInfoFile::Table{{L"ZV2_BOX_01", L"011111"}, {L"ZV2_BOX_002", L"011113"}}));
    EXPECT_TRUE(module.empty());
}
