#include "Ketteril/KetterilImpl.h"

int CKetterilImpl::Release()
{
    m_page.reset();
    m_service.reset();
    delete this;
    return 0;
}

bool CKetterilImpl::QueryInterface(int iid, void** out)
{
    if (out)
        *out = nullptr;
    switch (iid) {
    case IID_MULTILINGUAL:
        return ServeObject<IMultilingualInterface>(m_service, out);
    case IID_SETTING_BASE:
        return ServeObject<ISettingBase>(m_page, out);
    default:
        return false;
    }
}
