#pragma once
// The trace plug-in as a test sees it: registered with an in-process host made the
// module's host, it keeps every narrow (system code page) and wide trace line
// formatted, as UTF-8. The module's
// cached trace look-ups are forgotten on both ends, so that the tests around it
// trace to nobody as before.

#include "support/InProcessHost.h"
#include "common/IQuibTraceInterface.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

class TraceCapture final : public IBasePlugins {
public:
    TraceCapture()
    {
        m_host.Register(CLSID_TRACE, this);
        ResetSupportCachesForTest();
        SetPluginHost(&m_host);
    }
    ~TraceCapture()
    {
        SetPluginHost(nullptr);
        ResetSupportCachesForTest();
        m_host.Unregister(CLSID_TRACE);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<std::string> Lines() const
    {
        std::lock_guard<std::mutex> lock(m_service.lock);
        return m_service.lines;
    }
    int Count(const std::string& line) const
    {
        const std::vector<std::string> lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // IBasePlugins
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return 0; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_TRACE; }
    bool QueryInterface(int iid, void** out) override
    {
        *out = iid == IID_TRACE ? static_cast<IQuibTraceInterface*>(&m_service) : nullptr;
        return *out != nullptr;
    }
    void SetHost(IPluginHost*) override {}

private:
    struct Service final : IQuibTraceInterface {
        int GetStatus() override { return 0; }
        int Release() override { return 0; }
        void TraceReserved3() override {}
        void TraceA(const char*, int, int, const char* format, va_list args) override
        {
            // A narrow line is text of the system's code page, as the trace reads it.
            char text[512];
            std::vsnprintf(text, sizeof text, format, args);
            std::lock_guard<std::mutex> guard(lock);
            lines.push_back(platform::WideToUtf8(platform::AnsiToWideString(text)));
        }
        void TraceW(const char*, int, int, const wchar_t* format, va_list args) override
        {
            wchar_t text[512];
            std::vswprintf(text, 512, format, args);
            std::lock_guard<std::mutex> guard(lock);
            lines.push_back(platform::WideToUtf8(text));
        }
        mutable std::mutex lock;
        std::vector<std::string> lines;
    };

    InProcessHost m_host;
    Service m_service;
};
