#include "outside/Zoravel/ZoravelPlugin.h"

#include "common/AnnodelIds.h"
#include "common/QueryInterfaceTable.h"
#include "outside/Zoravel/QtMediaPlayer.h"

#include <new>

const char* ZoravelPlugin::GetClsid()
{
    return CLSID_MEDIA_PLAYER;
}

bool ZoravelPlugin::QueryInterface(int iid, void** out)
{
    // A new player per query; the caller releases it.
    return AnswerQuery(iid, out, ServeInterface<IMediaPlayerInterface>(IID_MEDIA_PLAYER, [] {
                           return new (std::nothrow) QtMediaPlayer();
                       }));
}
