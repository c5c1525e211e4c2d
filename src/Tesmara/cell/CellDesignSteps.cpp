#include "Tesmara/cell/CellDesignSteps.h"

#include "Tesmara/cell/CellLayoutAdaptor.h"
#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "common/widgets/UserPrompts.h"

#include <QString>

#include <algorithm>

namespace tesmara {
namespace {

const QString kLayoutExists = QStringLiteral("布局信息已经存在,是否放弃?");
const QString kCellDesignExists = QStringLiteral("模块单元已经设计,重新编辑将被清除,是否继续?");

}  // namespace

bool CellDesignSteps::HasLayout() const
{
    const auto& variants = m_doc.layout.variants;
    return std::any_of(variants.begin(), variants.end(), [](const auto& leds) { return !leds.empty(); }) ||
           !m_doc.layout.groups.empty();
}

void CellDesignSteps::DiscardLayout()
{
    m_doc.layout = ModuleLayoutData{};
    m_doc.layout.BuildCells(m_doc.info.width, m_doc.info.height);
    m_view.Refresh();
    m_view.SetTool(CLedLayoutCtrl::Tool::None);
    const LayoutViewport& view = m_view.Viewport();
    m_view.ScrollBy(-view.HorizontalOffset(), -view.VerticalOffset());
    m_panel.layoutChanged(false);
}

int CellDesignSteps::DesignCells()
{
    if (!m_panel.layoutShown())
        return -1;  // only while the layout is the page shown
    if (m_designer.Model() && HasLayout()) {
        if (m_panel.prompts().Ask(m_parent, kLayoutExists, false) != UserPrompts::Answer::Yes)
            return -1;
        DiscardLayout();
        m_designer.Discard();
    }
    // A layout read from a file has no cell designer: the cell design stays.
    if (HasLayout()) {
        if (m_panel.prompts().Ask(m_parent, kLayoutExists, false) != UserPrompts::Answer::Yes)
            return -1;
        DiscardLayout();
    }
    if (!m_designer.Run(m_panel.prompts(), m_parent))
        return -1;
    CellLayoutAdaptor::Apply(*m_designer.Model(), m_doc.layout, m_doc.info.width, m_doc.info.height);
    m_view.Refresh();
    m_panel.layoutChanged(true);
    return 0;
}

int CellDesignSteps::EditCellDesign()
{
    const CellModel* model = m_designer.Model();
    if (!model || model->Leds().empty() ||
        m_panel.prompts().Ask(m_parent, kCellDesignExists, false) == UserPrompts::Answer::Yes)
        m_designer.Run(m_panel.prompts(), m_parent);
    return static_cast<int>(m_designer.Model()->CountInvalidCells());
}

bool CellDesignSteps::LayOutDefaultCell(const std::vector<uint16_t>& colours)
{
    CellModel& cell = m_designer.Ensure();
    cell.LoadCellDesign(colours);
    if (cell.Commit().message != CellModel::Message::None)
        return false;  // not one lamp could be read
    CellLayoutAdaptor::Apply(cell, m_doc.layout, m_doc.info.width, m_doc.info.height);
    return true;
}

}  // namespace tesmara
