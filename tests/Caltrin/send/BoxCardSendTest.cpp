// The card data of the example boxes (the SDRAM image with the module type entries
// behind it) sent through the link core to a receiving card of the simulated
// sending card, and read back from it.

#include "LinkFixture.h"
#include "SdramBoxes.h"

#include "Caltrin/file/BoxSdramData.h"

#include <mutex>

using namespace caltrin;
using namespace caltrin_test;

class BoxCardSendTest : public LinkFixture {};

TEST_F(BoxCardSendTest, TheCardDataOfEachExampleBoxReachTheCardAndReadBack)
{
    const struct {
        const char* what;
        BoxLayout layout;
        std::vector<uint8_t> golden;
    } boxes[] = {{"box 1", SdramBox1(), SdramBody1()}, {"box 2", SdramBox2(), SdramBody2()}};
    sim::SimulatedReceiverCard& target = *card->Port(0).Card(1);
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        SdramTemplate sdram;
        ASSERT_NE(BoxSdramData::Build(box.layout, sdram), 0);
        const std::vector<uint8_t> image = sdram.Body();
        ASSERT_TRUE(core->WriteReceiverSdram(0, 1, 0, image.data(), image.size()));
        EXPECT_TRUE(target.Sdram().Read(0, box.golden.size()) == box.golden) << "the card's memory";
        std::vector<uint8_t> readBack(image.size());
        uint32_t status = 0;
        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
        ASSERT_TRUE(core->Reader().ReadReceiverData(status, 0, 1, 0, readBack.data(), readBack.size()));
        EXPECT_TRUE(readBack == box.golden) << "read back through the link";
        EXPECT_EQ(status, 0u);
    }
    EXPECT_TRUE(card->Port(0).Card(0)->Sdram().Read(0, 64) == std::vector<uint8_t>(64, 0)) << "only the chosen card";
}
