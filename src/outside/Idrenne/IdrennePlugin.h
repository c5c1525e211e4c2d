#pragma once
// Stand-in of the outside settings-dialog plug-in: its modal run (the host's
// ShowPluginSettings) shows the settings pages of every loaded plug-in in one
// dialog.

#include "common/PluginBase.h"
#include "common/SettingsDialogIds.h"

namespace idrenne {

using ::CLSID_SETTINGS_DIALOG;

class IdrennePlugin final : public PluginBase<IBaseUIPlugin> {
public:
    IdrennePlugin() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_SETTINGS_DIALOG; }
    bool QueryInterface(int iid, void** out) override;

    // Runs the settings dialog; 1 after OK, 0 after Cancel.
    int RunModal() override;
    // The dialog is modal only: it has no child window.
    int Create(HWND, int, int, int, int) override { return 0; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 0; }
    void Destroy() override {}

private:
    ~IdrennePlugin() = default;
};

}  // namespace idrenne
