// The link modes of the detection cycle on the simulated cards: address
// assignment and port link, the box-template verification, the three check modes
// and the power and environment cards.

#include "DetectFixture.h"
#include "TraceCapture.h"

#include "Halvern/detect/AddressAssignment.h"
#include "Halvern/detect/AuxiliaryCardPatrol.h"
#include "Halvern/detect/BoxTemplateVerifier.h"
#include "Halvern/detect/CheckModes.h"
#include "Halvern/detect/ReceiverPortWalk.h"
#include "Halvern/link/LinkChecksums.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using Bytes = std::vector<uint8_t>;

namespace {

constexpr int kMirrorData = ledcard::kInfoMirrorData;
constexpr int kVerifyMode = ledcard::kInfoVerifyMode;

}  // namespace

class LinkModesTest : public DetectFixture {};

TEST_F(LinkModesTest, AddressAssignmentLinksEveryCardOfBothPorts)
{
    AddressAssignment link(*context);
    EXPECT_EQ(link.AssignAddressesAndLink(), 1);
    for (int port = 0; port < 2; ++port) {
        EXPECT_TRUE(card->Port(port).AddressesIssued()) << "port " << port;
        // The address issue must come before any other link command on the port, so the test looks
        // at the first command and not merely for its presence.
        EXPECT_EQ(card->Port(port).LinkCommands().front(), ledcard::kAddressIssueCommand);
        for (int i = 0; i < card->Port(port).CardCount(); ++i) {
            const LogicScreenBoxRecord& box = Box(port, i);
            EXPECT_EQ(box.link.connected, 1) << "P" << port << " card " << i;
            EXPECT_EQ(box.status.linkState, 1u);
            EXPECT_TRUE(box.link.templateVerified) << "the card holds its template";
            EXPECT_EQ(box.link.boxDataSendStatus, 2);
            EXPECT_EQ(box.link.verifyState, 1) << "no verify mode";
        }
    }
}

TEST_F(LinkModesTest, CardRemovedMidChainIsDisconnectedAndLaterCardsStayLinked)
{
    AddressAssignment link(*context);
    // The first pass connects the cards, so the second one sees a real loss and not a card that
    // was never linked.
    link.AssignAddressesAndLink();
    Card(0, 1).SetPresent(false);
    link.AssignAddressesAndLink();
    EXPECT_EQ(Box(0, 1).link.connected, 0);
    EXPECT_EQ(Box(0, 1).status.linkState, 0u) << "status block reset";
    // The refreshes are kept by the address of the box record, and the last one counts, since the
    // first pass has already refreshed this row.
    EXPECT_EQ(refreshes[&Box(0, 1)].back(), -1) << "whole row refreshed";
    // A single missing card is stepped over. The walk gives up the rest of a port only at the
    // second failure, which has its own test below.
    EXPECT_EQ(Box(0, 2).link.connected, 1) << "one failure does not cut the chain";
    EXPECT_EQ(Box(0, 3).link.connected, 1);
    Card(0, 1).SetPresent(true);
    link.AssignAddressesAndLink();
    EXPECT_EQ(Box(0, 1).link.connected, 1) << "the card comes back";
}

// The walk traces a card's connection and its loss in the trace's own characters.
TEST_F(LinkModesTest, ConnectionAndLossAreTracedReadably)
{
    // The capture has to exist before the walk starts, or the connection lines would be missed.
    TraceCapture traces;
    AddressAssignment link(*context);
    link.AssignAddressesAndLink();
    // 连接 stands for connected and 断开, below, for disconnected. The number in brackets is the
    // card's index on the port, counted from 0.
    EXPECT_EQ(traces.Count("P0口 RQX[1] ===> 连接"), 1);
    EXPECT_EQ(traces.Count("P1口 RQX[0] ===> 连接"), 1);
    Card(0, 1).SetPresent(false);
    link.AssignAddressesAndLink();
    EXPECT_EQ(traces.Count("P0口 RQX[1] ===> 断开"), 1);
}

TEST_F(LinkModesTest, AfterTheSecondFailedCardLaterCardsAreResetWithoutTraffic)
{
    // Port 0 needs six cards here: two that fail and two present ones behind them that show what
    // the walk does after the second failure.
    Start({6, 1}, 2);
    AddressAssignment link(*context);
    link.AssignAddressesAndLink();
    Card(0, 2).SetPresent(false);
    Card(0, 3).SetPresent(false);
    // The read counters keep growing over passes, so they are noted after the full link and
    // compared after the second pass.
    const int reads4 = Card(0, 4).ReadsAnswered();
    const int reads5 = Card(0, 5).ReadsAnswered();
    link.AssignAddressesAndLink();
    // Cards 2 and 3 are really gone. Cards 4 and 5 still answer, yet their boxes are reset too,
    // because the walk no longer asks them after card 3 failed.
    for (int i : {2, 3, 4, 5})
        EXPECT_EQ(Box(0, i).link.connected, 0) << "card " << i;
    EXPECT_EQ(Card(0, 4).ReadsAnswered(), reads4) << "not read after the second failure";
    EXPECT_EQ(Card(0, 5).ReadsAnswered(), reads5);
    EXPECT_EQ(Box(1, 0).link.connected, 1) << "the other port is walked as before";
}

