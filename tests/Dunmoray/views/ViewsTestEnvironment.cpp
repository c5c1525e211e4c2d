/*
 * Answers the views' settings, INI and language lookups from maps, copying each text found into
 * the caller's buffer. The environment's constructor registers these services first, then installs
 * the host and resets the support caches, so that lookups start afresh against this host. The
 * destructor removes the host before it resets the caches again, and deletes the folder last. An
 * unknown key, like a text that CopyIfFits turns down, ends as false or 0.
 */
#include "ViewsTestEnvironment.h"
#include "support/FixtureHelpers.h"

#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "common/SupportHelpers.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <atomic>
#include <cwchar>
#include <unistd.h>

bool MemoryConfigService::GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size,
                                    int scope, const wchar_t*)
{
    if (scope != SETTING_SCOPE_USER)
        return false;
    const auto found = user.find({section, key});
    return found != user.end() && fixture::CopyIfFits(found->second, buffer, size);
}

bool MemoryConfigService::SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                                    const wchar_t*)
{
    if (scope != SETTING_SCOPE_USER)
        return false;
    // A second write to the same key replaces the value here, but writes gains an entry per call,
    // so repeated writes stay countable.
    user[{section, key}] = value;
    writes.emplace_back(section, key);
    return true;
}

bool MemoryConfigService::ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size,
                                  const wchar_t*)
{
    const auto found = ini.find({section, key});
    return found != ini.end() && fixture::CopyIfFits(found->second, buffer, static_cast<size_t>(size));
}

int TableLanguageService::GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size)
{
    const auto found = texts.find({module, key});
    return found != texts.end() && fixture::CopyIfFits(found->second, buffer, static_cast<size_t>(size)) ? 1 : 0;
}

ViewsTestEnvironment::ViewsTestEnvironment() : m_folder(fixture::MakeTemporaryFolder("dunmoray-views"))
{
    platform::SetProgramFolderOverride(m_folder.string() + "/");
    Serve(CLSID_CONFIG_FILE, IID_CONFIG_FILE, &m_config);
    Serve(CLSID_MULTILINGUAL, IID_MULTILINGUAL, &m_language);
    SetPluginHost(&m_host);
    ResetSupportCachesForTest();
    platform::SetAnsiCodePage(platform::CP_GBK);
}

ViewsTestEnvironment::~ViewsTestEnvironment()
{
    SetPluginHost(nullptr);
    ResetSupportCachesForTest();
    platform::SetProgramFolderOverride("");
    std::error_code ignored;
    // With the error_code overload a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(m_folder, ignored);
}

void ViewsTestEnvironment::Serve(const std::string& clsid, int iid, IBaseInterface* service, int kind)
{
    // The host is given a raw pointer; holding each plug-in by unique_ptr keeps that address valid
    // when the vector grows.
    m_plugins.push_back(std::make_unique<ServicePlugin>(clsid, iid, service, kind));
    m_host.Register(m_plugins.back().get());
}

void ViewsTestEnvironment::RemoveSettingsService() { m_host.Unregister(CLSID_CONFIG_FILE); }
