#include "Pardoque/PardoqueImpl.h"

#include "common/PardoqueIds.h"

namespace pardoque {

int CPardoqueImpl::Release()
{
    delete this;
    return 0;
}

int CPardoqueImpl::Initialize()
{
    void* unused = nullptr;
    return ServeObject<IOfficeToImageInterface>(m_service, &unused) ? 0 : -1;
}

const char* CPardoqueImpl::GetClsid() { return CLSID_OFFICE_TO_IMAGE; }

bool CPardoqueImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (iid == IID_OFFICE_TO_IMAGE)
        return ServeObject<IOfficeToImageInterface>(m_service, out);
    if (iid == IID_NOTIFY_SINK && m_service) {
        *out = static_cast<IBaseInterface*>(static_cast<INotifySink*>(m_service.get()));
        return true;
    }
    return false;
}

}  // namespace pardoque
