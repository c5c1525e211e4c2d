// The send worker's side of the command pipe against a scripted controller manager
// (the requests it writes, the replies it gets): which port files it asks for, the
// texts it shows while the cards synchronise, a cancel between two polls, a reply
// that names no device, and a box file left by an earlier run.

#include "Caltrin/send/BoxSendWorker.h"
#include "common/HalvernPipe.h"
#include "support/ScriptedCommandPipes.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

namespace fs = std::filesystem;
using caltrin::BoxSendWorker;
using Block = std::vector<uint8_t>;
using testsupport::DevicesReply;
using testsupport::ScriptedPipes;
using testsupport::SyncReply;

namespace {

// Each test runs a real BoxSendWorker whose services are all replaced: the pipes answer from a
// function the test sets, Chain writes tiny files in place of the designers, and Progress records
// the texts, the position and the finish. Pauses are noted, not slept, so long waits cost no time.
// The worker asks for the devices (code 2), has the files made, names the screen file to the
// controller manager (code 1) and queries the sync count (code 3) until it ends. The tests compare
// the outcome, the request codes, the texts, the pauses and the files left behind.
struct Progress final : caltrin::ISendProgress {
    void ShowMessage(const std::wstring& text) override
    {
        lines.push_back(text);
        // Called inside the worker's own ShowMessage call, so a test can change the state, such as
        // the cancel flag, at an exact point of the run.
        if (onLine)
            onLine(text);
    }
    void SetPosition(int p) override { position = p; }
    bool CancelRequested() const override { return cancel; }
    void Finish() override { ++finished; }
    std::vector<std::wstring> lines;
    std::function<void(const std::wstring&)> onLine;
    int position = 0;
    bool cancel = false;
    int finished = 0;
};

// The designers of the chain write small files where the worker expects them.
struct Chain final : caltrin::IBoxSendChain {
    int WriteBoxFile(uint16_t, const fs::path& path) override
    {
        if (writesBox)
            std::ofstream(path) << "box";
        // Reports success even when no file was written; that combination is what the test with
        // the old box file relies on.
        return 0;
    }
    // Accepts whatever lies at the path and gives a fixed 128 x 64 box; the width turns up again
    // in the cells of the port requests.
    bool LoadBox(const fs::path&, uint16_t& w, uint16_t& h) override
    {
        w = 128;
        h = 64;
        return true;
    }
    int WritePortScreen(const caltrin::PortScreenRequest& request) override
    {
        ports.push_back(request);
        // The file lands under the requested name in the folder the worker also uses, so P1Screen
        // becomes P1Screen.LDT.
        std::ofstream(temp / (request.name + L".LDT")) << "ldt";
        return 0;
    }
    // The file is written even when the result is a failure, so a failed run has a leftover to
    // clear away. The flags tell which port files take part: 1 for port 0, 2 for port 1, 3 for
    // both.
    int CombineScreens(unsigned flags, const fs::path& pdt) override
    {
        portFlags = flags;
        std::ofstream(pdt) << "pdt";
        return combineResult;
    }
    // Must be the worker's sendFolder; SetUp and Run both use folder / "temp".
    fs::path temp;
    int combineResult = 0;
    bool writesBox = true;
    std::vector<caltrin::PortScreenRequest> ports;
    unsigned portFlags = 0;
};

class BoxSendWorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps the folders of different tests apart.
        folder = fs::temp_directory_path() / ("bsw-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder / "temp");
        chain.temp = folder / "temp";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Builds a new worker for each call, while the pipes, the chain and the progress carry on from
    // call to call. A test that runs several cases must therefore clear what it compares. Without
    // an argument the worker's own number of poll rounds stays in force.
    BoxSendWorker::Outcome Run(std::optional<int> syncPollRounds = std::nullopt)
    {
        BoxSendWorker::Services s;
        if (syncPollRounds)
            s.syncPollRounds = *syncPollRounds;
        s.pipes = &pipes;
        s.chain = &chain;
        s.progress = &progress;
        // Only the two texts that take numbers get a format; the others come back as their key and
        // can be compared by it.
        s.text = [](const wchar_t* key) {
            const std::wstring k = key;
            if (k == L"IDS_BOX_SETTING_SENDCARDFORMATINFO")
                return std::wstring(L"Sender [%x%x%x%x%x%x%x%x] P0 [%d] P1 [%d]");
            if (k == L"IDS_BOX_SETTING_SENDSTATUSPROMPT")
                return std::wstring(L"syncing %d");
            return k;
        };
        // Notes the length and returns at once, which lets a test check the pacing without
        // waiting.
        s.pause = [this](int ms) { pauses.push_back(ms); };
        s.sendFolder = folder / "temp";
        return BoxSendWorker(std::move(s)).Run(60);
    }

    fs::path folder;
    ScriptedPipes pipes;
    Progress progress;
    Chain chain;
    std::vector<int> pauses;
};

}  // namespace

