#pragma once
// Stand-in of the outside trace plug-in: a service plug-in serving its
// TraceWriter for IID_TRACE. Whether the writer writes is decided when it is made
// (on the first query), see TraceActivation.h.

#include "common/PluginBase.h"
#include "outside/Lunthrop/TraceWriter.h"

#include <memory>

namespace lunthrop {

class LunthropPlugin final : public PluginBase<IBasePlugins> {
public:
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_TRACE; }
    bool QueryInterface(int iid, void** out) override;

private:
    ~LunthropPlugin() = default;

    std::unique_ptr<TraceWriter> m_writer;
};

}  // namespace lunthrop
