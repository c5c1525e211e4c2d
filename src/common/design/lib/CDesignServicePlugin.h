#pragma once
// What the plug-in objects of the design data plug-ins repeat: each is a service
// whose queries hand out new objects that the caller releases. `Owner` is the
// plug-in class (final) and gives its GUID text as `kClsid`; it answers
// QueryInterface itself.

#include "common/PluginBase.h"

#include <new>

namespace design {

template <typename Owner>
class CDesignServicePlugin : public PluginBase<IBasePlugins> {
public:
    int Release() override
    {
        delete static_cast<Owner*>(this);
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return Owner::kClsid; }

protected:
    ~CDesignServicePlugin() = default;

    // Hands out a new `Object` as its `Interface` part; false when memory runs out.
    template <typename Interface, typename Object>
    static bool HandOutNew(void** out)
    {
        Object* object = new (std::nothrow) Object();
        if (object == nullptr)
            return false;
        Interface* served = object;
        *out = static_cast<IBaseInterface*>(served);
        return true;
    }
};

}  // namespace design