TEST_F(LinkModesTest, PortWhoseAddressIssueFailsIsNotRead)
{
    // The address issue is the first pass-packet write of the port.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 1, 0);
    AddressAssignment link(*context);
    link.AssignAddressesAndLink();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Box(0, i).link.connected, 0);
        // These cards have not been read before in this test, so the count must still be 0 and
        // needs no earlier value to compare with.
        EXPECT_EQ(Card(0, i).ReadsAnswered(), 0);
    }
    // The fault is set for one write and is used up on port 0, so the address issue of port 1 goes
    // through.
    EXPECT_EQ(Box(1, 0).link.connected, 1);
}

TEST_F(LinkModesTest, StoppingFlagEndsTheWalkAtTheNextCard)
{
    int seen = 0;
    // The row refresh serves as a hook into the middle of the walk. Its second call comes for card
    // 1, so card 1 is still completed as connected, while card 2 is the first to meet the flag and
    // is not read.
    context->refreshRow = [&](LogicScreenBoxRecord&, int32_t) {
        if (++seen == 2)
            core->BusyFlag() = true;
    };
    AddressAssignment link(*context);
    link.AssignAddressesAndLink();
    core->BusyFlag() = false;
    EXPECT_EQ(Box(0, 1).link.connected, 1);
    EXPECT_EQ(Box(0, 2).link.connected, 0);
    EXPECT_EQ(Card(0, 2).ReadsAnswered(), 0);
    EXPECT_EQ(Box(1, 0).link.connected, 0) << "no further port either";
}

TEST_F(LinkModesTest, PowerAndEnvironmentCardsFound)
{
    card->Port(0).AddPowerCard();
    sim::SimulatedReceiverCard& environment = card->Port(1).AddEnvironmentCard();
    // The values run from 20 to 28 and are all different, so swapped or shifted bytes would show
    // in the comparison.
    for (int i = 0; i < ledcard::kInfoEnvironmentCount; ++i)
        environment.SetInfoByte(ledcard::kInfoEnvironment + i, static_cast<uint8_t>(20 + i));
    AuxiliaryCardPatrol patrol(*core);
    patrol.PatrolPowerCard();
    patrol.ReadEnvironmentMonitor();
    EXPECT_TRUE(patrol.PowerCardPresent(0));
    EXPECT_FALSE(patrol.PowerCardPresent(1));
    EXPECT_FALSE(patrol.EnvironmentCardPresent(0));
    ASSERT_TRUE(patrol.EnvironmentCardPresent(1));
    EXPECT_EQ(patrol.EnvironmentValues(1), (std::array<uint8_t, 9>{20, 21, 22, 23, 24, 25, 26, 27, 28}));
    // The power card sits at address 240 of its port, apart from the receiver cards, and is taken
    // away there.
    card->Port(0).Card(240)->SetPresent(false);
    // Presence has to be worked out anew by each patrol; a flag that was only ever set would still
    // report the removed card.
    patrol.PatrolPowerCard();
    EXPECT_FALSE(patrol.PowerCardPresent(0)) << "a removed power card is noticed";
}

// ---- Box-template verification ----

TEST_F(LinkModesTest, WrongTemplateIsGivenUpAtTheCountAndRewritten)
{
    SpoilTemplate(0, 2);
    BoxTemplateVerifier verifier(*context);
    // The first pass finds the difference but leaves the card alone: the error count stays 0 and
    // the spoilt start of the SDRAM is still there.
    verifier.VerifyBoxTemplates();
    EXPECT_FALSE(Box(0, 2).link.templateVerified);
    EXPECT_EQ(Box(0, 2).link.verifyRetries, 1);
    EXPECT_EQ(context->templateErrorCount, 0u) << "first difference only counted";
    const Bytes image = types[0].TemplateImage();
    EXPECT_NE(Card(0, 2).Sdram().Read(0, 16), Bytes(image.begin(), image.begin() + 16));
    // The second pass reaches the count of 2, gives the card up and writes the whole template
    // again, leaving the card write-protected as before.
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(context->templateErrorCount, 1u) << "given up at WriteSdram/count 2";
    EXPECT_EQ(Card(0, 2).Sdram().Read(0, BoxTypeData::kTemplateImageSize), types[0].TemplateImage())
        << "template rewritten";
    EXPECT_TRUE(Card(0, 2).IsSdramWriteProtected());
    // The new content is confirmed by a comparison of its own: this third pass is the one after
    // which the box must count as verified.
    verifier.VerifyBoxTemplates();
    EXPECT_TRUE(Box(0, 2).link.templateVerified);
    EXPECT_EQ(Box(0, 2).link.boxDataSendStatus, 2);
}

