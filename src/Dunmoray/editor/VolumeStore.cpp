/*
 * Keeps the volume and mute flag in memory and writes each accepted change through to the user
 * settings. Load brings in stored values or seeds missing keys, and the setters filter out changes
 * that would have no effect.
 */
#include "Dunmoray/editor/VolumeStore.h"

#include "common/IConfigFilebase.h"

#include <cwchar>
#include <string>

namespace {

constexpr const wchar_t* kSection = L"VolumeControl";

// False means the settings gave no text, and value is then untouched. The buffer leaves room for
// nine characters and the terminator.
bool ReadInteger(IConfigFilebase* config, const wchar_t* key, long& value)
{
    wchar_t buffer[10] = {};
    if (!config->GetString(kSection, key, buffer, 10, SETTING_SCOPE_USER, nullptr))
        return false;
    wchar_t* end = nullptr;
    value = std::wcstol(buffer, &end, 10);
    return true;
}

}  // namespace

void VolumeStore::Load()
{
    if (!m_config)
        return;
    long value = 0;
    if (ReadInteger(m_config, L"Volume", value)) {
        // A stored 300 leaves the volume at its present value, 125 on a fresh object.
        if (value >= 0 && value <= 255)
            m_volume = static_cast<unsigned>(value);
    } else {
        StoreVolume();
    }
    if (ReadInteger(m_config, L"Mute", value))
        m_mute = value != 0;
    else
        StoreMute();
}

bool VolumeStore::SetVolume(unsigned volume)
{
    // An out-of-range volume and an unchanged one both answer false, so the caller cannot tell
    // them apart.
    if (volume > 255 || volume == m_volume)
        return false;
    m_volume = volume;
    StoreVolume();
    return true;
}

bool VolumeStore::SetMute(bool mute)
{
    if (mute == m_mute)
        return false;
    m_mute = mute;
    StoreMute();
    return true;
}

void VolumeStore::StoreVolume()
{
    if (m_config)
        m_config->SetString(kSection, L"Volume", std::to_wstring(m_volume).c_str(), SETTING_SCOPE_USER, nullptr);
}

void VolumeStore::StoreMute()
{
    if (m_config)
        m_config->SetString(kSection, L"Mute", m_mute ? L"1" : L"0", SETTING_SCOPE_USER, nullptr);
}
