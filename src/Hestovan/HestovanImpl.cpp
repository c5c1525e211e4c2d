#include "Hestovan/HestovanImpl.h"
#include "common/QueryInterfaceTable.h"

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
    // A new countdown player per query; the caller releases it.
    return AnswerQuery(iid, out, ServeInterface<ICalTimeInterface>(IID_CAL_TIME, [] {
                           return new (std::nothrow) CCalTimeService();
                       }));
}

}  // namespace hestovan
