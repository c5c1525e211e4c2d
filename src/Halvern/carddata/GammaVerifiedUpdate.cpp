/*
 * Writes gamma codes to the selected cards and, if the operator wishes, proves them by reading
 * them back. Run first has Collect fix the work list in m_entries, then passes each entry to
 * Update, asks the operator, and passes each entry to Check, which calls Update again on a
 * mismatch. The caller must hold the device lock on entry; it is released only around questions
 * and is held again on return.
 */
#include "Halvern/carddata/GammaVerifiedUpdate.h"

#include "Halvern/detect/BoxWalk.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderScreenTableSync.h"
#include "platform/LedCardFirmware.h"

#include <cwchar>

namespace {

const wchar_t* const kTitle = L"Prompt";

// The bytes go out in reverse colour order behind a fixed 0x80: codes {1, 2, 3} become 80 03 02
// 01. Update writes this word and Check expects it, so both must keep using the same layout.
std::array<uint8_t, 4> GammaWord(const std::array<uint8_t, 3>& codes)
{
    return {0x80, codes[2], codes[1], codes[0]};
}

}  // namespace

void GammaVerifiedUpdate::Step(const wchar_t* format, const GammaVerifiedUpdate::Entry& entry)
{
    wchar_t text[128];
    std::swprintf(text, 128, format, entry.port, entry.index);
    m_prompt.ShowText(text, IOperatorPrompt::kStepColour);
}

void GammaVerifiedUpdate::Failed()
{
    m_prompt.ShowText(L"failed", IOperatorPrompt::kFailedColour);
}

// The lock must own the mutex, or unlock throws. The mutex is recursive and unlock gives up one
// level only, so the worker must hold it just once for another thread to get in. Other threads may
// change device state before this returns.
IOperatorPrompt::Answer GammaVerifiedUpdate::AskUnlocked(const std::wstring& text, IOperatorPrompt::Buttons buttons,
                                                         std::unique_lock<std::recursive_mutex>& lock)
{
    // The GUI thread may be waiting for the device lock: never ask while holding it.
    lock.unlock();
    const IOperatorPrompt::Answer answer = m_prompt.Ask(text, kTitle, buttons);
    lock.lock();
    return answer;
}

bool GammaVerifiedUpdate::Collect(const GammaTask& task, uint16_t screenParam)
{
    m_entries.clear();
    if (!task.lookup)
        return false;
    // A screen parameter of 0 means none, and the lookup then gets 16.
    const uint16_t param = screenParam == 0 ? 16 : screenParam;
    std::array<bool, 2> portSeen{};
    std::array<std::array<uint8_t, 3>, 2> portCodes{};
    ForEachBox(m_core.LogicScreenGroups(), m_state.gridScope, [&](int port, LogicScreenRecord&, LogicScreenBoxRecord& box) {
        if (!task.selection.Contains(port, box.receiverIndex))
            return;
        const std::array<uint8_t, 3> codes = task.lookup(param, box.link.GammaList());
        box.storedCardData.gamma = codes;
        // Entries carry port and index by value rather than a pointer to the box, so they stay
        // usable when the lock is given up during a question.
        m_entries.push_back({codes, port, box.receiverIndex});
        // The first selected box of a port supplies the codes saved for the sender. The port
        // indexes arrays of two, so it must be 0 or 1.
        if (!portSeen[static_cast<size_t>(port)]) {
            portSeen[static_cast<size_t>(port)] = true;
            portCodes[static_cast<size_t>(port)] = codes;
        }
    });
    // With scope -1 one set of codes is saved for the sender, port 0's if it has a selected card,
    // else port 1's. Any other scope saves for a single port: 0 for scope 0, and 1 for the rest.
    if (m_state.gridScope == -1) {
        if (portSeen[0] || portSeen[1])
            m_tables.SaveSenderGamma(portSeen[0] ? portCodes[0] : portCodes[1], true, 0);
    } else if (portSeen[static_cast<size_t>(m_state.gridScope != 0 ? 1 : 0)]) {
        const int port = m_state.gridScope != 0 ? 1 : 0;
        m_tables.SaveSenderGamma(portCodes[static_cast<size_t>(port)], false, port);
    }
    return true;
}

// A repeat skips the register and writes only SDRAM and flash. On the first pass a failed register
// write is remembered, but the SDRAM and flash are still attempted.
bool GammaVerifiedUpdate::Update(const Entry& entry, bool again)
{
    ReceiverRegisterWriter& writer = m_core.Writer();
    bool ok = true;
    if (!again) {
        Step(L"[Update register value] P%d RQX%d", entry);
        if (!writer.WriteReceiverRegister0(entry.port, entry.index, entry.codes[2], entry.codes[1], entry.codes[0])) {
            Failed();
            ok = false;
        }
        if (!m_state.autoSaveStartSettingData)
            return ok;
    }
    Step(again ? L"[Re Update sdram value] P%d RQX%d" : L"[Update sdram value] P%d RQX%d", entry);
    // Despite the call's name, true lifts the write protection and false puts it back.
    if (!writer.EnableSDRAMWritePretect(entry.port, entry.index, true)) {
        Failed();
        return false;
    }
    bool stored = writer.CWriteRQXSDRAMData(entry.port, entry.index, kGammaSdram, GammaWord(entry.codes));
    if (stored) {
        Step(again ? L"[Re Update flash value] P%d RQX%d" : L"[Update flash value] P%d RQX%d", entry);
        // Issued only after the SDRAM write succeeded, so that old SDRAM content is not stored.
        // The sector number matches the address: 0x220 times 0x1000 is 0x220000.
        stored = writer.WritedRQXResigerMirrorInfo(entry.port, entry.index, kGammaSector, 1, kStoreMode);
    }
    if (!stored)
        Failed();
    // The protection goes back on in every case once it was lifted.
    if (!writer.EnableSDRAMWritePretect(entry.port, entry.index, false))
        stored = false;
    return ok && stored;
}

