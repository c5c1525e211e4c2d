#pragma once
// The frame the design tool's two senders (the box settings page and the large-screen
// designer's chart) share around their own steps: every step shows one text line on
// the progress; a failure shows its text, puts the bar at 100 and closes the progress
// after a 2000 ms pause; a cancel request closes it at once. The chain's files are
// written anew into the send chain's private folder (an earlier run's file is never
// taken for this one), and the run's last steps load the physical-screen file into
// the cards and wait until they are synchronised (common/CardSendSession.h).

#include "common/CardSendSession.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace cardsend {

class CardSendRun {
public:
    enum class Outcome { Sent, NoCards, Failed, Cancelled };

    struct Frame {
        ISendProgress* progress = nullptr;
        std::function<std::wstring(const wchar_t* key)> text;  // the language section's text of a key
        std::function<void(int ms)> pause;
        std::filesystem::path sendFolder;  // receives the chain's files (empty: the send fails)
        int syncPollRounds = CommandPipeSession::kSyncPollRounds;  // of the wait for the cards
    };
    // The language keys of the last steps.
    struct LoadTexts {
        const wchar_t* loading;       // before the load request
        const wchar_t* saveFailed;    // the file's path does not fit the request
        const wchar_t* sendFailed;    // the load or the synchronisation failed
        const wchar_t* statusFormat;  // the count of cards still synchronising
        const wchar_t* finished;
    };

protected:
    explicit CardSendRun(Frame frame) : m_frame(std::move(frame)) {}

    Outcome Fail(const wchar_t* key);
    Outcome Cancel();
    // Ends a run that had nothing to send: the bar at 100, the progress closed after the pause.
    Outcome NothingToSend();
    bool Cancelled() const { return m_frame.progress->CancelRequested(); }
    void Show(const std::wstring& text) { m_frame.progress->ShowMessage(text); }
    std::wstring Text(const wchar_t* key) const { return m_frame.text(key); }
    const std::filesystem::path& SendFolder() const { return m_frame.sendFolder; }

    // Removes what `target` holds, then has `write` make it: true when `write`
    // answered 0 and the file is there.
    static bool WriteFresh(const std::filesystem::path& target, const std::function<int()>& write);
    // The language keys of the first steps.
    struct DetectTexts {
        const wchar_t* detecting;    // before the pipe is opened
        const wchar_t* openFailed;   // no controller manager
        const wchar_t* writeFailed;  // the request could not be written
        const wchar_t* failed;       // no reply, or a wrong one
        const wchar_t* noDevice;     // no sending card
    };
    // Opens the command pipe and detects the devices: the outcome of a failure or a
    // cancel, none when a device is there.
    std::optional<Outcome> OpenAndDetect(controllerpipes::IControllerPipes& pipes, DetectedDevice& device,
                                         const DetectTexts& texts);
    // Has the controller manager load `pdtPath` into the cards of the detected device
    // and waits for them: the card count line shows `cards` first.
    Outcome LoadAndSync(const std::filesystem::path& pdtPath, uint16_t cards, const LoadTexts& texts);
    // Starts a run, and after `steps` removes the chain's files `names` and the
    // physical-screen file unless the controller manager was told to load it.
    Outcome RunRemovingChainFiles(std::initializer_list<const char*> names, const std::function<Outcome()>& steps);

private:
    Frame m_frame;
    std::unique_ptr<CommandPipeSession> m_pipe;
    bool m_driverSwitched = false;
};

}  // namespace cardsend
