#pragma once
// What every plug-in object repeats: status 0, SetHost storing the host in the
// object and in the module-wide pointer, and the lazily created objects it serves.
//
//     class CJasmorImpl final : public PluginBase<IBasePlugins> {
//         bool QueryInterface(int iid, void** out) override {
//             return AnswerQuery(iid, out, ServeInterface<IConfigFilebase>(
//                                              IID_CONFIG_FILE, [this] { return EnsureObject(m_config); }));
//         }
//         std::unique_ptr<CConfigFileImpl> m_config;
//     };

#include "common/PluginHost.h"
#include "common/PluginInterfaces.h"
#include "common/QueryInterfaceTable.h"

template <typename Base>  // IBasePlugins or IBaseUIPlugin
class PluginBase : public Base {
public:
    int GetStatus() override { return m_status; }

    void SetHost(IPluginHost* host) override
    {
        m_host = host;
        SetPluginHost(host);
    }

    IPluginHost* Host() const { return m_host; }

protected:
    ~PluginBase() = default;

    int m_status = 0;
    IPluginHost* m_host = nullptr;
};
