#pragma once
// The outside settings dialog plug-in: the host's ShowPluginSettings of this GUID
// runs the dialog that shows every loaded plug-in's settings page.

constexpr const char* CLSID_SETTINGS_DIALOG = "724CC796-340C-4f7a-9362-5D3A48F6B500";
