/*
 * Serves the text-to-image interface from one object held in m_service; Release deletes the
 * plug-in and that object with it, so service pointers end there.
 */
#include "Quillast/QuillastImpl.h"
#include "common/QueryInterfaceTable.h"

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
    return AnswerQuery(iid, out, ServeInterface<ITextChangeToImageService>(IID_TEXT_TO_IMAGE, [this] {
                           return EnsureObject(m_service);
                       }));
}

}  // namespace quillast
