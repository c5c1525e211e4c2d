#include "Halvern/dialogs/ControllerListPanel.h"

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/models/ControlDialogModel.h"

#include <algorithm>

void ControllerListPanel::Add(Entry entry)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_entries.push_back(std::move(entry));
}

void ControllerListPanel::Remove(const DeviceId& id)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.id == id; });
}

std::vector<ControllerListPanel::Entry> ControllerListPanel::Snapshot()
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_entries;
}

std::vector<IControllerPanel::ConnectedController> ControllerListPanel::ConnectedControllers()
{
    std::vector<ConnectedController> controllers;
    for (const Entry& entry : Snapshot())
        controllers.push_back({entry.id, entry.dialog && entry.running && entry.running()});
    return controllers;
}

void ControllerListPanel::SwitchDriverForDevice(const DeviceId& id, const std::wstring& path, bool load)
{
    for (const Entry& entry : Snapshot()) {
        if (entry.id != id || !entry.dialog)
            continue;
        if (!load) {
            entry.dialog->SetDriverFileName(path, false, 0);
            continue;
        }
        // The driver it runs already is not loaded again.
        if (entry.dialog->DriverLoaded() && entry.dialog->DriverFilePath() == path)
            continue;
        entry.dialog->SetDriverFileName(path, true, 0);
    }
}

void ControllerListPanel::SetDetectionOptionsAll(int standbyPicture, int, int correctionData)
{
    for (const Entry& entry : Snapshot()) {
        if (!entry.state || !entry.core)
            continue;
        const std::lock_guard<std::recursive_mutex> lock(entry.core->DeviceLock());
        entry.state->detectStandbyImageData = standbyPicture != 0;
        entry.state->detectBpvData = correctionData != 0;
    }
}

bool ControllerListPanel::QuerySenderSettingsAll(std::vector<SenderSettingsRecord>& records)
{
    const std::vector<Entry> entries = Snapshot();
    if (entries.empty())
        return false;
    for (const Entry& entry : entries) {
        SenderSettingsRecord record;
        if (entry.core)
            entry.core->GetSenderSettingTexts(record);
        records.push_back(std::move(record));
    }
    return true;
}
