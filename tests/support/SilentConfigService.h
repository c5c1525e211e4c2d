#pragma once
// A settings service that holds nothing and writes nothing: the tests' settings
// services derive from it and override only the calls they answer.

#include "common/IConfigFilebase.h"

class SilentConfigService : public IConfigFilebase {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    bool GetString(const wchar_t*, const wchar_t*, wchar_t*, unsigned, int, const wchar_t*) override { return false; }
    bool SetString(const wchar_t*, const wchar_t*, const wchar_t*, int, const wchar_t*) override { return false; }
    bool DeleteKey(const wchar_t*, const wchar_t*, int, const wchar_t*) override { return false; }
    bool DeleteSection(const wchar_t*, int, bool, const wchar_t*) override { return false; }
    bool WriteIni(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
    bool ReadIni(const wchar_t*, const wchar_t*, wchar_t*, int, const wchar_t*) override { return false; }
    int LoadUserSettings() override { return 0; }

protected:
    ~SilentConfigService() = default;
};
