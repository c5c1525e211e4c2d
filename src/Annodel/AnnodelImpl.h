/*
 * Declares a plug-in object that owns its panel and its service and frees itself in Release.
 */
#pragma once
// The player plug-in object: an empty panel and the screen-player service.

#include "common/PluginBase.h"

#include <memory>

class CPlayerMgrPanelDlg;
class CVelmoraScreenManImpl;

class CAnnodelImpl final : public PluginBase<IBaseUIPlugin> {
public:
    // Constructor and destructor are defined in the .cpp because unique_ptr needs the complete
    // panel and service types there, while this header only forward-declares them.
    CAnnodelImpl();
    ~CAnnodelImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
    int RunModal() override;
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int Hide() override;
    void Destroy() override;

    CPlayerMgrPanelDlg* Panel() const { return m_panel.get(); }

private:
    std::unique_ptr<CPlayerMgrPanelDlg> m_panel;
    std::unique_ptr<CVelmoraScreenManImpl> m_service;
};
