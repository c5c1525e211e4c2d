#pragma once
// The quick-setting plug-in object: a user-interface plug-in that serves its dialog
// as IQuickSettingInterface (made on the first query) and runs it modally.

#include "common/PluginBase.h"

#include <memory>

namespace ebbrel {

class CQuickSettingDlg;

class CEbbrelImpl final : public PluginBase<IBaseUIPlugin> {
public:
    CEbbrelImpl();
    ~CEbbrelImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    // Only IID_QUICK_SETTING is served; any other id answers false and null.
    bool QueryInterface(int iid, void** out) override;
    int RunModal() override;
    int Create(HWND, int, int, int, int) override { return 0; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 1; }
    void Destroy() override {}

    CQuickSettingDlg* Dialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CQuickSettingDlg> m_dialog;
};

}  // namespace ebbrel
