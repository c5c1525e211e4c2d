// A controller initialised from a physical-screen driver file that the designer
// wrote from the large-screen designer's per-port exports: the controller side's
// reader reads it, the driver loading fills the screen records of the link core,
// and the driver's receiver data reaches the receiving cards of the simulated
// sending card.

#include "Halvern/carddata/DriverDataLoader.h"
#include "Halvern/carddata/DriverSdramTransfer.h"
#include "Halvern/models/ControlDialogSeams.h"
#include "LinkFixture.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "Renquist/import/PortExport.h"
#include "RenquistFixtures.h"
#include "Tiberlin/CParseLargeScreenData.h"
#include "support/DesignFiles/LdtBuilder.h"

#include <memory>

using namespace renquist;

namespace {

// Gives the transfer its file reader: each call makes a new Morvessa parser on the heap, with a
// callback that drops the text it is given.
class MorvessaSource final : public IScreenDataSource {
public:
    IPhysicsScreenDataInterface* CreateScreenData() override
    {
        return new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    }
};

// Lets a unique_ptr end its hold on an interface object through Release() where the default
// deleter would call delete.
struct Releaser {
    void operator()(IBaseInterface* object) const { object->Release(); }
};

// The physical screen is made with the shipped controller model list (two gigabit
// sockets of baud rate 1073741824); its line boards name the sending card's ports,
// and the driver goes to the last.
const std::filesystem::path kModelList = std::filesystem::path(SHIPPED_DATA_DIR) / "design/Modules/Vesperon/CMBConfig.xml";

class ControllerInitTest : public LinkFixture {
protected:
    // Puts both port exports and the model list in the test's temporary folder, exports them to
    // one driver file and returns its path. Both tests start from this file.
    std::filesystem::path WriteDriver()
    {
        designfiles::LdtFile port0 = designfiles::SampleLdt();
        // The 700 bytes set here are the size that both tests later look for, in the loaded box
        // design and in the cards' memory.
        port0.designs = {designfiles::SampleBoxDesign(1, 700)};
        designfiles::LdtFile port1 = designfiles::SampleLdt();
        port1.modelName = "Side screen";
        renquist_test::WriteFile(folder / "P0Screen.LDT", designfiles::BuildLdt(port0).bytes);
        renquist_test::WriteFile(folder / "P1Screen.LDT", designfiles::BuildLdt(port1).bytes);
        std::filesystem::copy_file(kModelList, folder / "CMBConfig.xml");
        // The order of the two paths matters: port 0's file comes first, and the loading test
        // expects its screen in group 0 and "Side screen" in group 1.
        const PortExport::Inputs inputs{
            [] { return static_cast<ILogicLargeScreenDataInterface*>(new tiberlin::CParseLargeScreenData()); },
            (folder / "P0Screen.LDT").wstring(), (folder / "P1Screen.LDT").wstring(),
            (folder / "CMBConfig.xml").wstring()};
        // The file's stem comes back as the dialog's screen name, so renaming it breaks the last
        // check of the loading test.
        const auto path = folder / "tempscreen.PDT";
        // An ASSERT can't be used in a function that returns a value, so a failed export is
        // recorded here and the path is still returned.
        EXPECT_EQ(PortExport::Run(3, path, inputs), 0);
        return path;
    }

    renquist_test::TempFolder folder;
    MorvessaSource source;
};

}  // namespace

TEST_F(ControllerInitTest, DriverLoadingFillsTheScreenRecords)
{
    const auto path = WriteDriver();
    std::unique_ptr<morvessa::CParsePhysicsScreenData, Releaser> reader(
        new morvessa::CParsePhysicsScreenData([](const std::string&) {}));
    ASSERT_EQ(reader->Load(path.wstring().c_str()), 0);
    BoxParameterImages images;
    // The picture callback reports failure for every picture, so none of the checks below may
    // depend on a decoded one.
    DriverDataLoader loader([](const uint8_t*, size_t, DecodedPicture&) { return false; }, [] { return 60; });
    loader.Load(*reader, *core, images, false);

    ASSERT_EQ(core->BoxDesignList().size(), 1u) << "the two ports' screens share one box design";
    EXPECT_EQ(core->BoxDesignList().front().dataBuffer.size(), 700u);
    std::vector<LogicScreenGroup>& groups = core->LogicScreenGroups();
    ASSERT_EQ(groups.size(), 2u) << "one group per line board";
    ASSERT_EQ(groups[0].screens.size(), 1u);
    ASSERT_EQ(groups[1].screens.size(), 1u);
    EXPECT_EQ(groups[0].screens[0]->name, L"Hall screen");
    EXPECT_EQ(groups[1].screens[0]->name, L"Side screen");
    ASSERT_EQ(groups[0].screens[0]->boxes.size(), 2u);
    EXPECT_EQ(groups[0].screens[0]->boxes.front().name, L"Box1");
    EXPECT_EQ(groups[0].elements.size(), 1u) << "the port's one valid-pixel area";
    // Two of the four belong to the boxes of group 0, which leaves two for group 1.
    EXPECT_EQ(images.blocks.size(), 4u) << "a parameter image per box";
    EXPECT_EQ(core->DialogState().screenName, L"tempscreen");
}

TEST_F(ControllerInitTest, ReceiverDataReachesThePortsCards)
{
    const auto path = WriteDriver();
    DriverSdramTransfer transfer(*core, source, *clock);
    // Success is 1 here, unlike the 0 of Load and Run. The transfer gets only the path, with no
    // reader loaded beforehand.
    ASSERT_EQ(transfer.SendDataToCard(path.wstring()), 1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto& sdram = card->Port(1).Card(i)->Sdram();
        EXPECT_EQ(sdram.Read(0, 700), std::vector<uint8_t>(700, 0x5A)) << "the box design's template";
        const auto table = sdram.Read(0xEF000, 8);
        // Each entry is four bytes, lowest first: E8 03 00 00 is 0x3E8 = 1000, and E9 03 00 00 is
        // 1001.
        EXPECT_EQ(table, (std::vector<uint8_t>{0xE8, 3, 0, 0, 0xE9, 3, 0, 0})) << "register table entries 1000, 1001";
        EXPECT_EQ(sdram.Read(0xF0000, 8192), std::vector<uint8_t>(8192, 0x12));
    }
    // Counting writes also catches data that would leave the memory looking unchanged.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(card->Port(0).Card(i)->SdramWrites(), 0) << "the other port is left alone";
}
