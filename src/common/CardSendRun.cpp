/*
 * Carries out the common steps of a card send run and reports them on the progress display.
 * OpenAndDetect leaves the opened pipe in m_pipe for LoadAndSync, which must come after it, as it
 * uses the pipe without a test. Each ending closes the pipe before it finishes the progress.
 * RunRemovingChainFiles wraps the steps and clears their files, guided by the flag that
 * LoadAndSync sets.
 */
#include "common/CardSendRun.h"

#include "common/SendChainFolder.h"

#include <system_error>

namespace cardsend {
namespace {

constexpr int kClosePauseMs = 2000;
using Session = CommandPipeSession;

}  // namespace

// The message stays up at 100 for the closing pause, so that it can be read before the display
// finishes.
CardSendRun::Outcome CardSendRun::Fail(const wchar_t* key)
{
    Show(Text(key));
    m_frame.progress->SetPosition(100);
    m_frame.pause(kClosePauseMs);
    m_pipe.reset();
    m_frame.progress->Finish();
    return Outcome::Failed;
}

CardSendRun::Outcome CardSendRun::Cancel()
{
    m_pipe.reset();
    m_frame.progress->Finish();
    return Outcome::Cancelled;
}

// Shows no text of its own, so the caller's last message stays during the pause.
CardSendRun::Outcome CardSendRun::NothingToSend()
{
    m_frame.progress->SetPosition(100);
    m_frame.pause(kClosePauseMs);
    m_pipe.reset();
    m_frame.progress->Finish();
    return Outcome::NoCards;
}

bool CardSendRun::WriteFresh(const std::filesystem::path& target, const std::function<int()>& write)
{
    std::error_code error;
    // Removing the old file first keeps it from passing for a new one when write answers 0 without
    // making a file.
    std::filesystem::remove(target, error);
    return write() == 0 && std::filesystem::is_regular_file(target, error);
}

// An empty result means go on, with the pipe still open; a value is the run's final outcome, with
// the pipe already closed.
std::optional<CardSendRun::Outcome> CardSendRun::OpenAndDetect(controllerpipes::IControllerPipes& pipes,
                                                                DetectedDevice& device, const DetectTexts& texts)
{
    m_pipe.reset();
    Show(Text(texts.detecting));
    if (Cancelled())
        return Cancel();
    m_pipe = std::make_unique<Session>(pipes, *m_frame.progress);
    if (!m_pipe->Open())
        return Fail(texts.openFailed);
    if (Cancelled())
        return Cancel();
    switch (m_pipe->Detect(device)) {
    case Session::Result::Done: break;
    case Session::Result::Cancelled: return Cancel();
    case Session::Result::WriteFailed: return Fail(texts.writeFailed);
    default: return Fail(texts.failed);
    }
    if (device.deviceCount == 0)
        return Fail(texts.noDevice);
    return std::nullopt;
}

CardSendRun::Outcome CardSendRun::LoadAndSync(const std::filesystem::path& pdtPath, uint16_t cards,
                                              const LoadTexts& texts)
{
    const std::string ansi = Session::DriverPath(pdtPath);
    if (ansi.empty())
        return Fail(texts.saveFailed);
    Show(Text(texts.loading));
    if (Cancelled())
        return Cancel();
    m_driverSwitched = true;  // from here on the controller manager may name the file
    // A switch that is not done may be due to a cancel, so that is asked before a failure is
    // reported.
    if (m_pipe->SwitchDriver(ansi) != Session::Result::Done)
        return Cancelled() ? Cancel() : Fail(texts.sendFailed);

    const std::wstring statusFormat = Text(texts.statusFormat);
    const uint8_t noId[8] = {};
    Show(Session::CardLine(statusFormat, noId, cards, 0));
    switch (m_pipe->WaitForSync(
        [&](uint32_t count) { Show(Session::CardLine(statusFormat, noId, static_cast<uint16_t>(count), 0)); },
        m_frame.pause, m_frame.syncPollRounds)) {
    case Session::Result::Done: break;
    case Session::Result::Cancelled: return Cancel();
    default: return Fail(texts.sendFailed);
    }
    m_pipe.reset();
    Show(Text(texts.finished));
    m_frame.progress->SetPosition(100);
    m_frame.pause(kClosePauseMs);
    m_frame.progress->Finish();
    return Outcome::Sent;
}

CardSendRun::Outcome CardSendRun::RunRemovingChainFiles(std::initializer_list<const char*> names,
                                                         const std::function<Outcome()>& steps)
{
    m_driverSwitched = false;
    // The clean-up below follows whatever outcome the steps return.
    const Outcome outcome = steps();
    // The chain's files are this run's alone; the physical-screen file stays only as
    // the driver the controller manager was told to load.
    std::error_code error;
    const std::filesystem::path& folder = m_frame.sendFolder;
    // With an empty folder each name would be a path relative to the working directory, and files
    // there would be deleted.
    if (!folder.empty()) {
        for (const char* name : names)
            std::filesystem::remove(folder / name, error);
        // Once a switch was tried the screen file stays, even if the run then failed or was
        // cancelled.
        if (!m_driverSwitched)
            std::filesystem::remove(folder / sendchain::kScreenFile, error);
    }
    return outcome;
}

}  // namespace cardsend
