/*
 * Carries five screen offsets between a controller's state and a settings store, as decimal text.
 * One table ties each key to its state member, and both Load and Save walk it. Load falls back to
 * an older section name key by key, while Save writes only under the current one.
 */
#include "Halvern/files/OffsetSettings.h"

#include "Halvern/files/ControllerIdText.h"
#include "common/SupportHelpers.h"

#include <cwchar>
#include <cwctype>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr int kValueLength = 260;

// The key goes to the store as wide text; the narrow name is the same word for the trace line.
struct OffsetKey {
    const wchar_t* key;
    const char* name;
    int16_t ControlDialogState::*field;
};

// A row added here is both loaded and saved, with no other change in this code.
constexpr OffsetKey kKeys[] = {
    {L"P0_X_Offset", "P0_X_Offset", &ControlDialogState::offsetP0X},
    {L"P0_Y_Offset", "P0_Y_Offset", &ControlDialogState::offsetP0Y},
    {L"P1_X_Offset", "P1_X_Offset", &ControlDialogState::offsetP1X},
    {L"P1_Y_Offset", "P1_Y_Offset", &ControlDialogState::offsetP1Y},
    {L"Row_Offset", "Row_Offset", &ControlDialogState::offsetRow},
};

}  // namespace

bool UserSettingsStore::Read(const std::wstring& section, const std::wstring& key, std::wstring& value)
{
    wchar_t buffer[kValueLength] = {};
    // On failure value is left alone; it is assigned only after a successful read.
    if (!ReadUserSetting(section.c_str(), key.c_str(), buffer, kValueLength))
        return false;
    value = buffer;
    return true;
}

bool UserSettingsStore::Write(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    return WriteUserSetting(section.c_str(), key.c_str(), value.c_str());
}

namespace OffsetSettings {

std::wstring Section(const std::array<uint8_t, 8>& deviceKey) { return ControllerSection(deviceKey, L"offset"); }

void Load(ILinkSettingsStore& store, ControlDialogState& state)
{
    const std::wstring section = Section(state.deviceKey);
    // Offsets an earlier version kept under the unpadded id are still found.
    const std::wstring legacy = LegacyControllerSection(state.deviceKey, L"offset");
    for (const OffsetKey& key : kKeys) {
        std::wstring value;
        // The older section is asked only when the current one has no readable value for this key,
        // so one load may mix both. A current value without a number does not lead to the older
        // one.
        if (!store.Read(section, key.key, value) && !store.Read(legacy, key.key, value))
            continue;
        wchar_t* end = nullptr;
        const long number = std::wcstol(value.c_str(), &end, 10);
        // An end pointer still at the start means no digits were found, which tells such text from
        // a real "0". Trailing text is ignored: "12px" gives 12.
        if (end == value.c_str())
            continue;
        // The cast keeps the low 16 bits, so "-5" gives -5 and "65535" gives -1.
        state.*key.field = static_cast<int16_t>(number);
    }
}

bool Save(ILinkSettingsStore& store, const ControlDialogState& state)
{
    const std::wstring section = Section(state.deviceKey);
    bool all = true;
    for (const OffsetKey& key : kKeys) {
        if (!store.Write(section, key.key, std::to_wstring(state.*key.field))) {
            WriteTraceA(kTrace, "[W] SetUserSetting %s failed ", key.name);
            all = false;
        }
    }
    return all;
}

}  // namespace OffsetSettings
