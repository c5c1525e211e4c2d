#pragma once
// `CPardoqueImpl`: the office-to-image plug-in object. Every caller shares its one
// service object, made by Initialize or the first query.

#include "Pardoque/OfficeToImageImpl.h"
#include "common/PluginBase.h"

#include <memory>

namespace pardoque {

class CPardoqueImpl final : public PluginBase<IBasePlugins> {
public:
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override;
    const char* GetClsid() override;
    // IID_OFFICE_TO_IMAGE makes the service if needed; IID_NOTIFY_SINK answers it only
    // once it exists; other ids answer false with a null object.
    bool QueryInterface(int iid, void** out) override;

private:
    std::unique_ptr<COfficeToImageImpl> m_service;
};

}  // namespace pardoque
