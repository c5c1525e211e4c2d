#pragma once
// The editor's command handler: every menu of the editor (the tree's and the
// explorer view's context menus, the history menus, the screen menu) and the
// keyboard shortcuts of the tree and the explorer view end in a command id, which
// this class turns into an editor operation. It also builds the explorer view's
// context menu.

#include "Dunmoray/editor/EditorContext.h"

#include <optional>
#include <vector>

class LayoutEditor;

class EditorCommands {
public:
    // The commands with a fixed meaning.
    static constexpr int kRefresh = 10000;
    static constexpr int kRename = 10001;
    static constexpr int kNewScreen = 10002;
    static constexpr int kNewProgram = 10003;
    static constexpr int kNewWindow = 10004;
    static constexpr int kPreview = 10016;
    static constexpr int kProperty = 10017;
    static constexpr int kQuickSetting = 10018;
    static constexpr int kCopy = 10019;
    static constexpr int kPaste = 10020;
    static constexpr int kCut = 10021;
    static constexpr int kDelete = 10022;
    static constexpr int kMoveForward = 10023;
    static constexpr int kMoveBackward = 10024;
    static constexpr int kLock = 10025;
    static constexpr int kUnlock = 10026;
    static constexpr int kFirstPreset = 10027;  // to 10042
    static constexpr int kLastPreset = 10042;
    static constexpr int kHideTaskIcon = 10043;
    static constexpr int kHideTaskIcon2 = 10044;

    explicit EditorCommands(LayoutEditor& editor) : m_editor(editor) {}

    // The answer of a command the handler takes; nullopt for one that goes on to
    // the default routing.
    std::optional<int> Run(int id);

    // The notification code of a position or size preset (10027 to 10042): 0x2001
    // to 0x2009, then 0x2010 to 0x2016 (0x200A to 0x200F are not used); 0 otherwise.
    static int PresetCode(int id);

    // The explorer view's context menu for the selected objects; with none, for
    // the object the view shows.
    std::vector<EditorMenuItem> ExplorerMenu(const std::vector<IProperty*>& selected);

private:
    // The one object the command acts on: the only selected row with the explorer
    // view focused (none with zero or several), else the tree's selection.
    IProperty* Target(bool noRowMeansTree) const;
    void SetLock(bool locked);
    void ApplyPreset(int id);
    void HideTaskIcon();
    void QuickSetting();
    EditorMenuItem Command(int id, const wchar_t* key, bool enabled = true) const;

    LayoutEditor& m_editor;
};
