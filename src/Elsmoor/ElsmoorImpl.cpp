/*
 * Hands out one slide-show player, made on the first request for its interface or by Create and
 * then kept. Destroy empties that player but keeps it; it goes with the plug-in object itself.
 */
#include "Elsmoor/ElsmoorImpl.h"
#include "common/QueryInterfaceTable.h"

#include "common/ElsmoorIds.h"

#include <new>

namespace elsmoor {

// Must be the last call, on an object made with plain new as CreatePlugin does.
int CElsmoorImpl::Release()
{
    delete this;
    return 0;
}

const char* CElsmoorImpl::GetClsid() { return CLSID_SLIDE_SHOW_PLAY; }

// A failed allocation leaves m_player null, which Create reports as -1.
bool CElsmoorImpl::MakePlayer()
{
    if (!m_player)
        m_player.reset(new (std::nothrow) ISlideShowPlayImpl());
    return m_player != nullptr;
}

bool CElsmoorImpl::QueryInterface(int iid, void** out)
{
    // The notification sink is the player once it exists; it is not made for it.
    return AnswerQuery(iid, out,
                       ServeInterface<ISlideShowPlayInterface>(IID_SLIDE_SHOW_PLAY, [this] {
                           return MakePlayer() ? m_player.get() : nullptr;
                       }),
                       ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] {
                           return static_cast<ISlideShowPlayInterface*>(m_player.get());
                       }));
}

int CElsmoorImpl::Create(HWND, int, int, int, int) { return MakePlayer() ? 0 : -1; }

void CElsmoorImpl::Destroy()
{
    if (m_player)
        m_player->ClearPresentations();
}

}  // namespace elsmoor
