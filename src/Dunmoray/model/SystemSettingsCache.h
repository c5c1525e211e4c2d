#pragma once
// One parsed copy of the system settings file ("SysSetting.xml" in the program
// folder), shared by everything that builds solution objects. Every lookup first
// checks the file's identity (inode, size, modification time); when it changed, or the
// file appeared or went away, the copy is parsed again. Answers are remembered per
// section and key until then.
//
// The lookup walks the document as the settings service does: the root element
// "OrvaneDoc", the first section element with the section's tag, the first key
// element with the key's tag, and that element's text.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CXmlDocument;

class CSystemSettingsCache {
public:
    using PathSource = std::function<std::wstring()>;

    explicit CSystemSettingsCache(PathSource pathSource);
    ~CSystemSettingsCache();
    CSystemSettingsCache(const CSystemSettingsCache&) = delete;
    CSystemSettingsCache& operator=(const CSystemSettingsCache&) = delete;

    // The module's cache of SysSetting.xml in the program folder.
    static CSystemSettingsCache& Module();

    // The key's text; nothing when the file, the root, the section or the key is missing.
    std::optional<std::wstring> Find(std::wstring_view section, std::wstring_view key);

    // While one lives on a thread, lookups from there check the file's identity only
    // at the first lookup of each cache: a file load asks for many defaults, and the
    // settings file does not change within it. Scopes may nest.
    class LoadScope {
    public:
        LoadScope();
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;
    };

    // How often the file has been parsed (for tests and the benchmark).
    int ParseCount() const;

private:
    struct Stamp {
        std::wstring path;
        bool exists = false;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    static Stamp StampOf(const std::wstring& path);
    void RefreshIfChanged();
    std::optional<std::wstring> Lookup(const std::wstring& section, const std::wstring& key);

    // Orders the remembered answers by section, then key; looks up views without
    // building the strings.
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const
        {
            const std::wstring_view as(a.first), bs(b.first);
            if (as != bs)
                return as < bs;
            return std::wstring_view(a.second) < std::wstring_view(b.second);
        }
    };

    PathSource m_pathSource;
    mutable std::mutex m_mutex;
    std::optional<Stamp> m_stamp;
    std::unique_ptr<CXmlDocument> m_document;  // null while the file is missing or broken
    std::map<std::pair<std::wstring, std::wstring>, std::optional<std::wstring>, KeyLess> m_answers;
    int m_parseCount = 0;
};
