// The controller manager's command pipe under a burst of players: a fresh client's
// reply time while 30 clients with the player's 2 s time-out come and go (each
// connects, asks for the receiving cards, waits at most 2 s for the answer, closes and
// asks again), beside the same client's reply time on the idle pipe from the same run,
// with the ratio. Once with the simulated sending card, once without a card.
//
//   pipe_burst_bench [--seconds S] [--program PATH]
//
// S (default 10) is how long the fresh client asks under the burst, once a second.
// The staged controller manager runs headless in a private runtime folder.

#include "BenchSupport.h"
#include "SoakChild.h"

#include "common/ControllerPipeClient.h"
#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace halvernpipe;

namespace {

// One request 2 on a fresh connection, through the players' own pipe client with
// `timeoutMs` as its read time-out: the reply time in ms, or nothing when no whole
// reply came within `timeoutMs`.
std::optional<double> AskOnce(int timeoutMs, uint16_t* controllers = nullptr, uint16_t* port0 = nullptr)
{
    const double start = benchsupport::NowMs();
    controllerpipes::CLocalControllerPipes pipes(controllerpipes::kStatusPipeEndpoint, HALVERN_COMMAND_PIPE, timeoutMs);
    std::vector<uint8_t> block(kBlockSize, 0);
    PutU32(block.data(), 0, PIPE_CMD_COUNT_RECEIVER_CARDS);
    std::vector<uint8_t> reply;
    if (!controllerpipes::SendPipeCommand(pipes, block, timeoutMs, true, &reply) || reply.size() != kBlockSize)
        return std::nullopt;
    const double took = benchsupport::NowMs() - start;
    if (took > timeoutMs)
        return std::nullopt;
    if (controllers)
        *controllers = GetU16(reply.data(), receivercount::kCountAt);
    if (port0)
        *port0 = GetU16(reply.data(), receivercount::kFirstEntryAt + 8);
    return took;
}

struct Figures {
    double idleMs = 0;
    double burstMs = 0;
    double burstMaxMs = 0;
    int unanswered = 0;  // of the fresh client's requests, within 60 s
    double afterBurstMs = 0;  // the first answer after the burst ended; -1: none within 60 s
    int burstAnswered = 0;
    int burstAsked = 0;
};

bool Run(const std::string& program, bool withCard, double seconds, Figures& figures)
{
    SoakChild child;
    std::vector<std::string> args;
    if (withCard)
        args.push_back("--simulated-card");
    if (!child.Start(program, args, {"QT_QPA_PLATFORM=offscreen"}, true))
        return false;
    ::setenv("XDG_RUNTIME_DIR", child.RuntimeFolder().c_str(), 1);
    // Up once its pipe answers; with the card once its receiving cards are counted.
    bool up = false;
    for (int i = 0; i < 600 && !up; ++i) {
        uint16_t controllers = 0, port0 = 0;
        up = AskOnce(5000, &controllers, &port0) && (!withCard || (controllers == 1 && port0 > 0));
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!up) {
        std::fprintf(stderr, "pipe_burst_bench: the controller manager did not come up\n");
        return false;
    }
    const auto idle = [] {
        std::vector<double> times;
        for (int i = 0; i < 10; ++i) {
            const std::optional<double> ms = AskOnce(60000);
            if (!ms)
                break;
            times.push_back(*ms);
        }
        return times;
    };
    std::vector<double> idleTimes = idle();

    std::atomic<bool> stop{false};
    std::atomic<int> asked{0}, answered{0};
    std::vector<std::thread> players;
    for (int i = 0; i < 30; ++i)
        players.emplace_back([&] {
            while (!stop) {
                ++asked;
                if (AskOnce(2000))
                    ++answered;
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the burst under way
    std::vector<double> burstTimes;
    for (int i = 0; i < static_cast<int>(seconds); ++i) {
        const std::optional<double> ms = AskOnce(60000);
        if (ms)
            burstTimes.push_back(*ms);
        else
            ++figures.unanswered;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    stop = true;
    for (std::thread& player : players)
        player.join();
    // Right after the burst: how long until the pipe answers again.
    const std::optional<double> first = AskOnce(60000);
    figures.afterBurstMs = first ? *first : -1;
    if (first) {
        const std::vector<double> after = idle();
        idleTimes.insert(idleTimes.end(), after.begin(), after.end());
    }
    child.Stop();

    figures.idleMs = benchsupport::Median(idleTimes);
    figures.burstMs = benchsupport::Median(burstTimes);
    for (const double ms : burstTimes)
        figures.burstMaxMs = std::max(figures.burstMaxMs, ms);
    figures.burstAnswered = answered;
    figures.burstAsked = asked;
    return !idleTimes.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 10;
    std::string program = std::string(STAGE_DIR) + "/controller/Dravenholt";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::strtod(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) {
            program = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--program PATH]\n", argv[0]);
            return 2;
        }
    }
    if (!(seconds >= 1) || !std::filesystem::exists(program)) {
        std::fprintf(stderr, "pipe_burst_bench: needs --seconds of at least 1 and the staged program (%s)\n",
                     program.c_str());
        return 2;
    }
    std::printf("command pipe: a fresh client's request 2 while 30 clients with 2 s time-outs come and go\n");
    for (const bool withCard : {true, false}) {
        Figures figures;
        if (!Run(program, withCard, seconds, figures))
            return 1;
        std::printf("%s\n", withCard ? "with the simulated sending card" : "without a card");
        std::printf("  idle pipe:   %8.1f ms median (baseline)\n", figures.idleMs);
        std::printf("  under burst: %8.1f ms median, %8.1f ms longest, %d of %d unanswered in 60 s\n",
                    figures.burstMs, figures.burstMaxMs, figures.unanswered, static_cast<int>(seconds));
        std::printf("  ratio %.2f; the 30 clients got %d answers to %d requests within their 2 s\n",
                    figures.idleMs > 0 ? figures.burstMs / figures.idleMs : 0.0, figures.burstAnswered,
                    figures.burstAsked);
        if (figures.afterBurstMs >= 0)
            std::printf("  the first answer after the burst: %.1f ms\n", figures.afterBurstMs);
        else
            std::printf("  no answer within 60 s after the burst\n");
        std::fflush(stdout);
    }
    return 0;
}
