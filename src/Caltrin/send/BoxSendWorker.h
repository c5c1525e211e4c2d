#pragma once
// Sending the open box to the receiving cards behind the controller manager's
// sending card, on the send worker of the box settings page:
//
//   detect   command pipe request 2: the first device's id and its cards on P0, P1
//   build    the box designer writes "tempboxdriverfile.BDT"; the box data reader
//            loads it; the large-screen designer writes one "PnScreen.LDT" per port
//            with cards; the physical-screen designer combines them into
//            "tempscreen.PDT", all in the send chain's private folder
//   load     request 1 with the .PDT path, then request 3 polled until the count of
//            cards still synchronising is 0 (common/CardSendSession.h)
//
// Every step shows one text line; a failure shows its text, puts the bar at 100 and
// closes the progress after a 2000 ms pause; a cancel request closes it at once. The
// box design itself is never touched: a failed send leaves only the temporary files
// of the steps already done. The files of the chain are removed before each is
// asked for, so a file an earlier run left is never sent in place of this box, and
// again when the run ends, however it ends; only the physical-screen file stays once
// the controller manager has been told to load it (it is the driver file the
// controller manager names from then on).

#include "common/CardSendRun.h"
#include "common/CardSendSession.h"
#include "common/ControllerPipeClient.h"
#include "common/design/PortScreenRequest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace caltrin {

using ::PortScreenCell;
using ::PortScreenRequest;

// What the send asks of the other designers (their notification 8 and the box data
// reader); each result 0 means done.
class IBoxSendChain {
public:
    virtual ~IBoxSendChain() = default;
    virtual int WriteBoxFile(uint16_t videoFrameRate, const std::filesystem::path& path) = 0;
    // The box file loaded by the box data reader: its size in pixels; false when it
    // could not be loaded.
    virtual bool LoadBox(const std::filesystem::path& path, uint16_t& width, uint16_t& height) = 0;
    virtual int WritePortScreen(const PortScreenRequest& request) = 0;
    virtual int CombineScreens(unsigned portFlags, const std::filesystem::path& pdtPath) = 0;
};

using ISendProgress = cardsend::ISendProgress;

class BoxSendWorker : public cardsend::CardSendRun {
public:
    struct Services {
        controllerpipes::IControllerPipes* pipes = nullptr;
        IBoxSendChain* chain = nullptr;
        ISendProgress* progress = nullptr;
        std::function<std::wstring(const wchar_t* key)> text;  // the language section's text of a key
        std::function<void(int ms)> pause;
        std::filesystem::path sendFolder;  // receives the chain's files (empty: the send fails)
        int syncPollRounds = cardsend::CommandPipeSession::kSyncPollRounds;  // of the wait for the cards
    };

    explicit BoxSendWorker(Services services);

    Outcome Run(uint16_t videoFrameRate);

    // The card line of the detection: "Sender [...]" with the first device's id and
    // its cards on the two ports.
    static std::wstring CardLine(const std::wstring& format, const uint8_t id[8], uint16_t p0Cards, uint16_t p1Cards)
    {
        return cardsend::CommandPipeSession::CardLine(format, id, p0Cards, p1Cards);
    }

private:
    Outcome Steps(uint16_t videoFrameRate);

    Services m_services;
};

}  // namespace caltrin
