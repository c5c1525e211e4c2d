#pragma once
// The screen-player service: owns one screen player per screen that the editor
// creates or attaches, and passes the editor's selection to them.

#include "common/player/IVelmoraScreenMan.h"

#include <cstddef>
#include <vector>

class CPlayerMgrControl;

class CVelmoraScreenManImpl final : public IVelmoraScreenMan {
public:
    CVelmoraScreenManImpl() = default;
    ~CVelmoraScreenManImpl();
    CVelmoraScreenManImpl(const CVelmoraScreenManImpl&) = delete;
    CVelmoraScreenManImpl& operator=(const CVelmoraScreenManImpl&) = delete;

    int GetStatus() override { return 0; }
    // The service belongs to the plug-in object.
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    IVelmoraScreenMgr* CreateScreenPlayer(IProperty* screen) override;
    bool DestroyScreenPlayer(IVelmoraScreenMgr* player) override;
    bool SetSelectedPlayer(IPlayerMgr* player) override;
    bool Reserved6() override { return true; }
    IPlayerMgr* GetSelectedPlayer() override { return m_selected; }
    void AttachScreenPlayer(IVelmoraScreenMgr* player) override;
    void ClearScreenPlayers() override;

    size_t PlayerCount() const { return m_players.size(); }

private:
    std::vector<CPlayerMgrControl*> m_players;
    IPlayerMgr* m_selected = nullptr;
};
