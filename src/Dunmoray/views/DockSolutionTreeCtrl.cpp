/*
 * Mirrors the solution's objects as nodes of a QTreeWidget and passes the operator's selections,
 * renames, keys and right clicks on to m_notify. A node carries its object's pointer as item data,
 * and the object carries the node's handle as its id; m_items turns that handle back into the
 * node. Calls that take an object therefore go through its id to a node, and calls that start from
 * a node read the object from its data. The dock manager must call Create with a parent before
 * nodes can be inserted, since the tree control does not exist earlier.
 */
#include "Dunmoray/views/DockSolutionTreeCtrl.h"

#include "Dunmoray/views/SolutionTreeDelegate.h"
#include "common/OstrelleIds.h"
#include "common/SupportHelpers.h"
#include "common/property/ISolutionProperty.h"
#include "platform/WideFormat.h"
#include "platform/WidePath.h"
#include "platform/WindowHandle.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace dunmoray {

namespace {

constexpr const wchar_t* kModule = L"Dunmoray";
// Holds the IProperty pointer as void*, read back by ObjectOf. The node does not own the object,
// so its node must be removed before the object is destroyed.
constexpr int kObjectRole = Qt::UserRole + 1;

CDockSolutionTreeCtrl*& CurrentTree()
{
    static CDockSolutionTreeCtrl* tree = nullptr;
    return tree;
}

// InsertItem uses an object's type as the index into the loaded icons, so the order here decides
// which type gets which picture.
const wchar_t* const kIconFiles[] = {
    L"icon_solution.bmp",  L"icon_screen.bmp", L"icon_program.bmp",     L"icon_program_window.bmp", L"icon_text.bmp",
    L"icon_flash.bmp",     L"icon_office.bmp", L"icon_multimedia.bmp",  L"icon_picture.bmp",
};

// A bitmap with black as its transparent colour.
QIcon LoadIcon(const std::wstring& path)
{
    QImage image(QString::fromStdWString(path));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0)
                line[x] = 0;
    }
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

CDockSolutionTreeCtrl::CDockSolutionTreeCtrl()
{
    setProperty(kControlIdProperty, kPanelControlId);
    CurrentTree() = this;
}

CDockSolutionTreeCtrl::~CDockSolutionTreeCtrl()
{
    // The newest tree takes the slot in its constructor. If tree B was made while A lived,
    // destroying A must leave B registered, hence the comparison.
    if (CurrentTree() == this)
        CurrentTree() = nullptr;
}

CDockSolutionTreeCtrl* CDockSolutionTreeCtrl::Current() { return CurrentTree(); }

// ---------------------------------------------------------------- dock bar

const wchar_t* CDockSolutionTreeCtrl::GetIconPath()
{
    // The path is kept in a member because the caller gets a bare pointer into it, which holds
    // until the next call. Null means there is no such file, and the dock manager then shows a tab
    // without an icon.
    m_iconPath = GetModuleFolder(kModule) + L"icon_dock_solution.bmp";
    return std::filesystem::exists(platform::PathFromWide(m_iconPath)) ? m_iconPath.c_str() : nullptr;
}

const wchar_t* CDockSolutionTreeCtrl::GetTitle()
{
    m_title = GetModuleLanguageText(kModule, L"IDS_LAYOUT_SCREENMANAGER_NAME");
    return m_title.c_str();
}

// Records the state and answers the previous one; it does not show or hide the window. The flag
// starts as true, so the panel counts as shown from the beginning.
bool CDockSolutionTreeCtrl::SetFlag(bool shown)
{
    const bool previous = m_shown;
    m_shown = shown;
    return previous;
}

// Meant to be called repeatedly: the first call builds the tree and fails with -1 without a
// parent, later ones place the panel again and bring it back after Hide. With the tree built, a
// null parent keeps the present one.
int CDockSolutionTreeCtrl::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* area = platform::ToWidget(parent);
    if (!m_tree) {
        if (!area)
            return -1;
        setParent(area);
        CreateTree();
    } else if (area && area != parentWidget()) {
        // A new dock area after the old one was closed: the tree moves into it.
        setParent(area);
    }
    setGeometry(x, y, cx, cy);
    // Focus is taken only when the panel was hidden, so a call that merely resizes it leaves the
    // focus alone. Qt also hides a widget on setParent, so a move to a new area passes through
    // here.
    if (isHidden()) {
        show();
        m_tree->setFocus();
    }
    return 0;
}

int CDockSolutionTreeCtrl::Hide()
{
    if (m_tree)
        hide();
    return 0;
}

