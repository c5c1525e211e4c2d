#pragma once
// Packs the module driver file and the hub file of the wizard's temporary folder
// into the box component file (layout in common/design/lib/BoxComponentFile.h).
// Each embedded file is named by its base name (its file name less the dot and the
// three-letter extension) in the ANSI code page. The component is written
// atomically; when an embedded file cannot be read, no component file is left in
// the folder (a stale one from an earlier run is removed too, so that nothing old
// is announced in its place).

#include "Tesmara/wizard/WizardFiles.h"
#include "common/design/lib/BoxComponentFile.h"

#include <optional>
#include <string>

namespace tesmara {

class ComponentFileWriter {
public:
    // False with the reason when a file cannot be read or the component not written.
    static bool Write(const WizardFiles& files, const std::optional<design::ComponentParameterBlock>& parameters,
                      std::string* error = nullptr);
    // The name field of an embedded file.
    static std::string EntryName(const std::filesystem::path& file);
};

}  // namespace tesmara
