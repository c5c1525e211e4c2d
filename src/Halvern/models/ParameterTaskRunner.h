#pragma once
// Runs one parameter task at a time on the controller's worker thread, under the
// device lock and with the busy flag set so that the detection cycle steps aside;
// progress and questions go through the operator prompt, whose Finished call (the
// busy flag is clear by then) closes it. Starting a task waits for the one that
// still runs: the GUI starts the next task only after the prompt closed, since a
// running task may be waiting for the operator's answer.

#include "Halvern/carddata/GammaVerifiedUpdate.h"
#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/files/OffsetSettings.h"
#include "Halvern/models/IOperatorPrompt.h"
#include "Halvern/models/ParameterTasks.h"

#include <atomic>
#include <mutex>
#include <thread>

class ILinkClock;
class MCBLinkCore;
class SenderOffsetWriter;
class SenderScreenTableSync;
struct LinkOperationState;
struct SenderScreenTables;

class ParameterTaskRunner {
public:
    ParameterTaskRunner(MCBLinkCore& core, LinkOperationState& state, SenderScreenTableSync& tableSync,
                        const SenderScreenTables& tables, SenderOffsetWriter& offsets, ILinkSettingsStore& settings,
                        IOperatorPrompt& prompt, ILinkClock& clock);
    ~ParameterTaskRunner();
    ParameterTaskRunner(const ParameterTaskRunner&) = delete;
    ParameterTaskRunner& operator=(const ParameterTaskRunner&) = delete;

    // Sets the busy flag and starts the task on the worker.
    void Start(ParameterTask task);
    // Waits for the task and returns its result (1 done, 0 failed).
    int Wait();
    int Run(ParameterTask task)
    {
        Start(std::move(task));
        return Wait();
    }
    bool Running() const { return m_running; }

    // The task body (on the worker thread), without the prompt's Finished call.
    int RunParameterTask(const ParameterTask& task);

private:
    int RunOffsets(const OffsetTask& task);
    void Status(const wchar_t* key);

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    SenderScreenTableSync& m_tableSync;
    const SenderScreenTables& m_tables;
    SenderOffsetWriter& m_offsets;
    ILinkSettingsStore& m_settings;
    IOperatorPrompt& m_prompt;
    ILinkClock& m_clock;
    ReceiverValueUpdates m_values;

    std::thread m_worker;
    std::atomic<int> m_result{0};
    std::atomic<bool> m_running{false};
};
