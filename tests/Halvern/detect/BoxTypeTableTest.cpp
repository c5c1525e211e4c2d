// The box types built from the loaded driver's box designs: what each type holds,
// how a box finds its type, and that the template of a design is what a card
// checks and takes in the box-template verification.

#include "DetectFixture.h"

#include "Halvern/detect/BoxTemplateVerifier.h"
#include "Halvern/carddata/BoxMemoryImage.h"
#include "Halvern/detect/BoxTypeTable.h"
#include "Halvern/screen/BoxDesignRecord.h"

#include <gtest/gtest.h>

using Bytes = std::vector<uint8_t>;

namespace {

// The seed goes into each part of the design, with a different formula per part, so a part taken
// from the wrong design or put in the wrong place shows in a comparison. The casts wrap at 256:
// with seed 0x10 the data buffer starts 0x10, 0x13, 0x16.
BoxDesignRecord MakeDesign(uint8_t seed, uint32_t verifySize)
{
    BoxDesignRecord design;
    design.dataBuffer.resize(6000);
    for (size_t i = 0; i < design.dataBuffer.size(); ++i)
        design.dataBuffer[i] = static_cast<uint8_t>(seed + i * 3);
    for (size_t i = 0; i < design.localDataTable.size(); ++i)
        design.localDataTable[i] = static_cast<uint8_t>(seed ^ i);
    std::fill(design.designBlock.begin(), design.designBlock.end(), static_cast<uint8_t>(seed + 0x40));
    design.pictureTable.assign(BoxMemoryImage::kEntries, 0);
    // The seed sits in the top byte and the index below it, so entry 5 of seed 0x31 is 0x31000005
    // and a shifted table cannot compare equal.
    for (size_t i = 0; i < design.pictureTable.size(); ++i)
        design.pictureTable[i] = static_cast<uint32_t>(seed) << 24 | static_cast<uint32_t>(i);
    // Build takes the type's verifyDataSize from value6.
    design.value6 = verifySize;
    return design;
}

}  // namespace

TEST(BoxTypeTable, EachDesignGivesItsTypeByThePlaceItHas)
{
    struct Case {
        const char* name;
        uint32_t verifySize;
        uint32_t expectedSize;
    };
    // The limit itself is still accepted. A size above it gives 0 and is not cut down to the
    // limit.
    const Case cases[] = {
        {"no point-verify entries", 0x6000, 0x6000},
        {"the cards' whole verify area", ledcard::kVerifyImageSize, ledcard::kVerifyImageSize},
        {"more than the cards' verify area", ledcard::kVerifyImageSize + 0x1000, 0},
    };
    std::list<BoxDesignRecord> designs;
    // The seed is worked out before the design is added, so the three designs get 0x10, 0x11 and
    // 0x12.
    for (const Case& c : cases)
        designs.push_back(MakeDesign(static_cast<uint8_t>(0x10 + designs.size()), c.verifySize));
    BoxTypeTable table;
    table.Build(designs);
    ASSERT_EQ(table.Size(), designs.size());

    // A std::list cannot be indexed, so an iterator moves along with i to keep each case beside
    // the design made from it.
    auto design = designs.begin();
    for (size_t i = 0; i < std::size(cases); ++i, ++design) {
        SCOPED_TRACE(cases[i].name);
        LogicScreenBoxRecord box;
        // The link counts from 0 and the template number from 1: link 0 gives template 1, link 2
        // gives template 3.
        box.designLink = static_cast<int>(i);
        const BoxTypeData* type = table.TypeOf(box);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->verifyDataSize, cases[i].expectedSize);
        EXPECT_EQ(type->templateNumber, static_cast<int>(i) + 1) << "template numbers count designs from 1";
        EXPECT_EQ(type->boxTemplateData, design->PictureTableBytes()) << "the 512 KB memory image for 0x280000";
        const Bytes image = type->TemplateImage();
        // This has to stop the test on failure, because the ranges below are cut from the image by
        // fixed offsets and would run past the end of a shorter one.
        ASSERT_EQ(image.size(), BoxTypeData::kTemplateImageSize);
        EXPECT_EQ(Bytes(image.begin(), image.begin() + 6000), design->dataBuffer) << "the template data at 0";
        // The part reaches exactly to the start of the next one, so the register table must fill
        // the 0x1000 bytes from 0xEF000 to 0xF0000 without a gap.
        EXPECT_EQ(Bytes(image.begin() + BoxTypeData::kSecondPartOffset, image.begin() + BoxTypeData::kThirdPartOffset),
                  Bytes(design->localDataTable.begin(), design->localDataTable.end()))
            << "the register table at 0xEF000";
        EXPECT_EQ(Bytes(image.begin() + BoxTypeData::kThirdPartOffset, image.end()), design->designBlock)
            << "the module block at 0xF0000";
        EXPECT_EQ(type->templateCrcs.size(), BoxTypeData::kTemplateImageSize / BoxTypeData::kCrcBlock)
            << "every block of the image is checked";
    }

    // A box that was never given a link must not fall onto design 0, which exists at this point.
    LogicScreenBoxRecord without;
    EXPECT_EQ(table.TypeOf(without), nullptr) << "a box without a design";
    without.designLink = static_cast<int>(designs.size());
    EXPECT_EQ(table.TypeOf(without), nullptr) << "a link past the designs";
    // Building again replaces the earlier types, so link 0, valid a moment ago, now finds nothing.
    table.Build({});
    without.designLink = 0;
    EXPECT_EQ(table.TypeOf(without), nullptr) << "the screen cleared: no box has a type";
}

class BoxTypeTableOnCards : public DetectFixture {};

TEST_F(BoxTypeTableOnCards, TheDesignsTemplateIsWhatTheCardsCheckAndWhatASpoiledCardIsGiven)
{
    std::list<BoxDesignRecord> designs;
    designs.push_back(MakeDesign(0x31, 0x6000));
    BoxTypeTable table;
    table.Build(designs);
    // The lookup holds the table by reference, so the table has to outlive the verifier's passes.
    context->boxType = [&table](const LogicScreenBoxRecord& box) { return table.TypeOf(box); };
    LogicScreenBoxRecord probe;
    probe.designLink = 0;
    const Bytes image = table.TypeOf(probe)->TemplateImage();
    // The good image goes in first; written after SpoilTemplate it would repair the card before
    // the verifier saw it.
    for (sim::SimulatedReceiverCard* c : AllCards())
        c->WriteSdramDirect(0, image);
    SpoilTemplate(0, 2);

    BoxTemplateVerifier verifier(*context);
    // Three passes are needed: the first counts the difference, the second gives the card up and
    // rewrites it, the third compares again and sets templateVerified.
    for (int cycle = 0; cycle < 3; ++cycle)
        verifier.VerifyBoxTemplates();
    EXPECT_EQ(Card(0, 2).Sdram().Read(0, BoxTypeData::kTemplateImageSize), image) << "the spoiled card rewritten";
    for (int port = 0; port < 2; ++port)
        for (int i = 0; i < card->Port(port).CardCount(); ++i)
            EXPECT_TRUE(Box(port, i).link.templateVerified)
                << "the card's own CRCs of port " << port << " card " << i << " match the type's";
}
