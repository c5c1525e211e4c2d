/*
 * Answers settings lookups from a parsed document that is reloaded only when the file's stamp
 * differs from the last one. Find holds the mutex throughout, refreshes unless this cache was
 * already checked in the thread's load scope, and then takes the answer from m_answers or walks
 * the document through Lookup. The scope state belongs to the thread and covers every cache it
 * uses.
 */
#include "Dunmoray/model/SystemSettingsCache.h"

#include "common/SupportHelpers.h"
#include "common/XmlDocument.h"
#include "platform/Utf8Codec.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace {

// The caches checked in this thread's load scope.
struct ScopeChecks {
    int depth = 0;
    std::vector<const CSystemSettingsCache*> checked;
};

thread_local ScopeChecks t_scope;

}  // namespace

CSystemSettingsCache::LoadScope::LoadScope() { ++t_scope.depth; }

CSystemSettingsCache::LoadScope::~LoadScope()
{
    // Only the outermost scope forgets the checks: going from 2 to 1 keeps the list, going from 1
    // to 0 clears it, so the next scope looks at the file again.
    if (--t_scope.depth == 0)
        t_scope.checked.clear();
}

CSystemSettingsCache::CSystemSettingsCache(PathSource pathSource) : m_pathSource(std::move(pathSource)) {}

CSystemSettingsCache::~CSystemSettingsCache() = default;

CSystemSettingsCache& CSystemSettingsCache::Module()
{
    static CSystemSettingsCache cache([] { return GetModuleFolder() + L"SysSetting.xml"; });
    return cache;
}

std::optional<std::wstring> CSystemSettingsCache::Find(std::wstring_view section, std::wstring_view key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (t_scope.depth == 0) {
        RefreshIfChanged();
    } else if (std::find(t_scope.checked.begin(), t_scope.checked.end(), this) == t_scope.checked.end()) {
        RefreshIfChanged();
        t_scope.checked.push_back(this);
    }
    const auto known = m_answers.find(std::make_pair(section, key));
    if (known != m_answers.end())
        return known->second;
    std::pair<std::wstring, std::wstring> name{std::wstring(section), std::wstring(key)};
    std::optional<std::wstring> answer = Lookup(name.first, name.second);
    // A missing key is remembered too, as an empty answer, so it costs one walk until the file
    // changes.
    m_answers.emplace(std::move(name), answer);
    return answer;
}

int CSystemSettingsCache::ParseCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_parseCount;
}

CSystemSettingsCache::Stamp CSystemSettingsCache::StampOf(const std::wstring& path)
{
    Stamp stamp;
    stamp.path = path;
    struct stat info {};
    if (path.empty() || ::stat(platform::NativePath(path).c_str(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

void CSystemSettingsCache::RefreshIfChanged()
{
    const Stamp current = StampOf(m_pathSource ? m_pathSource() : std::wstring());
    if (m_stamp && *m_stamp == current)
        return;
    // Kept even when the load below fails, so a broken file is not parsed again until it changes.
    // Old answers go with the old document.
    m_stamp = current;
    m_answers.clear();
    m_document.reset();
    if (!current.exists)
        return;
    auto document = std::make_unique<CXmlDocument>();
    ++m_parseCount;
    if (document->Load(current.path))
        m_document = std::move(document);
}

std::optional<std::wstring> CSystemSettingsCache::Lookup(const std::wstring& section, const std::wstring& key)
{
    if (!m_document)
        return std::nullopt;
    CXmlDocument& doc = *m_document;
    // The document keeps a position that the calls below move; without the reset a lookup would
    // start where the last one stopped.
    doc.ResetPosition();
    if (!doc.FindNextElement(L"OrvaneDoc") || !doc.EnterElement())
        return std::nullopt;
    if (!doc.FindNextElement(section.c_str()) || !doc.EnterElement())
        return std::nullopt;
    if (!doc.FindNextElement(key.c_str()))
        return std::nullopt;
    return doc.GetElementText();
}
