/*
 * Carries out the two steps of a send: writing a port's screen file directly, and having another
 * plug-in combine the screens through a synchronous notification whose result is passed back.
 */
#include "Vesperon/ui/ChartSendChain.h"

#include "Vesperon/model/TempScreenFile.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/INotifyService.h"
#include "common/SupportHelpers.h"
#include "common/design/DesignPluginIds.h"
#include "common/design/IDesignUIPlugin.h"
#include "platform/WidePath.h"

namespace vesperon {

ChartSendChain::ChartSendChain(std::function<std::filesystem::path()> sendFolder, std::wstring modelList)
    : m_sendFolder(std::move(sendFolder)), m_modelList(std::move(modelList))
{
}

int ChartSendChain::WritePortScreen(const PortScreenRequest& request)
{
    const std::filesystem::path folder = m_sendFolder();
    // The folder is asked for on each call, and an empty one ends the step before anything is
    // written.
    if (folder.empty())
        return TempScreenFile::kNotWritten;
    std::wstring error;
    return TempScreenFile::Write(request, folder, m_modelList, error);
}

int ChartSendChain::CombineScreens(unsigned portFlags, const std::filesystem::path& pdtPath)
{
    INotifyService* service = GetNotifyService(GetHost());
    if (!service)
        return -1;
    // Kept in a local because Send receives a bare pointer into it, valid only until this function
    // returns.
    const std::wstring path = platform::WideFromPath(pdtPath);
    const int result = service->Send(design_ids::kRenquistClsid, DESIGN_NOTIFY_EXPORT_FILE,
                                     static_cast<WPARAM>(portFlags), reinterpret_cast<LPARAM>(path.c_str()));
    // Gives back the service reference, after the result has been stored.
    service->Release();
    return result;
}

}  // namespace vesperon
