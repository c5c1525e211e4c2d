#pragma once
// What every class of the module designer reaches without holding a pointer of its
// own: the host, the module's texts, its picture folder and the notification bus.

#include <QString>

class INotifyService;
class IPluginHost;

namespace tesmara {

inline constexpr const char* CLSID_TESMARA = "7B466530-8CCF-4c48-AB8A-0F8F1F0E0C71";

void SetHost(IPluginHost* host);
IPluginHost* GetHost();

// The text of an IDS_ key of the section "Tesmara"; `fallback` when there is none.
QString LoadModuleDesignText(const wchar_t* key, const QString& fallback = QString());
// Modules/Tesmara/ below the program folder, with the trailing slash.
QString PluginFolder();
// The notification bus's service; null without a host or service.
INotifyService* NotifyService();

}  // namespace tesmara
