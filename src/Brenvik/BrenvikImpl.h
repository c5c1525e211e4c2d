#pragma once
// The notification bus's plug-in object: a service plug-in serving its one
// CNotifyServiceImpl for IID_NOTIFY_SERVICE (and, once made, for
// IID_PLUGIN_QUIESCE). The service is made by Initialize or by the first query for
// it, whichever comes first, and lives until Release.

#include "Brenvik/DispatchPacer.h"
#include "Brenvik/NotifyServiceImpl.h"
#include "common/PluginBase.h"

#include <functional>
#include <memory>

class CBrenvikImpl final : public PluginBase<IBasePlugins> {
public:
    using PacerFactory = std::function<std::unique_ptr<IDispatchPacer>()>;

    // Without a factory the service's worker pauses on the steady clock.
    explicit CBrenvikImpl(PacerFactory makePacer = {});

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override;
    const char* GetClsid() override { return CLSID_NOTIFY_SERVICE; }
    bool QueryInterface(int iid, void** out) override;

private:
    ~CBrenvikImpl() = default;
    std::unique_ptr<IDispatchPacer> MakePacer() const;

    PacerFactory m_makePacer;
    std::unique_ptr<CNotifyServiceImpl> m_service;
};
