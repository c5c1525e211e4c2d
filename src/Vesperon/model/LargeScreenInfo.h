#pragma once
// The identity of a large screen: its model name and its sending-card model (master
// control board), one of the models of CMBConfig.xml.

#include "common/design/lib/DesignRecords.h"

#include <cstddef>
#include <string>

namespace vesperon {

struct LargeScreenInfo {
    static constexpr size_t kMaxModelNameBytes = 24;
    std::wstring modelName;
    design::MCBRecord mcb;
    bool operator==(const LargeScreenInfo&) const = default;
};

}  // namespace vesperon