// Polls until the card gives a valid answer at least 50 ms after the start; earlier answers do not
// count, since the card may not have begun its work. The failure is shown once per wait, however
// many polls go unanswered.
bool GammaVerifiedUpdate::WaitUntilIdle(const Entry& entry)
{
    const int64_t start = m_clock.Counter();
    const auto elapsedMs = [&] { return (m_clock.Counter() - start) * 1000 / m_clock.Frequency(); };
    bool reportedFailure = false;
    for (;;) {
        ReceiverCardInfo info;
        uint32_t status = 0;
        const bool answered = m_core.ReadReceiverCardInfo(info, entry.port, entry.index, status) && info.valid;
        if (!answered && !reportedFailure) {
            Failed();
            reportedFailure = true;
        }
        if (answered && elapsedMs() >= kSettleMs)
            return true;
        if (elapsedMs() >= kPollLimitMs)
            return false;  // ends as a data time-out
        m_clock.SleepMs(kPollStepMs);
    }
}

bool GammaVerifiedUpdate::Check(const Entry& entry, std::unique_lock<std::recursive_mutex>& lock)
{
    ReceiverRegisterWriter& writer = m_core.Writer();
    const std::array<uint8_t, 4> expected = GammaWord(entry.codes);
    int rewrites = 0;
    int retries = 0;
    for (;;) {
        Step(L"[Checking] P%d RQX%d", entry);
        // Loading the sector back first makes the comparison test what the flash holds, not what
        // was just written to the SDRAM.
        if (!writer.WritedRQXResigerMirrorInfo(entry.port, entry.index, kGammaSector, 1, ledcard::kMirrorLoadMode))
            Failed();
        std::array<uint8_t, 4> held{};
        uint32_t status = 0;
        const bool read = WaitUntilIdle(entry) &&
                          m_core.Reader().ReadReceiverBlock(status, entry.port, entry.index, kGammaSdram, 4, held.data());
        if (!read) {
            Failed();
            wchar_t text[64];
            std::swprintf(text, 64, L"[P%d RQX%d] Data timeout!", entry.port, entry.index);
            // The counter rises only on a Retry answer, so ten retries are granted and the
            // eleventh ends the check.
            if (AskUnlocked(text, IOperatorPrompt::Buttons::RetryCancel, lock) == IOperatorPrompt::Answer::Retry &&
                ++retries <= kMaxRetries)
                continue;
            return false;
        }
        if (held == expected)
            return true;
        // Three rewrites are allowed; the fourth mismatch fails the card. Time-outs in between do
        // not reset this count.
        if (++rewrites > kMaxRewrites) {
            Failed();
            return false;  // the card keeps giving back other values
        }
        // The result is not needed, because the next pass reads the card again and decides.
        Update(entry, true);
    }
}

bool GammaVerifiedUpdate::Run(const GammaTask& task, uint16_t screenParam, std::unique_lock<std::recursive_mutex>& lock)
{
    m_failed = 0;
    if (!Collect(task, screenParam))
        return false;
    bool allWritten = true;
    // Update stands first in the expression so that a failed card does not stop the remaining ones
    // from being written.
    for (const Entry& entry : m_entries)
        allWritten = Update(entry, false) && allWritten;
    m_core.Tables().BuildReceiverGammaTables(m_core.LogicScreenGroups(), true, [this] { m_state.SaveDeviceData(); });

    // When the check is declined, m_failed stays 0, so FailedCount then says nothing about the
    // writes.
    if (AskUnlocked(L"Result:  Checkout?", IOperatorPrompt::Buttons::YesNo, lock) == IOperatorPrompt::Answer::No)
        return allWritten;  // not checked: done only when every write went through
    int passed = 0;
    for (const Entry& entry : m_entries) {
        if (Check(entry, lock))
            ++passed;
    }
    m_failed = static_cast<int>(m_entries.size()) - passed;
    if (m_failed == 0) {
        m_prompt.ShowText(L"Successful", IOperatorPrompt::kStepColour);
        m_prompt.ShowMessage(L"Result: Successful", kTitle);
        return true;
    }
    wchar_t text[64];
    std::swprintf(text, 64, L"Result: Failed count: %d", m_failed);
    m_prompt.ShowMessage(text, kTitle);
    Failed();
    return false;
}
