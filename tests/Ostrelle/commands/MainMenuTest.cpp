// The main menu's tree, texts and the states each drop-down gets when it opens,
// while the editor plays and while it is stopped.
#include "CommandEditor.h"

#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/skin/MenuBarLayout.h"

#include "support/LanguageFileTexts.h"

#include <QString>
#include <gtest/gtest.h>

#include <cwctype>
#include <regex>

using namespace ostrelle;

namespace {

// Gives the model a label that spells out the key it asked for, so IDS_X comes back as <IDS_X>. A
// test can then tell which key an entry uses without reading a language file.
std::wstring KeyAsText(const std::wstring& key) { return L"<" + key + L">"; }

struct Expect {
    int id;
    bool enabled;
};

// The checks are EXPECT rather than ASSERT, so one wrong command does not hide the others. The
// name in what and the command id together point to the failing row.
void CheckStates(const CMainMenuModel& model, const std::vector<Expect>& expected, const char* what)
{
    for (const Expect& e : expected)
        EXPECT_EQ(model.IsEnabled(e.id), e.enabled) << what << ": command " << e.id;
}

}  // namespace

TEST(MainMenu, TextsFromTheLanguageAndNoCorrectionTool)
{
    CMainMenuModel model;
    model.BuildTexts(KeyAsText);
    EXPECT_EQ(model.DropDown(menu::kFile).text, L"<IDS_OSTREL_MENU_FILE>");
    EXPECT_EQ(model.Find(ID_EDIT_CUT)->text, L"<IDS_OSTREL_MENU_CUT>");
    EXPECT_EQ(model.Find(ID_HELP_ABOUT)->text, L"<IDS_OSTREL_MENU_ABOUT>");
    // Find answers null for an id that is not in the tree. The lines above dereference its result
    // directly, so they rely on those commands being present.
    EXPECT_EQ(model.Find(ID_TOOL_CHECKTOOL), nullptr);
    // Later tests prepare every drop-down by looping over positions 0 to 6. If this count changes,
    // those loop bounds have to change with it.
    ASSERT_EQ(model.DropDowns().size(), 7u);
    EXPECT_EQ(model.DropDown(menu::kTool).entries.size(), 11u);
    EXPECT_EQ(model.DropDown(menu::kTool).entries[7].id, ID_TOOL_BROKENLINE);
    // The constant has to follow the entry when the File menu is rearranged, because the next test
    // reaches the recent files submenu by this position and not by its id.
    EXPECT_EQ(model.DropDown(menu::kFile).entries[menu::kRecentFilesPosition].id, ID_FILE_RECENT);
}

TEST(MainMenu, RecentFilesStopAtTheFirstMissingKeyAndAreGreyedWhilePlaying)
{
    // Temp3 is left out on purpose. Reading goes Temp1, Temp2, then misses Temp3 and stops, so
    // Temp4 is not picked up although it is stored.
    const std::map<std::wstring, std::wstring> stored = {{L"Temp1", L"/a.slw"}, {L"Temp2", L"/b.slw"}, {L"Temp4", L"/d.slw"}};
    const auto files = ReadRecentFiles([&](const std::wstring& key) -> std::optional<std::wstring> {
        const auto found = stored.find(key);
        if (found == stored.end())
            return std::nullopt;
        return found->second;
    });
    EXPECT_EQ(files, (std::vector<std::wstring>{L"/a.slw", L"/b.slw"}));

    CommandEditor editor;
    CMainMenuModel model;
    model.BuildTexts(KeyAsText);
    model.PrepareDropDown(menu::kFile, MenuContext{&editor, true, files});
    // This reference is kept across the later PrepareDropDown calls. It stays valid only because
    // preparing a drop-down changes the entry in place; rebuilding the entries vector there would
    // leave it dangling.
    const MenuEntry& recent = model.DropDown(menu::kFile).entries[menu::kRecentFilesPosition];
    ASSERT_EQ(recent.submenu.size(), 2u);
    // Ids of recent files count up from 5000 in list order, and the path itself is the entry's
    // text.
    EXPECT_EQ(recent.submenu[0].id, 5000);
    EXPECT_EQ(recent.submenu[1].text, L"/b.slw");
    EXPECT_TRUE(recent.submenu[0].enabled);

    editor.playing = true;
    model.PrepareDropDown(menu::kFile, MenuContext{&editor, true, files});
    ASSERT_EQ(recent.submenu.size(), 2u);  // replaced, not appended
    EXPECT_FALSE(recent.submenu[0].enabled);
    EXPECT_FALSE(recent.submenu[1].enabled);

    // An empty list must clear what the previous opening left behind, otherwise old paths would
    // still be offered.
    model.PrepareDropDown(menu::kFile, MenuContext{&editor, true, {}});
    EXPECT_TRUE(recent.submenu.empty());
}