// A difference right after a failed comparison gives the card up at once, whatever
// the count allows; a comparison that matched in between starts the count afresh.
TEST_F(LinkModesTest, ADifferenceAfterAFailedComparisonIsGivenUpAtOnce)
{
    // With a count of 5, giving up at the second pass can come only from the rule about two
    // failures in a row, not from the count.
    context->writeSdramCount = 5;
    BoxTemplateVerifier verifier(*context);
    SpoilTemplate(0, 2);
    verifier.VerifyBoxTemplates();
    EXPECT_TRUE(Box(0, 2).link.verifyFailed) << "the last comparison failed";
    EXPECT_EQ(context->templateErrorCount, 0u);
    // verifyFailed is still set from the pass before, so this difference is enough to raise the
    // error count from 0 to 1 and start the rewrite.
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(context->templateErrorCount, 1u) << "given up at the second difference in a row, not at the fifth";
    EXPECT_EQ(Card(0, 2).Sdram().Read(0, BoxTypeData::kTemplateImageSize), types[0].TemplateImage())
        << "template rewritten";
    verifier.VerifyBoxTemplates();
    EXPECT_TRUE(Box(0, 2).link.templateVerified);
    EXPECT_FALSE(Box(0, 2).link.verifyFailed) << "the matching comparison clears it";
    // The match just before has cleared verifyFailed, so the new difference starts from the
    // beginning and the error count stays at 1.
    SpoilTemplate(0, 2);
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(context->templateErrorCount, 1u) << "one difference after a match is only counted";
}

TEST_F(LinkModesTest, RewriteOnMixedPortGivesEachCardItsOwnTemplate)
{
    // The box's link and the card's content must change together. With the link alone, card 3
    // would differ from its type and be rewritten itself.
    Box(0, 3).designLink = 1;
    Card(0, 3).WriteSdramDirect(0, types[1].TemplateImage());
    SpoilTemplate(0, 1);
    BoxTemplateVerifier verifier(*context);
    // Two passes bring card 1 to its rewrite: the first counts the difference, the second gives it
    // up.
    verifier.VerifyBoxTemplates();
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(Card(0, 1).Sdram().Read(0, BoxTypeData::kTemplateImageSize), types[0].TemplateImage());
    EXPECT_EQ(Card(0, 3).Sdram().Read(0, BoxTypeData::kTemplateImageSize), types[1].TemplateImage())
        << "the card of the other type keeps its own template";
    // The rewrite of card 1 runs on the port that cards 0 and 3 share, so write protection decides
    // who takes the data. It must be lifted for the spoilt card alone and be back on all four
    // cards at the end.
    EXPECT_EQ(Card(0, 0).SdramWrites(), 0) << "protected cards took nothing";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Card(0, i).IsSdramWriteProtected());
}

TEST_F(LinkModesTest, DisplayOnDuringRewriteIsRestoredOffStaysOff)
{
    // The information block begins with the registers from kRegisterPage on, high byte first. The
    // distance between the two registers finds the display mode in the block, and the 3 added
    // picks its lowest byte, the one the checks below mask with 0xFF.
    constexpr int kDisplayByte = ledcard::kRegisterDisplayMode - ledcard::kRegisterPage + 3;
    // Both cards are spoilt so that both are rewritten; they differ only in the display byte,
    // which is set for card 0 alone.
    SpoilTemplate(0, 0);
    SpoilTemplate(0, 1);
    Card(0, 0).SetInfoByte(kDisplayByte, 0x0A);
    BoxTemplateVerifier verifier(*context);
    verifier.VerifyBoxTemplates();
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(Card(0, 0).Register32(ledcard::kRegisterDisplayMode) & 0xFF, 0x0Au) << "switched on again";
    EXPECT_EQ(Card(0, 1).Register32(ledcard::kRegisterDisplayMode) & 0xFF, 0x00u) << "stays off";
}

TEST_F(LinkModesTest, CrcThatNeverFinishesIsGivenUpAfterTheTimeLimit)
{
    // A million reads is far more than the passes below make, so the card's CRC stays unfinished
    // for the whole test.
    Card(1, 0).SetCrcFinishAfterReads(1000000);
    BoxTemplateVerifier verifier(*context);
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(context->templateErrorCount, 0u);
    // The limit is measured on the simulated clock, so moving it on by just over five seconds
    // takes no real time. The pass before has to come first, as it starts the waiting.
    bus->Clock().Advance(5001);
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(context->templateErrorCount, 1u);
    // The clock is not moved again, yet the error is counted again: an expired wait stays expired
    // until the card finishes.
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(context->templateErrorCount, 2u) << "once per cycle while it does not finish";
}

// A port shown in the port view (its logic screen of the port kind) and one shown
// in the screen view trace the template verification's steps in their own words.
TEST_F(LinkModesTest, TemplateVerificationTracesInTheWordsOfThePortsView)
{
    TraceCapture traces;
    // Only the screen of port 0 is changed to the port kind, so one pass runs through both
    // wordings.
    core->LogicScreenGroups()[0].screens[0]->kind = 1;
    for (int port = 0; port < 2; ++port) {
        // Card 0 reports its template as not ready and card 1 holds a wrong one, so each port
        // gives one unfinished line and one line about a difference.
        Card(port, 0).SetInfoByte(ledcard::kInfoTemplateReady, 0);
        SpoilTemplate(port, 1);
    }
    BoxTemplateVerifier verifier(*context);
    verifier.VerifyBoxTemplates();
    // Each text must appear exactly once, which shows that the two ports do not share a wording.
    // The literals have to match the traced text to the letter.
    EXPECT_EQ(traces.Count("box template verify no finished RQX[0]"), 1);
    EXPECT_EQ(traces.Count("verify value is different whth local value ！！！ RQX[1]"), 1);
    EXPECT_EQ(traces.Count("box template verify is unfinished RQX[0]"), 1);
    EXPECT_EQ(traces.Count("verify data is different with local  ！！！ RQX[1]"), 1);
}

