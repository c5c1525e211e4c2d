#pragma once
// The trace stand-in's service: each line it is handed, with its source file, line
// and level, goes to the standard error stream as one UTF-8 line
//   trace [<level>] <file>(<line>): <message>
// ("-" for a missing file, no "(<line>)" for line -1), or nowhere when inactive.

#include "common/IQuibTraceInterface.h"

#include <mutex>
#include <string>

namespace lunthrop {

class TraceWriter final : public IQuibTraceInterface {
public:
    explicit TraceWriter(bool active = false) : m_active(active) {}

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // owned by the plug-in object
    void TraceReserved3() override {}
    void TraceA(const char* file, int line, int level, const char* format, va_list args) override;
    void TraceW(const char* file, int line, int level, const wchar_t* format, va_list args) override;

    bool IsActive() const { return m_active; }

private:
    void WriteLine(const char* file, int line, int level, const std::string& utf8Message);

    const bool m_active;
    std::mutex m_lock;  // one line at a time from any thread
};

}  // namespace lunthrop
