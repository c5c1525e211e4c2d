#pragma once
// The device manager (plug-in CLSID_MULTI_DEVICE, interface IID_MULTI_DEVICE_MANAGER).
// It belongs to its plug-in: Release does nothing. The order of the operations is
// the contract between modules.

#include "common/usb/ILPC23XXChipCommInterface.h"
#include "Sorrent/IMultiDeviceMgrInterface.h"
#include "common/PluginInterfaces.h"

class IMultiDeviceManMgrInterface : public IBaseInterface {
public:
    // Looks for cards; queues arrivals and removals for DispatchDeviceChanges.
    virtual void Init() = 0;
    // A new device object for the card with this 8-byte id; null when there is none
    // or its object was already handed out. The caller releases it.
    virtual ILPC23XXChipCommInterface* GetDevice(const unsigned char* id) = 0;
    virtual void RegisterSink(IMultiDeviceMgrInterface* listener) = 0;
    virtual void UnregisterSink(IMultiDeviceMgrInterface* listener) = 0;
    virtual int CountPresentDevices() = 0;
    virtual void ClearDevices() = 0;
    virtual bool HasPendingChanges() = 0;
    virtual void DispatchDeviceChanges() = 0;

protected:
    ~IMultiDeviceManMgrInterface() = default;
};
