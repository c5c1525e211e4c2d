#pragma once
// Hands a controller dialog model's view updates to whichever window shows the
// model at the moment (none while no window does). The model may post from its
// link thread; the window's Post only queues, so it is called under the relay's
// lock, and a window that leaves takes itself out before it goes.

#include "Halvern/models/ControlDialogSeams.h"

#include <mutex>

class ControlDialogViewRelay final : public IControlDialogView {
public:
    void SetTarget(IControlDialogView* target);
    void Post(const ControlDialogViewUpdate& update) override;

private:
    std::mutex m_lock;
    IControlDialogView* m_target = nullptr;
};
