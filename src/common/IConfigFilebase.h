#pragma once
// The settings-file service (plug-in "F7A5CEAE-ED56-494c-8BEB-DB04B4CC0CD2",
// interface IID_CONFIG_FILE). Texts are wide; sizes count characters. The service
// belongs to its plug-in: Release does nothing.

#include "common/PluginInterfaces.h"

constexpr const char* CLSID_CONFIG_FILE = "F7A5CEAE-ED56-494c-8BEB-DB04B4CC0CD2";

// The scope argument of the document operations.
constexpr int SETTING_SCOPE_USER = 0;    // userdata/UserSetting.xml, kept in memory
constexpr int SETTING_SCOPE_SYSTEM = 1;  // SysSetting.xml in the program folder
constexpr int SETTING_SCOPE_PATH = 2;    // the file named by the path argument

class IConfigFilebase : public IBaseInterface {
public:
    // Copies the value of key in section into buffer.
    virtual bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size,
                           int scope, const wchar_t* path) = 0;
    // Sets the value (creating section and key when missing) and writes the file.
    virtual bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope,
                           const wchar_t* path) = 0;
    // Removes the key and writes the file.
    virtual bool DeleteKey(const wchar_t* section, const wchar_t* key, int scope, const wchar_t* path) = 0;
    // Removes every key of the section (and the section when removeSection) and
    // writes the file.
    virtual bool DeleteSection(const wchar_t* section, int scope, bool removeSection, const wchar_t* path) = 0;
    // Private-profile (INI) write; true when it succeeded.
    virtual bool WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                          const wchar_t* file) = 0;
    // Private-profile (INI) read with an empty default; true when at least one
    // character was copied.
    virtual bool ReadIni(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size,
                         const wchar_t* file) = 0;
    // Loads (or first creates) the user settings file and sets the status; 0.
    virtual int LoadUserSettings() = 0;

protected:
    ~IConfigFilebase() = default;
};
