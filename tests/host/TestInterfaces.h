#pragma once
// What the host test modules serve each other.

#include "common/PluginInterfaces.h"

inline constexpr const char* CLSID_TEST_MAIN = "AAAAAAAA-0000-4000-8000-000000000001";
inline constexpr const char* CLSID_TEST_SERVICE = "BBBBBBBB-0000-4000-8000-000000000002";
inline constexpr int IID_TEST_ECHO = 7;

class ITestEcho : public IBaseInterface {
public:
    virtual int Echo(int value) = 0;

protected:
    ~ITestEcho() = default;
};
