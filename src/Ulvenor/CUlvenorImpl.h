#pragma once
#include "common/design/DesignPluginIds.h"
#include "common/design/lib/CDesignServicePlugin.h"

namespace ulvenor {

// The plug-in object of the module data plug-in: a service that hands out a new
// module data object or socket file object per query.
class CUlvenorImpl final : public design::CDesignServicePlugin<CUlvenorImpl> {
public:
    static constexpr const char* kClsid = design_ids::kUlvenorClsid;

    CUlvenorImpl() = default;
    virtual ~CUlvenorImpl() = default;

    bool QueryInterface(int iid, void** out) override;
};

}  // namespace ulvenor
