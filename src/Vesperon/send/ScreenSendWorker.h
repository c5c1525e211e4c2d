#pragma once
// Sending the screen of the receiving-card connection chart to the cards, on the
// send worker under the progress dialog:
//
//   detect   command pipe request 2: a sending card must be there (its card
//            counts play no part: the chart says which cards there are)
//   build    the chart's default box file is read; the large-screen designer writes
//            one "PnScreen.LDT" per port with cards on the chart; the physical-screen
//            designer combines them into "tempscreen.PDT", all in the send chain's
//            private folder
//   load     request 1 with the .PDT path, then request 3 polled until no card is
//            synchronising any more (common/CardSendSession.h)
//
// Every step shows one text line; a failure shows its text, puts the bar at 100 and
// closes the progress after a 2000 ms pause; a cancel request closes it at once. The
// chain's files are removed before each is asked for and again when the run ends,
// however it ends; only the physical-screen file stays once the controller manager
// has been told to load it.

#include "common/CardSendRun.h"
#include "common/CardSendSession.h"
#include "common/ControllerPipeClient.h"
#include "common/design/PortScreenRequest.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesperon {

// What the send asks of the designers (their notification 8); each result 0 means done.
class IScreenSendChain {
public:
    virtual ~IScreenSendChain() = default;
    // The large-screen designer's own temporary port file.
    virtual int WritePortScreen(const PortScreenRequest& request) = 0;
    // The physical-screen designer: the flagged port files into `pdtPath`.
    virtual int CombineScreens(unsigned portFlags, const std::filesystem::path& pdtPath) = 0;
};

// The chart as the send takes it: the default box and the cards of each port in
// connection order.
struct ScreenSendJob {
    std::wstring defaultBoxPath;
    std::vector<PortScreenCell> p0Cells;
    std::vector<PortScreenCell> p1Cells;
};

class ScreenSendWorker : public cardsend::CardSendRun {
public:

    struct Services {
        controllerpipes::IControllerPipes* pipes = nullptr;
        IScreenSendChain* chain = nullptr;
        cardsend::ISendProgress* progress = nullptr;
        std::function<std::wstring(const wchar_t* key)> text;  // the language section's text of a key
        std::function<void(int ms)> pause;
        std::filesystem::path sendFolder;  // receives the chain's files (empty: the send fails)
        int syncPollRounds = cardsend::CommandPipeSession::kSyncPollRounds;  // of the wait for the cards
    };

    explicit ScreenSendWorker(Services services);

    Outcome Run(const ScreenSendJob& job);

private:
    Outcome Steps(const ScreenSendJob& job);

    Services m_services;
};

}  // namespace vesperon
