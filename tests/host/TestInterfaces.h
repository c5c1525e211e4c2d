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

// The slow module: its query IID_TEST_SLOW stays inside until the test's gate lets
// it leave; IID_TEST_GATE hands the module the gate (the test owns it).
inline constexpr const char* CLSID_TEST_SLOW = "CCCCCCCC-0000-4000-8000-0000000000C1";
inline constexpr int IID_TEST_SLOW = 0x51;
inline constexpr int IID_TEST_GATE = 0x52;

class ITestGate {
public:
    virtual void Entered() = 0;      // the slow query has begun
    virtual void WaitToLeave() = 0;  // returns when the test opens the gate
    virtual void Released(bool queryInside) = 0;

protected:
    ~ITestGate() = default;
};

class ITestGateSlot : public IBaseInterface {
public:
    virtual void SetGate(ITestGate* gate) = 0;

protected:
    ~ITestGateSlot() = default;
};

// The chatty modules: their own thread posts and broadcasts through the bus until
// they are released; every delivery they receive is counted by the test's watch.
inline constexpr const char* CLSID_TEST_CHATTY_A = "DDDDDDDD-0000-4000-8000-0000000000D1";
inline constexpr const char* CLSID_TEST_CHATTY_B = "DDDDDDDD-0000-4000-8000-0000000000D2";
inline constexpr int IID_TEST_WATCH = 0x53;

class ITestWatch {
public:
    virtual void Delivered(const char* clsid) = 0;
    virtual void Releasing(const char* clsid) = 0;
    virtual void Released(const char* clsid) = 0;

protected:
    ~ITestWatch() = default;
};

class ITestWatchSlot : public IBaseInterface {
public:
    virtual void SetWatch(ITestWatch* watch) = 0;

protected:
    ~ITestWatchSlot() = default;
};