// One row pairs the card's mirror byte and the auto-save setting with what a single verification
// pass must leave behind: the number of copies from SDRAM to flash, the status on the card and the
// save status in the box.
struct MirrorCase {
    const char* name;
    uint8_t mirror;
    bool autoSave;
    int flashCopies;
    uint8_t status;  // the card's SDRAM-or-flash status field afterwards
    uint16_t saveStatus;
};

class TemplateMirrorTest : public DetectFixture, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(TemplateMirrorTest, MirrorDataByteDecides)
{
    const MirrorCase& c = GetParam();
    state.autoSaveData = c.autoSave;
    Card(1, 0).SetInfoByte(kMirrorData, c.mirror);
    BoxTemplateVerifier verifier(*context);
    verifier.VerifyBoxTemplates();
    EXPECT_EQ(Card(1, 0).MirrorCopies(), c.flashCopies) << c.name;
    // The status field is the top byte of the 32-bit register, so the shift by 24 leaves just that
    // byte.
    EXPECT_EQ(Card(1, 0).Register32(ledcard::kRegisterStatus) >> 24, c.status) << c.name;
    EXPECT_EQ(Box(1, 0).link.boxDataSaveStatus, c.saveStatus) << c.name;
    // The flash is compared only in the rows where a copy was made; in the others it has not
    // received the template.
    if (c.flashCopies > 0) {
        const Bytes image = types[0].TemplateImage();
        EXPECT_EQ(Card(1, 0).Flash().Read(0, 4096), Bytes(image.begin(), image.begin() + 4096)) << c.name;
    }
}

// Byte 10 appears with both settings: with auto-save on it leads to one copy, status 3 and save
// status 1, with auto-save off to no copy, status 2 and save status 0. Bytes 12 and 9 need no copy
// and give 4 and 2 at once.
INSTANTIATE_TEST_SUITE_P(Cases, TemplateMirrorTest,
                         ::testing::Values(MirrorCase{"10 auto-save on", 10, true, 1, 3, 1},
                                           MirrorCase{"10 auto-save off", 10, false, 0, 2, 0},
                                           MirrorCase{"11 auto-save on", 11, true, 1, 3, 1},
                                           MirrorCase{"12", 12, true, 0, 4, 2},
                                           MirrorCase{"9", 9, true, 0, 4, 2},
                                           MirrorCase{"other", 0, true, 0, 0, 0}));

// ---- Check modes ----

TEST_F(LinkModesTest, CardOfAnotherModeFirstLeavesTheRestOfThePortToRowRefreshes)
{
    // The foreign mode is put on the first card of the port, so the three cards behind it show how
    // the rest of the port is treated.
    Card(0, 0).SetInfoByte(ledcard::kInfoMode, 0x05);
    CheckModes checks(*context);
    checks.CheckCrcMode();
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(Card(0, i).ReadsAnswered(), 1) << "only its information block, card " << i;
        EXPECT_EQ(Card(0, i).WritesReceived(), 0);
        EXPECT_FALSE(refreshes[&Box(0, i)].empty());
    }
    // This guards against a test that passes because nothing was checked anywhere: on port 1 the
    // same pass does write to its card.
    EXPECT_GT(Card(1, 0).WritesReceived(), 0) << "the other port is checked";
}

TEST_F(LinkModesTest, BoxTemplateModeUploadsTheTypesDataToCardsWithoutIt)
{
    Box(0, 3).designLink = 1;
    Card(0, 3).WriteSdramDirect(0, types[1].TemplateImage());
    // Byte 10 asks for the template to be mirrored into flash, which the last lines of the test
    // check.
    Card(0, 0).SetInfoByte(kMirrorData, 10);
    CheckModes checks(*context);
    // The mismatch has to be seen five times before anything is uploaded. These are the first
    // four, and the call after the next check is the fifth.
    for (int cycle = 0; cycle < 4; ++cycle)
        checks.CheckBoxTemplateMode();
    EXPECT_EQ(Card(0, 0).HeldTemplateNumber(), 0) << "no upload before the fifth mismatch";
    checks.CheckBoxTemplateMode();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Card(0, i).HeldTemplateNumber(), 1) << "card " << i;
        // The cards of one port get different data: cards 0 to 2 that of type 0, card 3 that of
        // type 1, each with the number of its own type.
        EXPECT_EQ(Card(0, i).Sdram().Read(ledcard::kBoxTemplateDataAddress, 64), types[0].boxTemplateData);
        EXPECT_TRUE(Card(0, i).IsSdramWriteProtected());
    }
    EXPECT_EQ(Card(0, 3).HeldTemplateNumber(), 2) << "its own type's data and number";
    EXPECT_EQ(Card(0, 3).Sdram().Read(ledcard::kBoxTemplateDataAddress, 64), types[1].boxTemplateData);
    // The sixth pass finds the uploaded number on the card and sets the match in the box; the
    // mirror request and the flash content are checked after it.
    checks.CheckBoxTemplateMode();
    EXPECT_TRUE(Box(0, 0).link.templateMatch);
    EXPECT_EQ(Box(0, 0).link.templateColumn, 2);
    EXPECT_EQ(Box(0, 0).link.templateMirror, 1) << "mirror requested for byte 10";
    EXPECT_EQ(Card(0, 0).Flash().Read(ledcard::kBoxTemplateDataAddress, 64), types[0].boxTemplateData);
}