TEST(MainMenu, GreyingWhilePlaying)
{
    CommandEditor editor;
    editor.playing = true;
    editor.notifications = 0;
    CMainMenuModel model;
    model.BuildTexts(KeyAsText);
    // The commands checked below are spread over several drop-downs, and a drop-down gets its
    // states when it is prepared, so each position is prepared once before the check.
    for (int position = 0; position < 7; ++position)
        model.PrepareDropDown(position, MenuContext{&editor, true, {}});
    CheckStates(model,
                {{ID_FILE_NEW, false}, {ID_FILE_AUTOCREATE, false}, {ID_FILE_OPEN, false}, {ID_FILE_SAVE, false},
                 {ID_FILE_SAVEAS, false}, {ID_FILE_CLOSESOLUTION, false}, {ID_FILE_EXIT, true},
                 {ID_VIEW_EXPLORER, false}, {ID_VIEW_PROPERTY, true},
                 {ID_EDIT_COPY, false}, {ID_EDIT_CUT, false}, {ID_EDIT_PASTE, false}, {ID_EDIT_DELETE, false},
                 {ID_EDIT_FORWARD, false}, {ID_EDIT_BACKWARD, false},
                 {ID_ITEM_ADD, false},
                 {ID_CONTROL_BACKGROUND, true}, {ID_CONTROL_NOTIFY, false},
                 {ID_TOOL_UPDATEWND, false}, {ID_TOOL_HARDWARE, true}},
                "playing");
    EXPECT_FALSE(model.IsChecked(ID_VIEW_EXPLORER));
    EXPECT_EQ(model.Find(ID_CONTROL_BACKGROUND)->text, L"<IDS_OSTREL_MENU_BACKGROUNDDIAPLAY>");

    editor.background = true;
    editor.notifications = 2;
    // Preparing the Control drop-down again is enough to refresh both results. The background
    // command keeps its id but swaps its text with editor.background, and the notify command goes
    // from greyed at 0 notifications to enabled at 2.
    model.PrepareDropDown(menu::kControl, MenuContext{&editor, true, {}});
    EXPECT_EQ(model.Find(ID_CONTROL_BACKGROUND)->text, L"<IDS_OSTREL_MENU_FOREGROUNDDIAPLAY>");
    EXPECT_TRUE(model.IsEnabled(ID_CONTROL_NOTIFY));
}

