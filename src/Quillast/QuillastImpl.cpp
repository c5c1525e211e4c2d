#include "Quillast/QuillastImpl.h"

#include "common/QuillastIds.h"

namespace quillast {

int CQuillastImpl::Release()
{
    delete this;
    return 0;
}

const char* CQuillastImpl::GetClsid() { return CLSID_TEXT_TO_IMAGE; }

bool CQuillastImpl::QueryInterface(int iid, void** out)
{
    if (iid != IID_TEXT_TO_IMAGE) {
        if (out)
            *out = nullptr;
        return false;
    }
    return ServeObject<ITextChangeToImageService>(m_service, out);
}

}  // namespace quillast
