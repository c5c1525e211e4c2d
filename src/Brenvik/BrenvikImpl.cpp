#include "Brenvik/BrenvikImpl.h"

CBrenvikImpl::CBrenvikImpl(PacerFactory makePacer) : m_makePacer(std::move(makePacer)) {}

int CBrenvikImpl::Release()
{
    m_service.reset();
    delete this;
    return 0;
}

int CBrenvikImpl::Initialize()
{
    void* unused = nullptr;
    QueryInterface(IID_NOTIFY_SERVICE, &unused);
    return 0;
}

bool CBrenvikImpl::QueryInterface(int iid, void** out)
{
    if (out)
        *out = nullptr;
    if (iid != IID_NOTIFY_SERVICE)
        return false;
    if (m_service)
        return ServeObject<INotifyService>(m_service, out);
    return ServeObject<INotifyService>(m_service, out, MakePacer());
}

std::unique_ptr<IDispatchPacer> CBrenvikImpl::MakePacer() const
{
    return m_makePacer ? m_makePacer() : nullptr;
}
