/*
 * Keeps one Qt timer per number and passes each timeout, with that number, to a single callback.
 * Stopped timers stay in the map until Clear.
 */
#include "Ostrelle/window/FrameTimers.h"

#include <QTimer>

namespace ostrelle {

CFrameTimers::CFrameTimers(QObject& context, std::function<void(int id)> fired)
    : m_context(context), m_fired(std::move(fired))
{
}

// Defined here because deleting the timers needs the full QTimer type, which the header only
// declares.
CFrameTimers::~CFrameTimers() = default;

void CFrameTimers::Start(int id, int periodMs)
{
    auto& timer = m_timers[id];
    // A new id gets an empty pointer from the map. Connecting only then keeps a restart from
    // firing the callback twice per timeout.
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, &m_context, [this, id] { m_fired(id); });
    }
    timer->start(periodMs);
}

void CFrameTimers::Kill(int id)
{
    // The timer is stopped but kept, so Period still answers for it.
    const auto found = m_timers.find(id);
    if (found != m_timers.end())
        found->second->stop();
}

void CFrameTimers::StopAll()
{
    for (auto& [id, timer] : m_timers)
        timer->stop();
}

void CFrameTimers::Clear() { m_timers.clear(); }

bool CFrameTimers::IsActive(int id) const
{
    const auto found = m_timers.find(id);
    return found != m_timers.end() && found->second->isActive();
}

int CFrameTimers::Period(int id) const
{
    const auto found = m_timers.find(id);
    return found != m_timers.end() ? found->second->interval() : -1;
}

}  // namespace ostrelle
