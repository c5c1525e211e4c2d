#pragma once
// The in-process host behind one lock: the bus asks the host from its worker
// thread while the test thread asks it too, and the in-process host keeps
// unguarded query counts.

#include "support/InProcessHost.h"

#include <mutex>

class SerializedHost final : public IPluginHost {
public:
    explicit SerializedHost(InProcessHost& inner) : m_inner(inner) {}

    void HostReserved1() override {}
    void HostReserved2() override {}
    bool QueryPlugin(const char* clsid, int iid, void** out) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return m_inner.QueryPlugin(clsid, iid, out);
    }
    void HostReserved4() override {}
    int CreatePluginWindow(const char* clsid, HWND parent, int x, int y, int cx, int cy) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return m_inner.CreatePluginWindow(clsid, parent, x, y, cx, cy);
    }
    void HidePluginWindow(const char* clsid) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_inner.HidePluginWindow(clsid);
    }
    void MovePluginWindow(const char* clsid, int x, int y, int cx, int cy, bool repaint) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_inner.MovePluginWindow(clsid, x, y, cx, cy, repaint);
    }
    void ShowPluginSettings(const char* clsid) override
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_inner.ShowPluginSettings(clsid);
    }
    const char* GetMainPluginClsid() override { return m_inner.GetMainPluginClsid(); }

private:
    InProcessHost& m_inner;
    std::recursive_mutex m_lock;
};
