/*
 * Carries one batch of requests over a single connection while the prompt shows how it goes.
 * Results are collected per request in CommandRun; the first failed open, write or read ends the
 * batch, and every way out closes the prompt.
 */
#include "Ostrelle/screen_control/ScreenCommandTask.h"

#include <algorithm>

namespace ostrelle {

using namespace std::chrono_literals;

// An empty batch is not done, although all_of alone would be true for it.
bool CommandRun::AllDone() const { return reached && !done.empty() && std::all_of(done.begin(), done.end(), [](bool d) { return d; }); }

bool CommandRun::AnyDone() const { return std::any_of(done.begin(), done.end(), [](bool d) { return d; }); }

namespace {

void Show(IPromptChannel& prompt, const Sleeper& sleep, const std::wstring& text)
{
    prompt.ShowPromptText(text, 0, kPromptTextColour);
    sleep(100ms);
}

}  // namespace

CommandRun RunScreenCommand(IControllerPipes& pipes, IPromptChannel& prompt, const CommandTexts& texts,
                            const std::vector<PipeBlock>& requests, uint32_t replyCode, int waitMs,
                            const Sleeper& sleep)
{
    CommandRun run;
    Show(prompt, sleep, texts.start);
    // Returns the run with `reached` still false but with the results so far: if the third request
    // fails, `done` holds two entries and AnyDone may be true.
    const auto fail = [&] {
        Show(prompt, sleep, texts.failure);
        sleep(200ms);
        prompt.ClosePrompt();
        return run;
    };
    std::unique_ptr<IPipeConnection> connection = pipes.OpenCommand(waitMs);
    if (!connection)
        return fail();
    for (const PipeBlock& request : requests) {
        if (!connection->Write(request))
            return fail();
        if (replyCode == 0) {
            run.done.push_back(true);
            continue;
        }
        std::vector<uint8_t> reply;
        if (!connection->Read(halvernpipe::kBlockSize, reply) || reply.size() < halvernpipe::kBlockSize)
            return fail();
        run.done.push_back(ReplyDone(reply, replyCode));
    }
    connection.reset();
    // Must be set before the AllDone call below, which would otherwise be false even after full
    // success.
    run.reached = true;
    if (replyCode == 0) {
        prompt.ClosePrompt();
        return run;
    }
    // A single request that is not done shows no outcome text; the caller learns it from the
    // returned run.
    if (requests.size() == 1 && run.done.front() && !texts.success.empty())
        Show(prompt, sleep, texts.success);
    // Of several requests, one the controller manager did not carry out is told.
    if (requests.size() > 1 && !run.AllDone())
        Show(prompt, sleep, texts.failure);
    sleep(10ms);
    prompt.ClosePrompt();
    return run;
}

}  // namespace ostrelle
