#pragma once
// A module driver file (.MDR) read through the module data plug-in, turned into the
// placed-module record and the module type record of the box canvas.

#include "Caltrin/model/BoxRecords.h"

#include <string>

class IPluginHost;
class IModuleLedLayoutInterface;

namespace caltrin {

struct ImportedModule {
    PlacedModuleRecord module;  // position and number are the canvas's
    ModuleTypeRecord type;
};

class ModuleImport {
public:
    enum Result { Done = 0, NoLayout = 5, NotLoaded = 6, NoWalk = 7, NoSocket = 8, NoPlugin = 128 };

    // Asks the host for the module data plug-in and loads `path`; `message` says
    // what went wrong for the user: that the file cannot be read, or what the module
    // lacks (its walk, its socket design, its layout).
    static int Load(IPluginHost* host, const std::wstring& path, ImportedModule& out, std::wstring* message = nullptr);
    // The same with a module object of the module data plug-in's kind at hand.
    static int Load(IModuleLedLayoutInterface& module, const std::wstring& path, ImportedModule& out,
                    std::wstring* message = nullptr);
    // The records of a loaded module object.
    static int FromModule(IModuleLedLayoutInterface& module, ImportedModule& out);
};

}  // namespace caltrin
