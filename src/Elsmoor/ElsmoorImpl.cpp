#include "Elsmoor/ElsmoorImpl.h"

#include "common/ElsmoorIds.h"

#include <new>

namespace elsmoor {

int CElsmoorImpl::Release()
{
    delete this;
    return 0;
}

const char* CElsmoorImpl::GetClsid() { return CLSID_SLIDE_SHOW_PLAY; }

bool CElsmoorImpl::MakePlayer()
{
    if (!m_player)
        m_player.reset(new (std::nothrow) ISlideShowPlayImpl());
    return m_player != nullptr;
}

bool CElsmoorImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (iid == IID_SLIDE_SHOW_PLAY) {
        if (!MakePlayer())
            return false;
        *out = static_cast<IBaseInterface*>(static_cast<ISlideShowPlayInterface*>(m_player.get()));
        return true;
    }
    if (iid == IID_NOTIFY_SINK && m_player) {
        *out = static_cast<IBaseInterface*>(static_cast<INotifySink*>(m_player.get()));
        return true;
    }
    return false;
}

int CElsmoorImpl::Create(HWND, int, int, int, int) { return MakePlayer() ? 0 : -1; }

void CElsmoorImpl::Destroy()
{
    if (m_player)
        m_player->ClearPresentations();
}

}  // namespace elsmoor
