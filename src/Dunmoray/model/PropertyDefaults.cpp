/*
 * Looks up one settings key at a time and turns its text into a number, a flag or an end mode. The
 * readers go through Find, which takes the answer from the thread's kept ones or calls Ask; Ask
 * tries the user settings, then the system settings. A missing value stays nullopt all the way up,
 * so the caller can keep its own.
 */
#include "Dunmoray/model/PropertyDefaults.h"

#include "Dunmoray/model/SystemSettingsCache.h"
#include "common/SupportHelpers.h"

#include <cwchar>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// What a load scope keeps on its thread: the settings service, looked up once, and
// the answers it gave, by section, key and buffer size in one string (the probe is
// reused, so a lookup builds nothing).
struct KeptAnswers {
    IConfigFilebase* config = nullptr;
    std::unordered_map<std::wstring, std::optional<std::wstring>> answers;
    std::wstring probe;
};

// Plain thread-locals, so reaching them costs no initialisation check per key.
thread_local int t_depth = 0;
thread_local KeptAnswers* t_kept = nullptr;

}  // namespace

CPropertyDefaults::LoadScope::LoadScope()
{
    // Nested scopes only move the depth: going from 0 to 1 creates the answers, from 1 to 2
    // nothing. The count is per thread, so a scope must end on the thread where it began.
    if (t_depth++ == 0) {
        t_kept = new KeptAnswers;
        t_kept->config = GetConfigFileInterface();
    }
}

CPropertyDefaults::LoadScope::~LoadScope()
{
    if (--t_depth == 0) {
        delete t_kept;
        t_kept = nullptr;
    }
}

CPropertyDefaults::CPropertyDefaults(std::wstring section, unsigned bufferChars)
    : m_section(std::move(section)), m_bufferChars(bufferChars)
{
}

std::optional<std::wstring> CPropertyDefaults::Text(const wchar_t* key) const
{
    std::optional<std::wstring> fresh;
    return Find(key, fresh);
}

// Returning a reference spares a copy of a kept text. The caller's `fresh` must outlive the
// result, because it is what comes back when no scope lives.
const std::optional<std::wstring>& CPropertyDefaults::Find(const wchar_t* key, std::optional<std::wstring>& fresh) const
{
    KeptAnswers* kept = t_kept;
    if (kept == nullptr) {
        fresh = Ask(GetConfigFileInterface(), key);
        return fresh;
    }
    // Without a settings service every key keeps its built-in value: nothing to keep.
    if (kept->config == nullptr || m_bufferChars == 0)
        return fresh;
    // The zero characters keep pairs apart: section "ab" with key "c" and section "a" with key
    // "bc" would otherwise look the same. The buffer size belongs to the key because it decides
    // whether a text fits.
    std::wstring& probe = kept->probe;
    probe.assign(m_section);
    probe.push_back(L'\0');
    probe.append(key);
    probe.push_back(L'\0');
    probe.push_back(static_cast<wchar_t>(m_bufferChars));
    const auto found = kept->answers.find(probe);
    if (found != kept->answers.end())
        return found->second;
    // A nullopt is kept too, so a key that neither file holds is asked once per scope. Later
    // insertions do not move the elements of an unordered_map, so references given out earlier
    // stay valid.
    return kept->answers.emplace(probe, Ask(kept->config, key)).first->second;
}

std::optional<std::wstring> CPropertyDefaults::Ask(IConfigFilebase* config, const wchar_t* key) const
{
    if (!config || m_bufferChars == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(m_bufferChars, L'\0');
    if (config->GetString(m_section.c_str(), key, buffer.data(), m_bufferChars, SETTING_SCOPE_USER, nullptr)) {
        buffer.back() = L'\0';
        return std::wstring(buffer.data());
    }
    std::optional<std::wstring> system = CSystemSettingsCache::Module().Find(m_section, key);
    // With a buffer of 259, a text of 258 characters fits and one of 259 counts as missing, as the
    // terminator needs a place.
    if (system && system->size() < m_bufferChars)
        return system;
    return std::nullopt;
}

std::optional<int> CPropertyDefaults::Number(const wchar_t* key) const
{
    std::optional<std::wstring> fresh;
    if (const std::optional<std::wstring>& text = Find(key, fresh))
        return ToNumber(*text);
    return std::nullopt;
}

std::optional<bool> CPropertyDefaults::TrueOnly(const wchar_t* key) const
{
    std::optional<std::wstring> fresh;
    if (const std::optional<std::wstring>& text = Find(key, fresh))
        return *text == L"true";
    return std::nullopt;
}

std::optional<bool> CPropertyDefaults::UnlessFalse(const wchar_t* key) const
{
    std::optional<std::wstring> fresh;
    if (const std::optional<std::wstring>& text = Find(key, fresh))
        return *text != L"false";
    return std::nullopt;
}

std::optional<int> CPropertyDefaults::EndMode(const wchar_t* key) const
{
    if (std::optional<int> value = Number(key))
        return *value == 1 ? 1 : 0;
    return std::nullopt;
}

// The conversion stops at the first character that is not a digit, so "12px" gives 12. The cast
// keeps the low 32 bits: "4294967295" becomes -1.
int CPropertyDefaults::ToNumber(const std::wstring& text)
{
    return static_cast<int>(std::wcstoll(text.c_str(), nullptr, 10));
}
