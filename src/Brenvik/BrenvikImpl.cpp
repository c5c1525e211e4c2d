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
    return AnswerQuery(iid, out, ServeInterface<INotifyService>(IID_NOTIFY_SERVICE, [this] {
                           if (!m_service)
                               m_service = std::make_unique<CNotifyServiceImpl>(MakePacer());
                           return m_service.get();
                       }),
                       // Nothing to quiesce before the service is made.
                       ServeInterface<IPluginQuiesce>(IID_PLUGIN_QUIESCE, [this] { return m_service.get(); }));
}

std::unique_ptr<IDispatchPacer> CBrenvikImpl::MakePacer() const
{
    return m_makePacer ? m_makePacer() : nullptr;
}
