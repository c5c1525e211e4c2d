#pragma once
// What every plug-in object repeats: status 0, SetHost storing the host in the
// object and in the module-wide pointer, and the lazily created objects it serves.
//
//     class CJasmorImpl final : public PluginBase<IBasePlugins> {
//         bool QueryInterface(int iid, void** out) override {
//             if (iid == IID_CONFIG_FILE)
//                 return ServeObject<IConfigFilebase>(m_config, out);
//             return false;
//         }
//         std::unique_ptr<CConfigFileImpl> m_config;
//     };

#include "common/PluginHost.h"
#include "common/PluginInterfaces.h"

#include <memory>
#include <new>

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

    // Creates the served object on the first request (kept in slot for later ones)
    // and hands out its Interface part as IBaseInterface. Allocation failure gives
    // false with a null out-pointer.
    template <typename Interface, typename Object, typename... Args>
    static bool ServeObject(std::unique_ptr<Object>& slot, void** out, Args&&... args)
    {
        if (!out)
            return false;
        *out = nullptr;
        if (!slot) {
            try {
                slot = std::make_unique<Object>(std::forward<Args>(args)...);
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
        Interface* served = slot.get();
        *out = static_cast<IBaseInterface*>(served);
        return true;
    }

    int m_status = 0;
    IPluginHost* m_host = nullptr;
};
