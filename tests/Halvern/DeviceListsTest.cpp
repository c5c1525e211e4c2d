// Device type files and box-number lists.

#include "Halvern/BoxNumberListImport.h"
#include "Halvern/DeviceTypeInfoFile.h"
#include "LinkFixture.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

class DeviceListsTest : public LinkFixture {
protected:
    // An output stream does not create folders, so the folder is made first. The stream closes at
    // the end of its statement, so the returned path names a finished file.
    fs::path Write(const std::string& name, const std::string& text)
    {
        fs::create_directories(dumpFolder);
        std::ofstream(dumpFolder / name) << text;
        return dumpFolder / name;
    }
};

}  // namespace

TEST_F(DeviceListsTest, DeviceTypeFiles)
{
    DeviceTypeInfoFile::Table box, module;
    // Loading has to empty the table: the module file holds no Item, so this entry would otherwise
    // survive.
    module[L"stale"] = L"1";
    Write("BoxDeviceTypeInfo.xml",
          "<DeviceTypeInfo><Item><Name>ZV2_BOX_01</Name><Type>011111</Type></Item>"
          "<Item><Name>ZV2_BOX_002</Name><Type>011113</Type></Item>"
          "<Item><Name>EMPTY</Name><Type></Type></Item>"
          "<Item><Name>ZV2_BOX_01</Name><Type>999</Type></Item>"
          "<Item><Name>LAST</Name><Type>7</Type></Item>"
          "<Item><Type>8</Type></Item>"
          "<Item><Name>AFTER</Name><Type>9</Type></Item></DeviceTypeInfo>");
    Write("ModuleDeviceTypeInfo.xml", "<DeviceTypeInfo><Name></Name><Type></Type></DeviceTypeInfo>");
    DeviceTypeInfoFile::LoadDeviceTypeInfo(dumpFolder, box, module);
    // The second ZV2_BOX_01 with 999 is ignored, and AFTER is missing because the Item before it
    // has no Name.
    EXPECT_EQ(box, (DeviceTypeInfoFile::Table{{L"ZV2_BOX_01", L"011111"}, {L"ZV2_BOX_002", L"011113"}, {L"LAST", L"7"}}))
        << "empty type skipped, first of a name kept, an Item without Name ends the read";
    EXPECT_TRUE(module.empty());
}

TEST_F(DeviceListsTest, BoxNumberListNumbersTheBoxesOfOneKind)
{
    auto& groups = core->LogicScreenGroups();
    groups.resize(1);
    auto screen = std::make_unique<LogicScreenRecord>();
    // Kind 0 stands at positions 0, 2, 3, 5 and 6. The three list entries go to 0, 2 and 3; the
    // empty one uses up its box and clears the text. Positions 5 and 6 keep "old" because the list
    // has ended, 1 and 4 because they are of the other kind.
    const uint16_t kinds[] = {0, 1, 0, 0, 1, 0, 0};
    for (uint16_t kind : kinds) {
        LogicScreenBoxRecord box;
        box.kind = kind;
        box.storedCardData.boxNumberText = L"old";
        screen->boxes.push_back(box);
    }
    groups[0].screens.push_back(std::move(screen));
    int saves = 0;
    const fs::path list = Write("a.SNL", "<ScreenBoxSNList><Item>A1</Item><Item></Item><Item>A3</Item></ScreenBoxSNList>");
    // The result 1 means success, not a count, since three entries were used. The save callback
    // runs once for the whole import.
    ASSERT_EQ(BoxNumberListImport::Import(*core, list, BoxNumberListImport::kM, [&] { ++saves; }), 1);
    std::vector<std::wstring> numbers;
    for (const auto& box : groups[0].screens[0]->boxes)
        numbers.push_back(box.storedCardData.boxNumberText);
    EXPECT_EQ(numbers, (std::vector<std::wstring>{L"A1", L"old", L"", L"A3", L"old", L"old", L"old"}));
    EXPECT_EQ(saves, 1);

    const fs::path empty = Write("b.SNL", "<ScreenBoxSNList></ScreenBoxSNList>");
    const fs::path other = Write("c.SNL", "<Other><Item>1</Item></Other>");
    // A list without entries, a wrong root element and an absent file all give 0.
    EXPECT_EQ(BoxNumberListImport::Import(*core, empty, BoxNumberListImport::kS, [&] { ++saves; }), 0);
    EXPECT_EQ(BoxNumberListImport::Import(*core, other, BoxNumberListImport::kS, [&] { ++saves; }), 0);
    EXPECT_EQ(BoxNumberListImport::Import(*core, dumpFolder / "none.SNL", BoxNumberListImport::kS, [&] { ++saves; }), 0);
    EXPECT_EQ(saves, 1) << "nothing saved";
    // The busy flag has to be down again after the failed imports too, not only after the
    // successful one.
    EXPECT_FALSE(core->BusyFlag().load());
}
