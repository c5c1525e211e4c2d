#pragma once
// The editor's solution tree: the dock panel "Explorer" (panel 4096) showing the open
// solution in four levels -- the solution, its screens, their programmes and the
// programme windows (items are the explorer view's). The tree neither owns nor
// changes the solution beyond a rename: the editor inserts, removes, selects and
// relabels objects through it, and it reports the operator's actions through
// ISolutionTreeNotify. Each object remembers its node through SetId/GetId.
//
// One tree object per module (Current), made by the plug-in's query for the dock
// bar; its window and tree control exist from the dock manager's first Create on.

#include "Dunmoray/editor/ISolutionTreeMgr.h"
#include "Dunmoray/views/ISolutionTreeNotify.h"
#include "common/IDockBarCtrlBase.h"

#include <QIcon>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace dunmoray {

class CDockSolutionTreeCtrl final : public QWidget, public IDockBarCtrlBase, public ISolutionTreeMgr {
    Q_OBJECT
public:
    static constexpr int kPanelId = DOCK_PANEL_SOLUTION_TREE;
    static constexpr int kTreeControlId = 8192;
    static constexpr int kPanelControlId = 20480;
    // The node handle "after" that appends.
    static constexpr int kLast = -1;

    CDockSolutionTreeCtrl();
    ~CDockSolutionTreeCtrl() override;

    // The module's tree, while it lives.
    static CDockSolutionTreeCtrl* Current();

    // ---- the tree's operations ----
    void SetNotify(ISolutionTreeNotify* notify) { m_notify = notify; }
    bool InsertItem(int parentItem, int afterItem, IProperty* object);
    bool InsertObjectAfter(IProperty* parent, IProperty* sibling, IProperty* object);
    bool AppendObject(IProperty* parent, IProperty* object);
    bool AppendToSelection(IProperty* object);
    int RemoveObjectItem(IProperty* object);
    bool DeleteItem(int item);
    bool UpdateObjectLabel(IProperty* object);
    IProperty* GetSelectedObject() const;
    IProperty* GetSelectedParentObject() const;
    bool SelectItem(int item);
    int SelectObject(IProperty* object);
    IProperty* GetNextObject(IProperty* object) const;
    IProperty* GetPreviousObject(IProperty* object) const;
    void DeleteAllItems();
    void EditSelectedLabel();

    // The solution's label: its name and screen count in the language's format.
    static std::wstring SolutionLabel(IProperty* solution);
    QTreeWidget* Tree() const { return m_tree; }
    QTreeWidgetItem* ItemOf(const IProperty* object) const;
    // The label editor's text of a node and what its end does; the tree control's
    // editor calls them, tests may too.
    QString EditTextOf(QTreeWidgetItem* item) const;
    bool EndLabelEdit(QTreeWidgetItem* item, const QString& text);
    // The keys as the panel sees them before the tree control; never consumed.
    void HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // A right click at a point of the tree control.
    void HandleRightClick(const QPoint& at);

    // ---- IDockBarCtrlBase ----
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    const wchar_t* GetIconPath() override;
    const wchar_t* GetTitle() override;
    bool IsDockable() override { return true; }
    int InitContent() override { return 0; }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    int GetPanelId() override { return kPanelId; }
    bool GetFlag() override { return m_shown; }
    bool SetFlag(bool shown) override;

    // ---- the editor's tree seam ----
    bool InsertAfter(IProperty* parent, IProperty* after, IProperty* object) override;
    bool AppendChild(IProperty* parent, IProperty* object) override;
    bool AppendToSelected(IProperty* object) override;
    bool RemoveObject(IProperty* object) override;
    void UpdateItemText(IProperty* object) override;
    IProperty* GetSelected() override { return GetSelectedObject(); }
    IProperty* GetSelectedParent() override { return GetSelectedParentObject(); }
    void Select(IProperty* object) override { SelectObject(object); }
    IProperty* GetNextSibling(IProperty* object) override { return GetNextObject(object); }
    IProperty* GetPreviousSibling(IProperty* object) override { return GetPreviousObject(object); }
    void Clear() override { DeleteAllItems(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateTree();
    void OnCurrentChanged(QTreeWidgetItem* item);
    static IProperty* ObjectOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* Item(int handle) const;
    void Forget(QTreeWidgetItem* item);

    QTreeWidget* m_tree = nullptr;
    std::vector<QIcon> m_icons;
    ISolutionTreeNotify* m_notify = nullptr;
    bool m_shown = true;
    std::wstring m_title;
    std::wstring m_iconPath;
    std::map<int, QTreeWidgetItem*> m_items;
    int m_nextHandle = 1;
};

}  // namespace dunmoray
