#pragma once
// The command and status protocols of the controller manager's pipes (layouts in
// common/HalvernPipe.h): one request in, the reply out (empty: none).
//
// Every length and path of a request is checked against its field before anything
// is done: a path must end inside its field and name an existing regular file. A
// command for a key that no attached controller has fails, as does one on an
// empty list.
//
// Requests of several clients are taken side by side. Each one that works a card
// waits for its turn on that card (PipeCardTurns); the counts of receiving cards
// asked for at about the same time share one count per card (SharedCardCounts);
// requests that work no card (the driver text, the faulty-box count, the panel's
// switches) wait for no card. A request with a reply is given up, unanswered and
// without touching a card, once its client has gone or it has waited longer than
// the queue deadline for its turn; a request without a reply is carried out
// whenever its turn comes, since its client may rightly have gone.

#include "Halvern/pipes/PipeCardTurns.h"
#include "Halvern/pipes/PipeDevices.h"
#include "Halvern/pipes/SharedCardCounts.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

// What a request's waits listen to, as the pipe server tells it.
struct PipeRequestState {
    std::function<bool()> clientGone;                   // nobody would read the reply
    std::function<bool()> stopping;                     // the server stops
    std::function<std::chrono::milliseconds()> waited;  // since the request came
    std::function<void()> abandon;                      // closes the connection unanswered
};

class PipeCommandDispatcher {
public:
    // How long a request with a reply may wait for its card: far beyond the 2 s the
    // player gives a reply, short enough that a queue behind a long card operation
    // drains.
    static constexpr std::chrono::milliseconds kQueueDeadline{10000};

    PipeCommandDispatcher(IPipeDeviceList& devices, IPipePanelSettings& panel) : m_devices(devices), m_panel(panel) {}

    std::vector<uint8_t> Command(const std::vector<uint8_t>& request, const PipeRequestState& state = {});
    std::vector<uint8_t> Status(const std::vector<uint8_t>& request);

    void SetQueueDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    void SetCheckInterval(std::chrono::milliseconds interval);
    // The turns and shared counts of the cards (for the tests).
    const PipeCardTurns& Turns() const { return m_turns; }
    const SharedCardCounts& Counts() const { return m_counts; }

private:
    using Block = std::vector<uint8_t>;
    // The devices a request selects: all of them, or those with the key.
    static std::vector<PipeDevicePtr> Select(const std::vector<PipeDevicePtr>& devices, bool all, const uint8_t* key);
    // Runs `op` on each selected device in its turn: the status; nothing when the
    // request gave up on the way.
    template <typename Operation>
    std::optional<uint32_t> OnSelected(const std::vector<PipeDevicePtr>& devices, bool all, const uint8_t* key,
                                       const PipeGiveUp& giveUp, Operation op);

    std::vector<uint8_t> Dispatch(uint32_t code, const std::vector<uint8_t>& request, const PipeGiveUp& giveUp);
    Block SwitchDriver(Block block, const PipeGiveUp& giveUp);
    Block CountReceiverCards(Block block, const PipeGiveUp& giveUp);
    Block CountFaultyBoxes(Block block);
    Block SendDriverFile(Block block, const PipeGiveUp& giveUp);
    Block SetBrightness(Block block, const PipeGiveUp& giveUp);
    Block AutoPower(Block block, const PipeGiveUp& giveUp);
    Block SetOffsets(Block block, const PipeGiveUp& giveUp);
    Block QueryDriverText(Block block);
    Block SwitchDeviceDriver(Block block, const PipeGiveUp& giveUp);
    Block BoxDisplay(Block block, const PipeGiveUp& giveUp);
    Block DisconnectLine(Block block, const PipeGiveUp& giveUp);
    void FixedBrightnessOn(const Block& block, const PipeGiveUp& giveUp);
    void PanelSwitch(uint32_t code);

    IPipeDeviceList& m_devices;
    IPipePanelSettings& m_panel;
    std::mutex m_panelMutex;  // the panel's switches change one request at a time
    PipeCardTurns m_turns;
    SharedCardCounts m_counts;
    std::chrono::milliseconds m_deadline = kQueueDeadline;
};

// The wide form of a peer's path when it names an existing regular file; empty otherwise.
std::wstring CheckedPeerPath(const std::string& ansiPath);
