#pragma once
// A listener of the device manager (the controller's panels implement it).

class IMultiDeviceMgrInterface {
public:
    // event 0: a card arrived (id: its 8-byte device id, name: its card name);
    // event 1: a card was removed (name null).
    virtual void OnDeviceChange(int event, const unsigned char* id, const wchar_t* name) = 0;

protected:
    ~IMultiDeviceMgrInterface() = default;
};
