#pragma once
// The solution editor's control interface (plug-in "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8",
// interface IID_LAYOUT_CONTROL). Its operations come with the plug-in that serves
// it and are added here, in their table order, together with that plug-in.

#include "common/PluginInterfaces.h"

constexpr const char* CLSID_LAYOUT_CONTROL = "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8";
constexpr int32_t IID_LAYOUT_CONTROL = 0x8000;

class ILayoutControlInterface : public IBaseInterface {
protected:
    ~ILayoutControlInterface() = default;
};
