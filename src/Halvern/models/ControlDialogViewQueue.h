#pragma once
// What a controller dialog model has for its window, gathered while the device lock
// is held and handed to the view only once it is released: the model queues from
// any thread and flushes after each transaction.

#include "Halvern/models/ControlDialogSeams.h"

#include <mutex>
#include <string>
#include <vector>

class ControlDialogViewQueue {
public:
    void Queue(ControlDialogViewUpdate::Kind kind, int value = 0, std::wstring text = {});
    // Posts what was queued, in its order, to `view` (dropped when it is null).
    void Flush(IControlDialogView* view);

private:
    std::mutex m_lock;  // guards the pending updates only
    std::vector<ControlDialogViewUpdate> m_pending;
};
