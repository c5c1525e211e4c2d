/*
 * Keeps the recent list in memory, newest at index 0, and mirrors it into numbered setting keys.
 */
#include "Dunmoray/editor/RecentSolutions.h"

#include "common/IConfigFilebase.h"

#include <algorithm>

namespace {

constexpr const wchar_t* kSection = L"CurrentProject";

// Keys count from 1: index 0 is "Temp1".
std::wstring KeyOf(size_t index) { return L"Temp" + std::to_wstring(index + 1); }

}  // namespace

void RecentSolutions::Read()
{
    m_entries.clear();
    if (!m_config)
        return;
    for (size_t i = 0; i < kMaxEntries; ++i) {
        wchar_t buffer[260] = {};
        if (!m_config->GetString(kSection, KeyOf(i).c_str(), buffer, 260, SETTING_SCOPE_USER, nullptr))
            break;
        m_entries.emplace_back(buffer);
    }
}

void RecentSolutions::Update(const std::wstring& path)
{
    // The comparison is exact, so a path in other letter case counts as new. Choosing C from A, B,
    // C gives C, A, B.
    const auto found = std::find(m_entries.begin(), m_entries.end(), path);
    if (found != m_entries.end())
        m_entries.erase(found);
    else if (m_entries.size() >= kMaxEntries)
        m_entries.pop_back();
    m_entries.insert(m_entries.begin(), path);
    if (!m_config)
        return;
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_config->SetString(kSection, KeyOf(i).c_str(), m_entries[i].c_str(), SETTING_SCOPE_USER, nullptr);
}
