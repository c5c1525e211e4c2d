/*
 * Turns a command id into a call on one of the editor's operation classes and builds the explorer
 * view's menu from the same ids. Run tries the add-file table, the preset range and the fixed
 * commands, and only then offers the id to the history and the screen choice. The commands for a
 * single object get it from Target. ExplorerMenu first lays out the entries and then sets the
 * states that depend on the selection in one last pass.
 */
#include "Dunmoray/editor/EditorCommands.h"

#include "Dunmoray/editor/AddFileCommands.h"
#include "Dunmoray/editor/ItemAdder.h"
#include "Dunmoray/editor/LayoutEditor.h"
#include "Dunmoray/editor/TreeContextMenu.h"
#include "common/OstrelleIds.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"

#include <string>

namespace {

constexpr int kFramePreview = 4111;  // the frame runs its preview command

// The add-file commands of the menus and the commands behind them.
struct AddFileCommand {
    int id;
    int command;  // AddFileCommands' id, 0 for an item without a file
    const wchar_t* path;
    int kind;
};
// A row with a nonzero command goes to AddFileCommands, and its path and kind are not used. A row
// with 0 hands path and kind straight to ItemAdder.
constexpr AddFileCommand kAddFiles[] = {
    {10006, AddFileCommands::kPictureFiles, nullptr, 0}, {10007, AddFileCommands::kOfficeFiles, nullptr, 0},
    {10008, AddFileCommands::kMediaFiles, nullptr, 0},   {10009, AddFileCommands::kTextFiles, nullptr, 0},
    {10010, 0, L"", PROPERTY_TEXT},                      {10011, AddFileCommands::kVideoInput, nullptr, 0},
    {10012, AddFileCommands::kFlashFiles, nullptr, 0},   {10013, 0, nullptr, PROPERTY_DATE_TIME},
    {10014, 0, L"", PROPERTY_LINE_TEXT},                 {10015, 0, nullptr, PROPERTY_CAL_TIME},
};

// Accepts null. The type code is tested before the cast, and both must fit before the document
// type is read.
bool IsPresentation(const IProperty* item)
{
    const auto* office = item && item->GetType() == PROPERTY_OFFICE ? dynamic_cast<const IOfficeProperty*>(item)
                                                                      : nullptr;
    return office && office->GetDocumentType() == OFFICE_POWERPOINT;
}

EditorMenuItem Separator() { return EditorMenuItem{}; }

}  // namespace

int EditorCommands::PresetCode(int id)
{
    if (id < kFirstPreset || id > kLastPreset)
        return 0;
    // For example 10027 gives index 0 and 0x2001, and 10035 gives 8 and 0x2009; 10036 gives 9 and
    // jumps to 0x2010, and 10042 gives 15 and 0x2016.
    const int index = id - kFirstPreset;  // 0 to 15
    return index < 9 ? 0x2001 + index : 0x2010 + (index - 9);
}

IProperty* EditorCommands::Target(bool noRowMeansTree) const
{
    const EditorContext& context = m_editor.Context();
    if (context.ExplorerFocused()) {
        const std::vector<IProperty*> rows = context.explorer->SelectedObjects();
        if (rows.size() == 1)
            return rows.front();
        // Several rows give null whatever the flag says; with no row the flag decides.
        // QuickSetting thus falls back to the tree's selection, while SetLock and ApplyPreset do
        // nothing.
        if (!rows.empty() || !noRowMeansTree)
            return nullptr;
    }
    return context.tree ? context.tree->GetSelected() : nullptr;
}

