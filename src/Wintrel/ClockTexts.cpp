/*
 * Fetches the date format and weekday names from the host's language service and keeps one copy
 * for the module. ModuleClockTexts loads it under a mutex and hands out shared pointers to const,
 * so readers need no lock and a reset does not take the texts from them.
 */
#include "Wintrel/ClockTexts.h"

#include "common/IMultilingualInterface.h"
#include "common/PluginInterfaces.h"
#include "common/WintrelIds.h"

#include <mutex>

namespace wintrel {

namespace {

constexpr int kLanguageBuffer = 520;
constexpr size_t kDateFormatLimit = 127;

std::mutex g_textsLock;
std::shared_ptr<const ClockTexts> g_texts;

std::wstring Lookup(IMultilingualInterface* language, const std::wstring& key)
{
    wchar_t buffer[kLanguageBuffer] = {};
    if (!language->GetString(WINTREL_MODULE_NAME, key.c_str(), buffer, kLanguageBuffer))
        return {};
    // Keeps the text terminated even when the service fills the whole buffer.
    buffer[kLanguageBuffer - 1] = L'\0';
    return buffer;
}

}  // namespace

ClockTexts ReadClockTexts(IPluginHost* host)
{
    ClockTexts texts;
    if (!host)
        return texts;
    void* object = nullptr;
    if (!host->QueryPlugin(CLSID_MULTILINGUAL, IID_MULTILINGUAL, &object) || !object)
        return texts;
    auto* language = static_cast<IMultilingualInterface*>(static_cast<IBaseInterface*>(object));
    texts.dateFormat = Lookup(language, WINTREL_KEY_DATE_FORMAT).substr(0, kDateFormatLimit);
    for (int d = 0; d < 7; ++d)
        texts.weekdays[d] = Lookup(language, WINTREL_KEY_WEEK_PREFIX + std::to_wstring(d));
    // The texts are copies by now, so they outlive the interface.
    language->Release();
    return texts;
}

std::shared_ptr<const ClockTexts> ModuleClockTexts(IPluginHost* host)
{
    std::lock_guard<std::mutex> lock(g_textsLock);
    if (!g_texts && host)
        g_texts = std::make_shared<const ClockTexts>(ReadClockTexts(host));
    // This empty object is not stored, so a later call with a host still loads.
    if (!g_texts)
        return std::make_shared<const ClockTexts>();
    return g_texts;
}

void ResetModuleClockTextsForTest()
{
    std::lock_guard<std::mutex> lock(g_textsLock);
    g_texts.reset();
}

}  // namespace wintrel
