#pragma once
// The main frame's numbered timers (the automatic reset's among them): each a Qt
// timer of the window's thread, made at its first start, whose timeouts are handed
// with the timer's number to the one receiver.

#include <QObject>

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace ostrelle {

class CFrameTimers {
public:
    // `context` is the object whose thread runs `fired`; it outlives the timers.
    CFrameTimers(QObject& context, std::function<void(int id)> fired);
    ~CFrameTimers();
    CFrameTimers(const CFrameTimers&) = delete;
    CFrameTimers& operator=(const CFrameTimers&) = delete;

    // (Re)starts timer `id` with the period.
    void Start(int id, int periodMs);
    void Kill(int id);
    void StopAll();
    // Takes every timer away.
    void Clear();

    bool IsActive(int id) const;
    // The period it was last started with; -1 for a timer never started.
    int Period(int id) const;

private:
    QObject& m_context;
    std::function<void(int)> m_fired;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};

}  // namespace ostrelle
