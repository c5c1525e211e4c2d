#pragma once
// The live device objects of this module under small integer handles. The loss
// notification carries a handle instead of the object's address (the notification
// parameters are 32-bit, an address is not), and the receiver finds the object
// here, so a notification for an object that is gone finds nothing.

#include <functional>
#include <map>
#include <mutex>

class CLPC23XXChipComm;

class CDeviceObjectRegistry {
public:
    static CDeviceObjectRegistry& Instance();

    int Add(CLPC23XXChipComm* device);
    void Remove(int handle);
    // Runs action with the object under the registry's lock; false when no object has the handle.
    bool With(int handle, const std::function<void(CLPC23XXChipComm&)>& action);

private:
    std::mutex m_mutex;
    std::map<int, CLPC23XXChipComm*> m_devices;
    int m_next = 1;
};
