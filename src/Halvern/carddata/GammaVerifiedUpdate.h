#pragma once
// The gamma change of the selected receiving cards with its read-back check: the
// codes go to each card's register and, with the FLASH auto-save of start-up
// settings, into its SDRAM at 0x220000 and flash sector 0x220; after the operator
// agrees, each card loads the sector back and the four bytes are compared and
// rewritten where they differ. The information poll, the rewrites of a card and
// the operator's retries after a time-out are bounded; the device lock is given up
// while the operator is asked.

#include "Halvern/models/IOperatorPrompt.h"
#include "Halvern/models/ParameterTasks.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

class ILinkClock;
class MCBLinkCore;
class SenderScreenTableSync;
struct LinkOperationState;

class GammaVerifiedUpdate {
public:
    static constexpr uint32_t kGammaSdram = 0x220000;
    static constexpr uint32_t kGammaSector = 0x220;
    static constexpr uint32_t kStoreMode = 10;
    static constexpr int kSettleMs = 50;
    static constexpr int kPollStepMs = 10;
    static constexpr int kPollLimitMs = 2000;
    static constexpr int kMaxRewrites = 3;
    static constexpr int kMaxRetries = 10;

    struct Entry {
        std::array<uint8_t, 3> codes{};  // first, second, third
        int port = 0;
        uint16_t index = 0;
    };

    GammaVerifiedUpdate(MCBLinkCore& core, LinkOperationState& state, SenderScreenTableSync& tables,
                        IOperatorPrompt& prompt, ILinkClock& clock)
        : m_core(core), m_state(state), m_tables(tables), m_prompt(prompt), m_clock(clock)
    {
    }

    // screenParam: the screen parameter of the sender tables (0: none). lock: the
    // worker's hold of the device lock. True when every card was written and,
    // when checked, passed.
    bool Run(const GammaTask& task, uint16_t screenParam, std::unique_lock<std::recursive_mutex>& lock);
    const std::vector<Entry>& Entries() const { return m_entries; }
    int FailedCount() const { return m_failed; }

private:
    bool Collect(const GammaTask& task, uint16_t screenParam);
    bool Update(const Entry& entry, bool again);
    bool Check(const Entry& entry, std::unique_lock<std::recursive_mutex>& lock);
    bool WaitUntilIdle(const Entry& entry);
    IOperatorPrompt::Answer AskUnlocked(const std::wstring& text, IOperatorPrompt::Buttons buttons,
                                        std::unique_lock<std::recursive_mutex>& lock);
    void Step(const wchar_t* format, const Entry& entry);
    void Failed();

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    SenderScreenTableSync& m_tables;
    IOperatorPrompt& m_prompt;
    ILinkClock& m_clock;
    std::vector<Entry> m_entries;
    int m_failed = 0;
};
