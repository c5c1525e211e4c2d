#pragma once
// Fair hand-over of one controller's device between its detection cycle and the
// clients that poll it from outside (the pipe commands). A client's transaction
// sets the busy flag, and the cycle steps aside while that flag is set; a client
// that polls without pause would keep the cycle out for good. So a cycle that
// finds the device taken asks for the next turn, and every client that comes after
// that waits at the gate until the cycle has had it: between two transactions of
// a polling client at most one cycle runs, and no cycle waits longer than the
// transaction that was running when it asked.
//
// Clients pass the gate before they set the busy flag or take the device lock, and
// never while they hold the device lock (a client that waited with the lock held
// would wait for a cycle that waits for that lock).

#include <condition_variable>
#include <mutex>

class DeviceTurnGate {
public:
    // Client side: waits while a cycle is owed its turn.
    void WaitForCycleTurn();
    // Cycle side: the device was taken; the next turn is the cycle's.
    void RequestCycleTurn();
    // The cycle had its turn, or the loop ended and no cycle will come: the
    // waiting clients go on.
    void CycleTurnTaken();
    bool CycleTurnOwed() const;
    // How often the cycle asked for a turn.
    int Requests() const;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_owed = false;
    int m_requests = 0;
};
