// A user-interface test plug-in. Its modal run asks the service module for its echo
// through the host and walks the host's plug-in recordset, and returns
// 1000 * (plug-ins walked) + echo(20).

#include "tests/host/TestInterfaces.h"
#include "common/QueryInterfaceTable.h"

#include <new>

namespace {

class TestMainPlugin final : public IBaseUIPlugin {
public:
    int GetStatus() override { return 0; }
    int Release() override
    {
        delete this;
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_TEST_MAIN; }
    bool QueryInterface(int iid, void** out) override { return AnswerQuery(iid, out); }
    void SetHost(IPluginHost* host) override { m_host = host; }

    int RunModal() override
    {
        // -2 keeps a run without a host apart from a failed echo, which alone would give -1.
        if (!m_host)
            return -2;
        void* out = nullptr;
        // Stays -1 when the service can't be had, so three plug-ins walked would then give 2999
        // instead of 3040.
        int echo = -1;
        if (m_host->QueryPlugin(CLSID_TEST_SERVICE, IID_TEST_ECHO, &out) && out) {
            auto* service = static_cast<ITestEcho*>(static_cast<IBaseInterface*>(out));
            echo = service->Echo(20);
            // The echo object belongs to its plug-in: its Release returns 0 and deletes nothing.
            service->Release();
        }
        int walked = 0;
        // Cleared so that the pointer left from the echo query can't pass for a recordset.
        out = nullptr;
        if (m_host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) && out) {
            auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
            // First starts the walk and Next goes on until it gives null. The plug-ins are only
            // counted; the recordset alone is released.
            for (IBasePlugins* p = recordset->First(); p; p = recordset->Next())
                ++walked;
            recordset->Release();
        }
        // With Echo doubling 20 to 40, two plug-ins walked give 2040.
        return 1000 * walked + echo;
    }
    int Create(HWND, int, int, int, int) override { return 0; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 0; }
    void Destroy() override {}

private:
    // Private, so the object can't be put on the stack or deleted from outside; Release ends its
    // life.
    ~TestMainPlugin() = default;
    IPluginHost* m_host = nullptr;
};

}  // namespace

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) TestMainPlugin(); }