TEST(MainMenu, GreyingWhileStopped)
{
    struct Case {
        const char* name;
        bool showLayout;
        bool hasSolution;
        // As the rows below show, moveState 0 allows no move, 1 forward only and 3 both
        // directions. copyState 0 greys copy and cut, 2 allows copy alone and 3 allows both. A
        // copyState of 1 changes neither command, which has its own test further down.
        int moveState, copyState;
        bool canPaste, canDelete, canPlay, canPreview;
        std::vector<Expect> expected;
    };
    // The last row keeps every editor value at its most permissive and takes away only the layout,
    // so whatever is greyed there is greyed by showLayout alone. ID_TOOL_SCREEN shows that some
    // commands do not depend on it.
    const std::vector<Case> cases = {
        {"layout, solution, everything possible", true, true, 3, 3, true, true, true, true,
         {{ID_FILE_SAVE, true}, {ID_FILE_SAVEAS, true}, {ID_FILE_CLOSESOLUTION, true}, {ID_VIEW_EXPLORER, true},
          {ID_VIEW_PROPERTY, true}, {ID_EDIT_FORWARD, true}, {ID_EDIT_BACKWARD, true}, {ID_EDIT_COPY, true},
          {ID_EDIT_CUT, true}, {ID_EDIT_PASTE, true}, {ID_EDIT_DELETE, true}, {ID_ITEM_ADD, true},
          {ID_CONTROL_PLAY, true}, {ID_CONTROL_PREVIEW, true}, {ID_CONTROL_BACKGROUND, false},
          {ID_TOOL_UPDATEWND, true}, {ID_TOOL_BRIGHTNESS, true}, {ID_TOOL_ADVANCED, true}}},
        {"layout, no solution, nothing possible", true, false, 0, 0, false, false, false, false,
         {{ID_FILE_SAVE, false}, {ID_FILE_SAVEAS, false}, {ID_FILE_CLOSESOLUTION, false}, {ID_EDIT_FORWARD, false},
          {ID_EDIT_BACKWARD, false}, {ID_EDIT_COPY, false}, {ID_EDIT_CUT, false}, {ID_EDIT_PASTE, false},
          {ID_EDIT_DELETE, false}, {ID_ITEM_ADD, false}, {ID_CONTROL_PLAY, false}, {ID_CONTROL_PREVIEW, false}}},
        {"move forward only, copy only", true, true, 1, 2, false, false, true, false,
         {{ID_EDIT_FORWARD, true}, {ID_EDIT_BACKWARD, false}, {ID_EDIT_COPY, true}, {ID_EDIT_CUT, false}}},
        {"no layout", false, true, 3, 3, true, true, true, true,
         {{ID_FILE_SAVE, false}, {ID_FILE_SAVEAS, false}, {ID_FILE_CLOSESOLUTION, false}, {ID_VIEW_EXPLORER, false},
          {ID_VIEW_PROPERTY, false}, {ID_EDIT_FORWARD, false}, {ID_EDIT_COPY, false}, {ID_EDIT_PASTE, false},
          {ID_EDIT_DELETE, false}, {ID_ITEM_ADD, false}, {ID_CONTROL_PLAY, false}, {ID_CONTROL_PREVIEW, false},
          {ID_CONTROL_STOP, false}, {ID_CONTROL_PAUSE, false}, {ID_CONTROL_BACKGROUND, false},
          {ID_TOOL_UPDATEWND, false}, {ID_TOOL_SCREEN, true}}},
    };
    for (const Case& c : cases) {
        // Editor and model are new for each row. Some inputs leave a command's state as it was, so
        // a shared model could carry a result from one row into the next.
        CommandEditor editor;
        editor.hasSolution = c.hasSolution;
        editor.moveState = c.moveState;
        editor.copyState = c.copyState;
        editor.canPaste = c.canPaste;
        editor.canDelete = c.canDelete;
        editor.canPlay = c.canPlay;
        editor.canPreview = c.canPreview;
        editor.explorerShown = true;
        CMainMenuModel model;
        model.BuildTexts(KeyAsText);
        for (int position = 0; position < 7; ++position)
            model.PrepareDropDown(position, MenuContext{&editor, c.showLayout, {}});
        CheckStates(model, c.expected, c.name);
        // The explorer counts as shown in every row, so its tick depends on the layout alone: set
        // in the first three rows, absent in the last.
        EXPECT_EQ(model.IsChecked(ID_VIEW_EXPLORER), c.showLayout) << c.name;
        EXPECT_FALSE(model.IsChecked(ID_VIEW_PROPERTY)) << c.name;
    }
}

TEST(MainMenu, PauseAndStopAreGreyedUntilTheFirstPlay)
{
    CommandEditor editor;
    editor.hasSolution = true;
    editor.canPlay = true;
    editor.canPreview = true;
    CMainMenuModel model;
    model.BuildTexts(KeyAsText);
    // Play being possible must not enable pause and stop as well. The editor is otherwise left as
    // constructed, which stands for a solution that has never run.
    model.PrepareDropDown(menu::kControl, MenuContext{&editor, true, {}});
    CheckStates(model, {{ID_CONTROL_PLAY, true}, {ID_CONTROL_PAUSE, false}, {ID_CONTROL_STOP, false}},
                "a solution that has not played yet");
}

