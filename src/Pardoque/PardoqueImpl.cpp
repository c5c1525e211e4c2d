#include "Pardoque/PardoqueImpl.h"
#include "common/QueryInterfaceTable.h"

#include "common/PardoqueIds.h"

namespace pardoque {

int CPardoqueImpl::Release()
{
    delete this;
    return 0;
}

int CPardoqueImpl::Initialize()
{
    try {
        return EnsureObject(m_service) ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

const char* CPardoqueImpl::GetClsid() { return CLSID_OFFICE_TO_IMAGE; }

bool CPardoqueImpl::QueryInterface(int iid, void** out)
{
    // The notification sink is the service once it exists; it is not made for it.
    return AnswerQuery(iid, out,
                       ServeInterface<IOfficeToImageInterface>(IID_OFFICE_TO_IMAGE, [this] { return EnsureObject(m_service); }),
                       ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return static_cast<INotifySink*>(m_service.get()); }));
}

}  // namespace pardoque
