/*
 * Stands in for a plug-in and for the services behind it, so that code which asks a host for
 * interfaces can run without real modules. The plug-in answers a query from a table of interface
 * numbers and pointers; the template at the end makes such pointers from the one service object.
 * Calls through them land in that object, which answers from maps and fields set beforehand and
 * records the arguments for later checks. The plug-in owns none of the pointers, so the service
 * object must live as long as they are used. Nothing is locked, so calls and checks must not
 * overlap between threads.
 */
#pragma once
// Plug-ins and services made for the framework tests.

#include "common/SupportHelpers.h"
#include "common/QueryInterfaceTable.h"
#include "platform/CodePage.h"
#include "support/SilentNotifyService.h"
#include "support/SilentConfigService.h"

#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

// A plug-in object that serves fixed interface pointers (not owned).
class FakePlugin final : public IBasePlugins {
public:
    FakePlugin(std::string clsid, int kind = PLUGIN_KIND_SERVICE) : m_clsid(std::move(clsid)), m_kind(kind) {}

    // A second call with the same number replaces the first pointer.
    void Serve(int iid, IBaseInterface* object) { m_served[iid] = object; }

    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // owned by the test
    int GetKind() override { return m_kind; }
    int Initialize() override { return 0; }
    // The pointer stays valid as long as the plug-in, since the string is set once in the
    // constructor.
    const char* GetClsid() override { return m_clsid.c_str(); }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQueryFrom(m_served, iid, out);
    }
    void SetHost(IPluginHost* host) override { m_host = host; }

    IPluginHost* m_host = nullptr;

private:
    std::string m_clsid;
    int m_kind;
    std::map<int, IBaseInterface*> m_served;
};

// One object behind the four core service interfaces the support helpers reach;
// each interface is handed out as its own IBaseInterface part.
class FakeServices final : public SilentNotifyService,
                           public SilentConfigService,
                           public IMultilingualInterface,
                           public IQuibTraceInterface {
public:
    // One record for reads and writes: a read leaves value empty, a write leaves size 0.
    struct SettingCall {
        std::wstring op, section, key, value;
        int scope = -1;
        unsigned size = 0;
    };
    struct TraceCall {
        std::string file;
        int line = 0;
        int level = 0;
        std::string text;  // the format applied to the argument list
        // Kept as an address, for narrow and wide formats alike, to tell whether the caller's own
        // format pointer arrived.
        const void* format = nullptr;
    };

    int GetStatus() override { return 0; }
    int Release() override
    {
        // Counts the call and frees nothing; the object belongs to whoever made it.
        ++releases;
        return 0;
    }

    // INotifyService

    // IConfigFilebase
    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t*) override
    {
        // Recorded before the lookup, so reads that fail are listed too.
        settingCalls.push_back({L"GetString", section, key, L"", scope, size});
        const auto it = settings.find(std::wstring(section) + L"/" + key);
        // The size includes the terminator: a value of 4 characters needs a size of 5. If it does
        // not fit, the buffer stays untouched.
        if (it == settings.end() || it->second.size() >= size)
            return false;
        std::wcscpy(buffer, it->second.c_str());
        return true;
    }
    bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                   const wchar_t*) override
    {
        // Only recorded: the settings map does not change, so a later GetString still gives the
        // old value.
        settingCalls.push_back({L"SetString", section, key, value, scope, 0});
        return true;
    }
    bool ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file) override
    {
        ++iniReads;
        iniFile = file;
        iniSection = section;
        iniKey = key;
        iniSize = size;
        // With iniAnswer off the buffer stays untouched. An empty iniValue also returns false, but
        // only after the copy has written to the buffer.
        if (!iniAnswer)
            return false;
        std::wcsncpy(buffer, iniValue.c_str(), static_cast<size_t>(size));
        return !iniValue.empty();
    }

    // IMultilingualInterface
    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override
    {
        // Noted before the lookup, so it is also set when the text is missing.
        languageSize = size;
        const auto it = texts.find(std::wstring(module) + L":" + key);
        if (it == texts.end())
            return 0;
        std::wcsncpy(buffer, it->second.c_str(), static_cast<size_t>(size));
        // Reports success, not the length of the text.
        return 1;
    }
    void SetNoCache(int) override {}
    int GetNoCache() override { return 0; }
    void Reload() override {}
    const wchar_t* GetPendingLanguage() override { return L"_zh-cn"; }
    void SetPendingLanguage(const wchar_t*) override {}
    void ResetPendingLanguage() override {}

    // IQuibTraceInterface
    void TraceReserved3() override {}
    void TraceA(const char* file, int line, int level, const char* format, va_list args) override
    {
        char text[256];
        // Formatted at once, because the argument list is valid only during the call. Text beyond
        // 255 bytes is cut off.
        std::vsnprintf(text, sizeof(text), format, args);
        traces.push_back({file ? file : "", line, level, text, format});
    }
    void TraceW(const char* file, int line, int level, const wchar_t* format, va_list args) override
    {
        wchar_t text[256];
        std::vswprintf(text, 256, format, args);
        // Stored as UTF-8, so narrow and wide traces can be compared in the same way.
        traces.push_back({file ? file : "", line, level, platform::WideToUtf8(text), format});
    }

    std::map<std::wstring, std::wstring> settings;  // "section/key" -> value
    std::vector<SettingCall> settingCalls;
    bool iniAnswer = true;
    std::wstring iniValue;
    int iniReads = 0;
    std::wstring iniFile, iniSection, iniKey;
    int iniSize = 0;
    std::map<std::wstring, std::wstring> texts;  // "module:key" -> text
    int languageSize = 0;
    std::vector<TraceCall> traces;
    int releases = 0;
};

// The part of FakeServices that is handed out for Interface.
template <typename Interface>
IBaseInterface* PartOf(FakeServices& services)
{
    // The object contains several IBaseInterface parts, so a direct cast would be ambiguous. The
    // inner cast picks the interface, the outer one its own base part; each must be served under
    // the number of that same interface.
    return static_cast<IBaseInterface*>(static_cast<Interface*>(&services));
}
