#include "outside/Zoravel/ZoravelPlugin.h"

#include "common/AnnodelIds.h"
#include "outside/Zoravel/QtMediaPlayer.h"

#include <new>

const char* ZoravelPlugin::GetClsid()
{
    return CLSID_MEDIA_PLAYER;
}

bool ZoravelPlugin::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (iid != IID_MEDIA_PLAYER)
        return false;
    auto* player = new (std::nothrow) QtMediaPlayer();
    if (!player)
        return false;
    *out = static_cast<IBaseInterface*>(static_cast<IMediaPlayerInterface*>(player));
    return true;
}
