/*
 * Builds the popup menu of a tree object and hands it to the editor's services for display. The
 * object's kind decides which creation, preset and quick-setting entries appear, while the query
 * classes read the shared editor context to decide which of the common entries are enabled. Show
 * first brings the explorer's selection in line with the object, then calls Build, which assembles
 * the list from small helpers for single commands, sub-menus and numbered runs of commands.
 * Nothing is executed here: an entry carries just its command id, text and enabled flag.
 */
#include "Dunmoray/editor/TreeContextMenu.h"

#include "Dunmoray/editor/ClipboardCommands.h"
#include "Dunmoray/editor/ObjectReorderer.h"

namespace {

// Command ids of the editor dialog.
constexpr int CMD_RENAME = 10001;
constexpr int CMD_CREATE_SCREEN = 10002;
constexpr int CMD_CREATE_PROGRAM = 10003;
constexpr int CMD_CREATE_WINDOW = 10004;
constexpr int CMD_PROPERTY = 10017;
constexpr int CMD_QUICK_SETTING = 10018;
constexpr int CMD_COPY = 10019;
constexpr int CMD_PASTE = 10020;
constexpr int CMD_CUT = 10021;
constexpr int CMD_DELETE = 10022;
constexpr int CMD_FORWARD = 10023;
constexpr int CMD_BACKWARD = 10024;
constexpr int CMD_LOCK = 10025;
constexpr int CMD_UNLOCK = 10026;
// The three FIRST ids each start a run that Range counts up from, so the ids behind them are
// taken: positions use 10027 to 10033, sizes 10034 to 10042 and quick creation 10045 to 10048. A
// longer position run would collide with the first size id.
constexpr int CMD_FIRST_POSITION = 10027;
constexpr int CMD_FIRST_SIZE = 10034;
constexpr int CMD_FIRST_QUICK_CREATE = 10045;

// A default-constructed item stands for the dividing line.
EditorMenuItem Separator()
{
    return {};
}

}  // namespace

// Without services the text stays empty, but the id, key and enabled flag are still filled in, so
// Build works without a user interface.
EditorMenuItem TreeContextMenu::Command(int id, const wchar_t* key, bool enabled)
{
    EditorMenuItem item;
    item.id = id;
    item.key = key;
    item.text = m_context.services ? m_context.services->Text(key) : std::wstring();
    item.enabled = enabled;
    return item;
}

// The parent entry gets id 0 because it just opens its sub-menu and has no command of its own.
EditorMenuItem TreeContextMenu::Submenu(const wchar_t* key, std::vector<EditorMenuItem> entries)
{
    EditorMenuItem item = Command(0, key);
    item.submenu = std::move(entries);
    return item;
}

// Numbering starts at 1 in the key but at 0 in the id offset: for firstId 10027 and a count of 7,
// the key ending in 1 gets 10027 and the one ending in 7 gets 10033.
std::vector<EditorMenuItem> TreeContextMenu::Range(int firstId, const wchar_t* keyPrefix, int count)
{
    std::vector<EditorMenuItem> entries;
    for (int i = 1; i <= count; ++i) {
        const std::wstring key = keyPrefix + std::to_wstring(i);
        entries.push_back(Command(firstId + i - 1, key.c_str()));
    }
    return entries;
}

// The ids do not ascend in display order, so the entries are listed one by one instead of through
// Range; the order here is the order on screen.
std::vector<EditorMenuItem> TreeContextMenu::AddFileEntries()
{
    return {
        Command(10005, L"IDS_LAYOUT_POPUPMENU_ALLFILE"),     Command(10009, L"IDS_LAYOUT_POPUPMENU_TXTFILE"),
        Command(10010, L"IDS_LAYOUT_POPUPMENU_TXT"),         Command(10014, L"IDS_LAYOUT_POPUPMENU_SINGLETXT"),
        Command(10006, L"IDS_LAYOUT_POPUPMENU_PICFILE"),     Command(10007, L"IDS_LAYOUT_POPUPMENU_OFFICEFILE"),
        Command(10008, L"IDS_LAYOUT_POPUPMENU_MEDIAFILE"),   Command(10011, L"IDS_LAYOUT_POPUPMENU_INPUTFILE"),
        Command(10012, L"IDS_LAYOUT_POPUPMENU_FLASHFILE"),   Command(10013, L"IDS_LAYOUT_POPUPMENU_DATETIMEFILE"),
        Command(10015, L"IDS_LAYOUT_POPUPMENU_CALTIMEFILE"),
    };
}

