#pragma once
// Feeds the control dialog's card rows (the grid while no driver file is managed)
// from the dialog's receiving-card scan. The scan runs on the link thread with the
// device lock held; its hooks copy what changed there and hand the copy to the
// model on the model's own thread, so the model is never touched from the link
// thread and never waits for the device lock. The feed clears the hooks when it
// goes (under the device lock, so no scan is between two hooks then); the model
// must outlive the feed.

#include <cstdint>

class CardGridModel;
class ControlDialogModel;

class CardGridFeed {
public:
    CardGridFeed(ControlDialogModel& dialog, CardGridModel& model, uint16_t gammaType);
    ~CardGridFeed();
    CardGridFeed(const CardGridFeed&) = delete;
    CardGridFeed& operator=(const CardGridFeed&) = delete;

private:
    ControlDialogModel& m_dialog;
};
