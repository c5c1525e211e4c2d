#pragma once
#include "common/IPhysicsScreenDataInterface.h"
#include "common/design/lib/CDesignServicePlugin.h"

namespace morvessa {

// The plug-in object of the physical-screen data plug-in: a service that hands out
// a new physical-screen reader per query.
class CMorvessaImpl final : public design::CDesignServicePlugin<CMorvessaImpl> {
public:
    static constexpr const char* kClsid = CLSID_PHYSICS_SCREEN_DATA;

    CMorvessaImpl() = default;
    virtual ~CMorvessaImpl() = default;

    bool QueryInterface(int iid, void** out) override;
};

}  // namespace morvessa
