#pragma once
// A plug-in for tests that serves one interface under one id, either a fixed object
// or whatever a function hands out at each query.

#include "common/PluginBase.h"
#include "common/QueryInterfaceTable.h"

#include <functional>
#include <string>
#include <utility>

class ServicePlugin final : public PluginBase<IBasePlugins> {
public:
    ServicePlugin(std::string clsid, int iid, std::function<IBaseInterface*()> make, int kind = PLUGIN_KIND_SERVICE)
        : m_clsid(std::move(clsid)), m_iid(iid), m_make(std::move(make)), m_kind(kind)
    {
    }
    ServicePlugin(std::string clsid, int iid, IBaseInterface* service, int kind = PLUGIN_KIND_SERVICE)
        : ServicePlugin(std::move(clsid), iid, [service] { return service; }, kind)
    {
    }
    int Release() override { return 0; }
    int GetKind() override { return m_kind; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return m_clsid.c_str(); }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<IBaseInterface>(m_iid, [this] { return m_make(); }));
    }

private:
    std::string m_clsid;
    int m_iid;
    std::function<IBaseInterface*()> m_make;
    int m_kind;
};
