#pragma once
// The design-data object seam: a notification sink that loads and saves one design
// file. Every data object of the design plug-ins begins with these five operations
// (GetStatus, Release, OnNotify, Load, Save), in this order.

#include "common/PluginInterfaces.h"

class IDesignPlugin : public INotifySink {
public:
    // Reads the file at `path` (a wide, zero-terminated path); the result codes are
    // the data object's own.
    virtual int Load(const wchar_t* path) = 0;
    virtual int Save(const wchar_t* path) = 0;

protected:
    ~IDesignPlugin() = default;
};