void CDockSolutionTreeCtrl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_tree)
        return;
    setGeometry(x, y, cx, cy);
    if (repaint)
        update();
}

void CDockSolutionTreeCtrl::CreateTree()
{
    // Missing icon files add no image, so the later ones move up.
    const std::wstring folder = GetModuleFolder(kModule);
    for (const wchar_t* file : kIconFiles)
        if (QIcon icon = LoadIcon(folder + file); !icon.isNull())
            m_icons.push_back(icon);

    m_tree = new QTreeWidget(this);
    m_tree->setProperty(kControlIdProperty, kTreeControlId);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(true);
    // Labels are edited by a click on the selected node or by F2 (HandleKey).
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(235, 235, 235); color: black; }"));
    m_tree->setItemDelegate(new SolutionTreeDelegate(
        m_tree, [this](const QModelIndex& index) { return EditTextOf(m_tree->itemFromIndex(index)); },
        [this](const QModelIndex& index, const QString& text) { EndLabelEdit(m_tree->itemFromIndex(index), text); }));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    // This signal also fires when code changes the current node, so SelectItem and the insertion
    // of a solution are reported just like a click.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnCurrentChanged(current); });
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, &CDockSolutionTreeCtrl::HandleRightClick);
    m_tree->installEventFilter(this);
}

// ---------------------------------------------------------------- nodes

IProperty* CDockSolutionTreeCtrl::ObjectOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<IProperty*>(item->data(0, kObjectRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* CDockSolutionTreeCtrl::Item(int handle) const
{
    const auto found = m_items.find(handle);
    return found == m_items.end() ? nullptr : found->second;
}

QTreeWidgetItem* CDockSolutionTreeCtrl::ItemOf(const IProperty* object) const
{
    return object ? Item(object->GetId()) : nullptr;
}

// The language's format must take the name first and the screen count second. An object that is
// not an ISolutionProperty counts 0 screens, and a result of 300 characters is cut to 259.
std::wstring CDockSolutionTreeCtrl::SolutionLabel(IProperty* solution)
{
    const std::wstring format = GetModuleLanguageText(kModule, L"IDS_LAYOUT_TREE_FORMAT_PLAYSOLUTION");
    const auto* kind = dynamic_cast<const ISolutionProperty*>(solution);
    const int screens = kind ? kind->GetSolutionValue() : 0;
    std::wstring label = platform::FormatWide(format.c_str(), solution->GetName(), screens);
    if (label.size() > 259)
        label.resize(259);
    return label;
}

// Parent and sibling are given as handles. Handles start at 1 and are not reused, so 0 finds no
// parent and gives a top-level node, and kLast finds no sibling and appends. For example, a
// solution gets handle 1 and its first screen, inserted with parent 1 and kLast, gets handle 2.
// Types outside the tree's range answer true but get neither node nor id.
bool CDockSolutionTreeCtrl::InsertItem(int parentItem, int afterItem, IProperty* object)
{
    if (!m_tree || !object)
        return false;
    const int type = object->GetType();
    if (type > PROPERTY_PROGRAM_WINDOW || type < PROPERTY_SOLUTION)
        return true;  // items are not in the tree
    auto* item = new QTreeWidgetItem();
    item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(object)));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (type < static_cast<int>(m_icons.size()))
        item->setIcon(0, m_icons[static_cast<size_t>(type)]);
    const int handle = m_nextHandle++;
    m_items[handle] = item;
    if (type == PROPERTY_SOLUTION) {
        item->setText(0, QString::fromStdWString(SolutionLabel(object)));
        m_tree->addTopLevelItem(item);
        // The id must be set before setCurrentItem, which reports the selection at once; a
        // listener that looks the object up would otherwise not find its node.
        object->SetId(handle);
        m_tree->setCurrentItem(item);
        return true;
    }
    item->setText(0, QString::fromWCharArray(object->GetName()).left(259));
    QTreeWidgetItem* parent = Item(parentItem);
    QTreeWidgetItem* after = Item(afterItem);
    if (parent) {
        // The sibling counts only if it sits under the same parent: after a sibling at index 0 the
        // new node goes to index 1, while a sibling from elsewhere makes it the last child.
        const int index = after && after->parent() == parent ? parent->indexOfChild(after) + 1 : parent->childCount();
        parent->insertChild(index, item);
        if (!parent->isExpanded())
            parent->setExpanded(true);
    } else {
        const int index = after && !after->parent() ? m_tree->indexOfTopLevelItem(after) + 1 : m_tree->topLevelItemCount();
        m_tree->insertTopLevelItem(index, item);
    }
    object->SetId(handle);
    return true;
}

