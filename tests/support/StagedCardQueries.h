#pragma once
// What a test asks the staged controller manager about its simulated card, through
// the command pipe: the card once it has been detected, and the driver file it runs;
// and the pause of a send to it.

#include "common/CardSendSession.h"
#include "common/ControllerPipeClient.h"
#include "common/HalvernPipe.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

using CardKey = std::array<uint8_t, 8>;

// Request 2, asked until the controller manager has detected the card and its
// receiving cards (it detects twice a second), for 40 s at most however long each
// question takes: the card's key.
inline std::optional<CardKey> WaitForSimulatedCards(controllerpipes::IControllerPipes& pipes)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::unique_ptr<controllerpipes::IPipeConnection> c = pipes.OpenCommand(1000)) {
            std::vector<uint8_t> block(halvernpipe::kBlockSize, 0), reply;
            halvernpipe::PutU32(block.data(), 0, halvernpipe::PIPE_CMD_COUNT_RECEIVER_CARDS);
            if (c->Write(block) && c->Read(block.size(), reply) && reply.size() == block.size() &&
                halvernpipe::GetU16(reply.data(), 4) == 1 &&
                halvernpipe::GetU16(reply.data(), 14) + halvernpipe::GetU16(reply.data(), 16) > 0) {
                CardKey key{};
                std::copy_n(reply.begin() + 6, key.size(), key.begin());
                return key;
            }
        }
        ::poll(nullptr, 0, 250);
    }
    return std::nullopt;
}

// The driver file the controller manager runs for the card (request 35), asked again
// until it answers (a busy controller manager lets a question time out), for 40 s at
// most; empty when it never does.
inline std::string DriverTextOf(controllerpipes::IControllerPipes& pipes, const CardKey& key)
{
    std::vector<uint8_t> block(halvernpipe::kBlockSize, 0), reply;
    halvernpipe::PutU32(block.data(), 0, halvernpipe::PIPE_CMD_QUERY_DRIVER_TEXT);
    std::copy(key.begin(), key.end(), block.begin() + halvernpipe::drivertext::kKeyAt);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!controllerpipes::SendPipeCommand(pipes, block, 1000, true, &reply) || reply.size() != block.size()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return text;
        ::poll(nullptr, 0, 100);
    }
    halvernpipe::GetTerminated(reply.data(), halvernpipe::drivertext::kReplyPayloadAt + 8, halvernpipe::drivertext::kTextSize,
                               text);
    return text;
}

// Request 37 as the player's "Screen drive file setting" sends it on OK: the card
// `key` is associated with the driver file at `ansiPath` and switched to it. True
// when the controller manager answered 38 with status 200 (the card runs the file).
inline bool SwitchDeviceDriver(const CardKey& key, const std::string& ansiPath)
{
    // The switch initialises the card before it answers: a slow machine takes seconds.
    controllerpipes::CLocalControllerPipes pipes(controllerpipes::kStatusPipeEndpoint, HALVERN_COMMAND_PIPE, 60000);
    std::vector<uint8_t> block(halvernpipe::kBlockSize, 0), reply;
    if (ansiPath.size() >= halvernpipe::devicedriver::kPathSize)
        return false;
    halvernpipe::PutU32(block.data(), 0, halvernpipe::PIPE_CMD_SWITCH_DEVICE_DRIVER);
    std::copy(key.begin(), key.end(), block.begin() + halvernpipe::devicedriver::kKeyAt);
    std::copy(ansiPath.begin(), ansiPath.end(), block.begin() + halvernpipe::devicedriver::kPathAt);
    block[halvernpipe::devicedriver::kFlagAt] = 1;
    return controllerpipes::SendPipeCommand(pipes, block, 1000, true, &reply) && reply.size() == block.size() &&
           halvernpipe::GetU32(reply.data(), 0) == 38 && halvernpipe::GetU32(reply.data(), 4) == 200;
}

// The rounds of a test's wait for the cards' synchronisation: the simulated cards
// report none synchronising within the first few polls, so cards that never get
// there end the send with its failure text after 100 polls (ten seconds of pauses),
// well inside the test's time limit even when each poll is slow, instead of after
// the 1200 a user waits.
inline constexpr int kStagedSyncPollRounds = 100;

// The pause of a send to the staged controller manager: the rounds of the wait for
// the cards' synchronisation pause for real, since another process synchronises the
// cards in real time; every other pause of the send passes at once.
inline void StagedSendPause(int ms)
{
    if (ms == cardsend::CommandPipeSession::kSyncPollPauseMs)
        ::poll(nullptr, 0, ms);
}

}  // namespace testsupport
