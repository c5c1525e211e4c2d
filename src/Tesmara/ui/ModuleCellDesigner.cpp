/*
 * Creates the cell model on first need and runs the cell dialog on it. Later runs reuse the same
 * model until Discard.
 */
#include "Tesmara/ui/ModuleCellDesigner.h"

#include "Tesmara/cell/CCellDesignCtrl.h"
#include "Tesmara/cell/LampLibraryQuery.h"
#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleServices.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"
#include "common/design/DesignLibrary.h"

namespace tesmara {

CellModel& ModuleCellDesigner::Ensure()
{
    if (!m_model) {
        const std::vector<std::filesystem::path> lamps = designlib::Folders(designlib::Library::LampPictures);
        // The two strings are joined without a separator, so one of them has to bring it.
        const std::filesystem::path picture =
            platform::PathFromWide(PluginFolder().toStdWString() + CellModel::kDefaultBackgroundName);
        m_model = std::make_unique<CellModel>(QueryLampLibrary, lamps, picture);
    }
    return *m_model;
}

bool ModuleCellDesigner::Run(UserPrompts& prompts, QWidget* parent)
{
    CCellDesignCtrl dialog(Ensure(), prompts, parent);
    // Closing the dialog otherwise gives false, but the model stays.
    return prompts.Run(dialog) == QDialog::Accepted;
}

}  // namespace tesmara
