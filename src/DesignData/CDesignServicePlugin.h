#pragma once
// What the plug-in objects of the design data plug-ins repeat: each is a service
// whose queries hand out new objects that the caller releases. `Owner` is the
// plug-in class (final) and gives its GUID text as `kClsid`; it answers
// QueryInterface itself (ServeNew rows hand out the new objects).

#include "common/PluginBase.h"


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
};

}  // namespace design
