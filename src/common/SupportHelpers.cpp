#include "common/SupportHelpers.h"

#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/UserFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cwchar>
#include <dlfcn.h>
#include <sys/stat.h>
#include <vector>

namespace {

std::string ToFileName(const std::wstring& path)
{
    return platform::WideToUtf8(path);
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The decimal value of a text as the C run-time reads it: leading blanks, a sign,
// then digits up to the first other character; 0 when there are none.
int DecimalValue(const std::wstring& text)
{
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

struct VersionCache {
    std::atomic<bool> filled{false};
    int major = 0;
    int minor = 0;
    int build = 0;
};
VersionCache g_version;

// One look-up per trace function: the interface (null included) and a done flag.
struct TraceCache {
    std::atomic<bool> done{false};
    std::atomic<IQuibTraceInterface*> trace{nullptr};

    IQuibTraceInterface* Get()
    {
        if (done.load(std::memory_order_acquire))
            return trace.load(std::memory_order_relaxed);
        IPluginHost* host = GetPluginHost();
        if (!host)
            return nullptr;  // nobody to ask yet
        IQuibTraceInterface* found = GetTraceInterface(host);
        trace.store(found, std::memory_order_relaxed);
        done.store(true, std::memory_order_release);
        return found;
    }

    void Reset()
    {
        done.store(false);
        trace.store(nullptr);
    }
};
TraceCache g_traceA;
TraceCache g_traceW;

bool ReadSetting(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, int scope)
{
    if (!buffer || size <= 0)
        return false;
    IConfigFilebase* config = GetConfigFileInterface();
    if (!config)
        return false;
    return config->GetString(section, key, buffer, static_cast<unsigned>(size), scope, nullptr);
}

}  // namespace

// ---- String conversion ----

std::wstring AnsiToWide(const char* text)
{
    return MultiByteToWide(text, platform::CP_ACP);
}

std::string WideToAnsi(const wchar_t* text)
{
    return WideToMultiByte(text, platform::CP_ACP);
}

std::wstring MultiByteToWide(const char* text, int codePage)
{
    if (!text)
        return {};
    return platform::MultiByteToWide(text, codePage);
}

std::string WideToMultiByte(const wchar_t* text, int codePage)
{
    if (!text)
        return {};
    return platform::WideToMultiByte(text, codePage);
}

// ---- Folders ----

std::wstring GetModuleFolder(const wchar_t* moduleName)
{
    const std::string program = platform::ProgramFolder();
    if (program.empty())
        return {};
    std::wstring folder = platform::Utf8ToWide(program);
    if (moduleName) {
        folder += L"Modules/";
        folder += moduleName;
        folder += L'/';
    }
    return folder;
}

std::wstring GetUserFilePath(const wchar_t* relative)
{
    if (!relative)
        return {};
    return platform::Utf8ToWide(platform::UserPath(platform::WideToUtf8(relative)));
}

std::wstring GetOwnModuleName()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&GetOwnModuleName), &info) == 0 || !info.dli_fname)
        return {};
    std::string name = info.dli_fname;
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return platform::Utf8ToWide(name);
}

bool PinOwnModule()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&PinOwnModule), &info) == 0 || !info.dli_fname)
        return false;
    // A reference that is never given back, on a module that is already loaded.
    return ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

int CreateDirectoryTree(const wchar_t* path)
{
    if (!path)
        return 0;
    const std::wstring wide(path);
    std::vector<std::string> created;
    const auto rollBack = [&created] {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            ::rmdir(it->c_str());
    };

    size_t searchFrom = 1;  // a leading '/' does not end a level
    for (;;) {
        const size_t slash = searchFrom < wide.size() ? wide.find(L'/', searchFrom) : std::wstring::npos;
        const std::string prefix = ToFileName(slash == std::wstring::npos ? wide : wide.substr(0, slash));
        if (!IsFolder(prefix)) {
            if (::mkdir(prefix.c_str(), 0777) == 0) {
                created.push_back(prefix);
            } else if (!(errno == EEXIST && IsFolder(prefix))) {
                rollBack();
                return 0;
            }
        }
        if (slash == std::wstring::npos)
            return 1;
        searchFrom = slash + 1;
    }
}

// ---- Settings ----

bool ReadUserSetting(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size)
{
    return ReadSetting(section, key, buffer, size, SETTING_SCOPE_USER);
}

bool ReadSystemSetting(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size)
{
    return ReadSetting(section, key, buffer, size, SETTING_SCOPE_SYSTEM);
}

bool WriteUserSetting(const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    IConfigFilebase* config = GetConfigFileInterface();
    if (!config)
        return false;
    return config->SetString(section, key, value, SETTING_SCOPE_USER, nullptr);
}

