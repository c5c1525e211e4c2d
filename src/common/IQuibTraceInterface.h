#pragma once
// The optional trace plug-in's interface (plug-in "846D0436-AE65-4aad-B5E6-78AD59D24842",
// interface IID_TRACE). The callers rely on nothing but that the trace calls return;
// the trace plug-in decides what it records. Its service stays alive while the
// plug-in is loaded.

#include "common/PluginInterfaces.h"

#include <cstdarg>

constexpr const char* CLSID_TRACE = "846D0436-AE65-4aad-B5E6-78AD59D24842";
constexpr int32_t IID_TRACE = 0xff5200;

class IQuibTraceInterface : public IBaseInterface {
public:
    // The third entry of the table, never called by this system.
    virtual void TraceReserved3() = 0;
    // file may be null and line -1 when no position is given; args is unformatted.
    virtual void TraceA(const char* file, int line, int level, const char* format, va_list args) = 0;
    virtual void TraceW(const char* file, int line, int level, const wchar_t* format, va_list args) = 0;

protected:
    ~IQuibTraceInterface() = default;
};
