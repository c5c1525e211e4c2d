#pragma once
// A property grid: groups and their items in two columns (label, value) with the
// description of the current item below. Text items show their value, boolean
// items a check box, choice items a list to choose from and dialog items a button
// beside their text. A change made in the window is reported by the item's id; the
// owner updates the items; the rows are rebuilt from them when control returns to
// the event loop (or by Refresh).

#include "Halvern/models/PropertyGridItems.h"

#include <QWidget>

#include <functional>
#include <map>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class PropertyGridWidget : public QWidget {
    Q_OBJECT
public:
    // id, new value; for a dialog item the click flag is set before the call.
    using ChangeHandler = std::function<void(int id, const std::wstring& value)>;

    explicit PropertyGridWidget(PropertyGridItems& items, QWidget* parent = nullptr);

    void SetChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }
    // Rebuilds the rows from the items; the name column takes the width of its
    // longest label.
    void Refresh();
    // Wide enough for every label beside a value of kValueWidth, or beside the
    // widest choice list where that is wider.
    QSize sizeHint() const override;
    static constexpr int kValueWidth = 120;

    // For tests and the owner: the row and the editor of an item (null when none).
    QTreeWidgetItem* Row(int id) const;
    QWidget* Editor(int id) const;
    QTreeWidget* Tree() const { return m_tree; }

private:
    void Changed(int id, const std::wstring& value);
    QWidget* MakeEditor(const PropertyGridItem& item);

    PropertyGridItems& m_items;
    QTreeWidget* m_tree;
    QLabel* m_description;
    ChangeHandler m_onChange;
    std::map<int, QTreeWidgetItem*> m_rows;
    bool m_refreshing = false;
    int m_valueWidth = kValueWidth;
};
