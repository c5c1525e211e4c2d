#pragma once
// The countdown service (plug-in "5E31096A-1198-41d7-BF72-03AB7F041CDB", interface
// IID_CAL_TIME): every query makes a new countdown player for one countdown item;
// the caller owns it until Release. Driven like the clock service.

#include "common/PluginInterfaces.h"

class IProperty;
class IPlayerMgr;

constexpr const char* CLSID_CAL_TIME = "5E31096A-1198-41d7-BF72-03AB7F041CDB";
constexpr int32_t IID_CAL_TIME = 0xFF012;

class ICalTimeInterface : public INotifySink {
public:
    virtual int Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr* screen) = 0;
    virtual int Play() = 0;
    // The argument is not used.
    virtual int Pause(bool unused) = 0;
    virtual int Stop(bool reset) = 0;
    virtual int GetState() = 0;
    virtual bool IsActive() = 0;
    virtual int Render(void* unused) = 0;
    // Destroys the service object's resources, as Release does before freeing it.
    virtual void Delete() = 0;

protected:
    ~ICalTimeInterface() = default;
};
