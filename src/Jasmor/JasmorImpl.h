#pragma once
// The settings plug-in object: a service plug-in serving its one CConfigFileImpl
// for IID_CONFIG_FILE. The service is made by the first query for it and lives
// until the plug-in object is released.

#include "Jasmor/ConfigFileImpl.h"
#include "common/PluginBase.h"

#include <memory>

class CJasmorImpl final : public PluginBase<IBasePlugins> {
public:
    CJasmorImpl() = default;

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_CONFIG_FILE; }
    bool QueryInterface(int iid, void** out) override;

private:
    ~CJasmorImpl() = default;

    std::unique_ptr<CConfigFileImpl> m_config;
};
