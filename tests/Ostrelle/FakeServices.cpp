/*
 * The lookups here answer from maps filled by the test, and the bus stores what passes through it
 * instead of delivering it. Text goes back through caller-supplied buffers, cut to fit and
 * terminated. The bus guards its records with a mutex, so sending and reading may happen on
 * different threads.
 */
#include "FakeServices.h"

#include "common/QueryInterfaceTable.h"
#include "platform/IniFile.h"

#include <cwchar>
#include <filesystem>

bool FakeConfigPlugin::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out, ServeInterface<IConfigFilebase>(IID_CONFIG_FILE, [this] { return this; }));
}

bool FakeConfigPlugin::GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size,
                                 int scope, const wchar_t*)
{
    // Any scope other than the user one reads the system map, the same rule SetString follows for
    // writing.
    const auto& values = scope == SETTING_SCOPE_USER ? user : system;
    const auto found = values.find({section, key});
    if (found == values.end() || size == 0)
        return false;
    std::wcsncpy(buffer, found->second.c_str(), size - 1);
    // wcsncpy writes no terminator when the text fills the buffer: with size 4, "abcdef" leaves
    // "abc" plus this zero.
    buffer[size - 1] = L'\0';
    return true;
}

bool FakeConfigPlugin::ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size,
                               const wchar_t* file)
{
    if (!buffer || size <= 0 || !file)
        return false;
    const platform::IniFile ini{std::filesystem::path(file)};
    return ini.ReadString(section, key, L"", buffer, static_cast<size_t>(size)) > 0;
}

bool FakeNotifyPlugin::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out, ServeInterface<INotifyService>(IID_NOTIFY_SERVICE, [this] { return this; }));
}

std::vector<FakeNotifyPlugin::Record> FakeNotifyPlugin::Records() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can walk it while other threads keep
    // sending.
    return m_records;
}

int FakeNotifyPlugin::Send(const char* target, int msg, WPARAM, LPARAM)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.push_back({"Send", target ? target : "", msg, 0});
    return 0;
}

int FakeNotifyPlugin::BroadcastAll(int msg, int async, WPARAM, LPARAM)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The inner block releases the mutex before the possible throw.
        m_records.push_back({"BroadcastAll", "", msg, async});
    }
    if (throwInBroadcast)
        throw 42;  // what a receiver of another module may throw
    return 0;
}

bool FakeLanguagePlugin::QueryInterface(int iid, void** out)
{
    return AnswerQuery(iid, out, ServeInterface<IMultilingualInterface>(IID_MULTILINGUAL, [this] { return this; }));
}

int FakeLanguagePlugin::GetString(const wchar_t*, const wchar_t* key, wchar_t* buffer, int size)
{
    const auto found = texts.find(key);
    // A key without a text comes back as itself, so tests can recognise labels by key.
    const std::wstring text = found != texts.end() ? found->second : std::wstring(key);
    std::wcsncpy(buffer, text.c_str(), static_cast<size_t>(size) - 1);
    buffer[size - 1] = L'\0';
    return 1;
}
