/*
 * Runs a parameter task on a worker thread and keeps its result for Wait. Start joins the previous
 * worker, raises the flags and launches RunParameterTask, which takes the device lock, picks the
 * handler for the task's type, shows the outcome and saves the device data. The worker then
 * publishes the result and clears the flags before it tells the prompt.
 */
#include "Halvern/models/ParameterTaskRunner.h"

#include "Halvern/link/LinkClock.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderOffsetWriter.h"
#include "Halvern/startup/SenderScreenTables.h"
#include "common/SupportHelpers.h"

namespace {

constexpr int kPauseMs = 50;

// Merges several lambdas into one callable that picks by argument type. std::visit needs a match
// for each alternative, so a new task type without a handler does not compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

ParameterTaskRunner::ParameterTaskRunner(MCBLinkCore& core, LinkOperationState& state, SenderScreenTableSync& tableSync,
                                         const SenderScreenTables& tables, SenderOffsetWriter& offsets,
                                         ILinkSettingsStore& settings, IOperatorPrompt& prompt, ILinkClock& clock)
    : m_core(core), m_state(state), m_tableSync(tableSync), m_tables(tables), m_offsets(offsets), m_settings(settings),
      m_prompt(prompt), m_clock(clock), m_values(core, state, tableSync)
{
}

ParameterTaskRunner::~ParameterTaskRunner()
{
    // Destroying a joinable std::thread terminates the program, and the worker still uses this
    // object's members.
    if (m_worker.joinable())
        m_worker.join();
}

void ParameterTaskRunner::Status(const wchar_t* key)
{
    std::wstring text = GetModuleLanguageText(L"Halvern", key);
    // Shows the key itself when the language lookup gives no text.
    m_prompt.ShowText(text.empty() ? key : text, IOperatorPrompt::kStatusColour);
}

void ParameterTaskRunner::Start(ParameterTask task)
{
    // One task at a time: the one still running ends first.
    if (m_worker.joinable())
        m_worker.join();
    m_core.BusyFlag() = true;
    m_running = true;
    m_worker = std::thread([this, task = std::move(task)] {
        const int result = RunParameterTask(task);
        // The order matters: Finished comes last, so a prompt reacting to it finds the result
        // stored, the flags clear and the device lock released.
        m_result = result;
        m_core.BusyFlag() = false;
        m_running = false;
        m_prompt.Finished(result);
    });
}

int ParameterTaskRunner::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
    return m_result;
}

int ParameterTaskRunner::RunOffsets(const OffsetTask& task)
{
    ControlDialogState& s = m_core.DialogState();
    bool changed = false;
    auto take = [&changed](int16_t& field, int16_t value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    take(s.offsetRow, task.row);
    take(s.offsetP0X, task.p0x);
    take(s.offsetP0Y, task.p0y);
    take(s.offsetP1X, task.p1x);
    take(s.offsetP1Y, task.p1y);
    // Saved whether or not anything changed; the register write below needs both apply and a
    // differing offset.
    OffsetSettings::Save(m_settings, s);
    if (!task.apply || !changed)
        return 0;
    return m_offsets.WriteControlRegisterCMD(true);
}

int ParameterTaskRunner::RunParameterTask(const ParameterTask& task)
{
    Status(L"IDS_MCBMAN_SYSTEM_STARTADJUST");
    m_clock.SleepMs(kPauseMs);
    // The gamma update receives this lock object itself, since the device lock must not be held
    // while the operator is asked.
    std::unique_lock<std::recursive_mutex> lock(m_core.DeviceLock());
    int result = 0;
    const wchar_t* doneText = nullptr;
    std::visit(Overloaded{
                   [&](const GammaTask& t) {
                       GammaVerifiedUpdate gamma(m_core, m_state, m_tableSync, m_prompt, m_clock);
                       result = gamma.Run(t, m_tables.screenParam, lock) ? 1 : 0;
                       doneText = L"IDS_MCBMAN_SYSTEM_GMACONFIGED";
                   },
                   [&](const BrightnessTask& t) {
                       result = m_values.UpdateBrightness(t) ? 1 : 0;
                       doneText = L"IDS_MCBMAN_SYSTEM_LUMCONFIGED";
                   },
                   [&](const OffsetTask& t) {
                       result = RunOffsets(t);
                       doneText = L"IDS_MCBMAN_SYSTEM_OFFSETCONFIGED";
                   },
                   [&](const PointVerifyTask& t) { result = m_values.UpdatePointVerifyEnable(t) ? 1 : 0; },
                   [&](const StartupValuesTask& t) {
                       // An empty function counts as failed; calling it would throw.
                       result = t.save && t.save() ? 1 : 0;
                       doneText = L"IDS_MCBMAN_SYSTEM_CONFIGED";
                   },
               },
               task);
    // A point-verify task sets no done text, so its success adds no closing line.
    if (result == 0)
        Status(L"IDS_MCBMAN_SYSTEM_CONFIGEDFALIED");
    else if (doneText)
        Status(doneText);
    m_state.SaveDeviceData();
    return result;
}
