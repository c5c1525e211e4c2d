#pragma once
// Support functions compiled into every plug-in: string conversion, the program and
// module folders, folder creation, short-cuts to the settings and language
// services, the run-info version, the getters of other plug-ins' interfaces and the
// trace functions. They reach other plug-ins through the module-wide host pointer
// (common/PluginHost.h); every one of them degrades to an empty result, false, 0 or
// no action when the host or the other plug-in is missing, and none throws.

#include "common/IConfigFilebase.h"
#include "common/ILayoutControlInterface.h"
#include "common/IMultilingualInterface.h"
#include "common/INotifyService.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/IQuibTraceInterface.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/PluginHost.h"
#include "common/PluginInterfaces.h"

#include <string>

// ---- String conversion (a null text gives an empty result) ----
std::wstring AnsiToWide(const char* text);
std::string WideToAnsi(const wchar_t* text);
std::wstring MultiByteToWide(const char* text, int codePage);
std::string WideToMultiByte(const wchar_t* text, int codePage);

// ---- Folders ----
// The program folder (the folder of the running host executable) ending with '/';
// with a module name, the program folder followed by "Modules/<name>/". Creates
// nothing. Empty when the executable's path cannot be read.
std::wstring GetModuleFolder(const wchar_t* moduleName = nullptr);
// Where the running program keeps what its program folder would hold at `relative`
// ('/'-separated; a trailing '/' names a folder): the user's own copy below the XDG
// folders, copied from the program folder the first time (platform/UserFiles.h),
// such as GetUserFilePath(L"userdata/UserSetting.xml") or GetUserFilePath(L"temp/").
// The program folder itself holds the shipped defaults and is never written. Empty
// when the user's folders cannot be made.
std::wstring GetUserFilePath(const wchar_t* relative);
// The file name, without folder and extension, of the module (plug-in or program)
// that this copy of the support library is linked into: "Ostrelle" for Ostrelle.so.
std::wstring GetOwnModuleName();
// Keeps the module this support library is linked into loaded for the rest of the
// process, whatever the host unloads: for a thread of the module that had to be
// given up while it still runs. False when the module cannot be found.
bool PinOwnModule();
// Makes sure every level of a '/'-separated path exists. 1 on success; 0 after a
// failure, with the levels this call created removed again (folders that existed
// before are never removed).
int CreateDirectoryTree(const wchar_t* path);

// ---- Settings (through IConfigFilebase; false without host or settings plug-in) ----
bool ReadUserSetting(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size);
bool ReadSystemSetting(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size);
bool WriteUserSetting(const wchar_t* section, const wchar_t* key, const wchar_t* value);
// [version] version of runinfo.ini in the program folder, "major.minor.build";
// minor and build keep their low eight bits. 1 when read (then cached for the
// module), else 0; a text without its second dot leaves major set and returns 0,
// and the next call reads the file again.
int ReadRunInfoVersion(int* major, int* minor, int* build);

// ---- Language ----
// The text of key in module's language file (a buffer of 520 characters); empty
// when the language service has none or is missing.
std::wstring GetModuleLanguageText(const wchar_t* module, const wchar_t* key);
// The same, or `fallback` when the language service or its file has none (the text
// a designer shows before any language file is loaded, as in its own tests).
std::wstring GetModuleLanguageTextOr(const wchar_t* module, const wchar_t* key, const wchar_t* fallback);

// Controls of a dialog are found by their integer control id, which dialog code
// stores on each child widget as the dynamic property "controlId" (an int):
//     button->setProperty(kControlIdProperty, 1001);
constexpr const char* kControlIdProperty = "controlId";
// SetItemLanguageText, which sets such a control's text, is in
// common/widgets/ItemLanguageText.h (library common_widgets).

// ---- Getters of other plug-ins' interfaces ----
// True when the host has loaded the plug-in of that GUID text (its recordset lists it).
bool IsPluginLoaded(IPluginHost* host, const char* clsid);
// Asks host's QueryPlugin and converts the root interface to T; null when the host
// is null or answers false. The conversion is checked with dynamic_cast; when the
// check cannot confirm the type (type information is not shared between modules
// built with hidden visibility) the pointer is taken as served, since the serving
// plug-in fixes the type of each id.
template <typename T>
T* QueryPluginInterface(const char* clsid, int iid, IPluginHost* host)
{
    if (!host)
        return nullptr;
    void* out = nullptr;
    if (!host->QueryPlugin(clsid, iid, &out) || !out)
        return nullptr;
    IBaseInterface* base = static_cast<IBaseInterface*>(out);
    if (T* checked = dynamic_cast<T*>(base))
        return checked;
    return static_cast<T*>(base);
}

INotifyService* GetNotifyService(IPluginHost* host = GetPluginHost());
INotifyService* GetNotifyService(const char* clsid, int iid, IPluginHost* host);
IConfigFilebase* GetConfigFileInterface(IPluginHost* host = GetPluginHost());
IConfigFilebase* GetConfigFileInterface(const char* clsid, int iid, IPluginHost* host);
IMultilingualInterface* GetMultilingualInterface(IPluginHost* host = GetPluginHost());
IMultilingualInterface* GetMultilingualInterface(const char* clsid, int iid, IPluginHost* host);
IQuibTraceInterface* GetTraceInterface(IPluginHost* host = GetPluginHost());
IQuibTraceInterface* GetTraceInterface(const char* clsid, int iid, IPluginHost* host);
ILayoutControlInterface* GetLayoutControlInterface(IPluginHost* host = GetPluginHost());
ILayoutControlInterface* GetLayoutControlInterface(const char* clsid, int iid, IPluginHost* host);
ISlideShowPlayInterface* GetSlideShowPlayInterface(IPluginHost* host = GetPluginHost());
ISlideShowPlayInterface* GetSlideShowPlayInterface(const char* clsid, int iid, IPluginHost* host);
IPhysicsScreenDataInterface* GetPhysicsScreenDataInterface(IPluginHost* host = GetPluginHost());
IPhysicsScreenDataInterface* GetPhysicsScreenDataInterface(const char* clsid, int iid, IPluginHost* host);

// ---- Trace ----
// Trace levels the callers use.
constexpr int TRACE_LEVEL_FAILURE = 0;
constexpr int TRACE_LEVEL_EXCEPTION = 1;
constexpr int TRACE_LEVEL_ERROR_CODE = 3;
constexpr int TRACE_LEVEL_INFO = 4;

struct TracePosition {
    const char* file = nullptr;  // source file, or null
    int line = -1;               // -1 when none
    int level = TRACE_LEVEL_INFO;
};

// Hand the position, the format and the unformatted arguments to the trace
// plug-in. The trace interface is looked up once per function and module (an
// absent trace plug-in is asked for once; a call made before the module has a host
// asks nobody and does not count as the look-up); nothing happens without it.
void WriteTraceA(const TracePosition& position, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
void WriteTraceW(const TracePosition& position, const wchar_t* format, ...);

// Tests only: forget the cached run-info version and trace look-ups of this module.
void ResetSupportCachesForTest();
