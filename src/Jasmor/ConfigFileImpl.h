#pragma once
// The settings-file service that every plug-in shares: named values (keys) grouped
// in sections of three settings files. Scope 0 is the user's userdata/UserSetting.xml
// (copied from the program folder's at first, platform/UserFiles.h), parsed once and
// kept; scope 1 is SysSetting.xml in the
// program folder and scope 2 the file given by path, both read afresh on every
// call so that other programs' edits are seen at once. Every change is written back
// at once (see CSettingsFile). Two further operations pass through to INI files.
//
// One recursive lock is held for the whole of each document operation, the lazy
// load of the user settings and every write-back included, so that no caller sees
// the kept document half-changed and two writers of one process never interleave
// in a file. The INI operations and GetStatus take no lock.

#include "common/IConfigFilebase.h"
#include "common/XmlDocument.h"

#include <atomic>
#include <mutex>
#include <string>

class CConfigFileImpl final : public IConfigFilebase {
public:
    // Status values.
    static constexpr int kNotLoaded = -1;
    static constexpr int kLoaded = 0;
    static constexpr int kLoadFailed = -2;

    CConfigFileImpl() = default;
    ~CConfigFileImpl() = default;
    CConfigFileImpl(const CConfigFileImpl&) = delete;
    CConfigFileImpl& operator=(const CConfigFileImpl&) = delete;

    int GetStatus() override { return m_status; }
    int Release() override { return 0; }
    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t* path) override;
    bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                   const wchar_t* path) override;
    bool DeleteKey(const wchar_t* section, const wchar_t* key, int scope, const wchar_t* path) override;
    bool DeleteSection(const wchar_t* section, int scope, bool removeSection, const wchar_t* path) override;
    bool WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file) override;
    bool ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file) override;
    // Takes the service's lock as well (the scope-0 operations call it with the lock
    // held, which the recursive lock allows).
    int LoadUserSettings() override;

    // The user's userdata/UserSetting.xml of the running program.
    static std::wstring UserSettingsPath();
    // SysSetting.xml in the program folder.
    static std::wstring SystemSettingsPath();

private:
    // Runs `operation` (bool (CXmlDocument&, const std::wstring& file)) on the
    // document of `scope` under the lock; false when there is none.
    template <typename Operation>
    bool WithDocument(int scope, const wchar_t* path, Operation&& operation);

    std::atomic<int> m_status{kNotLoaded};  // read without the lock by GetStatus
    std::recursive_mutex m_mutex;
    CXmlDocument m_userDocument;
};
