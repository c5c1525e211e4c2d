#pragma once
// The getters of one box design that need more than a field read. The box design
// list of the screen files and the box driver file's data object serve the same
// operations over a BoxDesignRecord, so both call these.

#include "common/design/lib/DesignRecords.h"

#include <memory>

namespace design {

using BoxDesignRef = std::shared_ptr<const BoxDesignRecord>;

class BoxDesignAccess {
public:
    static uint8_t* CopySDRAMTemplate(const BoxDesignRecord& box);
    // 1024 entries (4096 bytes), whatever the register count says.
    static uint32_t* CopyRegisterTable(const BoxDesignRecord& box);
    static uint32_t GetValueOrBlock(const BoxDesignRecord& box, uint8_t** out);
    static uint32_t GetExtraData(const BoxDesignRecord& box, uint8_t** out);

    static IBoxModuleByPointVerifyInterface* PointVerifyList(const BoxDesignRef& box);
    static IMCBSocketDataInterface* SocketList(const BoxDesignRef& box);
    // Null for an empty list unless `evenWhenEmpty`.
    static IHUBListDataInterface* HUBList(const BoxDesignRef& box, bool evenWhenEmpty);
    static IModuleLayoutDataInterface* ModuleLayoutList(const BoxDesignRef& box);
};

}  // namespace design
