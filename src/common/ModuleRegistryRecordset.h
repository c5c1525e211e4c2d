#pragma once
// The module registry's recordset (IID_MODULE_REGISTRY): a copy of the entries the
// host read, handed to one caller, which releases it.

#include "common/ModuleRegistry.h"
#include "common/PluginInterfaces.h"

#include <utility>
#include <vector>

namespace registry {

class ModuleRegistryRecordset final : public IModuleRegistryRecordset {
public:
    explicit ModuleRegistryRecordset(std::vector<ModuleEntry> entries) : m_entries(std::move(entries)) {}

    int GetStatus() override { return 0; }
    int Release() override
    {
        delete this;
        return 0;
    }
    int GetCount() override { return static_cast<int>(m_entries.size()); }
    const ModuleEntry* GetEntry(int index) override
    {
        return index >= 0 && static_cast<size_t>(index) < m_entries.size() ? &m_entries[static_cast<size_t>(index)]
                                                                            : nullptr;
    }

private:
    ~ModuleRegistryRecordset() = default;

    std::vector<ModuleEntry> m_entries;
};

}  // namespace registry
