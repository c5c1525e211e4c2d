/*
 * Runs the send as a fixed sequence in which each step needs the one before it: find the device,
 * check the default box, write the port files, combine them, load the result. Steps returns at the
 * first failure or cancel, and Run hands it to the base class as a callable together with the port
 * files to remove. Pipe session, text display and polling come from the base class.
 */
#include "Vesperon/send/ScreenSendWorker.h"

#include "Vesperon/model/BoxDesignFile.h"
#include "common/SendChainFolder.h"
#include "platform/WidePath.h"


namespace vesperon {

// The base is initialised before m_services, so it reads its parts of services before the move
// empties them.
ScreenSendWorker::ScreenSendWorker(Services services)
    : CardSendRun({services.progress, services.text, services.pause, services.sendFolder, services.syncPollRounds}), m_services(std::move(services))
{
}

ScreenSendWorker::Outcome ScreenSendWorker::Run(const ScreenSendJob& job)
{
    return RunRemovingChainFiles({sendchain::kPort0File, sendchain::kPort1File}, [&] { return Steps(job); });
}

ScreenSendWorker::Outcome ScreenSendWorker::Steps(const ScreenSendJob& job)
{
    cardsend::DetectedDevice device;  // its card counts play no part: the chart says which cards there are
    // A value comes back only when the run has to end here, and it is passed on unchanged.
    if (const auto failed = OpenAndDetect(
            *m_services.pipes, device,
            {L"IDS_SCREEN_SETTING_STARTDETECTDEVICEINFO", L"IDS_SCREEN_SETTING_CONNPLUGINLOADFIALED",
             L"IDS_SCREEN_SETTING_SENDDATAFAILED_STATUS1", L"IDS_SCREEN_SETTING_SENDDATAFAILED_STATUS2",
             L"IDS_SCREEN_SETTING_NOFINDSENDDEVICE"}))
        return *failed;

    Show(Text(L"IDS_SCREEN_SETTING_STARTCOMPDT"));
    const std::filesystem::path& temp = SendFolder();
    if (temp.empty())
        return Fail(L"IDS_SCREEN_SETTING_SAVEFAILED");
    if (Cancelled())
        return Cancel();
    std::wstring why;
    // Tests that the file can be read; the design itself is not kept.
    if (!LoadBoxDesign(platform::PathFromWide(job.defaultBoxPath), why))
        return Fail(L"IDS_SCREEN_SETTING_PDTPARSERFAILED");

    unsigned portFlags = 0;
    const std::vector<PortScreenCell>* lists[2] = {&job.p0Cells, &job.p1Cells};
    for (unsigned port = 0; port < 2; ++port) {
        if (lists[port]->empty())
            continue;
        PortScreenRequest request;
        request.cells = *lists[port];
        request.name = port == 0 ? L"P0Screen" : L"P1Screen";
        request.defaultBoxPath = job.defaultBoxPath;
        // Bit 0 stands for P0 and bit 1 for P1, so a chart with cards on P1 alone gives 2 and one
        // with cards on both gives 3.
        portFlags |= 1u << port;
        if (Cancelled())
            return Cancel();
        if (!WriteFresh(temp / platform::PathFromWide(request.name + L".LDT"), [&] { return m_services.chain->WritePortScreen(request); }))
            return Fail(L"IDS_SCREEN_SETTING_SAVEFAILED");
    }
    // A chart without cards has nothing to send: the physical-screen designer refuses it.
    const std::filesystem::path pdtPath = temp / sendchain::kScreenFile;
    // Cancel requests are looked at between the designer calls, before each port file and once
    // more before the combining.
    if (Cancelled())
        return Cancel();
    if (portFlags == 0 || !WriteFresh(pdtPath, [&] { return m_services.chain->CombineScreens(portFlags, pdtPath); }))
        return Fail(L"IDS_SCREEN_SETTING_SAVEFAILED");

    // The count passed is the chart's total over both ports: 3 cards on P0 and 2 on P1 give 5.
    return LoadAndSync(pdtPath, static_cast<uint16_t>(job.p0Cells.size() + job.p1Cells.size()),
                       {L"IDS_SCREEN_SETTING_STARTLOADREVCARDDATA", L"IDS_SCREEN_SETTING_SAVEFAILED",
                        L"IDS_SCREEN_SETTING_SENDDATAFAILED", L"IDS_SCREEN_SETTING_FORMAT_SENDSTATUS",
                        L"IDS_SCREEN_SETTING_SENDFINISHED"});
}

}  // namespace vesperon