TEST_F(LinkModesTest, GammaModeRewritesDifferingStartupValuesThenFindsThemEqual)
{
    LogicScreenBoxRecord& box = Box(1, 1);
    // The three codes are all different so that the byte order shows. In the register they stand
    // as given, 10, 20, 30 as 0A 14 1E below an FF; in the start-up area they stand in reverse
    // behind an 0x80.
    box.storedCardData.gamma = {10, 20, 30};
    box.storedCardData.brightness = {100, 110, 120};
    context->displayOn = false;
    CheckModes checks(*context);
    checks.CheckGammaMode();
    sim::SimulatedReceiverCard& c = Card(1, 1);
    EXPECT_EQ(box.link.startupState, 1);
    EXPECT_EQ(c.Register32(ledcard::kRegisterPage), 0xFF0A141Eu) << "gamma codes";
    EXPECT_EQ(c.Register32(ledcard::kRegisterBrightness), 0xFF646E78u);
    EXPECT_EQ(c.Sdram().Read(0x220000, 4), (Bytes{0x80, 30, 20, 10}));
    EXPECT_EQ(c.Sdram().Read(0x222000, 4), (Bytes{0x80, 120, 110, 100}));
    EXPECT_EQ(c.Sdram().Read(0x221000, 4), (Bytes{0xC0, 0x0C, 0x00, 0x00}));
    EXPECT_EQ(c.Sdram().Read(0x224000, 4), (Bytes{0x09, 0x09, 0x09, 0x09}));
    // The flash is written in sectors of 0x1000 bytes, so sector 0x220 begins at address 0x220000,
    // the same address as in SDRAM.
    EXPECT_EQ(c.Flash().Read(0x220000, 4), (Bytes{0x80, 30, 20, 10})) << "mirrored from sector 0x220";
    EXPECT_TRUE(c.IsSdramWriteProtected());
    // The first pass ends with state 1, something was rewritten. The second must find the card
    // equal, report state 2 and leave the write counter where it is.
    const int writes = c.WritesReceived();
    checks.CheckGammaMode();
    EXPECT_EQ(box.link.startupState, 2) << "all equal";
    EXPECT_EQ(c.WritesReceived(), writes) << "nothing written when all is equal";
}

TEST_F(LinkModesTest, GammaModeReplacesUnknownCodesByTheTypesDefaults)
{
    struct Case {
        int gammaType;
        uint8_t code;
    };
    // Types 0 and 2 fall back to code 9 and type 1 to code 73. Each case starts with new cards, so
    // no code written for one type is left over for the next.
    for (const Case c : {Case{0, 9}, Case{1, 73}, Case{2, 9}}) {
        Start({1, 1}, 2);
        for (int port = 0; port < 2; ++port) {
            // 50 is a code that the lookup below does not know, which is what makes the check fall
            // back to the default.
            Box(port, 0).storedCardData.gamma = {50, 50, 50};
            // The card's gamma version is the type, so the box keeps it.
            Card(port, 0).SetInfoByte(ledcard::kInfoFirmwareVersion + 1, static_cast<uint8_t>(c.gammaType));
        }
        context->gammaType = c.gammaType;
        context->gammaCodesKnown = [](const std::array<uint8_t, 3>& codes, int) { return codes[0] == 9 || codes[0] == 73; };
        CheckModes checks(*context);
        checks.CheckGammaMode();
        // The default is used for all three colours, so code 73, which is 0x49, gives 0xFF494949.
        const uint32_t expected = 0xFF000000u | (uint32_t{c.code} << 16) | (uint32_t{c.code} << 8) | c.code;
        EXPECT_EQ(Card(0, 0).Register32(ledcard::kRegisterPage), expected) << "type " << c.gammaType;
        // The default also replaces the codes in the box, so box and card agree afterwards.
        EXPECT_EQ(Box(0, 0).storedCardData.gamma, (std::array<uint8_t, 3>{c.code, c.code, c.code}));
        EXPECT_EQ(Card(0, 0).Sdram().Read(0x220000, 4), (Bytes{0x80, c.code, c.code, c.code}));
    }
}