std::vector<EditorMenuItem> TreeContextMenu::Build(IProperty* object)
{
    std::vector<EditorMenuItem> menu;
    if (!object)
        return menu;
    const int type = object->GetType();
    // Shared by the screen and programme cases, which therefore offer the same four ids; the id
    // alone does not tell which kind of object the menu was opened on.
    auto quickCreate = [this] {
        return Submenu(L"IDS_LAYOUT_POPUPMENU_QUICKCREATE",
                       Range(CMD_FIRST_QUICK_CREATE, L"IDS_LAYOUT_POPUPMENU_QUICKCREATE", 4));
    };
    switch (type) {
    case PROPERTY_SOLUTION:
        menu.push_back(Command(CMD_CREATE_SCREEN, L"IDS_LAYOUT_POPUPMENU_CREATESCREEN"));
        menu.push_back(Separator());
        break;
    case PROPERTY_SCREEN:
        menu.push_back(Command(CMD_CREATE_PROGRAM, L"IDS_LAYOUT_POPUPMENU_CREATEPROGRAM"));
        menu.push_back(quickCreate());
        menu.push_back(Separator());
        break;
    case PROPERTY_PROGRAM:
        menu.push_back(Command(CMD_CREATE_WINDOW, L"IDS_LAYOUT_POPUPMENU_CREATEPROGRAMWND"));
        menu.push_back(quickCreate());
        menu.push_back(Separator());
        break;
    case PROPERTY_PROGRAM_WINDOW:
        menu.push_back(Submenu(L"IDS_LAYOUT_POPUPMENU_CREATEFILE", AddFileEntries()));
        menu.push_back(Separator());
        break;
    // Other kinds have no creation entries, so their menu starts directly with the lock entries
    // and no leading divider.
    default:
        break;
    }

    // The queries receive the context and not the object, so the enabled flags follow the editor's
    // current state even when Build is called for another object.
    const ClipboardCommands queries(m_context);
    const int lock = queries.GetLockState();
    const int move = ObjectReorderer(m_context).GetMoveState();
    const int copy = queries.GetCopyState();
    // States 1 and 3 allow locking, 2 and 3 unlocking; with 3 both entries are enabled, with 0
    // neither.
    menu.push_back(Command(CMD_LOCK, L"IDS_LAYOUT_POPUPMENU_LOCK", lock == 1 || lock == 3));
    menu.push_back(Command(CMD_UNLOCK, L"IDS_LAYOUT_POPUPMENU_UNLOCK", lock == 2 || lock == 3));
    menu.push_back(Separator());
    // The move state is a bit set: bit 1 allows forward and bit 2 backward, so 3 enables both.
    menu.push_back(Command(CMD_FORWARD, L"IDS_LAYOUT_POPUPMENU_FORWARD", (move & 1) != 0));
    menu.push_back(Command(CMD_BACKWARD, L"IDS_LAYOUT_POPUPMENU_BACKWARD", (move & 2) != 0));
    menu.push_back(Separator());
    // Copy state 2 allows copying alone and 3 also cutting; any other value disables both.
    menu.push_back(Command(CMD_COPY, L"IDS_LAYOUT_POPUPMENU_COPY", copy == 2 || copy == 3));
    menu.push_back(Command(CMD_CUT, L"IDS_LAYOUT_POPUPMENU_CUT", copy == 3));
    menu.push_back(Command(CMD_PASTE, L"IDS_LAYOUT_POPUPMENU_PASTE", queries.CanPaste()));
    menu.push_back(Separator());
    menu.push_back(Command(CMD_DELETE, L"IDS_LAYOUT_POPUPMENU_DEL", queries.CanDelete()));
    menu.push_back(Separator());
    menu.push_back(Command(CMD_RENAME, L"IDS_LAYOUT_POPUPMENU_RENAME", queries.CanRename()));
    if (type == PROPERTY_PROGRAM_WINDOW) {
        menu.push_back(Separator());
        menu.push_back(Submenu(L"IDS_LAYOUT_POPUPMENU_POSITION",
                               Range(CMD_FIRST_POSITION, L"IDS_LAYOUT_POPUPMENU_POSITION", 7)));
        menu.push_back(Separator());
        menu.push_back(Submenu(L"IDS_LAYOUT_POPUPMENU_SIZE", Range(CMD_FIRST_SIZE, L"IDS_LAYOUT_POPUPMENU_SIZE", 9)));
    }
    menu.push_back(Separator());
    menu.push_back(Command(CMD_PROPERTY, L"IDS_LAYOUT_POPUPMENU_PROPERTY"));
    if (type != PROPERTY_SOLUTION)
        menu.push_back(Command(CMD_QUICK_SETTING, L"IDS_LAYOUT_POPUPMENU_QUICKSETTING"));
    return menu;
}

int TreeContextMenu::Show(IProperty* object, int x, int y)
{
    if (!object) {
        m_context.Trace(4, "item property is null!!!");
        return 0;
    }
    // Done before Build so that the queries see the context as it is after the selection was
    // cleared.
    if (object != m_context.current && m_context.explorer)
        m_context.explorer->ClearSelection();
    const auto menu = Build(object);
    if (m_context.services)
        m_context.services->ShowContextMenu(menu, x, y);
    return 0;
}
