#include "Vesperon/send/ScreenSendWorker.h"

#include "Vesperon/model/BoxDesignFile.h"
#include "common/SendChainFolder.h"

#include <system_error>

namespace vesperon {
namespace {

constexpr int kFailurePauseMs = 2000;
using Session = cardsend::CommandPipeSession;

}  // namespace

ScreenSendWorker::ScreenSendWorker(Services services) : m_services(std::move(services)) {}

ScreenSendWorker::Outcome ScreenSendWorker::Fail(const wchar_t* key)
{
    Show(m_services.text(key));
    m_services.progress->SetPosition(100);
    m_services.pause(kFailurePauseMs);
    m_pipe.reset();
    m_services.progress->Finish();
    return Outcome::Failed;
}

ScreenSendWorker::Outcome ScreenSendWorker::Cancel()
{
    m_pipe.reset();
    m_services.progress->Finish();
    return Outcome::Cancelled;
}

ScreenSendWorker::Outcome ScreenSendWorker::Run(const ScreenSendJob& job)
{
    m_driverSwitched = false;
    const Outcome outcome = Steps(job);
    std::error_code error;
    const std::filesystem::path& folder = m_services.sendFolder;
    if (!folder.empty()) {
        for (const char* name : {sendchain::kPort0File, sendchain::kPort1File})
            std::filesystem::remove(folder / name, error);
        if (!m_driverSwitched)
            std::filesystem::remove(folder / sendchain::kScreenFile, error);
    }
    return outcome;
}

ScreenSendWorker::Outcome ScreenSendWorker::Steps(const ScreenSendJob& job)
{
    cardsend::ISendProgress& progress = *m_services.progress;
    m_pipe.reset();
    Show(m_services.text(L"IDS_SCREEN_SETTING_STARTDETECTDEVICEINFO"));

    if (Cancelled())
        return Cancel();
    m_pipe = std::make_unique<Session>(*m_services.pipes, progress);
    if (!m_pipe->Open())
        return Fail(L"IDS_SCREEN_SETTING_CONNPLUGINLOADFIALED");
    if (Cancelled())
        return Cancel();
    cardsend::DetectedDevice device;
    switch (m_pipe->Detect(device)) {
    case Session::Result::Done: break;
    case Session::Result::Cancelled: return Cancel();
    case Session::Result::WriteFailed: return Fail(L"IDS_SCREEN_SETTING_SENDDATAFAILED_STATUS1");
    default: return Fail(L"IDS_SCREEN_SETTING_SENDDATAFAILED_STATUS2");
    }
    if (device.deviceCount == 0)
        return Fail(L"IDS_SCREEN_SETTING_NOFINDSENDDEVICE");

    Show(m_services.text(L"IDS_SCREEN_SETTING_STARTCOMPDT"));
    const std::filesystem::path& temp = m_services.sendFolder;
    if (temp.empty())
        return Fail(L"IDS_SCREEN_SETTING_SAVEFAILED");
    if (Cancelled())
        return Cancel();
    std::wstring why;
    if (!LoadBoxDesign(job.defaultBoxPath, why))
        return Fail(L"IDS_SCREEN_SETTING_PDTPARSERFAILED");

    std::error_code error;
    unsigned portFlags = 0;
    const std::vector<PortScreenCell>* lists[2] = {&job.p0Cells, &job.p1Cells};
    for (unsigned port = 0; port < 2; ++port) {
        if (lists[port]->empty())
            continue;
        PortScreenRequest request;
        request.cells = *lists[port];
        request.name = port == 0 ? L"P0Screen" : L"P1Screen";
        request.defaultBoxPath = job.defaultBoxPath;
        portFlags |= 1u << port;
        if (Cancelled())
            return Cancel();
        const std::filesystem::path written = temp / (request.name + L".LDT");
        std::filesystem::remove(written, error);
        if (m_services.chain->WritePortScreen(request) != 0 || !std::filesystem::is_regular_file(written, error))
            return Fail(L"IDS_SCREEN_SETTING_SAVEFAILED");
    }
    // A chart without cards has nothing to send: the physical-screen designer refuses it.
    const std::filesystem::path pdtPath = temp / sendchain::kScreenFile;
    if (Cancelled())
        return Cancel();
    std::filesystem::remove(pdtPath, error);
    if (portFlags == 0 || m_services.chain->CombineScreens(portFlags, pdtPath) != 0 ||
        !std::filesystem::is_regular_file(pdtPath, error))
        return Fail(L"IDS_SCREEN_SETTING_SAVEFAILED");

    const std::string ansi = Session::DriverPath(pdtPath);
    if (ansi.empty())
        return Fail(L"IDS_SCREEN_SETTING_SAVEFAILED");
    Show(m_services.text(L"IDS_SCREEN_SETTING_STARTLOADREVCARDDATA"));
    if (Cancelled())
        return Cancel();
    m_driverSwitched = true;  // from here on the controller manager may name the file
    if (m_pipe->SwitchDriver(ansi) != Session::Result::Done)
        return Cancelled() ? Cancel() : Fail(L"IDS_SCREEN_SETTING_SENDDATAFAILED");

    const std::wstring statusFormat = m_services.text(L"IDS_SCREEN_SETTING_FORMAT_SENDSTATUS");
    const uint8_t noId[8] = {};
    const auto cards = static_cast<uint16_t>(job.p0Cells.size() + job.p1Cells.size());
    Show(Session::CardLine(statusFormat, noId, cards, 0));
    switch (m_pipe->WaitForSync(
        [&](uint32_t count) { Show(Session::CardLine(statusFormat, noId, static_cast<uint16_t>(count), 0)); },
        m_services.pause)) {
    case Session::Result::Done: break;
    case Session::Result::Cancelled: return Cancel();
    default: return Fail(L"IDS_SCREEN_SETTING_SENDDATAFAILED");
    }
    m_pipe.reset();
    Show(m_services.text(L"IDS_SCREEN_SETTING_SENDFINISHED"));
    progress.SetPosition(100);
    m_services.pause(kFailurePauseMs);
    progress.Finish();
    return Outcome::Sent;
}

}  // namespace vesperon
