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
#include <utility>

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
    std::optional<std::wstring> Find(const std::wstring& section, const std::wstring& key);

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

    PathSource m_pathSource;
    mutable std::mutex m_mutex;
    std::optional<Stamp> m_stamp;
    std::unique_ptr<CXmlDocument> m_document;  // null while the file is missing or broken
    std::map<std::pair<std::wstring, std::wstring>, std::optional<std::wstring>> m_answers;
    int m_parseCount = 0;
};