// Once a card holds everything, each start-up value that changes is written to its
// register and to its own start-up area only, and mirrored into flash.
TEST_F(LinkModesTest, GammaModeRewritesOnlyTheStartupValueThatChanged)
{
    struct Case {
        const char* name;
        // The change may touch the box or the shared link state, because the line timing belongs
        // to the state and not to a single box.
        std::function<void(LogicScreenBoxRecord&, LinkOperationState&)> change;
        uint32_t registerAddress;
        uint32_t registerValue;
        uint32_t area;
        Bytes areaBytes;
    };
    // In the first row value4 fills the upper half with its top bit set, 0x0567 becoming 0x8567,
    // and value3 the lower half. S2 and W share one register: the line timing stands in the upper
    // half with its bytes swapped, 0x0123 as 0x2301 and 0x0456 as 0x5604, and value9 in the low
    // byte, 48 as 0x30. The start-up area holds the same bytes with the top bit of the first one
    // set, so 0x23 becomes 0xA3 and 0x56 becomes 0xD6.
    const Case cases[] = {
        {"V1 and V2", [](LogicScreenBoxRecord& b, LinkOperationState&) { b.storedCardData.value3 = 0x1234;
                                                                        b.storedCardData.value4 = 0x0567; },
         ledcard::kRegisterTable, 0x85671234u, 0x223000, {0x85, 0x67, 0x12, 0x34}},
        {"S1", [](LogicScreenBoxRecord& b, LinkOperationState&) { b.storedCardData.connectionOrder = 7; },
         ledcard::kRegisterBpv, 0x80000007u, 0x226000, {0x80, 0, 0, 7}},
        {"S2", [](LogicScreenBoxRecord& b, LinkOperationState&) { b.storedCardData.value9 = 48; },
         ledcard::kRegisterDisconnectLine, 0x23010030u, 0x228000, {0xA3, 0x01, 0, 0x30}},
        {"W", [](LogicScreenBoxRecord&, LinkOperationState& s) { s.lineTiming = 0x0456; },
         ledcard::kRegisterDisconnectLine, 0x56040010u, 0x228000, {0xD6, 0x04, 0, 0x10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({1, 1}, 2);
        // Set before the first pass, so the card starts out holding 0x0123 and the S2 row finds
        // 0x2301 in the upper half.
        state.lineTiming = 0x0123;
        CheckModes checks(*context);
        // The first pass writes the start-up values and the second finds them equal. Without both,
        // the counters noted below would include writes that have nothing to do with the change.
        checks.CheckGammaMode();
        checks.CheckGammaMode();
        sim::SimulatedReceiverCard& card = Card(0, 0);
        ASSERT_EQ(Box(0, 0).link.startupState, 2) << "the card holds every start-up value";
        const int sdramWrites = card.SdramWrites();
        const int mirrors = card.MirrorCopies();
        c.change(Box(0, 0), state);
        checks.CheckGammaMode();
        EXPECT_EQ(Box(0, 0).link.startupState, 1);
        EXPECT_EQ(card.Register32(c.registerAddress), c.registerValue);
        // A growth of exactly one shows that a single changed value does not cause the other areas
        // to be written again.
        EXPECT_EQ(card.SdramWrites(), sdramWrites + 1) << "only the changed value's area";
        EXPECT_EQ(card.Sdram().Read(c.area, 4), c.areaBytes);
        EXPECT_EQ(card.MirrorCopies(), mirrors + 1);
        EXPECT_EQ(card.Flash().Read(c.area, 4), c.areaBytes);
        // 0x49 is 73, the gamma code a box holds after a reset, so the gamma register still has
        // what the first pass gave it.
        EXPECT_EQ(card.Register32(ledcard::kRegisterPage), 0xFF494949u) << "the other registers kept";
        EXPECT_EQ(card.Register32(ledcard::kRegisterMirrorInfo) & 0x3FFu, 0x0Au) << "the mirror register not spoilt";
        checks.CheckGammaMode();
        EXPECT_EQ(Box(0, 0).link.startupState, 2);
    }
}

TEST_F(LinkModesTest, GammaModeAdoptsTheCardsGammaVersionAndCodes)
{
    core->MemoryData().bExtendedBlocks = 1;
    int saves = 0;
    state.saveDeviceData = [&] { ++saves; };
    sim::SimulatedReceiverCard& card = Card(0, 1);
    // Bytes 1 to 3 of the information block are the card's gamma codes, and the byte after the
    // first firmware version byte is its gamma version, here 2 against the controller's 0.
    for (const auto& [offset, value] : {std::pair{1, 5}, {2, 6}, {3, 7}, {ledcard::kInfoFirmwareVersion + 1, 2}})
        card.SetInfoByte(offset, static_cast<uint8_t>(value));
    // Type 2 has to be known for the card's codes 5, 6, 7 to be taken over, and type 0 so that the
    // other cards keep theirs.
    context->gammaCodesKnown = [](const std::array<uint8_t, 3>&, int type) { return type == 2 || type == 0; };
    CheckModes checks(*context);
    checks.CheckGammaMode();
    const LogicScreenBoxRecord& box = Box(0, 1);
    EXPECT_EQ(box.link.gammaType, 2);
    EXPECT_EQ(box.storedCardData.gamma, (std::array<uint8_t, 3>{5, 6, 7}));
    // The top byte is still 0x00. A gamma write would have made it 0xFF, so this also shows that
    // the register was not written.
    EXPECT_EQ(card.Register32(ledcard::kRegisterPage), 0x00050607u) << "the card keeps its codes";
    EXPECT_EQ(card.Sdram().Read(0x220000, 4), Bytes(4, 0)) << "no gamma area written";
    EXPECT_EQ(Box(0, 0).link.gammaType, 0) << "a card of the controller's version";
    const std::vector<uint8_t>& table = core->MemoryData().blocks[4];
    // The card's entry is the second group of four bytes after the first 16, that is bytes 20 to
    // 23, and holds the codes in reverse behind an 0xFF.
    EXPECT_EQ(Bytes(table.begin() + 16 + 4, table.begin() + 16 + 8), (Bytes{0xFF, 7, 6, 5}));
    EXPECT_EQ(core->MemoryData().changed[4], 1u) << "left for the synchronisation";
    EXPECT_EQ(saves, 1);
    // Box and card now agree on version and codes, so the second pass has nothing to take over and
    // must not save again.
    checks.CheckGammaMode();
    EXPECT_EQ(saves, 1) << "nothing taken a second time";
}

TEST_F(LinkModesTest, GammaModeHoldsTheAutomaticBrightnessUnlessFixedBrightnessOverrides)
{
    // The callback reads this variable by reference, so changing it later in the test changes the
    // automatic brightness for the next pass.
    std::optional<std::array<uint8_t, 3>> inForce = std::array<uint8_t, 3>{64, 64, 64};
    context->autoBrightness = [&] { return inForce; };
    CheckModes checks(*context);
    checks.CheckGammaMode();
    sim::SimulatedReceiverCard& card = Card(1, 0);
    EXPECT_EQ(card.Register32(ledcard::kRegisterBrightness), 0xFF404040u);
    EXPECT_EQ(card.Sdram().Read(0x222000, 4), (Bytes{0x80, 64, 64, 64}));
    // The automatic value of 64 is still in force here; the fixed brightness has to win over it
    // and bring back the box's own 128, which is 0x80.
    state.fixedBrightness = true;
    checks.CheckGammaMode();
    EXPECT_EQ(card.Register32(ledcard::kRegisterBrightness), 0xFF808080u) << "the box's own codes";
    state.fixedBrightness = false;
    // Without an automatic value the box's codes apply again. The card holds them already from the
    // pass with fixed brightness, so the state is 2 and not 1.
    inForce.reset();
    checks.CheckGammaMode();
    EXPECT_EQ(Box(1, 0).link.startupState, 2) << "automatic brightness off: the box's codes";
}

TEST_F(LinkModesTest, GammaModeWritesUnknownDefaultsOnlyOnce)
{
    // No code table knows type 0, its defaults included.
    context->gammaCodesKnown = [](const std::array<uint8_t, 3>&, int type) { return type == 1 || type == 2; };
    // 50 is unknown for type 0 and is replaced by 9, which this lookup does not know either.
    Box(0, 0).storedCardData.gamma = {50, 50, 50};
    CheckModes checks(*context);
    checks.CheckGammaMode();
    sim::SimulatedReceiverCard& card = Card(0, 0);
    EXPECT_EQ(card.Register32(ledcard::kRegisterPage), 0xFF090909u);
    const int writes = card.WritesReceived();
    const int mirrors = card.MirrorCopies();
    // The code 9 still counts as unknown in this pass. If that alone led to a write, the card
    // would be written and mirrored into flash again in each detection cycle.
    checks.CheckGammaMode();
    EXPECT_EQ(Box(0, 0).link.startupState, 2);
    EXPECT_EQ(card.WritesReceived(), writes) << "the defaults are not written again";
    EXPECT_EQ(card.MirrorCopies(), mirrors);
}

TEST_F(LinkModesTest, CrcModeWritesTheNumberTextOnce)
{
    LogicScreenBoxRecord& box = Box(0, 2);
    box.storedCardData.boxNumberText = L"0123456789012345";
    CheckModes checks(*context);
    checks.CheckCrcMode();
    // The first nine bytes carry the text: the mark 0xAA and then two digits to a byte, beginning
    // with the last pair. 0x54 holds the sixteenth and fifteenth digits, 5 and 4, and 0x10 the
    // second and first.
    const Bytes block = Card(0, 2).Sdram().Read(CheckModes::kNumberTextAddress, 512);
    EXPECT_EQ(block[0], 0xAA);
    EXPECT_EQ(block[1], 0x54);
    EXPECT_EQ(block[8], 0x10);
    EXPECT_EQ(Card(0, 2).Flash().Read(CheckModes::kNumberTextAddress, 9), Bytes(block.begin(), block.begin() + 9));
    const int writes = Card(0, 2).WritesReceived();
    // The second pass finds the text already on the card and must not send it again.
    checks.CheckCrcMode();
    EXPECT_EQ(Card(0, 2).WritesReceived(), writes);
}

// A connected card's row is refreshed with the base mask plus the bit of every
// other column whose copy changed.
TEST(PortWalkCopy, EachChangedCopyAddsItsColumnsBit)
{
    struct Case {
        int offset;  // in the information block
        uint8_t value;
        uint32_t mask;
        std::function<uint16_t(const LogicScreenBoxRecord::CardStatus&)> copy;
    };
    using Status = LogicScreenBoxRecord::CardStatus;
    const int env = ledcard::kInfoEnvironment;
    // The base mask is 0x301C3. A copy whose column is already in it, such as the first
    // brightness, leaves it as it is; the others add one bit, so the third refresh bit pattern
    // 0x321C3 is the base plus 0x2000. Two copies can share a column: the third brightness and the
    // second of the ones both add 0x200.
    const Case cases[] = {
        {9, 50, 0x301C3, [](const Status& s) { return s.brightness[0]; }},
        {11, 50, 0x303C3, [](const Status& s) { return s.brightness[2]; }},
        {1, 9, 0x301C3, [](const Status& s) { return s.gamma[0]; }},
        {env + 0, 7, 0x301C3, [](const Status& s) { return s.scanValue; }},
        {env + 1, 0, 0x301C3, [](const Status& s) { return s.ones[0]; }},
        {env + 2, 0, 0x303C3, [](const Status& s) { return s.ones[1]; }},
        {env + 3, 0, 0x305C3, [](const Status& s) { return s.ones[2]; }},
        {env + 4, 0, 0x309C3, [](const Status& s) { return s.ones[3]; }},
        {env + 5, 40, 0x311C3, [](const Status& s) { return s.refresh[0]; }},
        {env + 6, 40, 0x321C3, [](const Status& s) { return s.refresh[1]; }},
        {env + 7, 60, 0x341C3, [](const Status& s) { return s.grey[0]; }},
        {env + 8, 60, 0x381C3, [](const Status& s) { return s.grey[1]; }},
        {0x1B, 10, 0x701C3, [](const Status& s) { return s.verifyState; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // CopyInfo stores what it copies in the box, so each case needs a fresh box to compare
        // against.
        LogicScreenBoxRecord box;
        ReceiverCardInfo info;
        info.raw.fill(0);
        // What a reset box already holds.
        info.raw[1] = info.raw[2] = info.raw[3] = 73;
        info.raw[9] = info.raw[10] = info.raw[11] = 128;
        // The nine bytes stand in the order in which the cases use them: the scan value, four
        // ones, two refresh values and two grey values.
        const uint8_t environment[9] = {20, 1, 1, 1, 1, 38, 38, 3, 3};
        std::copy(std::begin(environment), std::end(environment), info.raw.begin() + env);
        info.raw[ledcard::kInfoMode] = 1;
        info.entry.name = box.status.receiverTypeName;
        // The first copy must change nothing beyond the base mask. Only then does a bit added by
        // the second copy belong to the one byte changed in between.
        ASSERT_EQ(ReceiverPortWalk::CopyInfo(info, box, ReceiverPortWalk::kConnectedMask), ReceiverPortWalk::kConnectedMask);
        info.raw[static_cast<size_t>(c.offset)] = c.value;
        EXPECT_EQ(ReceiverPortWalk::CopyInfo(info, box, ReceiverPortWalk::kConnectedMask), c.mask);
        EXPECT_EQ(c.copy(box.status), c.value);
    }
    LogicScreenBoxRecord box;
    ReceiverCardInfo info;
    info.raw.fill(0);
    info.entry.name = L"RQX-9";
    // The zeroed block differs from a new box in other columns too, so just the bit of the type
    // name is tested. The base mask is 0 here, so that bit can come only from the copy.
    EXPECT_NE(ReceiverPortWalk::CopyInfo(info, box, 0) & 0x80000u, 0u) << "a changed type name";
    EXPECT_EQ(box.status.receiverTypeName, L"RQX-9");
}

TEST(NumberTextBlock, DigitsPackedSixteenthFirst)
{
    const std::vector<uint8_t> block = CheckModes::NumberTextBlock(L"0123456789012345");
    ASSERT_EQ(block.size(), 512u);
    // After the mark the digits run backwards in pairs, the later digit in the upper half: digits
    // 16 and 15 give 0x54, digits 10 and 9 give 0x98, and digits 2 and 1 close with 0x10.
    EXPECT_EQ((std::vector<uint8_t>(block.begin(), block.begin() + 9)),
              (std::vector<uint8_t>{0xAA, 0x54, 0x32, 0x10, 0x98, 0x76, 0x54, 0x32, 0x10}));
    const std::vector<uint8_t> shortText = CheckModes::NumberTextBlock(L"12");
    // The text fills the block from its end: the first digit, 1, goes into the lower half of the
    // last byte and the second, 2, into the upper half.
    EXPECT_EQ(shortText[8], 0x21) << "missing digits count as 0";
    EXPECT_EQ(shortText[1], 0x00);
}
