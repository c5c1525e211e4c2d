#pragma once
// The controller manager's command pipe as the design tool's senders use it to load
// a physical-screen file into the cards (the box settings page and the large-screen
// designer's chart send the same way):
//
//   request 2   the devices: the first one's id and its receiving cards on P0, P1
//   request 1   load this .PDT (no reply)
//   request 3   polled until the count of cards still synchronising is 0 (255:
//               failed), 100 ms apart and for two minutes at most, so a count that
//               never reaches 0 ends the send instead of spinning
//
// One request at a time: each is written and its reply read before the next. The
// cancel request of the progress is heard between a request and its reply and
// before every round of the poll.

#include "common/ControllerPipeClient.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace cardsend {

// The progress dialog as a send worker sees it.
class ISendProgress {
public:
    virtual ~ISendProgress() = default;
    virtual void ShowMessage(const std::wstring& text) = 0;
    virtual void SetPosition(int position) = 0;
    virtual bool CancelRequested() const = 0;
    virtual void Finish() = 0;
};

struct DetectedDevice {
    uint16_t deviceCount = 0;
    std::array<uint8_t, 8> id{};
    uint16_t p0Cards = 0;
    uint16_t p1Cards = 0;
};

class CommandPipeSession {
public:
    enum class Result { Done, WriteFailed, ReadFailed, Cancelled, Failed };

    static constexpr int kOpenTimeoutMs = 1000;
    static constexpr int kSyncPollPauseMs = 100;
    static constexpr int kSyncPollRounds = 1200;
    static constexpr uint32_t kSyncFailed = 255;
    // The reads a reply is waited for, each as long as the pipe's read time-out.
    static constexpr int kReplyReadTries = 30;

    CommandPipeSession(controllerpipes::IControllerPipes& pipes, const ISendProgress& progress);

    // False when the pipe is not served in time.
    bool Open();
    void Close() { m_pipe.reset(); }

    // The first device; a reply of another kind than 4 counts as no device (count 0).
    Result Detect(DetectedDevice& device);
    // Has the controller manager load `ansiPath` (see DriverPath).
    Result SwitchDriver(const std::string& ansiPath);
    // Polls until no card is synchronising any more, `rounds` requests at most; `shown`
    // hears each count, `pause` waits between rounds. Failed for a count of 255 and
    // when the rounds run out.
    Result WaitForSync(const std::function<void(uint32_t)>& shown, const std::function<void(int)>& pause,
                       int rounds = kSyncPollRounds);

    // The path in the ANSI code page as request 1 carries it, zero-terminated in its
    // 520-byte field; empty when it does not fit (never cut to another file's name).
    static std::string DriverPath(const std::filesystem::path& path);

    // "Sender [...]": the language text is data, never a printf format: its %x take the
    // id bytes one by one (lower-case hexadecimal, no leading zeros) and its %d the two
    // counts; anything else stands as written.
    static std::wstring CardLine(const std::wstring& format, const uint8_t id[8], uint16_t first, uint16_t second);

private:
    Result Request(uint32_t code, bool reply, std::vector<uint8_t>* answer, const std::string& pathBody = {});

    controllerpipes::IControllerPipes& m_pipes;
    const ISendProgress& m_progress;
    std::unique_ptr<controllerpipes::IPipeConnection> m_pipe;
};

}  // namespace cardsend
