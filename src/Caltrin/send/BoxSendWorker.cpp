#include "Caltrin/send/BoxSendWorker.h"

#include "common/SendChainFolder.h"

#include <system_error>

namespace caltrin {
namespace {

constexpr int kFailurePauseMs = 2000;
using Session = cardsend::CommandPipeSession;

}  // namespace

BoxSendWorker::BoxSendWorker(Services services) : m_services(std::move(services)) {}

BoxSendWorker::Outcome BoxSendWorker::Fail(const wchar_t* key)
{
    Show(m_services.text(key));
    m_services.progress->SetPosition(100);
    m_services.pause(kFailurePauseMs);
    m_pipe.reset();
    m_services.progress->Finish();
    return Outcome::Failed;
}

BoxSendWorker::Outcome BoxSendWorker::Cancel()
{
    m_pipe.reset();
    m_services.progress->Finish();
    return Outcome::Cancelled;
}

BoxSendWorker::Outcome BoxSendWorker::Run(uint16_t videoFrameRate)
{
    m_driverSwitched = false;
    const Outcome outcome = Steps(videoFrameRate);
    // The chain's files are this run's alone; the physical-screen file stays only as
    // the driver the controller manager was told to load.
    std::error_code error;
    const std::filesystem::path& folder = m_services.sendFolder;
    if (!folder.empty()) {
        for (const char* name : {sendchain::kBoxFile, sendchain::kPort0File, sendchain::kPort1File})
            std::filesystem::remove(folder / name, error);
        if (!m_driverSwitched)
            std::filesystem::remove(folder / sendchain::kScreenFile, error);
    }
    return outcome;
}

BoxSendWorker::Outcome BoxSendWorker::Steps(uint16_t videoFrameRate)
{
    ISendProgress& progress = *m_services.progress;
    m_pipe.reset();
    Show(m_services.text(L"IDS_BOX_SETTING_STARTDETECTDEVICEINFO"));

    if (Cancelled())
        return Cancel();
    m_pipe = std::make_unique<Session>(*m_services.pipes, progress);
    if (!m_pipe->Open())
        return Fail(L"IDS_BOX_SETTING_CONNMODULELOADFAILED");

    if (Cancelled())
        return Cancel();
    cardsend::DetectedDevice device;
    switch (m_pipe->Detect(device)) {
    case Session::Result::Done: break;
    case Session::Result::Cancelled: return Cancel();
    default: return Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");
    }
    if (device.deviceCount == 0)
        return Fail(L"IDS_BOX_SETTING_NOFINDSENDCARD");

    const uint16_t p0Cards = device.p0Cards;
    const uint16_t p1Cards = device.p1Cards;
    Show(CardLine(m_services.text(L"IDS_BOX_SETTING_SENDCARDFORMATINFO"), device.id.data(), p0Cards, p1Cards));
    if (p0Cards == 0 && p1Cards == 0) {
        progress.SetPosition(100);
        m_services.pause(kFailurePauseMs);
        m_pipe.reset();
        progress.Finish();
        return Outcome::NoCards;
    }

    Show(m_services.text(L"IDS_BOX_SETTING_STARTCREATEPDT"));
    const std::filesystem::path& temp = m_services.sendFolder;
    std::error_code error;
    if (temp.empty())
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    const std::filesystem::path boxPath = temp / sendchain::kBoxFile;

    // A box file left by an earlier run must never be taken for this box: it goes
    // first, and only a file the box designer wrote now is loaded.
    std::filesystem::remove(boxPath, error);
    if (Cancelled())
        return Cancel();
    if (m_services.chain->WriteBoxFile(videoFrameRate, boxPath) != 0 || !std::filesystem::is_regular_file(boxPath, error))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    if (Cancelled())
        return Cancel();
    uint16_t width = 0;
    uint16_t height = 0;
    if (!m_services.chain->LoadBox(boxPath, width, height))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");

    unsigned portFlags = 0;
    const uint16_t cards[2] = {p0Cards, p1Cards};
    for (uint16_t port = 0; port < 2; ++port) {
        if (cards[port] == 0)
            continue;
        PortScreenRequest request;
        request.name = port == 0 ? L"P0Screen" : L"P1Screen";
        request.defaultBoxPath = boxPath.wstring();
        for (uint16_t n = 1; n <= cards[port]; ++n) {
            PortScreenCell cell;
            cell.number = n;
            cell.port = port;
            cell.width = width;
            cell.height = height;
            request.cells.push_back(cell);
        }
        portFlags |= 1u << port;
        if (Cancelled())
            return Cancel();
        const std::filesystem::path written = temp / (request.name + L".LDT");
        std::filesystem::remove(written, error);
        if (m_services.chain->WritePortScreen(request) != 0 || !std::filesystem::is_regular_file(written, error))
            return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    }
    const std::filesystem::path pdtPath = temp / sendchain::kScreenFile;
    if (Cancelled())
        return Cancel();
    std::filesystem::remove(pdtPath, error);
    if (m_services.chain->CombineScreens(portFlags, pdtPath) != 0 || !std::filesystem::is_regular_file(pdtPath, error))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");

    const std::string ansi = Session::DriverPath(pdtPath);
    if (ansi.empty())
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    Show(m_services.text(L"IDS_BOX_SETTING_STARTLOADBOXDATA"));
    if (Cancelled())
        return Cancel();
    m_driverSwitched = true;  // from here on the controller manager may name the file
    if (m_pipe->SwitchDriver(ansi) != Session::Result::Done)
        return Cancelled() ? Cancel() : Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");

    const std::wstring statusFormat = m_services.text(L"IDS_BOX_SETTING_SENDSTATUSPROMPT");
    const uint8_t noId[8] = {};
    Show(CardLine(statusFormat, noId, static_cast<uint16_t>(p0Cards + p1Cards), 0));
    switch (m_pipe->WaitForSync([&](uint32_t count) { Show(CardLine(statusFormat, noId, static_cast<uint16_t>(count), 0)); },
                                m_services.pause)) {
    case Session::Result::Done: break;
    case Session::Result::Cancelled: return Cancel();
    default: return Fail(L"IDS_BOX_SETTING_SENDDATAFAILED");
    }
    m_pipe.reset();
    Show(m_services.text(L"IDS_BOX_SETTING_SENDFINISHED"));
    progress.SetPosition(100);
    m_services.pause(kFailurePauseMs);
    progress.Finish();
    return Outcome::Sent;
}

}  // namespace caltrin
