#pragma once
// What an editor tells the property panel after each change it has written into its
// item: the item and the row ids of what changed, so that the panel's rows follow the
// editor while it is open.

#include <functional>
#include <utility>

class IProperty;

namespace editors {

using PanelUpdate = std::function<void(IProperty* item, int rows)>;
// The property panel found through the host (nothing happens without one).
PanelUpdate PropertyPanelUpdate();

// An editor's item and who hears of its changes (the property panel by default).
class PanelNotifier final {
public:
    explicit PanelNotifier(IProperty& item) : m_item(item), m_update(PropertyPanelUpdate()) {}
    void Set(PanelUpdate update) { m_update = std::move(update); }
    // The rows of `rows` show values the editor has just written into the item.
    void Tell(int rows) const
    {
        if (m_update)
            m_update(&m_item, rows);
    }

private:
    IProperty& m_item;
    PanelUpdate m_update;
};

}  // namespace editors
