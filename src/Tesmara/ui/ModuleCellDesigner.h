#pragma once
// The cell designer of the module being designed, as the layout page keeps it: the
// cell design is created when it is first needed (the lamp library, the lamp pictures
// in "Lightlibrary/" below the program folder and the module designer's default cell
// picture) and kept with the module until its layout is discarded.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/cell/CellModel.h"

#include <memory>

class QWidget;

namespace tesmara {


class ModuleCellDesigner {
public:
    // The cell design, or null while none was made.
    CellModel* Model() const { return m_model.get(); }
    CellModel& Ensure();
    void Discard() { m_model.reset(); }
    // Runs the designer on the cell design (created when missing); true when the
    // user accepted the cell. Opening it starts the cell anew, Exit empties it.
    bool Run(UserPrompts& prompts, QWidget* parent);

private:
    std::unique_ptr<CellModel> m_model;
};

}  // namespace tesmara