int ReadRunInfoVersion(int* major, int* minor, int* build)
{
    const auto give = [&](int* target, int value) {
        if (target)
            *target = value;
    };
    if (g_version.filled.load(std::memory_order_acquire)) {
        give(major, g_version.major);
        give(minor, g_version.minor);
        give(build, g_version.build);
        return 1;
    }
    IConfigFilebase* config = GetConfigFileInterface();
    if (!config)
        return 0;

    constexpr int kBufferSize = 260;
    wchar_t buffer[kBufferSize] = {};
    const std::wstring file = GetModuleFolder(nullptr) + L"runinfo.ini";
    if (!config->ReadIni(L"version", L"version", buffer, kBufferSize, file.c_str()))
        return 0;
    buffer[kBufferSize - 1] = L'\0';
    const std::wstring text(buffer);

    const size_t firstDot = text.find(L'.');
    if (firstDot == std::wstring::npos)
        return 0;
    g_version.major = DecimalValue(text.substr(0, firstDot));
    give(major, g_version.major);

    const std::wstring rest = text.substr(firstDot + 1);
    const size_t secondDot = rest.find(L'.');
    if (secondDot == std::wstring::npos)
        return 0;
    g_version.minor = DecimalValue(rest.substr(0, secondDot)) & 0xff;
    g_version.build = DecimalValue(rest.substr(secondDot + 1)) & 0xff;
    give(minor, g_version.minor);
    give(build, g_version.build);
    g_version.filled.store(true, std::memory_order_release);
    return 1;
}

// ---- Language ----

bool IsPluginLoaded(IPluginHost* host, const char* clsid)
{
    void* out = nullptr;
    if (!host || !clsid || !host->QueryPlugin(nullptr, IID_QUERY_PLUGINS_RECORDSET, &out) || !out)
        return false;
    auto* recordset = static_cast<IQueryPluginsRecordset*>(static_cast<IBaseInterface*>(out));
    bool found = false;
    for (IBasePlugins* plugin = recordset->First(); plugin && !found; plugin = recordset->Next())
        found = plugin->GetClsid() && std::string(plugin->GetClsid()) == clsid;
    recordset->Release();
    return found;
}

std::wstring GetModuleLanguageText(const wchar_t* module, const wchar_t* key)
{
    IMultilingualInterface* language = GetMultilingualInterface();
    if (!language)
        return {};
    constexpr int kBufferSize = 520;
    wchar_t buffer[kBufferSize] = {};
    if (!language->GetString(module, key, buffer, kBufferSize))
        return {};
    buffer[kBufferSize - 1] = L'\0';
    return std::wstring(buffer);
}

std::wstring GetModuleLanguageTextOr(const wchar_t* module, const wchar_t* key, const wchar_t* fallback)
{
    std::wstring text = GetModuleLanguageText(module, key);
    return text.empty() ? std::wstring(fallback) : text;
}

// ---- Getters ----

#define SUPPORT_GETTER(Name, Interface, Clsid, Iid)                                       \
    Interface* Name(IPluginHost* host) { return QueryPluginInterface<Interface>(Clsid, Iid, host); } \
    Interface* Name(const char* clsid, int iid, IPluginHost* host)                        \
    {                                                                                     \
        return QueryPluginInterface<Interface>(clsid, iid, host);                         \
    }

SUPPORT_GETTER(GetNotifyService, INotifyService, CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE)
SUPPORT_GETTER(GetConfigFileInterface, IConfigFilebase, CLSID_CONFIG_FILE, IID_CONFIG_FILE)
SUPPORT_GETTER(GetMultilingualInterface, IMultilingualInterface, CLSID_MULTILINGUAL, IID_MULTILINGUAL)
SUPPORT_GETTER(GetTraceInterface, IQuibTraceInterface, CLSID_TRACE, IID_TRACE)
SUPPORT_GETTER(GetLayoutControlInterface, ILayoutControlInterface, CLSID_LAYOUT_CONTROL, IID_LAYOUT_CONTROL)
SUPPORT_GETTER(GetSlideShowPlayInterface, ISlideShowPlayInterface, CLSID_SLIDE_SHOW_PLAY, IID_SLIDE_SHOW_PLAY)
SUPPORT_GETTER(GetPhysicsScreenDataInterface, IPhysicsScreenDataInterface, CLSID_PHYSICS_SCREEN_DATA,
               IID_PHYSICS_SCREEN_DATA)

#undef SUPPORT_GETTER

// ---- Trace ----

void WriteTraceA(const TracePosition& position, const char* format, ...)
{
    IQuibTraceInterface* trace = g_traceA.Get();
    if (!trace)
        return;
    va_list args;
    va_start(args, format);
    trace->TraceA(position.file, position.line, position.level, format, args);
    va_end(args);
    trace->Release();
}

void WriteTraceW(const TracePosition& position, const wchar_t* format, ...)
{
    IQuibTraceInterface* trace = g_traceW.Get();
    if (!trace)
        return;
    va_list args;
    va_start(args, format);
    trace->TraceW(position.file, position.line, position.level, format, args);
    va_end(args);
    trace->Release();
}

void ResetSupportCachesForTest()
{
    g_version.filled.store(false);
    g_version.major = g_version.minor = g_version.build = 0;
    g_traceA.Reset();
    g_traceW.Reset();
}
