#pragma once
// The physical-screen data interface (plug-in "3B4C1060-4071-433e-BD51-58DF169EB555",
// interface IID_PHYSICS_SCREEN_DATA): the reader of a physical-screen driver file
// (.PDT), one new reader per query, which the caller releases. Slots 0 to 4 are
// GetStatus, Release, OnNotify, Load and Save; the order of every operation below
// is part of the contract between modules.

#include "common/PluginInterfaces.h"
#include "common/design/DesignRecordsets.h"
#include "common/design/IDesignPlugin.h"

constexpr const char* CLSID_PHYSICS_SCREEN_DATA = "3B4C1060-4071-433e-BD51-58DF169EB555";
constexpr int32_t IID_PHYSICS_SCREEN_DATA = 0x8000fd;

class IPhysicsScreenDataInterface : public IDesignPlugin {
public:
    // Load: 0 when the file was read, -1 otherwise. Save writes nothing and gives 0.
    virtual int32_t GetMajorVersion() = 0;
    virtual int32_t GetMinorVersion() = 0;
    virtual int32_t GetBuildVersion() = 0;
    virtual const wchar_t* GetName() = 0;  // 24 characters with the terminator
    virtual int32_t GetParam1() = 0;
    virtual int32_t GetParam2() = 0;
    virtual const char* GetTrailer() = 0;  // 64 bytes, zero-padded text
    virtual const wchar_t* GetMCBName() = 0;
    virtual int16_t GetMCBParam1() = 0;
    virtual int16_t GetMCBParam2() = 0;
    virtual int32_t GetMCBParam3() = 0;
    virtual int16_t GetMCBParam4() = 0;
    virtual uint16_t GetMCBSocketCount() = 0;
    // New recordsets the caller releases; null when the list is empty.
    virtual IMCBSocketDataInterface* GetMCBSocketData() = 0;
    virtual IBoxDesignDataListInterface* GetBoxDesignDataList() = 0;
    virtual ILineboradDataInterface* GetLineboardData() = 0;

protected:
    ~IPhysicsScreenDataInterface() = default;
};
