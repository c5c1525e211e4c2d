#pragma once
// The module's cell design as the layout page runs it: designing the cell anew over
// a laid-out module (layout command 65550) and the wizard's edit of the cell
// (notification 17). The cell designer is kept here with the module until its layout
// is discarded; the panel lends the document, the layout canvas and its own state.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleCellDesigner.h"

#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace tesmara {

class CLedLayoutCtrl;
struct ModuleDocument;

class CellDesignSteps {
public:
    struct Panel {
        std::function<UserPrompts&()> prompts;
        std::function<bool()> layoutShown;  // false while the background page shows
        // The layout was discarded, or (`designed`) laid out anew from the cell.
        std::function<void(bool designed)> layoutChanged;
    };

    CellDesignSteps(ModuleDocument& doc, CLedLayoutCtrl& view, QWidget* parent, Panel panel)
        : m_doc(doc), m_view(view), m_parent(parent), m_panel(std::move(panel))
    {
    }

    // The cell design of the module, null until the cell designer was first needed.
    CellModel* Model() const { return m_designer.Model(); }
    // The module was replaced: its cell design goes with it.
    void Discard() { m_designer.Discard(); }
    // Command 65550: discards a laid-out module when the user agrees, runs the cell
    // designer and lays the accepted cell out on every point of the module.
    int DesignCells();
    // The cell designer for the wizard (notification 17): a cell that already has LEDs
    // is edited anew only when the user agrees; the LED positions of the cell.
    int EditCellDesign();
    // The wizard's module: the default cell of one LED per colour given (0 red, 1
    // green, 2 blue), each of the lamp library's lamps of its colour, laid out on every
    // point of the module. False, the layout left without LEDs, when no lamp was had.
    bool LayOutDefaultCell(const std::vector<uint16_t>& colours);

private:
    bool HasLayout() const;
    // Drops the module's layout (its cell design on the cells, the walk, the work
    // area); the design has changed.
    void DiscardLayout();

    ModuleDocument& m_doc;
    CLedLayoutCtrl& m_view;
    QWidget* m_parent;
    Panel m_panel;
    ModuleCellDesigner m_designer;
};

}  // namespace tesmara
