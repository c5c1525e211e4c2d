#pragma once
// One screen-control command behind the prompt: the start text, one connection to
// the controller manager's command pipe, the requests written one after the other
// (each reply read before the next request) and the outcome shown. Every text
// stays up for 100 ms; the prompt then closes 200 ms after the failure text, 10 ms
// after a reply (after the success text when the reply says done and the dialog has
// one), and at once after requests that have no reply. The pauses go through the
// sleeper, so that tests run them on their own clock.
//
// A reply that is shorter than a block or does not come within the connection's
// read time-out is a failure like a pipe that cannot be reached; a whole reply of
// another code, or with a status other than 200, only counts as not done (of
// several requests, one that is not done shows the failure text before the prompt
// closes).

#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/controller_manager/ScreenPipeTasks.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace ostrelle {

using Sleeper = std::function<void(std::chrono::milliseconds)>;

struct CommandTexts {
    std::wstring start;
    std::wstring failure;
    std::wstring success;  // none: no success text
};

struct CommandRun {
    bool reached = false;     // every request was written and, where one belongs, its reply read
    std::vector<bool> done;   // per request: its reply said done (no reply: written)
    bool AllDone() const;
    bool AnyDone() const;
};

inline constexpr int kPipeWaitMs = 1000;       // the single-request dialogs
inline constexpr int kPipeWaitShortMs = 200;   // the dialogs that send one request per controller

// `replyCode` 0: the requests have no reply.
CommandRun RunScreenCommand(IControllerPipes& pipes, IPromptChannel& prompt, const CommandTexts& texts,
                            const std::vector<PipeBlock>& requests, uint32_t replyCode, int waitMs,
                            const Sleeper& sleep);

// Runs one task on a worker while a modal prompt is up; returns when it closed.
class IPromptRunner {
public:
    virtual ~IPromptRunner() = default;
    virtual void Run(const std::function<void(IPromptChannel&)>& task) = 0;
};

}  // namespace ostrelle
