#pragma once
// The Qt face of a property grid model: a two-column tree (label, value) with the
// groups as dark bands, a narrow third column with the browse buttons of the rows that
// have one, and a description area below that shows the current row's label, or in
// red the reason its last edit was refused.
//
// Editing: a number row and a typed text row get a line edit, an option row a combo
// box (editable only when the row allows typing); read-only, colour, font and button
// rows have no in-place editor, only their button. What the user commits goes to the
// model, which converts, checks and tells the owner. A button press is delivered after
// the click has been handled (queued), so the owner may open a modal dialog.
//
// The view rebuilds its items after the model's structure changed, queued, so that an
// owner's callback that rebuilds the rows never deletes the editor or item the user is
// still in. Flush rebuilds at once when a rebuild is pending (tests, first paint).

#include "common/widgets/PropertyGridModel.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace propgrid {

class PropertyGridView final : public QWidget {
public:
    PropertyGridView(PropertyGridModel& model, QWidget* parent = nullptr);
    ~PropertyGridView() override;

    // Colours (COLORREF) of the grid's background, of the group bands and of the
    // description area, and the text colour on them.
    void SetColours(COLORREF background, COLORREF groupBackground, COLORREF groupText);

    void Flush();
    QTreeWidget* Tree() const { return m_tree; }
    QLabel* Description() const { return m_description; }
    // The item that shows the row with this id (after Flush); null when none.
    QTreeWidgetItem* ItemOf(uint32_t id) const;
    // The row an item shows; null for a stale item or a group.
    PropertyRow* RowOf(const QTreeWidgetItem* item) const;
    // The browse button of the row with this id; null when it has none.
    QWidget* ButtonOf(uint32_t id) const;

private:
    class Delegate;
    void Rebuild();
    void ScheduleRebuild();
    void Show(QTreeWidgetItem* item, const PropertyRow& row);
    void ShowDescription();

    PropertyGridModel& m_model;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_description = nullptr;
    QHash<const QTreeWidgetItem*, PropertyRow*> m_rows;
    QHash<const PropertyRow*, QTreeWidgetItem*> m_items;
    bool m_rebuildPending = false;
    COLORREF m_groupBackground = 0x555555;
    COLORREF m_groupText = 0xFFFFFF;
};

}  // namespace propgrid
