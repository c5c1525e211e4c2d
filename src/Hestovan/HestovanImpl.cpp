#include "Hestovan/HestovanImpl.h"

#include "Hestovan/CalTimeService.h"
#include "common/HestovanIds.h"

#include <new>

namespace hestovan {

int CHestovanImpl::Release()
{
    delete this;
    return 0;
}

const char* CHestovanImpl::GetClsid() { return CLSID_CAL_TIME; }

bool CHestovanImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    if (iid != IID_CAL_TIME)
        return false;
    ICalTimeInterface* service = new (std::nothrow) CCalTimeService();
    if (!service)
        return false;
    *out = static_cast<IBaseInterface*>(service);
    return true;
}

}  // namespace hestovan
