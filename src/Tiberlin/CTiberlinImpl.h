#pragma once
#include "common/design/DesignPluginIds.h"
#include "common/design/lib/CDesignServicePlugin.h"

namespace tiberlin {

// The plug-in object of the large-screen data plug-in: a service that hands out a
// new large-screen reader per query.
class CTiberlinImpl final : public design::CDesignServicePlugin<CTiberlinImpl> {
public:
    static constexpr const char* kClsid = design_ids::kTiberlinClsid;

    CTiberlinImpl() = default;
    virtual ~CTiberlinImpl() = default;

    bool QueryInterface(int iid, void** out) override;
};

}  // namespace tiberlin