std::optional<int> EditorCommands::Run(int id)
{
    EditorContext& context = m_editor.Context();
    // The answers differ by row: AddFileCommands returns the number of items added, so 0 means
    // none, while a row without a command returns 0 for success and -1 for failure.
    for (const AddFileCommand& add : kAddFiles)
        if (add.id == id) {
            if (add.command)
                return AddFileCommands(context).Run(add.command);
            ItemAdder adder(context);
            if (!adder.AddItem(add.path, add.kind))
                return -1;
            adder.SetUpAdded();  // the new item is set up at once
            return 0;
        }
    if (id >= kFirstPreset && id <= kLastPreset) {
        ApplyPreset(id);
        return 0;
    }
    switch (id) {
    case kRefresh:
        if (context.explorer)
            context.explorer->FinishRefill();
        return 0;
    // The result of creating a screen is dropped and the answer is 0; for a programme or a window
    // the result is passed on.
    case kNewScreen:
        m_editor.TreeOps().CreateChildObject();
        return 0;
    case kNewProgram:
    case kNewWindow:
        return m_editor.TreeOps().CreateChildObject();
    case kPreview:
        context.Notify({kFramePreview});
        return 0;
    case kProperty:
        if (context.services)
            context.services->ShowPropertyPanel();
        context.Notify({ostrelle::NTF_PROPERTY_STATE});
        return 0;
    case kQuickSetting:
        QuickSetting();
        return 0;
    case kCopy:
        return m_editor.Clipboard().CutOrCopy(1);
    case kPaste:
        return m_editor.Clipboard().Paste();
    case kCut:
        return m_editor.Clipboard().CutOrCopy(0);
    case kDelete:
        return m_editor.Deleter().DeleteSelection();
    // Both moves answer 1 in every case, unlike the other commands here, which use 0 for done.
    case kMoveForward:
        m_editor.Reorderer().MoveForward();
        return 1;
    case kMoveBackward:
        m_editor.Reorderer().MoveBackward();
        return 1;
    case kLock:
    case kUnlock:
        SetLock(id == kLock);
        return 0;
    case kHideTaskIcon:
    case kHideTaskIcon2:
        HideTaskIcon();
        return std::nullopt;  // the default routing runs as well
    default:
        break;
    }
    // The history is asked first, and ChooseScreen sees the id only if Jump did not take it.
    if (m_editor.History().Jump(id) || m_editor.Playback().ChooseScreen(id))
        return 0;
    return std::nullopt;
}

void EditorCommands::QuickSetting()
{
    IProperty* object = Target(true);
    if (object && m_editor.Context().services)
        m_editor.Context().services->RunQuickSetting(object);
}

void EditorCommands::SetLock(bool locked)
{
    IProperty* object = Target(false);
    bool changed = false;
    // A null target or an object with neither interface fails both casts, and nothing is changed
    // or marked.
    if (auto* screen = dynamic_cast<IScreenProperty*>(object)) {
        // Compared before SetLocked, because the old state is gone afterwards. Locking a locked
        // screen again does not mark the document.
        changed = screen->IsLocked() != locked;
        screen->SetLocked(locked);
    } else if (auto* window = dynamic_cast<IProgramWndProperty*>(object)) {
        changed = window->IsLocked() != locked;
        window->SetLocked(locked);
    }
    // The lock flag is saved with the object: closing asks before it is lost.
    if (changed)
        m_editor.Context().MarkModified();
}

void EditorCommands::ApplyPreset(int id)
{
    IProperty* object = Target(false);
    // The player hangs on the editor entry, not on the property object, so the entry is looked up
    // first. A window without a player ignores the preset.
    const WindowEntry* entry = object && object->GetType() == PROPERTY_PROGRAM_WINDOW ? WindowEntryOf(object) : nullptr;
    if (entry && entry->player)
        entry->player->OnNotify(PresetCode(id), 0, 0);
}

void EditorCommands::HideTaskIcon()
{
    const EditorContext& context = m_editor.Context();
    if (!context.tree || !context.ExplorerFocused())
        return;
    const std::vector<IProperty*> rows = context.explorer->SelectedObjects();
    if (rows.size() != 1 || !IsPresentation(rows.front()) || !context.services)
        return;
    // The interface is released here after use, so a return added inside this block would have to
    // release it too.
    if (ISlideShowPlayInterface* slides = context.services->SlideShow()) {
        slides->SetTaskIconHidden(rows.front(), true);
        slides->Release();
    }
}

