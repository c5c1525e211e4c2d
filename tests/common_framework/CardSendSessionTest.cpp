// The send session's wait for a reply over a real local socket, against a command
// pipe whose server holds its answer back (as the controller manager does while it
// carries out the load before a poll): an answer later than the pipe's read time-out
// is still taken, the cancel request is heard while it is waited for, and a server
// that never answers ends the request as a failed read.

#include "common/CardSendSession.h"
#include "common/ControllerPipeClient.h"
#include "common/HalvernPipe.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"
#include "support/ScriptedCommandPipes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using cardsend::CommandPipeSession;

constexpr const char* kEndpoint = "send-session-test";
constexpr int kReadTimeoutMs = 50;

// The progress: `asked` hears every look at the cancel request made once the server
// holds the poll; its answer is the cancel request.
struct Progress final : cardsend::ISendProgress {
    void ShowMessage(const std::wstring&) override {}
    void SetPosition(int) override {}
    bool CancelRequested() const override { return asked && asked(); }
    void Finish() override {}
    std::function<bool()> asked;
};

class SessionReply : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        platform::SetLocalIpcFolderOverride(folder.path().toStdString() + "/ipc/");
        ASSERT_TRUE(server.Open(kEndpoint));
        serving = std::thread([this] {
            server.Serve(halvernpipe::kBlockSize, [this](const std::vector<uint8_t>& request) {
                if (halvernpipe::GetU32(request.data(), 0) != halvernpipe::PIPE_CMD_COUNT_FAULTY_BOXES)
                    return std::vector<uint8_t>();
                std::unique_lock<std::mutex> lock(mutex);
                held = true;
                changed.wait(lock, [this] { return released; });
                return answer ? testsupport::SyncReply(0) : std::vector<uint8_t>();
            });
        });
    }
    void TearDown() override
    {
        Release(false);
        server.RequestStop();
        serving.join();
        server.Close();
        platform::SetLocalIpcFolderOverride({});
    }
    bool Held()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return held;
    }
    void Release(bool withAnswer)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (released)
                return;
            answer = withAnswer;
            released = true;
        }
        changed.notify_all();
    }
    CommandPipeSession::Result Poll(std::vector<uint32_t>& counts)
    {
        CommandPipeSession session(pipes, progress);
        if (!session.Open())
            return CommandPipeSession::Result::WriteFailed;
        return session.WaitForSync([&](uint32_t count) { counts.push_back(count); }, [](int) {}, 1);
    }

    QTemporaryDir folder;
    platform::LocalBlockServer server;
    std::thread serving;
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool released = false;
    bool answer = false;
    controllerpipes::CLocalControllerPipes pipes{"send-session-status", kEndpoint, kReadTimeoutMs};
    Progress progress;
};

}  // namespace

TEST_F(SessionReply, AReplyLaterThanTheReadTimeOutIsTaken)
{
    // The answer comes after the third look at the cancel request while the server
    // holds it: the reader has waited out its time-out at least twice by then.
    int looks = 0;
    progress.asked = [&] {
        if (Held() && ++looks == 3)
            Release(true);
        return false;
    };
    std::vector<uint32_t> counts;
    EXPECT_EQ(Poll(counts), CommandPipeSession::Result::Done);
    EXPECT_EQ(counts, std::vector<uint32_t>{0}) << "the count of the late reply";
}

TEST_F(SessionReply, TheWaitForAReplyEndsOnCancelOrAfterItsTries)
{
    const struct {
        bool cancelWhileHeld;
        CommandPipeSession::Result result;
    } cases[] = {{true, CommandPipeSession::Result::Cancelled}, {false, CommandPipeSession::Result::ReadFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelWhileHeld);
        int looks = 0;
        progress.asked = [&] { return Held() && ++looks == 2 && c.cancelWhileHeld; };
        std::vector<uint32_t> counts;
        EXPECT_EQ(Poll(counts), c.result);
        EXPECT_TRUE(counts.empty());
        EXPECT_TRUE(Held()) << "the server held the poll all along";
    }
}
