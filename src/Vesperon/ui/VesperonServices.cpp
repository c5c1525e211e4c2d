/*
 * Holds the host pointer for the whole module and fetches translated texts through it. SetHost
 * must run first: until then the text lookups find nothing and callers get their fallback.
 */
#include "Vesperon/ui/VesperonServices.h"

#include "common/IMultilingualInterface.h"
#include "common/PluginInterfaces.h"
#include "common/SupportHelpers.h"

namespace vesperon {
namespace {

IPluginHost* g_host = nullptr;
constexpr const char* kLanguageClsid = "2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51";

}  // namespace

void SetHost(IPluginHost* host) { g_host = host; }
IPluginHost* GetHost() { return g_host; }

QString LoadLargeScreenText(const wchar_t* section, const wchar_t* key)
{
    if (!g_host)
        return {};
    void* out = nullptr;
    // A refused query and a null result are treated alike, as no language service.
    if (!g_host->QueryPlugin(kLanguageClsid, IID_MULTILINGUAL, &out) || !out)
        return {};
    // The void pointer is read as the base interface first, and only then cast down to the
    // language interface.
    auto* language = static_cast<IMultilingualInterface*>(static_cast<IBaseInterface*>(out));
    wchar_t buffer[520] = {};
    if (!language->GetString(section, key, buffer, 520))
        return {};
    return QString::fromWCharArray(buffer);
}

QString LargeScreenTextOr(const wchar_t* key, const QString& fallback)
{
    const QString text = LoadLargeScreenText(L"Vesperon", key);
    return text.isEmpty() ? fallback : text;
}

QString PluginFolder() { return QString::fromStdWString(GetModuleFolder(L"Vesperon")); }

}  // namespace vesperon
