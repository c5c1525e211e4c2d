/*
 * Keeps the one host pointer that the module's classes share and looks up services through it.
 * SetHost has to run first: until then the texts come back as their fallbacks and NotifyService
 * yields null.
 */
#include "Tesmara/ui/ModuleServices.h"

#include "common/IMultilingualInterface.h"
#include "common/INotifyService.h"
#include "common/PluginInterfaces.h"
#include "common/SupportHelpers.h"

namespace tesmara {
namespace {

IPluginHost* g_host = nullptr;
constexpr const char* kLanguageClsid = "2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51";

}  // namespace

void SetHost(IPluginHost* host) { g_host = host; }
IPluginHost* GetHost() { return g_host; }

QString LoadModuleDesignText(const wchar_t* key, const QString& fallback)
{
    if (!g_host)
        return fallback;
    void* out = nullptr;
    if (!g_host->QueryPlugin(kLanguageClsid, IID_MULTILINGUAL, &out) || !out)
        return fallback;
    // The void pointer is turned back into IBaseInterface first, because it carries no type from
    // which a cast straight to the derived interface could adjust the address.
    auto* language = static_cast<IMultilingualInterface*>(static_cast<IBaseInterface*>(out));
    wchar_t buffer[520] = {};
    // An empty text counts as missing, so the fallback is used for it too.
    if (!language->GetString(L"Tesmara", key, buffer, 520) || buffer[0] == 0)
        return fallback;
    return QString::fromWCharArray(buffer);
}

QString PluginFolder() { return QString::fromStdWString(GetModuleFolder(L"Tesmara")); }

INotifyService* NotifyService()
{
    if (!g_host)
        return nullptr;
    void* out = nullptr;
    if (!g_host->QueryPlugin(CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &out) || !out)
        return nullptr;
    return static_cast<INotifyService*>(static_cast<IBaseInterface*>(out));
}

}  // namespace tesmara
