/*
 * Builds the driver file in two stages: one file per port that has cards, then one call that
 * combines them. Compose does the work and returns at the first step that fails, while Run wraps
 * it so that the port files are removed after each of its returns. Success is judged by the
 * designer's result and by the file being there on disk.
 */
#include "Vesperon/send/ScreenExport.h"

#include "Vesperon/model/BoxDesignFile.h"
#include "common/SendChainFolder.h"
#include "platform/WidePath.h"

#include <system_error>

namespace vesperon {
namespace {

ScreenExport::Result Compose(const ScreenSendJob& job, IScreenSendChain& chain, const std::filesystem::path& folder,
                             unsigned extraFlags, bool swapPorts, const std::filesystem::path& pdtPath)
{
    std::wstring why;
    // The loaded design is dropped, as only its being readable matters here; the designer is given
    // the path.
    if (!LoadBoxDesign(platform::PathFromWide(job.defaultBoxPath), why))
        return ScreenExport::Result::BoxUnreadable;
    if (folder.empty() || pdtPath.empty())
        return ScreenExport::Result::Failed;
    std::error_code error;
    unsigned portFlags = 0;
    const std::vector<PortScreenCell>* lists[2] = {&job.p0Cells, &job.p1Cells};
    // Only the pointers change places, so from here on the index means the port written. With
    // cards on P0 alone and a swap, lists[1] holds them, P1Screen.LDT is written and portFlags
    // becomes 2.
    if (swapPorts)
        std::swap(lists[0], lists[1]);
    for (unsigned port = 0; port < 2; ++port) {
        if (lists[port]->empty())
            continue;
        PortScreenRequest request;
        request.cells = *lists[port];
        request.name = port == 0 ? L"P0Screen" : L"P1Screen";
        request.defaultBoxPath = job.defaultBoxPath;
        portFlags |= 1u << port;
        const std::filesystem::path written = folder / platform::PathFromWide(request.name + L".LDT");
        // A file left from an earlier run would otherwise satisfy the existence test below.
        std::filesystem::remove(written, error);
        if (chain.WritePortScreen(request) != 0 || !std::filesystem::is_regular_file(written, error))
            return ScreenExport::Result::Failed;
    }
    // The port bits are tested before the extra ones are merged in, so extra flags alone never
    // start the combining.
    if (portFlags == 0 || chain.CombineScreens(portFlags | extraFlags, pdtPath) != 0 ||
        !std::filesystem::is_regular_file(pdtPath, error))
        return ScreenExport::Result::Failed;
    return ScreenExport::Result::Written;
}

}  // namespace

ScreenExport::Result ScreenExport::Run(const ScreenSendJob& job, IScreenSendChain& chain,
                                       const std::filesystem::path& sendFolder, unsigned extraFlags, bool swapPorts,
                                       const std::filesystem::path& pdtPath)
{
    const Result result = Compose(job, chain, sendFolder, extraFlags, swapPorts, pdtPath);
    std::error_code error;
    // With an empty folder the bare names would be taken relative to the current directory.
    if (!sendFolder.empty())
        for (const char* name : {sendchain::kPort0File, sendchain::kPort1File})
            std::filesystem::remove(sendFolder / name, error);
    return result;
}

}  // namespace vesperon
