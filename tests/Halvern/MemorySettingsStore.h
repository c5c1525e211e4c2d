#pragma once
// Link settings kept in memory for the tests; writes can be made to fail.

#include "Halvern/files/OffsetSettings.h"

#include <map>
#include <string>

class MemorySettings final : public ILinkSettingsStore {
public:
    bool Read(const std::wstring& section, const std::wstring& key, std::wstring& value) override
    {
        const auto found = values.find(section + L"/" + key);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    bool Write(const std::wstring& section, const std::wstring& key, const std::wstring& value) override
    {
        if (failWrites)
            return false;
        values[section + L"/" + key] = value;
        return true;
    }
    std::map<std::wstring, std::wstring> values;
    bool failWrites = false;
};
