#include "Wintrel/WintrelImpl.h"

#include "Wintrel/DateTimePlayImpl.h"
#include "common/WintrelIds.h"

#include <new>

namespace wintrel {

int CWintrelImpl::Release()
{
    delete this;
    return 0;
}

const char* CWintrelImpl::GetClsid() { return CLSID_DATE_TIME_PLAY; }

bool CWintrelImpl::QueryInterface(int iid, void** out)
{
    // A new player per query; the caller releases it.
    return AnswerQuery(iid, out, ServeInterface<IDateTimePlayInterface>(IID_DATE_TIME_PLAY, [this] {
                           return new (std::nothrow) CDateTimePlayImpl(Host());
                       }));
}

}  // namespace wintrel
