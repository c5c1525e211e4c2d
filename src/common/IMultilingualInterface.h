#pragma once
// The language service (plug-in "2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51", interface
// IID_MULTILINGUAL). The service belongs to its plug-in: Release does nothing.

#include "common/PluginInterfaces.h"

constexpr const char* CLSID_MULTILINGUAL = "2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51";

class IMultilingualInterface : public IBaseInterface {
public:
    // The text of key in the language file of module; 1 when buffer received a
    // text (possibly empty), 0 otherwise.
    virtual int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) = 0;
    // When non-zero every lookup reads its file anew.
    virtual void SetNoCache(int flag) = 0;
    virtual int GetNoCache() = 0;
    // Empties the cache and reads the active language again.
    virtual void Reload() = 0;
    // The language suffix to be stored at the end; valid until it is changed.
    virtual const wchar_t* GetPendingLanguage() = 0;
    virtual void SetPendingLanguage(const wchar_t* suffix) = 0;
    // The pending suffix becomes the current one again.
    virtual void ResetPendingLanguage() = 0;

protected:
    ~IMultilingualInterface() = default;
};
