#pragma once
// `CQuillastImpl`: the text-to-image plug-in object. Every query of
// IID_TEXT_TO_IMAGE gets the one service object, made on the first query.

#include "Quillast/TextChangeToImageService.h"
#include "common/PluginBase.h"

#include <memory>

namespace quillast {

class CQuillastImpl final : public PluginBase<IBasePlugins> {
public:
    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override;
    // Other interface ids answer false with a null object.
    bool QueryInterface(int iid, void** out) override;

private:
    std::unique_ptr<CTextChangeToImageService> m_service;
};

}  // namespace quillast
