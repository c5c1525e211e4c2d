// The controller manager's pipes as the player and the design tool use them, against
// the staged program started with --simulated-card (in a process of its own, headless,
// in a private runtime folder): while 30 players with the player's 2 s time-out come
// and go asking for the cards and 64 silent connections hold their sockets, a fresh
// player still counts the cards and reads the device status, and the design tool still
// detects the card, each within its client's own time-out; after the burst the pipe
// answers as before.

#include "common/CardSendSession.h"
#include "common/ControllerPipeClient.h"
#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/LocalBlockServer.h"
#include "support/Eventually.h"
#include "support/StagedCardQueries.h"
#include "support/StagedControllerRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace halvernpipe;

namespace {

// The player's read time-out of both pipes.
constexpr int kPlayerTimeoutMs = 2000;

// Request 2 as the player's monitor asks it: true when the one simulated card is
// counted within the player's time-out.
bool PlayerCountsTheCard()
{
    controllerpipes::CLocalControllerPipes pipes(controllerpipes::kStatusPipeEndpoint, HALVERN_COMMAND_PIPE,
                                                 kPlayerTimeoutMs);
    std::vector<uint8_t> block(kBlockSize, 0), reply;
    PutU32(block.data(), 0, PIPE_CMD_COUNT_RECEIVER_CARDS);
    return controllerpipes::SendPipeCommand(pipes, block, kPlayerTimeoutMs, true, &reply) &&
           reply.size() == kBlockSize && GetU16(reply.data(), receivercount::kCountAt) == 1;
}

// The device status record as the player's monitor reads it: true when it tells of
// the attached card within the player's time-out.
bool PlayerReadsTheDeviceStatus()
{
    controllerpipes::CLocalControllerPipes pipes(controllerpipes::kStatusPipeEndpoint, HALVERN_COMMAND_PIPE,
                                                 kPlayerTimeoutMs);
    const std::unique_ptr<controllerpipes::IPipeConnection> status = pipes.OpenStatus(100);
    std::vector<uint8_t> request(statusrecord::kRequestSize, 0), record;
    PutU32(request.data(), 0, statusrecord::kQuery);
    return status && status->Write(request) && status->Read(statusrecord::kSize, record) &&
           record.size() == statusrecord::kSize && record[statusrecord::kConnectedAt] == 1 &&
           GetU16(record.data(), statusrecord::kDeviceCountAt) == 1;
}

// The design tool's sender: no progress window, never cancelled.
class QuietProgress final : public cardsend::ISendProgress {
public:
    void ShowMessage(const std::wstring&) override {}
    void SetPosition(int) override {}
    bool CancelRequested() const override { return false; }
    void Finish() override {}
};

// The design tool's detection before a send, through its own session: true when it
// finds the card with the receiving cards behind both ports.
bool DesignToolDetectsTheCard()
{
    controllerpipes::CLocalControllerPipes pipes;
    const QuietProgress progress;
    cardsend::CommandPipeSession session(pipes, progress);
    cardsend::DetectedDevice device;
    return session.Open() && session.Detect(device) == cardsend::CommandPipeSession::Result::Done &&
           device.deviceCount == 1 && device.p0Cards == sim::kStandInCardsPort0 &&
           device.p1Cards == sim::kStandInCardsPort1;
}

// Players that come and go, each asking request 2 with its 2 s time-out and closing,
// and connections that say nothing, until the burst is stopped.
class Burst {
public:
    Burst(int players, int silent)
    {
        for (int i = 0; i < silent; ++i)
            m_silent.emplace_back(platform::ConnectLocalEndpoint(HALVERN_COMMAND_PIPE));
        for (int i = 0; i < players; ++i)
            m_players.emplace_back([this] {
                while (!m_stop) {
                    ++m_asked;
                    if (PlayerCountsTheCard())
                        ++m_answered;
                }
            });
    }
    ~Burst() { Stop(); }
    void Stop()
    {
        m_stop = true;
        for (std::thread& player : m_players)
            if (player.joinable())
                player.join();
        m_silent.clear();
    }
    int Asked() const { return m_asked; }
    int Answered() const { return m_answered; }
    size_t SilentConnected() const
    {
        size_t connected = 0;
        for (const platform::UniqueFd& fd : m_silent)
            connected += fd.get() >= 0 ? 1 : 0;
        return connected;
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_asked{0}, m_answered{0};
    std::vector<std::thread> m_players;
    std::vector<platform::UniqueFd> m_silent;
};

struct Question {
    const char* who;
    std::function<bool()> ask;
};

const std::vector<Question>& Questions()
{
    static const std::vector<Question> questions = {
        {"the player's count of the cards", PlayerCountsTheCard},
        {"the player's device status", PlayerReadsTheDeviceStatus},
        {"the design tool's detection", DesignToolDetectsTheCard},
    };
    return questions;
}

}  // namespace

TEST(ControllerPipesRoad, ThePlayerAndTheDesignToolAreAnsweredDuringABurst)
{
    testsupport::StagedControllerRun run("cpr");  // short: the socket paths must fit a socket address
    ASSERT_TRUE(run.Ready());
    ASSERT_TRUE(run.Start());
    controllerpipes::CLocalControllerPipes pipes;
    ASSERT_TRUE(testsupport::WaitForSimulatedCards(pipes)) << "the controller manager lists the simulated card";
    // The device status record tells of the card once the window has taken the
    // panel's summary (every half second).
    ASSERT_TRUE(testsupport::Eventually(PlayerReadsTheDeviceStatus, std::chrono::seconds(20)));
    for (const Question& question : Questions())
        EXPECT_TRUE(question.ask()) << question.who << ", on the idle pipes";

    Burst burst(30, 64);
    EXPECT_EQ(burst.SilentConnected(), 64u) << "the silent connections are taken";
    // Under way once its players have asked a round each.
    ASSERT_TRUE(testsupport::Eventually([&] { return burst.Asked() >= 60; }, std::chrono::seconds(60)));
    for (int round = 0; round < 3; ++round)
        for (const Question& question : Questions())
            EXPECT_TRUE(question.ask()) << question.who << " during the burst, round " << round << " ("
                                        << burst.Answered() << " of the burst's " << burst.Asked()
                                        << " requests answered so far)";
    const int askedDuring = burst.Asked();
    burst.Stop();
    EXPECT_GT(burst.Answered(), 0) << "the burst's own players are answered too, of " << askedDuring;

    for (const Question& question : Questions())
        EXPECT_TRUE(question.ask()) << question.who << ", after the burst";
}
