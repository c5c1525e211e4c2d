/*
 * Joins the chart's send, export and hand-over to one set of services. The constructor fills the
 * services the caller left out, and the methods then use them without further checks. Send runs a
 * worker under the progress dialog, Export writes through the same chain and folder without the
 * dialog, and HandToControllerManager opens a command session of its own.
 */
#include "Vesperon/ui/ScreenSender.h"

#include "Vesperon/ui/ChartSendChain.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/SendChainFolder.h"
#include "common/design/SharedDesignFiles.h"
#include "common/design/lib/ControllerModelFile.h"
#include "common/widgets/SendProgressDialog.h"

#include <chrono>
#include <thread>

namespace vesperon {
namespace {

// The file handed over with the progress of a send that no one can cancel.
struct NoProgress final : cardsend::ISendProgress {
    void ShowMessage(const std::wstring&) override {}
    void SetPosition(int) override {}
    bool CancelRequested() const override { return false; }
    void Finish() override {}
};

}  // namespace

ScreenSender::ScreenSender(QWidget* parent) : ScreenSender(parent, Services()) {}

ScreenSender::ScreenSender(QWidget* parent, Services services)
    : m_services(std::move(services)),
      // The progress's Cancel texts are the box designer's; it waits for the worker.
      m_progress(std::make_unique<cardsend::SendProgressDialog>(
          parent, cardsend::SendProgressDialog::Options{
                      .text =
                          [](const wchar_t* key) {
                              // The section name is looked up at the first text request and kept
                              // for the life of the program.
                              static const std::wstring section = designshare::TextSection(
                                  designshare::SharedFile::BoxDesignerTexts, "Vesperon");
                              return LoadLargeScreenText(section.c_str(), key).toStdWString();
                          },
                      .forcedStop = {},
                      .clock = {}}))
{
    // The worker gets raw pointers, so a default object is owned by a member beside them and lives
    // as long as the sender. Objects passed in by the caller stay the caller's and must outlive
    // the sender.
    if (!m_services.pipes) {
        m_ownPipes = std::make_unique<controllerpipes::CLocalControllerPipes>();
        m_services.pipes = m_ownPipes.get();
    }
    if (!m_services.chain) {
        // The chain asks for the folder through the captured `this`, so it is tied to this one
        // object; the unique_ptr members already rule out copying.
        m_ownChain = std::make_unique<ChartSendChain>([this] { return SendFolder(); },
                                                      design::ControllerModelFile::DefaultPath("Vesperon"));
        m_services.chain = m_ownChain.get();
    }
    if (!m_services.text)
        m_services.text = [](const wchar_t* key) {
            const QString text = LoadLargeScreenText(L"Vesperon", key);
            // A missing text shows its key instead of an empty message.
            return text.isEmpty() ? std::wstring(key) : text.toStdWString();
        };
    if (!m_services.pause)
        m_services.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

// Defined here because the header only forward-declares SendProgressDialog, and unique_ptr needs
// the complete type to delete it.
ScreenSender::~ScreenSender() = default;

ScreenSendWorker::Outcome ScreenSender::Send(const ScreenSendJob& job)
{
    ScreenSendWorker::Services s;
    s.pipes = m_services.pipes;
    s.chain = m_services.chain;
    s.progress = m_progress.get();
    s.text = m_services.text;
    s.pause = m_services.pause;
    s.syncPollRounds = m_services.syncPollRounds;
    s.sendFolder = SendFolder();
    ScreenSendWorker worker(std::move(s));
    // Failed is the answer if the dialog returns without having run the worker. The lambda writes
    // to this local by reference, so Run may return only once the worker has ended.
    ScreenSendWorker::Outcome outcome = ScreenSendWorker::Outcome::Failed;
    m_progress->Run([&] { outcome = worker.Run(job); });
    return outcome;
}

std::filesystem::path ScreenSender::SendFolder() const
{
    return m_services.sendFolder.empty() ? sendchain::Folder() : m_services.sendFolder;
}

ScreenExport::Result ScreenSender::Export(const ScreenSendJob& job, unsigned extraFlags, bool swapPorts,
                                          const std::filesystem::path& pdtPath)
{
    return ScreenExport::Run(job, *m_services.chain, SendFolder(), extraFlags, swapPorts, pdtPath);
}

bool ScreenSender::HandToControllerManager(const std::filesystem::path& pdtPath)
{
    // Declared before the session, which is given a reference to it, so that it is destroyed after
    // the session.
    const NoProgress progress;
    cardsend::CommandPipeSession session(*m_services.pipes, progress);
    const std::string ansi = cardsend::CommandPipeSession::DriverPath(pdtPath);
    // The order matters: a path without an ANSI form ends the call before a pipe is opened, and
    // the driver is switched only in an open session.
    return !ansi.empty() && session.Open() && session.SwitchDriver(ansi) == cardsend::CommandPipeSession::Result::Done;
}

}  // namespace vesperon
