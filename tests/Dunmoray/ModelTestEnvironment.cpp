/*
 * Builds and tears down the process-wide state that the solution model reads, and implements the
 * fakes behind it. The constructor puts fake settings and language services into an in-process
 * host and installs overrides for folder, dpi, devices and code page; the destructor takes the
 * global hooks back while the members they point to still exist. Tests then change the fakes' maps
 * or write the settings file, and the model sees this through its usual lookups. Since the hooks
 * are global, two environments must not be alive at the same time.
 */
#include "ModelTestEnvironment.h"
#include "support/FixtureHelpers.h"

#include "Dunmoray/model/CaptureDeviceCatalog.h"
#include "Dunmoray/model/PropertyListener.h"
#include "Dunmoray/model/ScreenDpi.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "common/SupportHelpers.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <atomic>
#include <cwchar>
#include <fstream>
#include <unistd.h>

// Only user scope is served, from the map. Any other scope is counted and answered with false, and
// both counters let a test see which scope was asked.
bool FakeConfigService::GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size,
                                  int scope, const wchar_t*)
{
    if (scope != SETTING_SCOPE_USER) {
        ++systemScopeReads;
        return false;
    }
    ++userScopeReads;
    const auto found = user.find({section, key});
    return found != user.end() && fixture::CopyIfFits(found->second, buffer, size);
}

// Knows a single value, section "version" with key "version". An empty runInfoVersion counts as a
// missing entry, not as an empty text.
bool FakeConfigService::ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size,
                                const wchar_t*)
{
    if (std::wstring(section) != L"version" || std::wstring(key) != L"version" || runInfoVersion.empty())
        return false;
    return fixture::CopyIfFits(runInfoVersion, buffer, static_cast<size_t>(size));
}

int FakeLanguageService::GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size)
{
    // The module "Dunmoray" is looked up by key alone in `texts`, so an entry for it in
    // moduleTexts would not be found.
    if (std::wstring(module) != L"Dunmoray") {
        const auto other = moduleTexts.find({module, key});
        return other != moduleTexts.end() && fixture::CopyIfFits(other->second, buffer, static_cast<size_t>(size)) ? 1
                                                                                                                : 0;
    }
    const auto found = texts.find(key);
    return found != texts.end() && fixture::CopyIfFits(found->second, buffer, static_cast<size_t>(size)) ? 1 : 0;
}

int RecordingListener::SelectObject(IProperty* object)
{
    calls.emplace_back("SelectObject", object);
    return answer;
}

int RecordingListener::OnPropertyChanged(IProperty* object, PropertyChangeInfo* info)
{
    calls.emplace_back("OnPropertyChanged", object);
    // Keeps the caller's pointer without copying, so it may be read only while the caller's object
    // is alive.
    lastInfo = info;
    return answer;
}

int RecordingListener::OnLineTextChanged(IProperty* object)
{
    calls.emplace_back("OnLineTextChanged", object);
    return answer;
}

intptr_t RecordingListener::GetPlayerWindow(IProperty* object)
{
    calls.emplace_back("GetPlayerWindow", object);
    return answer;
}

// Answers from `version` and, unlike the other calls, leaves no record in `calls`.
void RecordingListener::GetFileVersion(int& major, int& minor, int& build)
{
    major = version.major;
    minor = version.minor;
    build = version.build;
}

// m_folder has to stay the first member, as the initialiser of m_user builds its path from it.
ModelTestEnvironment::ModelTestEnvironment() : m_folder(fixture::MakeTemporaryFolder("dunmoray-model"))
{
    platform::SetProgramFolderOverride(m_folder.string() + "/");
    // The plugins hold pointers to member services, so the host must be disconnected before the
    // members go.
    m_configPlugin = std::make_unique<ServicePlugin>(CLSID_CONFIG_FILE, IID_CONFIG_FILE, &m_config);
    m_languagePlugin = std::make_unique<ServicePlugin>(CLSID_MULTILINGUAL, IID_MULTILINGUAL, &m_language);
    m_host.Register(m_configPlugin.get());
    m_host.Register(m_languagePlugin.get());
    SetPluginHost(&m_host);
    // Comes after the folder and host are in place, so that values cached under an earlier
    // environment are dropped and later lookups reach these fakes.
    ResetSupportCachesForTest();
    CScreenDpi::SetOverride(96);
    CCaptureDeviceCatalog::SetEnumerator([] { return std::vector<std::wstring>(); });
    CPropertyListener::Install(nullptr);
    platform::SetAnsiCodePage(platform::CP_GBK);
}

ModelTestEnvironment::~ModelTestEnvironment()
{
    CPropertyListener::Install(nullptr);
    CCaptureDeviceCatalog::SetEnumerator(nullptr);
    CScreenDpi::SetOverride(0);
    SetPluginHost(nullptr);
    ResetSupportCachesForTest();
    platform::SetProgramFolderOverride("");
    // A folder that cannot be removed is ignored, because an exception leaving a destructor would
    // end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// Names and values go into the text as given, without XML escaping, so they must already be valid
// there. Section "a" with key "b" and value "c" becomes a, b and c nested in that order; the
// sections come out in the map's sorted order.
void ModelTestEnvironment::WriteSystemSettings(
    const std::map<std::wstring, std::map<std::wstring, std::wstring>>& sections)
{
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n";
    for (const auto& [section, keys] : sections) {
        text += L"<" + section + L">\r\n";
        for (const auto& [key, value] : keys)
            text += L"<" + key + L">" + value + L"</" + key + L">\r\n";
        text += L"</" + section + L">\r\n";
    }
    text += L"</OrvaneDoc>";
    // Written beside the target and renamed over it, as an editor saving the file would.
    const auto target = m_folder / "SysSetting.xml";
    const auto temporary = m_folder / "SysSetting.xml.new";
    {
        // The inner block closes the stream before the rename, so the complete text is on disk
        // when the target changes. Binary mode keeps the line ends exactly as written.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << platform::WideToUtf8(text);
    }
    std::filesystem::rename(temporary, target);
}

void ModelTestEnvironment::UseShippedSystemSettings()
{
    // Copied beside the target and renamed over it, so the cache sees a new file.
    const auto temporary = m_folder / "SysSetting.xml.new";
    std::filesystem::copy_file(LEDSUITE_SHIPPED_PLAYER_DATA "/SysSetting.xml", temporary,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(temporary, m_folder / "SysSetting.xml");
}

void ModelTestEnvironment::SetUser(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    m_config.user[{section, key}] = value;
}

void ModelTestEnvironment::RemoveSettingsService() { m_host.Unregister(CLSID_CONFIG_FILE); }

RecordingListener& ModelTestEnvironment::InstallListener(SolutionFileVersion version)
{
    // Assigning a fresh listener clears the calls, answer and last info of an earlier one. The
    // object stays the same, so references returned before remain valid but show the new state.
    m_listener = RecordingListener();
    m_listener.version = version;
    CPropertyListener::Install(&m_listener);
    return m_listener;
}

void ModelTestEnvironment::RemoveListener() { CPropertyListener::Install(nullptr); }
