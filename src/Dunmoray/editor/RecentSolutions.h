#pragma once
// The five most recently opened or saved solution files, most recent first, kept in
// the user settings (section "CurrentProject", keys "Temp1" to "Temp5").

#include <string>
#include <vector>

class IConfigFilebase;

class RecentSolutions {
public:
    static constexpr size_t kMaxEntries = 5;

    // Without a settings service the list is kept in memory only.
    explicit RecentSolutions(IConfigFilebase* config) : m_config(config) {}

    // Reads "Temp1", "Temp2", ... up to the first missing key.
    void Read();
    // Puts the path first: an entry already listed moves to the front, a new one
    // pushes the oldest out of a full list. Every entry is written back.
    void Update(const std::wstring& path);

    const std::vector<std::wstring>& Entries() const { return m_entries; }

private:
    IConfigFilebase* m_config;
    std::vector<std::wstring> m_entries;
};
