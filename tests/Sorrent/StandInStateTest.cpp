// The stand-in card of --simulated-card keeps its flash and memory in the file its
// environment variable names: what a program wrote to the card is in the file soon
// after, and the card of the next start holds it again.

#include "common/usb/sim/CardFirmware.h"
#include "common/usb/sim/CardStateFile.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/LedCardFirmware.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

namespace {

using namespace ledcard;

// A memory write through the card's own protocol: header, acknowledgement, data, reply.
bool WriteMemory(platform::IUsbConnection& connection, uint32_t address, const std::vector<uint8_t>& data)
{
    // The header is 16 bytes and starts as all zeros, so a field that is not set below goes out as
    // 0. Set here are the direction in byte 0, the service in byte 1, the address in bytes 8 to 11
    // and the length in byte 12.
    std::vector<uint8_t> h(16, 0);
    h[0] = kDirectionWrite;
    h[1] = kServiceWriteMemory;
    for (int i = 0; i < 4; ++i)
        h[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(address >> (8 * i));
    // The length travels in a single byte, so callers must keep the data to 255 bytes or fewer. A
    // size of 256 would be announced as 0 while the data transfer below still sends all 256 bytes.
    h[12] = static_cast<uint8_t>(data.size());
    uint8_t ack = 0;
    uint8_t reply[2];
    // The && chain fixes the order of the exchange and stops at the first transfer that moves
    // fewer bytes than asked. True means that all four transfers were complete; the contents of
    // the acknowledgement and of the reply are not compared with anything.
    return connection.Write(kPipeCommand, h.data(), 16, 2000).transferred == 16 &&
           connection.Read(kPipeStatus, &ack, 1, 2000).transferred == 1 &&
           connection.Write(kPipeDataOut, data.data(), static_cast<int>(data.size()), 2000).transferred ==
               static_cast<int>(data.size()) &&
           connection.Read(kPipeStatus, reply, 2, 2000).transferred == 2;
}

// A memory read through the card's own protocol (at most 255 bytes); empty when it fails.
std::vector<uint8_t> ReadMemory(platform::IUsbConnection& connection, uint32_t address, uint8_t length)
{
    std::vector<uint8_t> h(16, 0);
    h[0] = kDirectionRead;
    h[1] = kServiceReadMemory;
    // The address goes in with its lowest byte first: 0x130000 puts 00 00 13 00 into bytes 8 to
    // 11, so the 0x13 lands in byte 10.
    for (int i = 0; i < 4; ++i)
        h[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(address >> (8 * i));
    h[12] = length;
    uint8_t status = 0;
    // The card puts two bytes in front of the data, so reading 4 bytes of memory takes a transfer
    // of 6.
    std::vector<uint8_t> answer(length + 2u);
    if (connection.Write(kPipeCommand, h.data(), 16, 2000).transferred != 16 ||
        connection.Read(kPipeStatus, &status, 1, 2000).transferred != 1 ||
        connection.Read(kPipeDataIn, answer.data(), static_cast<int>(answer.size()), 2000).transferred !=
            static_cast<int>(answer.size()))
        return {};
    return std::vector<uint8_t>(answer.begin() + 2, answer.end());
}

class StandInStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "standin-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the string it is given, which is why the pattern is a
        // writable std::string and the folder is taken from it only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "card.state";
        ::setenv(sim::kCardStateVariable, file.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv(sim::kCardStateVariable);
        std::filesystem::remove_all(folder);
    }
    // The card as the file holds it.
    std::vector<uint8_t> KeptMemory(uint32_t address, size_t length)
    {
        // The file is loaded into a fresh card, so the check sees what is on disk and not the
        // memory of the card in use. While the file cannot be loaded the result is empty, which
        // never equals the non-empty bytes the tests wait for.
        sim::SimulatedClock clock;
        sim::SimulatedSendingCard card(clock);
        return sim::LoadCardState(file, card) ? card.Memory().Read(address, length) : std::vector<uint8_t>();
    }

    std::filesystem::path folder, file;
};

}  // namespace

TEST_F(StandInStateTest, WhatTheCardWasSentIsKeptInTheFileAndHeldAgainAtTheNextStart)
{
    const std::vector<uint8_t> first = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> last = {9};
    {
        std::shared_ptr<platform::IUsbTransport> transport = sim::MakeStandInTransport();
        const std::vector<std::string> cards = transport->Enumerate();
        ASSERT_EQ(cards.size(), 1u);
        std::unique_ptr<platform::IUsbConnection> connection = transport->Open(cards[0]);
        ASSERT_NE(connection, nullptr);
        ASSERT_TRUE(WriteMemory(*connection, 0x130000, first));
        // The wait below watches this second write. Once it is in the file, the earlier one at
        // 0x130000 is expected there too.
        ASSERT_TRUE(WriteMemory(*connection, 0x140000, last));
        // Written at a transfer once the card was left unchanged for a while: the
        // program asks the card something every so often.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Running into the 20 seconds does not fail the test here; the loop just ends and the
        // expectations below report what is missing from the file.
        while (KeptMemory(0x140000, 1) != last && std::chrono::steady_clock::now() < deadline) {
            ::poll(nullptr, 0, 50);
            std::vector<uint8_t> h(16, 0);
            h[0] = kDirectionRead;
            h[1] = kServiceKeepAlive;
            // The results of these three transfers are ignored on purpose: they are there to give
            // the card transfers at which it can write its file, and their short timeouts keep the
            // loop turning.
            connection->Write(kPipeCommand, h.data(), 16, 2000);
            uint8_t reply[16];
            connection->Read(kPipeStatus, reply, 1, 100);
            connection->Read(kPipeDataIn, reply, 10, 100);
        }
        EXPECT_EQ(KeptMemory(0x130000, 8), first) << "in the file while the program runs";
        EXPECT_EQ(KeptMemory(0x140000, 1), last);
        // Nothing is polled after this write, so the idle route used above gets no chance. The
        // block ends right away, and the value can reach the file only through the ending of
        // connection and transport.
        ASSERT_TRUE(WriteMemory(*connection, 0x150000, {5}));
    }
    EXPECT_EQ(KeptMemory(0x150000, 1), std::vector<uint8_t>{5}) << "the last change is written when the program ends";

    // The card of the next start holds what the file holds.
    std::shared_ptr<platform::IUsbTransport> transport = sim::MakeStandInTransport();
    std::unique_ptr<platform::IUsbConnection> connection = transport->Open(transport->Enumerate().at(0));
    ASSERT_NE(connection, nullptr);
    std::vector<uint8_t> h(16, 0);
    h[0] = kDirectionRead;
    h[1] = kServiceReadMemory;
    h[10] = 0x13;  // address 0x130000
    h[12] = 8;
    uint8_t status = 0;
    // Two leading bytes plus the 8 bytes asked for make 10; the comparison below skips the first
    // two.
    std::vector<uint8_t> answer(10);
    ASSERT_EQ(connection->Write(kPipeCommand, h.data(), 16, 2000).transferred, 16);
    ASSERT_EQ(connection->Read(kPipeStatus, &status, 1, 2000).transferred, 1);
    ASSERT_EQ(connection->Read(kPipeDataIn, answer.data(), 10, 2000).transferred, 10);
    EXPECT_EQ(std::vector<uint8_t>(answer.begin() + 2, answer.end()), first);
}

// Exercises saving and loading directly on card objects, with no transport and no environment
// variable in between.
TEST(CardStateFileTest, FlashAndMemoryPagesComeBackAsTheyWere)
{
    sim::SimulatedClock clock;
    sim::SimulatedSendingCard card(clock);
    const std::vector<uint8_t> bytes = {0x11, 0x22, 0x33};
    card.Memory().Write(0x2000, bytes.data(), bytes.size());
    // The expectations below take sector 8 to hold both 0x8000 and 0x8010, and 0x9000 to lie
    // outside it. After the erase only the three programmed bytes may differ from 0xFF.
    card.Flash().EraseSector(8);
    card.Flash().Program(0x8010, bytes.data(), bytes.size());
    // The process number in the name keeps test processes that run at the same time from sharing
    // the file.
    const auto file = std::filesystem::temp_directory_path() / ("cardstate-" + std::to_string(::getpid()));
    ASSERT_TRUE(sim::SaveCardState(sim::CaptureCardState(card), file));
    sim::SimulatedSendingCard again(clock);
    ASSERT_TRUE(sim::LoadCardState(file, again));
    EXPECT_EQ(again.Memory().Read(0x2000, 3), bytes);
    EXPECT_EQ(again.Flash().Read(0x8010, 3), bytes);
    EXPECT_EQ(again.Flash().Read(0x8000, 1), std::vector<uint8_t>{0xFF}) << "the erased rest of the sector";
    EXPECT_EQ(again.Flash().Read(0x9000, 1), std::vector<uint8_t>{0xFF}) << "a sector never written";
    std::filesystem::resize_file(file, 100);
    sim::SimulatedSendingCard cut(clock);
    EXPECT_FALSE(sim::LoadCardState(file, cut)) << "a file cut short is refused";
    // A refused file must leave the card untouched: a 0x11 here would mean that part of the cut
    // file had been taken over before the refusal.
    EXPECT_EQ(cut.Memory().Read(0x2000, 1), std::vector<uint8_t>{0});
    std::filesystem::remove(file);
}

// --simulated-card=TYPE with a state file a card of another type left: the card is
// of the type asked for, and keeps the rest of what the file holds.
TEST_F(StandInStateTest, TheTypeAskedForWinsOverTheTypeOfTheKeptCard)
{
    const std::vector<uint8_t> sent = {7, 7, 7};
    {
        sim::SimulatedClock clock;
        sim::SimulatedSendingCard typeOne(clock);
        typeOne.PresentModel(1);
        typeOne.Memory().Write(0x130000, sent.data(), sent.size());
        ASSERT_TRUE(sim::SaveCardState(sim::CaptureCardState(typeOne), file));
    }
    // All three rounds work on the same file, and each round's connection and transport are
    // destroyed before the next begins. The three bytes at 0x130000 must therefore survive every
    // change of type, and the last round returns to the type first saved.
    for (int type : {3, 2, 1}) {
        SCOPED_TRACE(type);
        std::shared_ptr<platform::IUsbTransport> transport = sim::MakeStandInTransport(type);
        std::unique_ptr<platform::IUsbConnection> connection = transport->Open(transport->Enumerate().at(0));
        ASSERT_NE(connection, nullptr);
        // Types count from 1 but the table counts from 0, so type 3 is entry 2.
        const sim::fw::CardModel& model = sim::fw::kCardModels[type - 1];
        const std::vector<uint8_t> code = ReadMemory(*connection, kParameterBlockAddress + sim::fw::kCardCodeOffset, 4);
        // The card code is expected with its highest byte first, the opposite of the address order
        // in the request header.
        const std::vector<uint8_t> expected = {static_cast<uint8_t>(model.cardCode >> 24),
                                               static_cast<uint8_t>(model.cardCode >> 16),
                                               static_cast<uint8_t>(model.cardCode >> 8),
                                               static_cast<uint8_t>(model.cardCode)};
        EXPECT_EQ(code, expected);
        EXPECT_EQ(ReadMemory(*connection, 0x130000, 3), sent) << "the rest of the kept card";
    }
}