// Every entry of the shipped menus in every language that shows a shortcut shows it
// apart from its text, as the others do.
TEST(MainMenu, EveryShippedLanguageSetsTheShortcutApartFromTheText)
{
    // The pattern is anchored at the end of the text and the leftmost match wins. In "Run Ctrl+F5"
    // it therefore takes "Ctrl+F5" from position 4, not the bare "F5" after the plus sign.
    const std::wregex shortcut(LR"(((Ctrl|Alt|Shift)\+[^ ]+|F[0-9]+|Delete)$)");
    for (const char* code : {"zh-cn", "zh-tw", "en-us"}) {
        SCOPED_TRACE(code);
        const auto texts = testsupport::ReadLanguageFileTexts(OSTRELLE_DATA_DIR "/Ostrelle_" + std::string(code) + ".lang");
        ASSERT_FALSE(texts.empty());
        CMainMenuModel model;
        // A key without a text gives an empty label, which cannot match the pattern. Such an entry
        // is skipped here and shows up only as a lower shortcut count.
        model.BuildTexts([&texts](const std::wstring& key) {
            const auto found = texts.find(key);
            return found == texts.end() ? std::wstring() : found->second;
        });
        int shortcuts = 0;
        for (const MenuDropDown& dropDown : model.DropDowns())
            for (const MenuEntry& entry : dropDown.entries) {
                std::wsmatch match;
                if (entry.id == 0 || !std::regex_search(entry.text, match, shortcut))
                    continue;
                ++shortcuts;
                const auto at = static_cast<size_t>(match.position(0));
                // A match at position 0 means the label is nothing but the shortcut, which fails
                // too. Testing at > 0 first also keeps at - 1 from wrapping around.
                EXPECT_TRUE(at > 0 && std::iswspace(entry.text[at - 1]))
                    << QString::fromStdWString(entry.text).toStdString();
            }
        // Without a minimum the loop would pass even if no label matched the pattern at all.
        EXPECT_GE(shortcuts, 10);
    }
}

TEST(MainMenu, CopyStateOtherValuesLeaveCopyAndCut)
{
    CMainMenuModel model;
    // Copy and cut start in opposite states, so a value of 1 that set both commands alike would be
    // noticed on one of them.
    model.Enable(ID_EDIT_COPY, false);
    model.Enable(ID_EDIT_CUT, true);
    ApplyCopyState(model, 1);
    EXPECT_FALSE(model.IsEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(model.IsEnabled(ID_EDIT_CUT));
}

TEST(MainMenu, WithoutTheEditorTheStatesStay)
{
    CMainMenuModel model;
    model.Enable(ID_EDIT_CUT, false);
    model.PrepareDropDown(menu::kEdit, MenuContext{nullptr, true, {}});
    EXPECT_FALSE(model.IsEnabled(ID_EDIT_CUT));
    // Copy was never touched in this test, so this also shows that a command starts out enabled in
    // a new model.
    EXPECT_TRUE(model.IsEnabled(ID_EDIT_COPY));
}

namespace {

// Fixed metrics make the layout's numbers independent of the fonts installed on the machine. The
// font is checked on every call, because the returned size would not reveal a wrong one.
class TenPixelsACharacter final : public ITextMeasurer {
public:
    QSizeF Measure(const QString& text, const QFont& font) const override
    {
        EXPECT_EQ(font.family(), "Microsoft Sans Serif");
        EXPECT_EQ(font.pixelSize(), 14);
        return QSizeF(text.size() * 10, 17);
    }
};

}  // namespace

TEST(MainMenu, MenuBarTitlesFromX108)
{
    CMainMenuModel model;
    // The File text has outer spaces and a mnemonic marker to strip, while the doubled ampersand
    // in the other six must survive as a single one.
    model.BuildTexts([](const std::wstring& key) { return key == L"IDS_OSTREL_MENU_FILE" ? L" File(&F) " : L"V&&W"; });
    const std::vector<MenuBarItem> titles = LayoutMenuBar(model, TenPixelsACharacter());
    ASSERT_EQ(titles.size(), 7u);
    EXPECT_EQ(titles[0].text, L"File(F)");  // trimmed, without the mnemonic marker
    EXPECT_EQ(titles[1].text, L"V&W");
    EXPECT_EQ(titles[0].x, 108);
    EXPECT_EQ(titles[0].y, 6);
    // "File(F)" has 7 characters, so it is 70 wide. The next title starts at 108 + 70 = 178, with
    // no gap in between.
    EXPECT_EQ(titles[0].cx, 70);
    EXPECT_EQ(titles[0].cy, 17);
    EXPECT_EQ(titles[1].x, 178);
    // Titles 1 to 5 all read "V&W", 3 characters or 30 pixels each, so title 6 starts at 178 + 150
    // = 328.
    EXPECT_EQ(titles[6].x, 178 + 5 * 30);
}
