#pragma once
// IControllerPanel over a list of controllers, each given by its device key, its
// link core, its dialog model (may be null) and its link state. The list is
// guarded by its own lock; the operations walk a copy of it.

#include "Halvern/dialogs/IControllerPanel.h"

#include <functional>
#include <mutex>

class ControlDialogModel;
class MCBLinkCore;
struct LinkOperationState;

class ControllerListPanel final : public IControllerPanel {
public:
    struct Entry {
        DeviceId id{};
        MCBLinkCore* core = nullptr;
        ControlDialogModel* dialog = nullptr;  // null: no dialog (no driver switch)
        // Where the detection options go (the multi-function card option is only
        // kept in the settings); may be null.
        LinkOperationState* state = nullptr;
        std::function<bool()> running;         // empty: not running
    };

    void Add(Entry entry);
    void Remove(const DeviceId& id);
    void SetOpen(bool open) { m_open = open; }

    bool IsOpen() const override { return m_open; }
    std::vector<ConnectedController> ConnectedControllers() override;
    void SwitchDriverForDevice(const DeviceId& id, const std::wstring& path, bool load) override;
    void SetDetectionOptionsAll(int standbyPicture, int multiFunctionCard, int correctionData) override;
    bool QuerySenderSettingsAll(std::vector<SenderSettingsRecord>& records) override;

private:
    std::vector<Entry> Snapshot();

    std::mutex m_lock;
    std::vector<Entry> m_entries;
    bool m_open = true;
};
