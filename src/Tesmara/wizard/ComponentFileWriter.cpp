/*
 * Reads the module file and the hub file into memory, adds their names and the optional
 * parameters, and saves the lot as one component file. Both source files must have been written
 * before. A failed read and a failed save end in the same clean-up and a false result.
 */
#include "Tesmara/wizard/ComponentFileWriter.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <system_error>

namespace tesmara {

std::string ComponentFileWriter::EntryName(const std::filesystem::path& file)
{
    std::wstring name = platform::WideFromPath(file.filename());
    // "abc.xyz" gives "abc"; a name of four characters or fewer gives an empty one.
    name.resize(name.size() > 4 ? name.size() - 4 : 0);
    return platform::WideToAnsiString(name);
}

bool ComponentFileWriter::Write(const WizardFiles& files,
                                const std::optional<design::ComponentParameterBlock>& parameters, std::string* error)
{
    design::BoxComponent component;
    component.moduleName = EntryName(files.Module());
    component.hubName = EntryName(files.Hub());
    component.parameters = parameters;
    std::string why;
    const bool read = platform::ReadWholeFile(files.Module(), component.moduleFile, &why) &&
                      platform::ReadWholeFile(files.Hub(), component.hubFile, &why);
    if (!read || !design::BoxComponentFile::Save(files.Component(), component, &why)) {
        // With an error code, a removal that fails does not throw, and the first reason still
        // reaches the caller.
        std::error_code ignored;
        std::filesystem::remove(files.Component(), ignored);
        if (error)
            *error = why;
        return false;
    }
    return true;
}

}  // namespace tesmara
