#pragma once
// The module registry of an application folder, Mouleconfig/modules.xml:
//
//   <main>
//     <MainPlugin>A6A9BD42-E555-4a95-BD0D-20A61812A875</MainPlugin>
//     <Module>
//       <Name>Brenvik</Name>
//       <Clsid>9E00A4D5-3048-43e6-83AA-6F424EFE5265</Clsid>
//       <Url>Brenvik.so</Url>           (relative to the program folder)
//       <Active>1</Active>
//       <Type>0</Type>                  (1 user interface, 0 service)
//       <Documents>驱动文件 (*.MDR)</Documents>   (optional: a designer's file kinds,
//                                        as a file dialog's filter)
//     </Module>
//     ...
//   </main>

#include <string>
#include <string_view>
#include <vector>

class IPluginHost;

namespace registry {

struct ModuleEntry {
    std::string name;
    std::string clsid;
    std::string url;
    bool active = false;
    int type = 0;  // 1 user interface, 0 service: the opposite of GetKind
    std::string documents;  // the file dialog filter of a designer's documents (UTF-8); may be empty
};

struct ModuleRegistry {
    std::string mainPlugin;
    std::vector<ModuleEntry> modules;
};

// Reads the registry file. Returns false with a readable reason when the file
// cannot be read or is not a registry.
bool ReadModuleRegistry(const std::string& path, ModuleRegistry& out, std::string& error);
// The same for the file's bytes; `path` only names the file in the reason.
bool ParseModuleRegistry(std::string_view bytes, const std::string& path, ModuleRegistry& out, std::string& error);
// The modules as the host read them at its start (IID_MODULE_REGISTRY); none without
// a host or when the host serves none. Plug-ins ask this and never read the file.
std::vector<ModuleEntry> ModulesOfHost(IPluginHost* host);

}  // namespace registry
