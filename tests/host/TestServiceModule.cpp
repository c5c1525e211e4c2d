// A service test plug-in serving ITestEcho (doubling its argument). It counts its
// initialisations and releases in a file named by TEST_SERVICE_LOG, so the test can
// see the order in which the host drove it.

#include "tests/host/TestInterfaces.h"
#include "common/QueryInterfaceTable.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

void Log(const char* what)
{
    const char* path = std::getenv("TEST_SERVICE_LOG");
    if (!path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", what);
        std::fclose(f);
    }
}

class EchoService final : public ITestEcho {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // owned by the plug-in
    int Echo(int value) override { return value * 2; }
};

class TestServicePlugin final : public IBasePlugins {
public:
    int GetStatus() override { return 0; }
    int Release() override
    {
        Log("release");
        delete this;
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override
    {
        Log(m_host ? "initialize with host" : "initialize without host");
        // The answer the test asks for (a failing initialisation), 0 by default.
        const char* answer = std::getenv("TEST_SERVICE_INITIALIZE");
        return answer ? std::atoi(answer) : 0;
    }
    const char* GetClsid() override { return CLSID_TEST_SERVICE; }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<ITestEcho>(IID_TEST_ECHO, [this] { return &m_echo; }));
    }
    void SetHost(IPluginHost* host) override { m_host = host; }

private:
    ~TestServicePlugin() = default;
    IPluginHost* m_host = nullptr;
    EchoService m_echo;
};

}  // namespace

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) TestServicePlugin(); }
