#include "Tesmara/wizard/WizardFiles.h"

#include "platform/Folders.h"

namespace tesmara {

WizardFiles WizardFiles::InProgramFolder() { return {std::filesystem::path(platform::ProgramFolder()) / "temp"}; }

}  // namespace tesmara
