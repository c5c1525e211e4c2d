#pragma once
// Stand-in of the outside media player plug-in: every query for IID_MEDIA_PLAYER
// gives a new player object that the caller releases.

#include "common/PluginBase.h"

class ZoravelPlugin final : public PluginBase<IBasePlugins> {
public:
    int Release() override
    {
        delete this;
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;
};