bool CDockSolutionTreeCtrl::InsertObjectAfter(IProperty* parent, IProperty* sibling, IProperty* object)
{
    return InsertItem(parent ? parent->GetId() : 0, sibling ? sibling->GetId() : kLast, object);
}

bool CDockSolutionTreeCtrl::AppendObject(IProperty* parent, IProperty* object)
{
    return InsertItem(parent ? parent->GetId() : 0, kLast, object);
}

bool CDockSolutionTreeCtrl::AppendToSelection(IProperty* object)
{
    const IProperty* selected = GetSelectedObject();
    return InsertItem(selected ? selected->GetId() : 0, kLast, object);
}

// Drops the whole subtree from m_items, children first. The map is keyed by handle, so finding a
// node means scanning its values.
void CDockSolutionTreeCtrl::Forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        Forget(item->child(i));
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->second == item) {
            m_items.erase(it);
            break;
        }
}

bool CDockSolutionTreeCtrl::DeleteItem(int handle)
{
    QTreeWidgetItem* item = m_tree ? Item(handle) : nullptr;
    if (!item)
        return false;
    // Must come before the delete, or m_items would keep dangling pointers. The object keeps its
    // old id, but as handles are not reused, a second removal finds nothing and RemoveObjectItem
    // answers 0.
    Forget(item);
    delete item;  // with its subtree
    return true;
}

int CDockSolutionTreeCtrl::RemoveObjectItem(IProperty* object)
{
    if (!object || !object->GetId())
        return 0;
    return DeleteItem(object->GetId()) ? 1 : 0;
}

// Adding or deleting a screen does not touch the solution's label, so call this with the solution
// afterwards to bring the screen count up to date.
bool CDockSolutionTreeCtrl::UpdateObjectLabel(IProperty* object)
{
    QTreeWidgetItem* item = ItemOf(object);
    if (!item)
        return false;
    if (object->GetType() == PROPERTY_SOLUTION)
        item->setText(0, QString::fromStdWString(SolutionLabel(object)));
    else if (object->GetType() <= PROPERTY_PROGRAM_WINDOW)
        item->setText(0, QString::fromWCharArray(object->GetName()));
    return false;
}

IProperty* CDockSolutionTreeCtrl::GetSelectedObject() const
{
    return m_tree ? ObjectOf(m_tree->currentItem()) : nullptr;
}

IProperty* CDockSolutionTreeCtrl::GetSelectedParentObject() const
{
    return m_tree && m_tree->currentItem() ? ObjectOf(m_tree->currentItem()->parent()) : nullptr;
}

bool CDockSolutionTreeCtrl::SelectItem(int handle)
{
    QTreeWidgetItem* item = m_tree ? Item(handle) : nullptr;
    if (!item)
        return false;
    m_tree->setCurrentItem(item);
    return true;
}

int CDockSolutionTreeCtrl::SelectObject(IProperty* object)
{
    if (!object || !object->GetId())
        return 0;
    return SelectItem(object->GetId()) ? 1 : 0;
}

IProperty* CDockSolutionTreeCtrl::GetNextObject(IProperty* object) const
{
    QTreeWidgetItem* item = ItemOf(object);
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
    // For the last sibling, index + 1 is out of range; Qt then answers null and ObjectOf passes it
    // on, so the end needs no check.
    return ObjectOf(parent ? parent->child(index + 1) : m_tree->topLevelItem(index + 1));
}

IProperty* CDockSolutionTreeCtrl::GetPreviousObject(IProperty* object) const
{
    QTreeWidgetItem* item = ItemOf(object);
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
    if (index <= 0)
        return nullptr;
    return ObjectOf(parent ? parent->child(index - 1) : m_tree->topLevelItem(index - 1));
}

void CDockSolutionTreeCtrl::DeleteAllItems()
{
    if (!m_tree)
        return;
    // The handle counter is not reset, so ids still held by objects of the old solution cannot
    // match nodes of the next one.
    m_items.clear();
    m_tree->clear();
}

void CDockSolutionTreeCtrl::EditSelectedLabel()
{
    if (m_tree && m_tree->currentItem())
        m_tree->editItem(m_tree->currentItem(), 0);
}

// ---------------------------------------------------------------- the editor's seam

bool CDockSolutionTreeCtrl::InsertAfter(IProperty* parent, IProperty* after, IProperty* object)
{
    return InsertObjectAfter(parent, after, object);
}

bool CDockSolutionTreeCtrl::AppendChild(IProperty* parent, IProperty* object) { return AppendObject(parent, object); }