TEST_F(BoxSendWorkerTest, OnlyPortOneCardsAndTheSyncCountDownToCompletion)
{
    // One count for each expected query. The run has to stop at 0, since a fourth query would find
    // the queue empty.
    std::deque<uint32_t> counts = {3, 1, 0};
    pipes.answer = [&](const Block& r) -> Block {
        switch (halvernpipe::GetU32(r.data(), 0)) {
        // The first argument is the kind of reply, 4 being the one that names a device; the last
        // two are the cards on port 0 and port 1, here none and two.
        case 2: return DevicesReply(4, 1, 0, 2);
        case 3: {
            const uint32_t c = counts.front();
            counts.pop_front();
            return SyncReply(c);
        }
        default: return {};
        }
    };
    EXPECT_EQ(Run(), BoxSendWorker::Outcome::Sent);
    // Devices, then the screen file, then one query for each of the counts 3, 1 and 0.
    EXPECT_EQ(pipes.Codes(), (std::vector<uint32_t>{2, 1, 3, 3, 3}));
    ASSERT_EQ(chain.ports.size(), 1u) << "no P0 file is asked for";
    EXPECT_EQ(chain.ports[0].name, L"P1Screen");
    ASSERT_EQ(chain.ports[0].cells.size(), 2u);
    // Cards are numbered from 1, so the second cell has number 2.
    EXPECT_EQ(chain.ports[0].cells[1].number, 2);
    EXPECT_EQ(chain.ports[0].cells[1].port, 1);
    EXPECT_EQ(chain.ports[0].cells[1].width, 128);
    EXPECT_EQ(chain.portFlags, 2u);

    // The switch request carries the .PDT path as the controller manager reads it.
    const Block& sw = pipes.requests[1];
    const std::string pdt = (folder / "temp" / "tempscreen.PDT").string();
    EXPECT_EQ(halvernpipe::GetU16(sw.data(), 4), pdt.size());
    // This constructor reads up to the first zero byte, so it also shows that the path is
    // terminated inside the block.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sw.data() + 6)), pdt);
    EXPECT_TRUE(std::all_of(sw.begin() + 6 + static_cast<long>(pdt.size()), sw.end(), [](uint8_t b) { return b == 0; }));

    // "syncing 2" comes before any count has been answered; 3, 1 and 0 are the replies in order.
    const std::vector<std::wstring> tail(progress.lines.end() - 6, progress.lines.end());
    EXPECT_EQ(tail, (std::vector<std::wstring>{L"IDS_BOX_SETTING_STARTLOADBOXDATA", L"syncing 2", L"syncing 3",
                                               L"syncing 1", L"syncing 0", L"IDS_BOX_SETTING_SENDFINISHED"}));
    EXPECT_EQ(progress.lines[1], L"Sender [a1b03ff10230] P0 [0] P1 [2]") << "id bytes in hex without leading zeros";
    // Three queries have two pauses between them; none follows the count 0 except the closing one.
    EXPECT_EQ(pauses, (std::vector<int>{100, 100, 2000})) << "polls are paced; the dialog closes 2 s after";
    EXPECT_EQ(progress.finished, 1);
}

