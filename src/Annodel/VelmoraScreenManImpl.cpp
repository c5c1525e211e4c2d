/*
 * Keeps the list of screen players and acts on it for the editor. Created and attached players
 * share one list, and those still listed at destruction are released there.
 */
#include "Annodel/VelmoraScreenManImpl.h"

#include "Annodel/scheduling/PlayerMgrControl.h"

#include <algorithm>
#include <new>

CVelmoraScreenManImpl::~CVelmoraScreenManImpl()
{
    for (CPlayerMgrControl* player : m_players)
        player->Release();
    m_players.clear();
}

IVelmoraScreenMgr* CVelmoraScreenManImpl::CreateScreenPlayer(IProperty* screen)
{
    auto* player = new (std::nothrow) CPlayerMgrControl();
    if (!player)
        return nullptr;
    // The result of SetProperty is not checked: the player is listed and returned either way.
    player->SetProperty(screen);
    m_players.push_back(player);
    return player;
}

bool CVelmoraScreenManImpl::DestroyScreenPlayer(IVelmoraScreenMgr* player)
{
    // Looked up by address first: a pointer that was destroyed before is not touched.
    auto it = std::find_if(m_players.begin(), m_players.end(),
                           [player](CPlayerMgrControl* listed) { return static_cast<IVelmoraScreenMgr*>(listed) == player; });
    if (!player || it == m_players.end())
        return false;
    CPlayerMgrControl* control = *it;
    // The pointer is copied out first because erase invalidates the iterator. List and selection
    // let go of the player before Release, so neither refers to it afterwards.
    m_players.erase(it);
    if (m_selected == control)
        m_selected = nullptr;
    control->Release();
    // Reported as done: the caller learns that the player is gone.
    return true;
}

bool CVelmoraScreenManImpl::SetSelectedPlayer(IPlayerMgr* player)
{
    // Each player gets the same pointer, including null, so those that do not hold the selection
    // hear of the change too.
    for (CPlayerMgrControl* control : m_players)
        control->ApplySelection(player);
    m_selected = player;
    return true;
}

void CVelmoraScreenManImpl::AttachScreenPlayer(IVelmoraScreenMgr* player)
{
    // Null or another implementation of the interface fails the cast and is ignored.
    if (auto* control = dynamic_cast<CPlayerMgrControl*>(player))
        m_players.push_back(control);
}

void CVelmoraScreenManImpl::ClearScreenPlayers()
{
    m_players.clear();
}
