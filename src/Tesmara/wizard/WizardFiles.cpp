/*
 * Roots the wizard's files in the user's temporary folder; parent_path only drops the trailing
 * slash.
 */
#include "Tesmara/wizard/WizardFiles.h"

#include "platform/UserFiles.h"

namespace tesmara {

WizardFiles WizardFiles::InUserTemp() { return {std::filesystem::path(platform::UserPath("temp/")).parent_path()}; }

}  // namespace tesmara