TEST_F(BoxSendWorkerTest, EndingsBeforeTheBoxIsLoaded)
{
    struct Case {
        const char* what;
        Block devices;
        uint32_t syncCount;
        BoxSendWorker::Outcome outcome;
        std::wstring lastLine;
        std::vector<uint32_t> codes;
    };
    const Case cases[] = {
        {"a reply of another kind names no device", DevicesReply(5, 1, 2, 2), 0, BoxSendWorker::Outcome::Failed,
         L"IDS_BOX_SETTING_NOFINDSENDCARD", {2}},
        {"no receiving card on either port", DevicesReply(4, 1, 0, 0), 0, BoxSendWorker::Outcome::NoCards,
         L"Sender [a1b03ff10230] P0 [0] P1 [0]", {2}},
        {"the sync count 255", DevicesReply(4, 1, 1, 0), 255, BoxSendWorker::Outcome::Failed,
         L"IDS_BOX_SETTING_SENDDATAFAILED", {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture serves all cases, so the records of the case before must go first.
        pipes.requests.clear();
        progress = Progress();
        pauses.clear();
        pipes.answer = [&](const Block& r) -> Block {
            const uint32_t code = halvernpipe::GetU32(r.data(), 0);
            // The load request, code 1, gets an empty reply, and the run goes on to the sync
            // query.
            return code == 2 ? c.devices : code == 3 ? SyncReply(c.syncCount) : Block{};
        };
        EXPECT_EQ(Run(), c.outcome);
        EXPECT_EQ(progress.lines.back(), c.lastLine);
        EXPECT_EQ(pipes.Codes(), c.codes);
        // The bar ends full even though none of these runs succeeds.
        EXPECT_EQ(progress.position, 100);
        // The count 255 ends the run at the first query, so no 100 ms pause appears.
        EXPECT_EQ(pauses, std::vector<int>{2000});
        EXPECT_EQ(progress.finished, 1);
    }
}

TEST_F(BoxSendWorkerTest, CancelBetweenTwoPollsClosesBeforeTheNextRequest)
{
    pipes.answer = [&](const Block& r) -> Block {
        const uint32_t code = halvernpipe::GetU32(r.data(), 0);
        return code == 2 ? DevicesReply(4, 1, 1, 0) : code == 3 ? SyncReply(4) : Block{};
    };
    // The reply's 4 differs from the one card found, so this line can only follow the first query.
    // The flag is thus set after one poll and before the next.
    progress.onLine = [&](const std::wstring& line) {
        if (line == L"syncing 4")
            progress.cancel = true;
    };
    EXPECT_EQ(Run(), BoxSendWorker::Outcome::Cancelled);
    EXPECT_EQ(pipes.Codes(), (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_EQ(progress.lines.back(), L"syncing 4") << "no text on a cancel";
    EXPECT_EQ(pauses, std::vector<int>{100}) << "no 2 s pause";
    EXPECT_EQ(progress.finished, 1);
}

TEST_F(BoxSendWorkerTest, ABoxFileLeftByAnEarlierRunIsNeverSent)
{
    // Were this old file taken for a new one, LoadBox would accept it and the port files would be
    // requested.
    std::ofstream(folder / "temp" / "tempboxdriverfile.BDT") << "an earlier box";
    chain.writesBox = false;  // the box designer reports done but wrote nothing
    pipes.answer = [&](const Block& r) -> Block {
        return halvernpipe::GetU32(r.data(), 0) == 2 ? DevicesReply(4, 1, 1, 1) : Block{};
    };
    EXPECT_EQ(Run(), BoxSendWorker::Outcome::Failed);
    EXPECT_EQ(progress.lines.back(), L"IDS_BOX_SETTING_SENDFAILED");
    EXPECT_TRUE(chain.ports.empty());
    EXPECT_EQ(pipes.Codes(), std::vector<uint32_t>{2}) << "the controller manager is not told to load anything";
}

TEST_F(BoxSendWorkerTest, TheChainsFilesAreGoneWhenTheRunEndsHoweverItEnds)
{
    struct Case {
        const char* what;
        int combineResult;
        uint32_t syncCount;
        BoxSendWorker::Outcome outcome;
        bool screenFileStays;  // the controller manager was told to load it
    };
    // In the second case the combine step fails after writing its file, and that file must go as
    // well. Once the load request is sent, the screen file has to stay, because the controller
    // manager receives its path and not its content.
    const Case cases[] = {
        {"sent", 0, 0, BoxSendWorker::Outcome::Sent, true},
        {"the physical-screen file not made", -3, 0, BoxSendWorker::Outcome::Failed, false},
        {"the cards fail to synchronise", 0, 255, BoxSendWorker::Outcome::Failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chain.combineResult = c.combineResult;
        pipes.answer = [&](const Block& r) -> Block {
            const uint32_t code = halvernpipe::GetU32(r.data(), 0);
            return code == 2 ? DevicesReply(4, 1, 1, 1) : code == 3 ? SyncReply(c.syncCount) : Block{};
        };
        EXPECT_EQ(Run(), c.outcome);
        EXPECT_EQ(chain.portFlags, 3u) << "both port files were written";
        for (const char* name : {"tempboxdriverfile.BDT", "P0Screen.LDT", "P1Screen.LDT"})
            EXPECT_FALSE(fs::exists(folder / "temp" / name)) << name;
        EXPECT_EQ(fs::exists(folder / "temp" / "tempscreen.PDT"), c.screenFileStays);
    }
}

TEST_F(BoxSendWorkerTest, ACountThatNeverReachesZeroEndsTheSend)
{
    pipes.answer = [&](const Block& r) -> Block {
        const uint32_t code = halvernpipe::GetU32(r.data(), 0);
        return code == 2 ? DevicesReply(4, 1, 1, 0) : code == 3 ? SyncReply(1) : Block{};
    };
    // Two minutes of queries 100 ms apart unless the caller bounds the wait (a test
    // that waits for a real controller manager does).
    const struct {
        // Empty keeps the worker's own limit: 1200 queries 100 ms apart make 120 seconds.
        std::optional<int> rounds;
        long long queries;
    } cases[] = {{std::nullopt, 1200}, {7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.queries);
        pipes.requests.clear();
        pauses.clear();
        progress.lines.clear();
        EXPECT_EQ(Run(c.rounds), BoxSendWorker::Outcome::Failed);
        EXPECT_EQ(progress.lines.back(), L"IDS_BOX_SETTING_SENDDATAFAILED");
        const std::vector<uint32_t> codes = pipes.Codes();
        EXPECT_EQ(std::count(codes.begin(), codes.end(), 3u), c.queries);
        // The last query is followed by the closing pause and not by another 100 ms, so 7 queries
        // have 6 pauses.
        EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 100), c.queries - 1) << "paced between the queries";
        EXPECT_EQ(pauses.back(), 2000);
    }
}

TEST(BoxSendCardLineTest, TheLanguageTextIsNeverTakenAsAFormat)
{
    const uint8_t id[8] = {0xde, 0xad, 0, 1, 2, 3, 4, 0xf};
    // Each id byte is printed without padding, so 0 becomes "0" and 0x0f becomes "f". %s and %n
    // stay as plain text, and %% becomes one percent sign.
    EXPECT_EQ(BoxSendWorker::CardLine(L"[%x%x%x%x%x%x%x%x] %d/%d %s%n 100%%", id, 7, 9), L"[dead01234f] 7/9 %s%n 100%");
    // Numbers and id bytes are counted separately: the third %d finds no number left and stays,
    // yet %x still takes the first id byte, de.
    EXPECT_EQ(BoxSendWorker::CardLine(L"%d %d %d %x", id, 1, 2), L"1 2 %d de") << "no more values than there are";
}
