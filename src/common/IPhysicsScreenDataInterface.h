#pragma once
// The physical-screen data service (plug-in CLSID_PHYSICS_SCREEN_DATA, interface
// IID_PHYSICS_SCREEN_DATA). Its operations come with the plug-in that serves it.

#include "common/PluginInterfaces.h"

constexpr const char* CLSID_PHYSICS_SCREEN_DATA = "3B4C1060-4071-433e-BD51-58DF169EB555";
constexpr int32_t IID_PHYSICS_SCREEN_DATA = 0x8000fd;

class IPhysicsScreenDataInterface : public IBaseInterface {
protected:
    ~IPhysicsScreenDataInterface() = default;
};
