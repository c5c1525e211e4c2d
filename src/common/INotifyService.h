#pragma once
// The notification bus's service (plug-in "9E00A4D5-3048-43e6-83AA-6F424EFE5265",
// interface IID_NOTIFY_SERVICE). Targets are narrow GUID texts. The service belongs
// to its plug-in: Release does nothing. The two parameters of a notification often
// carry a pointer, so they are pointer-sized.

#include "common/PluginInterfaces.h"

constexpr const char* CLSID_NOTIFY_SERVICE = "9E00A4D5-3048-43e6-83AA-6F424EFE5265";

class INotifyService : public IBaseInterface {
public:
    // Queues an addressed notification; 0.
    virtual int Post(const char* target, int msg, WPARAM wparam, LPARAM lparam) = 0;
    // Delivers at once on the caller's thread; the receiver's result, or -1 when
    // there is no host, no target or no receiver.
    virtual int Send(const char* target, int msg, WPARAM wparam, LPARAM lparam) = 0;
    // Adds a standing subscription that every Publish of msg delivers again; 0.
    virtual int Subscribe(const char* target, int msg, WPARAM wparam, LPARAM lparam) = 0;
    // Removes the first subscription with this target and number; 0.
    virtual int Unsubscribe(const char* target, int msg) = 0;
    // To every loaded plug-in; queued when async is 1, synchronous otherwise.
    // 0, or -1 without a host.
    virtual int BroadcastAll(int msg, int async, WPARAM wparam, LPARAM lparam) = 0;
    // The same to user-interface plug-ins only.
    virtual int BroadcastUI(int msg, int async, WPARAM wparam, LPARAM lparam) = 0;
    // The same to service plug-ins only.
    virtual int BroadcastService(int msg, int async, WPARAM wparam, LPARAM lparam) = 0;
    // Queues one delivery per subscription to msg; 0.
    virtual int Publish(int msg) = 0;

protected:
    ~INotifyService() = default;
};
