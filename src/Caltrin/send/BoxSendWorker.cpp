/*
 * Sends a box to the cards in a fixed chain where a stage works from what the stage before it
 * left: detect the cards, write the box file, read it back, write a screen per port with cards,
 * combine the screens, load the result. Run wraps Steps so that the temporary files go however
 * Steps ends. A failed stage, or a cancel request seen between stages, returns at once, so no
 * later stage meets a half-built input.
 */
#include "Caltrin/send/BoxSendWorker.h"

#include "common/SendChainFolder.h"
#include "platform/WidePath.h"

namespace caltrin {

// The base is initialised before m_services, so it copies its share of the services before the
// rest is moved from. The pipes and chain pointers must be set before Run, which uses both.
BoxSendWorker::BoxSendWorker(Services services)
    : CardSendRun({services.progress, services.text, services.pause, services.sendFolder, services.syncPollRounds}), m_services(std::move(services))
{
}

BoxSendWorker::Outcome BoxSendWorker::Run(uint16_t videoFrameRate)
{
    // The two port names here must agree with the names Steps builds from request.name, or a
    // port's screen would stay behind.
    return RunRemovingChainFiles({sendchain::kBoxFile, sendchain::kPort0File, sendchain::kPort1File},
                                 [&] { return Steps(videoFrameRate); });
}

BoxSendWorker::Outcome BoxSendWorker::Steps(uint16_t videoFrameRate)
{
    cardsend::DetectedDevice device;
    if (const auto failed = OpenAndDetect(*m_services.pipes, device,
                                          {L"IDS_BOX_SETTING_STARTDETECTDEVICEINFO", L"IDS_BOX_SETTING_CONNMODULELOADFAILED",
                                           L"IDS_BOX_SETTING_SENDDATAFAILED", L"IDS_BOX_SETTING_SENDDATAFAILED",
                                           L"IDS_BOX_SETTING_NOFINDSENDCARD"}))
        return *failed;

    const uint16_t p0Cards = device.p0Cards;
    const uint16_t p1Cards = device.p1Cards;
    Show(CardLine(Text(L"IDS_BOX_SETTING_SENDCARDFORMATINFO"), device.id.data(), p0Cards, p1Cards));
    // Tested before any file is asked for, so a sender without cards starts none of the designers.
    if (p0Cards == 0 && p1Cards == 0)
        return NothingToSend();

    Show(Text(L"IDS_BOX_SETTING_STARTCREATEPDT"));
    const std::filesystem::path& temp = SendFolder();
    if (temp.empty())
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    const std::filesystem::path boxPath = temp / sendchain::kBoxFile;

    // A box file left by an earlier run must never be taken for this box: only a file
    // the box designer wrote now is loaded.
    if (Cancelled())
        return Cancel();
    if (!WriteFresh(boxPath, [&] { return m_services.chain->WriteBoxFile(videoFrameRate, boxPath); }))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    if (Cancelled())
        return Cancel();
    // The size comes from the file just read back, and every cell on both ports is given it.
    uint16_t width = 0;
    uint16_t height = 0;
    if (!m_services.chain->LoadBox(boxPath, width, height))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");

    unsigned portFlags = 0;
    const uint16_t cards[2] = {p0Cards, p1Cards};
    // With 2 cards on port 0 and none on port 1, only P0Screen is written, with cells 1 and 2, and
    // portFlags ends as 1. Cards on both ports give 3. Cell numbers start at 1 again on port 1.
    for (uint16_t port = 0; port < 2; ++port) {
        if (cards[port] == 0)
            continue;
        PortScreenRequest request;
        request.name = port == 0 ? L"P0Screen" : L"P1Screen";
        request.defaultBoxPath = platform::WideFromPath(boxPath);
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
        if (!WriteFresh(temp / platform::PathFromWide(request.name + L".LDT"), [&] { return m_services.chain->WritePortScreen(request); }))
            return Fail(L"IDS_BOX_SETTING_SENDFAILED");
    }
    const std::filesystem::path pdtPath = temp / sendchain::kScreenFile;
    if (Cancelled())
        return Cancel();
    if (!WriteFresh(pdtPath, [&] { return m_services.chain->CombineScreens(portFlags, pdtPath); }))
        return Fail(L"IDS_BOX_SETTING_SENDFAILED");

    // The count covers both ports: 2 cards on P0 and 1 on P1 make 3.
    return LoadAndSync(pdtPath, static_cast<uint16_t>(p0Cards + p1Cards),
                       {L"IDS_BOX_SETTING_STARTLOADBOXDATA", L"IDS_BOX_SETTING_SENDFAILED", L"IDS_BOX_SETTING_SENDDATAFAILED",
                        L"IDS_BOX_SETTING_SENDSTATUSPROMPT", L"IDS_BOX_SETTING_SENDFINISHED"});
}

}  // namespace caltrin
