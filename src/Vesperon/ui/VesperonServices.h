#pragma once
// What every class of the large-screen designer reaches without holding a pointer of
// its own: the host, the module's texts and picture folder.

#include <QString>

class IPluginHost;

namespace vesperon {

inline constexpr const char* CLSID_VESPERON = "78C6259F-E2A0-49fe-8360-CD0109DC100A";

void SetHost(IPluginHost* host);
IPluginHost* GetHost();

// The text of `key` in `section` from the language service; empty when there is none.
QString LoadLargeScreenText(const wchar_t* section, const wchar_t* key);
// The text of `key` in the section "Vesperon"; `fallback` when there is none.
QString LargeScreenTextOr(const wchar_t* key, const QString& fallback);
// Modules/Vesperon/ below the program folder, with the trailing slash.
QString PluginFolder();

}  // namespace vesperon