bool CDockSolutionTreeCtrl::AppendToSelected(IProperty* object) { return AppendToSelection(object); }

bool CDockSolutionTreeCtrl::RemoveObject(IProperty* object) { return RemoveObjectItem(object) != 0; }

void CDockSolutionTreeCtrl::UpdateItemText(IProperty* object) { UpdateObjectLabel(object); }

// ---------------------------------------------------------------- the operator

void CDockSolutionTreeCtrl::OnCurrentChanged(QTreeWidgetItem* item)
{
    // Emptying the tree leaves no current node, and that is not reported. Otherwise m_notify hears
    // first, with the object, and then the main plug-in gets a message without details.
    if (!item)
        return;
    if (m_notify)
        m_notify->OnSelChanged(ObjectOf(item));
    IPluginHost* host = GetPluginHost();
    if (INotifyService* notify = GetNotifyService(); notify && host) {
        notify->Send(host->GetMainPluginClsid(), ostrelle::NTF_TREE_SELECTION_STATE, 0, 0);
        notify->Release();
    }
}

QString CDockSolutionTreeCtrl::EditTextOf(QTreeWidgetItem* item) const
{
    IProperty* object = ObjectOf(item);
    if (!object)
        return {};
    // The solution's node is edited as its bare name, not as its label.
    return object->GetType() == PROPERTY_SOLUTION ? QString::fromWCharArray(object->GetName()) : item->text(0);
}

bool CDockSolutionTreeCtrl::EndLabelEdit(QTreeWidgetItem* item, const QString& text)
{
    IProperty* object = ObjectOf(item);
    if (!object || text.isEmpty())
        return false;  // an empty text is no rename
    // The name is stored first because SolutionLabel reads it back from the object. For a
    // solution, OnRename therefore receives the formatted label now on the node; the typed name is
    // in the object.
    object->SetName(text.toStdWString().c_str());
    std::wstring label = text.toStdWString();
    if (object->GetType() == PROPERTY_SOLUTION)
        label = SolutionLabel(object);
    item->setText(0, QString::fromStdWString(label));
    if (m_notify)
        m_notify->OnRename(object, label.c_str());
    return true;
}

bool CDockSolutionTreeCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        HandleKey(key->key(), key->modifiers());
    }
    // Passing the event on lets the tree control still do its own work with the key, such as
    // moving with the arrows.
    return QWidget::eventFilter(watched, event);  // never consumed
}

void CDockSolutionTreeCtrl::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift disables all of these keys. With Ctrl held only the switch applies, so Ctrl+Delete and
    // Ctrl+F2 do nothing here. Paste is the one command that needs no selected node.
    if (modifiers.testFlag(Qt::ShiftModifier))
        return;
    IProperty* selected = GetSelectedObject();
    auto withSelection = [&](auto call) {
        if (selected && m_notify)
            call(selected);
    };
    if (modifiers.testFlag(Qt::ControlModifier)) {
        switch (key) {
        case Qt::Key_Up: withSelection([this](IProperty* o) { m_notify->OnMoveUp(o); }); break;
        case Qt::Key_Down: withSelection([this](IProperty* o) { m_notify->OnMoveDown(o); }); break;
        case Qt::Key_C: withSelection([this](IProperty* o) { m_notify->OnCopy(o); }); break;
        case Qt::Key_X: withSelection([this](IProperty* o) { m_notify->OnCut(o); }); break;
        case Qt::Key_V:
            if (m_notify)
                m_notify->OnPaste();
            break;
        default: break;
        }
        return;
    }
    if (key == Qt::Key_F2)
        EditSelectedLabel();
    else if (key == Qt::Key_Delete)
        withSelection([this](IProperty* o) { m_notify->OnDelete(o); });
}

void CDockSolutionTreeCtrl::HandleRightClick(const QPoint& at)
{
    if (!m_tree)
        return;
    QTreeWidgetItem* item = m_tree->itemAt(at);
    if (!item)
        return;
    // The clicked node becomes current before the menu opens, so commands that work on the
    // selection act on it. A click on empty space has already returned without a menu.
    if (m_tree->currentItem() != item)
        m_tree->setCurrentItem(item);
    // The point is relative to the viewport, as itemAt expects, so it is also mapped to the screen
    // from there and not from the tree widget.
    const QPoint global = m_tree->viewport()->mapToGlobal(at);
    if (m_notify)
        m_notify->OnContextMenu(ObjectOf(item), global.x(), global.y());
}

}  // namespace dunmoray
