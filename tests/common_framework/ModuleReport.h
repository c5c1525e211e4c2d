#pragma once
// The interface the test module serves: what its own copy of the support library holds.

#include "common/PluginInterfaces.h"

constexpr int32_t IID_MODULE_REPORT = 0x7001;

class IModuleReport : public IBaseInterface {
public:
    // The module-wide host pointer of the module.
    virtual IPluginHost* ModuleHost() = 0;
    // The module's own name as the support library finds it.
    virtual const wchar_t* ModuleName() = 0;

protected:
    ~IModuleReport() = default;
};