EditorMenuItem EditorCommands::Command(int id, const wchar_t* key, bool enabled) const
{
    EditorMenuItem item;
    item.id = id;
    item.key = key;
    // Without services the entry has an empty text but keeps its id and key, so the menu's
    // structure does not change.
    item.text = m_editor.Context().services ? m_editor.Context().services->Text(key) : std::wstring();
    item.enabled = enabled;
    return item;
}

std::vector<EditorMenuItem> EditorCommands::ExplorerMenu(const std::vector<IProperty*>& selected)
{
    EditorContext& context = m_editor.Context();
    std::vector<EditorMenuItem> menu;
    const bool one = selected.size() == 1;
    const bool none = selected.empty();
    // One row stands for itself, and no row for the object last selected in the tree. Several rows
    // leave this null and the type at -1, which drops the entries meant for a single object.
    IProperty* object = one ? selected.front() : (none ? context.current : nullptr);
    if ((one || none) && !object)
        context.Trace(4, "item property is null!!!");
    const int type = object ? object->GetType() : -1;
    // A range test on the type codes: it holds only while the codes from PROPERTY_SCREEN to
    // PROPERTY_PROGRAM_WINDOW are those of containers.
    const bool container = type >= PROPERTY_SCREEN && type <= PROPERTY_PROGRAM_WINDOW;

    // Entries that create something appear only with no row selected. They act one level below the
    // shown object: a screen offers a new programme, a programme a new window.
    if (none && object) {
        if (type == PROPERTY_SOLUTION) {
            menu.push_back(Command(kNewScreen, L"IDS_LAYOUT_POPUPMENU_NEWSCREEN"));
        } else if (type == PROPERTY_SCREEN || type == PROPERTY_PROGRAM) {
            menu.push_back(Command(type == PROPERTY_SCREEN ? kNewProgram : kNewWindow,
                                   type == PROPERTY_SCREEN ? L"IDS_LAYOUT_POPUPMENU_NEWPROGRAM"
                                                           : L"IDS_LAYOUT_POPUPMENU_NEWPROGRAMWND"));
            // Id 0 marks an entry that only opens a submenu. The four below it get the ids 10045
            // to 10048 with text keys ending in 1 to 4.
            EditorMenuItem quick = Command(0, L"IDS_LAYOUT_POPUPMENU_QUICKCREATE");
            for (int i = 0; i < 4; ++i) {
                const std::wstring key = L"IDS_LAYOUT_POPUPMENU_QUICKCREATE" + std::to_wstring(i + 1);
                quick.submenu.push_back(Command(10045 + i, key.c_str()));
            }
            menu.push_back(quick);
        } else if (type == PROPERTY_PROGRAM_WINDOW) {
            EditorMenuItem add = Command(0, L"IDS_LAYOUT_POPUPMENU_CREATEFILE");
            add.submenu = TreeContextMenu(context).AddFileEntries();
            menu.push_back(add);
        }
        menu.push_back(Separator());
    }
    // Preview is for a single selected item; a selected screen, programme or window greys it out.
    menu.push_back(Command(kPreview, L"IDS_LAYOUT_POPUPMENU_PREVIEW", one && !container));
    menu.push_back(Separator());
    menu.push_back(Command(kRefresh, L"IDS_LAYOUT_POPUPMENU_REFRESH", none));
    if (one && IsPresentation(object)) {
        menu.push_back(Separator());
        menu.push_back(Command(kHideTaskIcon2, L"IDS_LAYOUT_POPUPMENU_HIDESLIDETASKICON"));
    }
    menu.push_back(Separator());
    menu.push_back(Command(kLock, L"IDS_LAYOUT_POPUPMENU_LOCK"));
    menu.push_back(Command(kUnlock, L"IDS_LAYOUT_POPUPMENU_UNLOCK"));
    menu.push_back(Separator());
    menu.push_back(Command(kMoveForward, L"IDS_LAYOUT_POPUPMENU_MOVEFORWARD"));
    menu.push_back(Command(kMoveBackward, L"IDS_LAYOUT_POPUPMENU_MOVEBACK"));
    menu.push_back(Separator());
    menu.push_back(Command(kCopy, L"IDS_LAYOUT_POPUPMENU_COPY"));
    menu.push_back(Command(kCut, L"IDS_LAYOUT_POPUPMENU_CUT"));
    menu.push_back(Command(kPaste, L"IDS_LAYOUT_POPUPMENU_PASTE"));
    menu.push_back(Separator());
    menu.push_back(Command(kDelete, L"IDS_LAYOUT_POPUPMENU_DELETE"));
    menu.push_back(Separator());
    // With no row selected, CanRename agrees only while the explorer view lacks the focus, since
    // with the focus it wants exactly one row.
    menu.push_back(Command(kRename, L"IDS_LAYOUT_POPUPMENU_RENAME",
                           one || (none && m_editor.Clipboard().CanRename())));
    if (one && type == PROPERTY_PROGRAM_WINDOW) {
        menu.push_back(Separator());
        EditorMenuItem position = Command(0, L"IDS_LAYOUT_POPUPMENU_POSITION");
        // The seven positions and nine sizes share the preset range without a gap: 10027 to 10033
        // here, 10034 to 10042 below. A new position would shift the sizes and the codes
        // PresetCode gives them.
        for (int i = 0; i < 7; ++i)
            position.submenu.push_back(
                Command(kFirstPreset + i, (L"IDS_LAYOUT_POPUPMENU_POSITION" + std::to_wstring(i + 1)).c_str()));
        menu.push_back(position);
        menu.push_back(Separator());
        EditorMenuItem size = Command(0, L"IDS_LAYOUT_POPUPMENU_SIZE");
        for (int i = 0; i < 9; ++i)
            size.submenu.push_back(
                Command(kFirstPreset + 7 + i, (L"IDS_LAYOUT_POPUPMENU_SIZE" + std::to_wstring(i + 1)).c_str()));
        menu.push_back(size);
    }
    menu.push_back(Separator());
    menu.push_back(Command(kProperty, L"IDS_LAYOUT_POPUPMENU_PROPERTY"));
    // Left out for several rows and when the view shows the solution itself.
    if (one || (none && type != PROPERTY_SOLUTION))
        menu.push_back(Command(kQuickSetting, L"IDS_LAYOUT_POPUPMENU_QUICKSETTING"));

    // The final states from the selection queries.
    const int move = m_editor.Reorderer().GetMoveState();
    const int lock = m_editor.Clipboard().GetLockState();
    const int copy = m_editor.Clipboard().GetCopyState();
    // This pass has to follow the building, as it overrides the enabled flag given by Command. It
    // visits the top level only; submenu entries and ids not listed keep the state they were built
    // with.
    for (EditorMenuItem& item : menu) {
        switch (item.id) {
        case kMoveForward: item.enabled = (move & 1) != 0; break;
        case kMoveBackward: item.enabled = (move & 2) != 0; break;
        case kLock: item.enabled = lock == 1 || lock == 3; break;
        case kUnlock: item.enabled = lock == 2 || lock == 3; break;
        case kPaste: item.enabled = m_editor.Clipboard().CanPaste(); break;
        // A copy state of 2, as for screens, enables copying and leaves cutting greyed out.
        case kCopy: item.enabled = copy == 2 || copy == 3; break;
        case kCut: item.enabled = copy == 3; break;
        case kDelete: item.enabled = m_editor.Clipboard().CanDelete(); break;
        default: break;
        }
    }
    return menu;
}
