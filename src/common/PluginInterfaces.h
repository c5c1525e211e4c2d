#pragma once
// The plug-in framework's interfaces. Separately built modules share the tables of
// virtual operations of these classes, so the order of the operations below is part
// of the contract between modules: never reorder, insert or remove one.
//
// GUID texts are narrow strings of 36 characters without braces, compared as
// written. Interface ids are signed 32-bit integers, meaningful only together with
// the GUID of the plug-in asked.

#include "platform/Types.h"

#include <cstdint>

// Interface ids fixed by the framework (signed: they are compared as int).
constexpr int32_t IID_NOTIFY_SINK = static_cast<int32_t>(0xff800001u);
constexpr int32_t IID_SETTING_BASE = 0x1001;
constexpr int32_t IID_QUERY_PLUGINS_RECORDSET = static_cast<int32_t>(0xff800003u);
constexpr int32_t IID_PLUGIN_QUIESCE = static_cast<int32_t>(0xff800002u);
constexpr int32_t IID_MODULE_REGISTRY = static_cast<int32_t>(0xff800004u);
// Interface ids of the core services.
constexpr int32_t IID_NOTIFY_SERVICE = static_cast<int32_t>(0xff800000u);
constexpr int32_t IID_CONFIG_FILE = 0x1000;
constexpr int32_t IID_MULTILINGUAL = 1;

// Plug-in kinds answered by GetKind.
constexpr int PLUGIN_KIND_UI = 0;
constexpr int PLUGIN_KIND_SERVICE = 1;

// Root of every interface handed between plug-ins.
class IBaseInterface {
public:
    // 0 ready; a service with a load step answers -1 before it was loaded and -2
    // when loading failed.
    virtual int GetStatus() = 0;
    // Ends the caller's use. Deletes an object made for the caller (an iterator, a
    // per-query object); does nothing for an object its plug-in owns. Always 0.
    virtual int Release() = 0;

protected:
    ~IBaseInterface() = default;
};

class IPluginHost;

// The plug-in object behind CreatePlugin.
class IBasePlugins : public IBaseInterface {
public:
    virtual int GetKind() = 0;
    virtual int Initialize() = 0;
    virtual const char* GetClsid() = 0;
    // Callers set *out to null first and read it only after true.
    virtual bool QueryInterface(int iid, void** out) = 0;
    virtual void SetHost(IPluginHost* host) = 0;

protected:
    ~IBasePlugins() = default;
};

// A plug-in with a window.
class IBaseUIPlugin : public IBasePlugins {
public:
    virtual int RunModal() = 0;
    virtual int Create(HWND parent, int x, int y, int cx, int cy) = 0;
    virtual void Move(int x, int y, int cx, int cy, bool repaint) = 0;
    virtual int Hide() = 0;
    virtual void Destroy() = 0;

protected:
    ~IBaseUIPlugin() = default;
};

// Receiver of numbered notifications (id IID_NOTIFY_SINK). Numbers it does not
// handle are answered with 0.
class INotifySink : public IBaseInterface {
public:
    virtual int OnNotify(int msg, WPARAM wparam, LPARAM lparam) = 0;

protected:
    ~INotifySink() = default;
};

// A page of the settings dialog (id IID_SETTING_BASE).
class ISettingBase : public IBaseInterface {
public:
    virtual const wchar_t* GetTitle() = 0;
    virtual int Apply() = 0;
    virtual int Close() = 0;
    virtual bool IsValid() = 0;
    virtual int Refresh() = 0;
    virtual int Create(HWND parent, int x, int y, int cx, int cy) = 0;
    virtual int Hide() = 0;
    virtual void Move(int x, int y, int cx, int cy, bool repaint) = 0;
    virtual bool CanApply() = 0;

protected:
    ~ISettingBase() = default;
};

// Base of every recordset and list handed between plug-ins.
class IObjectIteratorInterface : public IBaseInterface {
public:
    virtual bool MoveFirst() = 0;
    virtual bool MoveNext() = 0;

protected:
    ~IObjectIteratorInterface() = default;
};

// A snapshot of a vector of T. The receiver owns it: Release deletes it.
template <typename T>
class IDataIteratorInterface : public IObjectIteratorInterface {
public:
    virtual int GetCount() = 0;
    virtual T GetData() = 0;

protected:
    ~IDataIteratorInterface() = default;
};

// The walk over all loaded plug-ins that the host serves for a null GUID and
// IID_QUERY_PLUGINS_RECORDSET. The receiver releases it after the walk.
class IQueryPluginsRecordset : public IBaseInterface {
public:
    virtual IBasePlugins* First() = 0;
    virtual IBasePlugins* Next() = 0;

protected:
    ~IQueryPluginsRecordset() = default;
};

namespace registry {
struct ModuleEntry;
}

// The modules of the program folder's registry (Mouleconfig/modules.xml) as the host
// read it at its start, in file order, served for a null GUID and
// IID_MODULE_REGISTRY: the host reads the file once, and a plug-in that needs a
// module's name, listed state or document kinds asks here. The receiver releases it.
class IModuleRegistryRecordset : public IBaseInterface {
public:
    virtual int GetCount() = 0;
    // The entry at `index`, or null outside 0 to GetCount() - 1; it lives as long as
    // the recordset.
    virtual const registry::ModuleEntry* GetEntry(int index) = 0;

protected:
    ~IModuleRegistryRecordset() = default;
};

// Served (id IID_PLUGIN_QUIESCE) by a plug-in whose own threads call into other
// plug-ins, the notification bus above all. The host quiesces every such plug-in
// before it releases any plug-in: afterwards the plug-in reaches no other plug-in
// any more (its worker has ended or was given up and can no longer reach freed
// state); it is released in its turn later.
class IPluginQuiesce : public IBaseInterface {
public:
    virtual void Quiesce() = 0;

protected:
    ~IPluginQuiesce() = default;
};

// What the plug-ins call on the host program. The first, second and fourth entries
// are the host's own and never called by plug-ins.
class IPluginHost {
public:
    virtual void HostReserved1() = 0;
    virtual void HostReserved2() = 0;
    virtual bool QueryPlugin(const char* clsid, int iid, void** out) = 0;
    virtual void HostReserved4() = 0;
    virtual int CreatePluginWindow(const char* clsid, HWND parent, int x, int y, int cx, int cy) = 0;
    virtual void HidePluginWindow(const char* clsid) = 0;
    virtual void MovePluginWindow(const char* clsid, int x, int y, int cx, int cy, bool repaint) = 0;
    virtual void ShowPluginSettings(const char* clsid) = 0;
    virtual const char* GetMainPluginClsid() = 0;

protected:
    ~IPluginHost() = default;
};

// The one export of every plug-in module.
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
using CreatePluginFunction = IBasePlugins* (*)();
