// A plug-in whose query takes as long as the test wants: the host must not release
// it (nor unload its module) while another thread is inside.

#include "common/QueryInterfaceTable.h"
#include "tests/host/TestInterfaces.h"

#include <atomic>
#include <new>

namespace {

class SlowPlugin final : public IBasePlugins, public ITestGateSlot {
public:
    int GetStatus() override { return 0; }
    int Release() override
    {
        if (m_gate)
            m_gate->Released(m_inside.load());
        delete this;
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_TEST_SLOW; }
    bool QueryInterface(int iid, void** out) override
    {
        if (iid == IID_TEST_SLOW) {
            m_inside.store(true);
            m_gate->Entered();
            m_gate->WaitToLeave();
            ++m_answered;  // the object must still be there
            m_inside.store(false);
            return AnswerQuery(iid, out);
        }
        return AnswerQuery(iid, out, ServeInterface<ITestGateSlot>(IID_TEST_GATE, [this] { return this; }));
    }
    void SetHost(IPluginHost*) override {}
    void SetGate(ITestGate* gate) override { m_gate = gate; }

private:
    ~SlowPlugin() = default;
    ITestGate* m_gate = nullptr;
    std::atomic<bool> m_inside{false};
    int m_answered = 0;
};

}  // namespace

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) SlowPlugin(); }
