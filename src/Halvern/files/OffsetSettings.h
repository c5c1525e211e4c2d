#pragma once
// The five screen offsets of a controller in the user settings: section
// "TQX_%X%X%X%X%X%X_offset" (the six controller id bytes), keys "P0_X_Offset",
// "P0_Y_Offset", "P1_X_Offset", "P1_Y_Offset", "Row_Offset", decimal values.

#include "Halvern/models/ControlDialogState.h"

#include <array>
#include <cstdint>
#include <string>

// Where the settings live; the default store is the host's user settings.
class ILinkSettingsStore {
public:
    virtual ~ILinkSettingsStore() = default;
    virtual bool Read(const std::wstring& section, const std::wstring& key, std::wstring& value) = 0;
    virtual bool Write(const std::wstring& section, const std::wstring& key, const std::wstring& value) = 0;
};

class UserSettingsStore final : public ILinkSettingsStore {
public:
    bool Read(const std::wstring& section, const std::wstring& key, std::wstring& value) override;
    bool Write(const std::wstring& section, const std::wstring& key, const std::wstring& value) override;
};

namespace OffsetSettings {

std::wstring Section(const std::array<uint8_t, 8>& deviceKey);
// A key that cannot be read (or holds no number) leaves its offset as it is.
void Load(ILinkSettingsStore& store, ControlDialogState& state);
// Writes all five; each failed write is traced and does not stop the others. True
// when all were written.
bool Save(ILinkSettingsStore& store, const ControlDialogState& state);

}  // namespace OffsetSettings
