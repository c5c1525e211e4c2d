#pragma once
// A socket file (.mjk) object: the pin table of a module's connector.

#include "common/design/IDesignPlugin.h"

#include <cstdint>

class ISocketDesign : public IDesignPlugin {
public:
    virtual int32_t GetPinCount() = 0;    // the status instead while it is not 0
    virtual uint8_t* GetPinCodes() = 0;   // copy; null while the status is not 0
    virtual int32_t GetColorType() = 0;   // the status instead while it is not 0

protected:
    ~ISocketDesign() = default;
};
