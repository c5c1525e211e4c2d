#pragma once
// "Send to the cards" of the receiving-card connection chart: the screen send runs on
// its worker under the progress dialog, which holds the user interface meanwhile; the
// port files are written by the sender's own chain (`ChartSendChain`) and the
// physical-screen file comes from the physical-screen designer's notification 8, sent
// through the notification service, both on the worker's thread; the texts are the
// language section "Vesperon".

#include "Vesperon/send/ScreenExport.h"
#include "Vesperon/send/ScreenSendWorker.h"

#include <QWidget>

#include <memory>

namespace cardsend {
class SendProgressDialog;
}

namespace vesperon {

class ScreenSender {
public:
    // The pipes, the chain and the send folder a test names; null and empty: the
    // controller manager's pipes of this user, the sender's own chain, the send
    // chain's private folder.
    struct Services {
        controllerpipes::IControllerPipes* pipes = nullptr;
        IScreenSendChain* chain = nullptr;
        std::function<std::wstring(const wchar_t* key)> text;
        std::function<void(int ms)> pause;
        std::filesystem::path sendFolder;
        int syncPollRounds = cardsend::CommandPipeSession::kSyncPollRounds;  // of the send's wait for the cards
    };

    explicit ScreenSender(QWidget* parent);
    ScreenSender(QWidget* parent, Services services);
    ~ScreenSender();

    // Runs the send modally; returns when it has ended and the progress has closed.
    ScreenSendWorker::Outcome Send(const ScreenSendJob& job);
    cardsend::SendProgressDialog& Progress() { return *m_progress; }
    // Writes the screen into `pdtPath` through the same chain, on this thread.
    ScreenExport::Result Export(const ScreenSendJob& job, unsigned extraFlags, bool swapPorts,
                                const std::filesystem::path& pdtPath);
    // Has the controller manager load the file (the command pipe's request 1); false
    // when it is not there to be told.
    bool HandToControllerManager(const std::filesystem::path& pdtPath);

private:
    std::filesystem::path SendFolder() const;

    Services m_services;
    std::unique_ptr<controllerpipes::IControllerPipes> m_ownPipes;
    std::unique_ptr<IScreenSendChain> m_ownChain;
    std::unique_ptr<cardsend::SendProgressDialog> m_progress;
};

}  // namespace vesperon
