// The property panel docked in the player's solution editor: "Properties" shows it,
// selecting each of the eleven kinds of object of a solution shows that object's rows,
// one row of each is edited through the grid view as a user edits it, the solution is
// saved and opened again, and the edited values are there.

#include "EditorFakes.h"
#include "EditorTestDoubles.h"
#include "ModelTestEnvironment.h"
#include "SilvaroTexts.h"

#include "Dunmoray/editor/EditorCommands.h"
#include "Dunmoray/editor/EntryRemover.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "Dunmoray/ui/DunmorayImpl.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/DockPanelManCtrl.h"
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/InPlaceEditEx.h"
#include "Silvaro/PropertyPanel.h"
#include "Silvaro/SilvaroImpl.h"
#include "common/AnnodelIds.h"
#include "common/EffectModeTable.h"
#include "common/widgets/PropertyGridView.h"
#include "platform/WindowHandle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using silvaro::CPropertyPanel;
using silvaro::CSilvaroImpl;

// Runs the real editor and panel plug-ins on one host, with a fake player behind them and scripted
// answers to the editor's questions. A test first calls Create and sets `panel` and the prompts,
// then goes through Open, Select and Edit in that order, since each relies on what the one before
// has set up.
class PanelInEditorTest : public ::testing::Test {
protected:
    PanelInEditorTest()
    {
        LoadSilvaroTexts(environment.Language());
        // All three plug-ins are registered before a test calls Create, because the editor looks
        // for the player and the panel through the host.
        environment.Host().Register(&playerPlugin);
        environment.Host().Register(editorPlugin.get());
        environment.Host().Register(panelPlugin.get());  // docked by the editor through the host
        editorPlugin->SetHost(&environment.Host());
        panelPlugin->SetHost(&environment.Host());
        void* out = nullptr;
        EXPECT_TRUE(editorPlugin->QueryInterface(IID_LAYOUT_CONTROL, &out));
        // The pointer comes back as void and goes through IBaseInterface first, as a direct cast
        // to the derived interface could miss the address of that base.
        control = static_cast<ILayoutControlInterface*>(static_cast<IBaseInterface*>(out));
        frameWindow.resize(900, 600);
        // The frame has to be visible: a child widget counts as visible only while its ancestors
        // are, and the first test asks the panel for that.
        frameWindow.show();
    }
    ~PanelInEditorTest() override
    {
        // The editor takes its windows down first, while the host still knows the panel.
        // Unregistering reads the class id from the plug-ins, so it comes before they are
        // released. This body runs before any member is destroyed, so the frame window and the
        // prompts outlive the editor that uses them.
        editorPlugin->Destroy();
        environment.Host().Unregister(editorPlugin->GetClsid());
        environment.Host().Unregister(panelPlugin->GetClsid());
        // The pointer is taken out of the unique_ptr because Release ends the plug-in by its own
        // rules; a delete by the unique_ptr must not follow.
        editorPlugin.release()->Release();
        panelPlugin.release()->Release();
    }

    // "Hall" with one programme, one window and one item of each of the seven kinds.
    std::wstring WriteSolution()
    {
        SolutionContent content;
        SolutionWindowNode& window = AddOneWindowScreen(content, L"Hall", L"Morning", L"Left");
        // End mode 0 counts plays, which gives the programme its row 8; the edit of that row in
        // the first test depends on it.
        content.screens.back().programs.back().program->SetEndMode(0);
        // The item passes to the window, and its place in the list is the index that Item() takes.
        const auto add = [&window](std::unique_ptr<IProperty> item, const wchar_t* name) {
            item->SetName(name);
            window.items.push_back(std::move(item));
        };
        // The order fixes the indices used by the tests: Notice 0, Banner 1, Menu 2, Clip 3, Logo
        // 4, Camera 5, Ticker 6. A new kind belongs at the end.
        add(std::make_unique<CTextPropertyImpl>(), L"Notice");
        add(std::make_unique<CFlashPropertyImpl>(), L"Banner");
        add(std::make_unique<COfficePropertyImpl>(OFFICE_WORD), L"Menu");
        add(std::make_unique<CMediaPropertyImpl>(), L"Clip");
        add(std::make_unique<CPicturePropertyImpl>(), L"Logo");
        add(std::make_unique<CVideoInputPropertyImpl>(), L"Camera");
        auto line = std::make_unique<CLineTXTPropertyImpl>();
        line->SetPlayStyle(0);
        add(std::move(line), L"Ticker");
        const std::wstring path = (environment.Folder() / L"Hall.slw").wstring();
        EXPECT_TRUE(CSolutionFile::Save(path, content, SolutionFileVersion{1, 6, 8}));
        return path;
    }

    // Needs `panel` to be set. Each opening makes new objects, so pointers from Context(),
    // Window() or Item() taken before it must not be used after it.
    void Open(const std::wstring& path)
    {
        ASSERT_EQ(control->OpenSolutionFile(path.c_str()), 0);
        // Fetched again at each opening, as some tests open a solution more than once.
        tree = panel->Dialog()->Tree();
        ASSERT_NE(tree, nullptr);
        QApplication::processEvents();
    }

    EditorContext& Context() { return panel->Dialog()->Editor().Context(); }
    // Looked up anew on each call and never kept, so it follows a reopened solution. A missing
    // level throws from at() and so fails the test at that place.
    WindowEntry& Window() { return *Context().screens.at(0)->programs.at(0)->windows.at(0); }
    IProperty* Item(size_t index) { return Window().items.at(index)->object.get(); }
    // The plug-in makes its panel only when asked for it, so this may be called only after the
    // editor has been created and has docked it.
    CPropertyPanel& Panel() { return *panelPlugin->Panel(); }

    // The user's selection: containers in the tree, items in the explorer view of
    // their window.
    void Select(IProperty* object)
    {
        if (!IsItemPropertyType(object->GetType())) {
            ASSERT_EQ(tree->SelectObject(object), 1);
        } else {
            // The explorer view lists the items of the selected window, so the window has to be
            // selected before the row of the item can be looked for.
            ASSERT_EQ(tree->SelectObject(Window().object.get()), 1);
            dunmoray::ExplorerViewModel& model = panel->Dialog()->Explorer()->Model();
            const auto& rows = model.Rows();
            size_t index = 0;
            // Ends at rows.size() when the object is not listed; the check after the loop stops
            // the helper before a click lands below the last row.
            while (index < rows.size() && rows[index]->object != object)
                ++index;
            ASSERT_LT(index, rows.size());
            model.SelectAll(false, false);
            // The middle of the row: 20 above the first row, 20 for each row before it and 10 into
            // it, less what is scrolled away. Index 4 gives 20 + 80 + 10 = 110 in an unscrolled
            // view.
            const int y = 20 + 20 * static_cast<int>(index) + 10 - model.Scroll().VerticalPosition();
            // Pressed and released at the same point, so that it is a click and not a drag.
            model.LeftDown(10, y, {});
            model.LeftUp(10, y);
        }
        QApplication::processEvents();
        // The selection must have travelled through the editor to the panel by now. Otherwise the
        // next edit would go to the rows of the object shown before.
        ASSERT_EQ(Panel().Core().Current(), object) << "the panel shows the selected object";
    }

    // Opens the value cell of the row in the grid view, enters `text`, presses Enter.
    void Edit(uint32_t id, const std::wstring& text)
    {
        propgrid::PropertyGridView* view = Panel().View();
        ASSERT_NE(view, nullptr);
        // The selection may just have changed the rows; the flush brings the tree up to date
        // before an item is looked up in it.
        view->Flush();
        QTreeWidgetItem* item = view->ItemOf(id);
        ASSERT_NE(item, nullptr) << "row " << id;
        view->Tree()->setCurrentItem(item, 1);
        // Column 1 holds the value. Opening the editor makes the tree create the widget that is
        // searched for next.
        view->Tree()->editItem(item, 1);
        QWidget* editor = nullptr;
        // The combo box is looked for first because an editable one contains a line edit of its
        // own, which the other search would find and fill without the combo box being treated as
        // one.
        if (auto* combo = view->Tree()->findChild<QComboBox*>()) {
            editor = combo;
            // -1 when the text is not among the options. In a list that can't be typed into, that
            // clears the choice, and the comparison at the end of the helper fails.
            const int index = combo->findText(QString::fromStdWString(text));
            if (combo->isEditable())
                combo->setEditText(QString::fromStdWString(text));
            else
                combo->setCurrentIndex(index);
        } else if (auto* line = view->Tree()->findChild<QLineEdit*>()) {
            editor = line;
            line->setText(QString::fromStdWString(text));
        }
        ASSERT_NE(editor, nullptr) << "no in-place editor for row " << id;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent straight to the in-place editor, so the edit is committed whether or not the test's
        // window has the keyboard focus.
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        // The closed editor goes now, so that the next edit finds only its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The edit may have rebuilt the rows, so the item found at the start is not used again and
        // is looked up by its id once more.
        view->Flush();
        ASSERT_NE(view->ItemOf(id), nullptr);
        // Compares with the text as entered, so callers must pass a value in the form in which the
        // row displays it.
        EXPECT_EQ(view->ItemOf(id)->text(1).toStdWString(), text) << "row " << id << " shows the edit";
    }

    // Presses a row's button; once the modal dialog it opens is up, `user` works in
    // it and closes it. False when no dialog came up.
    static bool PressAndWork(QAbstractButton& button, const std::function<void(QWidget&)>& user)
    {
        // The press reaches the panel after the click: the dialog is worked once it is up.
        bool ran = false;
        // Ticks every 10 ms instead of firing once, because the dialog may not be up at the first
        // tick. A modal dialog runs an event loop of its own, in which the timer goes on ticking.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Without a dialog the next tick tries again; once the work has begun, further ticks
            // do nothing.
            if (!dialog || ran)
                return;
            // Set before `user` runs: its work may process events, and a tick in the middle would
            // otherwise start the same work again in the same dialog.
            ran = true;
            // `user` has to close the dialog, or the modal loop, and with it this helper, would
            // not return.
            user(*dialog);
        });
        timer.start(10);
        button.click();
        // Runs what the click has queued, including the dialog from its opening to its end. Only
        // then is the answer known.
        QApplication::processEvents();
        return ran;
    }

    // The order matters: the fake player is built on the engine and the plug-in on the player, and
    // members are destroyed in reverse.
    ModelTestEnvironment environment;
    FakeEngine engine;
    FakeScreenMan players{engine};
    ServicePlugin playerPlugin{CLSID_ANNODEL, IID_VELMORA_SCREEN_MAN, &players};
    std::unique_ptr<CDunmorayImpl> editorPlugin = std::make_unique<CDunmorayImpl>();
    std::unique_ptr<CSilvaroImpl> panelPlugin = std::make_unique<CSilvaroImpl>();
    ILayoutControlInterface* control = nullptr;
    QWidget frameWindow;
    ScriptedPrompts prompts;
    CLayoutMainPanelDlg* panel = nullptr;
    dunmoray::CDockSolutionTreeCtrl* tree = nullptr;
};

TEST_F(PanelInEditorTest, EveryKindIsEditedInTheGridAndTheEditsAreSaved)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    // The control asked for in the constructor is the editor's main panel itself. The cast is not
    // checked at run time and relies on that.
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());

    // "Properties" brings the panel up in the dock area.
    ASSERT_NE(panelPlugin->Panel(), nullptr) << "the editor found the panel through the host";
    // The panel exists and is docked already, but it stays out of sight until the command asks for
    // it.
    EXPECT_FALSE(control->IsPropertyPanelShown());
    panel->Dialog()->OnEditorCommand(EditorCommands::kProperty);
    QApplication::processEvents();
    EXPECT_TRUE(control->IsPropertyPanelShown());
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_TRUE(panel->Dialog()->DockPanels()->isAncestorOf(&Panel()));
    EXPECT_GT(Panel().width(), 100);

    struct Step {
        const char* kind;
        // A function and not a pointer, so that the object is looked up when its step runs.
        std::function<IProperty*()> object;
        uint32_t row;
        std::wstring text;
    };
    // A row number has a meaning only within its kind: row 4 is the width of the screen but the
    // speed of the single-line text. All texts differ from what the rows show at first only by
    // intention of the table, so the proof lies in the values read back from the file.
    const Step edits[] = {
        {"screen", [&] { return Context().screens.at(0)->object.get(); }, 4, L"640"},
        {"programme", [&] { return Context().screens.at(0)->programs.at(0)->object.get(); }, 8, L"3"},
        {"window", [&] { return Window().object.get(); }, 256, L"4"},
        {"text", [&] { return Item(0); }, 64, L"77"},
        {"Flash", [&] { return Item(1); }, 4, L"9"},
        {"Office", [&] { return Item(2); }, 16, L"33"},
        {"media", [&] { return Item(3); }, 32, SilvaroText(L"IDS_MEDIA_YES")},
        {"picture", [&] { return Item(4); }, 1024, SilvaroText(L"IDS_PICTURE_BKTRANSPARENT_NO")},
        {"video input", [&] { return Item(5); }, 2, L"6"},
        {"single-line text", [&] { return Item(6); }, 4, L"250"},
        {"solution", [&] { return static_cast<IProperty*>(Context().solution.get()); }, 0x80000000u, L"Mall"},
    };
    for (const Step& edit : edits) {
        SCOPED_TRACE(edit.kind);
        Select(edit.object());
        Edit(edit.row, edit.text);
    }
    EXPECT_EQ(std::wstring(Context().solution->GetName()), L"Mall");
    EXPECT_NE(Context().documentState, DOCUMENT_SAVED) << "the edits count as changes";
    // Saved after the solution was renamed, so the file appears as Mall.slw beside the Hall.slw
    // that was opened.
    ASSERT_EQ(control->Save(), 0);
    const std::wstring saved = (environment.Folder() / L"Mall.slw").wstring();
    ASSERT_TRUE(std::filesystem::exists(saved));

    // Opened again: the objects are new, the values are the edited ones.
    Open(saved);
    // Read through the interfaces of the model and not through the panel, so a row that shows a
    // value it never stored can't pass.
    auto* screen = dynamic_cast<IScreenProperty*>(Context().screens.at(0)->object.get());
    auto* program = dynamic_cast<IProgramProperty*>(Context().screens.at(0)->programs.at(0)->object.get());
    auto* window = dynamic_cast<IProgramWndProperty*>(Window().object.get());
    ASSERT_TRUE(screen && program && window);
    EXPECT_EQ(screen->GetWidth(), 640);
    EXPECT_EQ(program->GetEndInfo(), 3);
    EXPECT_EQ(window->GetBorderWidth(), 4);
    EXPECT_EQ(dynamic_cast<ITextProperty*>(Item(0))->GetStayTime(), 77);
    int info = 0;
    // GetEndInfo hands back a pointer to the value, which is why it is dereferenced; what it puts
    // into `info` plays no part here.
    EXPECT_EQ(*dynamic_cast<IFlashProperty*>(Item(1))->GetEndInfo(&info), 9);
    EXPECT_EQ(dynamic_cast<IOfficeProperty*>(Item(2))->GetInTime(), 33);
    EXPECT_TRUE(dynamic_cast<IMediaProperty*>(Item(3))->GetMute());
    EXPECT_FALSE(dynamic_cast<IPictureProperty*>(Item(4))->GetBkTransparent());
    EXPECT_EQ(*dynamic_cast<IVideoInputProperty*>(Item(5))->GetEndInfo(&info), 6);
    EXPECT_EQ(dynamic_cast<ILineTXTProperty*>(Item(6))->GetSpeed(), 250);
    EXPECT_EQ(std::wstring(Context().solution->GetName()), L"Mall");

    // What the panel shows of the reopened picture is what was saved.
    Select(Item(4));
    // After the reopening the panel has to show a new object; the flush makes sure that the text
    // read comes from its rows.
    Panel().View()->Flush();
    EXPECT_EQ(Panel().View()->ItemOf(1024)->text(1).toStdWString(), SilvaroText(L"IDS_PICTURE_BKTRANSPARENT_NO"));
}

TEST_F(PanelInEditorTest, AnObjectDeletedWhileItsRowsAreShownTakesNoEdit)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());
    // After the deletion below this pointer dangles: it may still be compared with others but not
    // followed.
    IProperty* logo = Item(4);
    Select(logo);
    // The user is typing a new name into the Name row ...
    propgrid::PropertyGridView* view = Panel().View();
    view->Flush();
    QTreeWidgetItem* item = view->ItemOf(0x80000000u);
    ASSERT_NE(item, nullptr);
    view->Tree()->setCurrentItem(item, 1);
    view->Tree()->editItem(item, 1);
    auto* line = view->Tree()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // Typed but not committed: nothing has reached the object yet, and the in-place editor stays
    // open across the deletion.
    line->setText(QStringLiteral("Ghost"));
    // ... when the item is deleted by the editor (the focus stays in the grid's editor).
    panel->Dialog()->Explorer()->RemoveRow(logo);
    // The explorer's row goes first because it holds a pointer to the object that this call
    // destroys. Index 4 is the picture, and six of the seven items remain.
    EntryRemover(Context()).DeleteItem(*Window().items.at(4));
    ASSERT_EQ(Window().items.size(), 6u) << "the picture is gone";
    EXPECT_NE(Panel().Core().Current(), logo) << "the editor let the panel go of the deleted item";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Commits the pending text now that its object is gone; this only reaches the row because the
    // grid has kept its rows and the open editor.
    QApplication::sendEvent(line, &enter);
    QApplication::processEvents();
    view->Flush();
    // The rows stay until the editor shows something else; the edit is refused there.
    propgrid::PropertyRow* name = Panel().Core().Grid().FindById(0x80000000u);
    ASSERT_NE(name, nullptr);
    // The refusal is kept in the row of the model, and the view has to pass it on as the tool tip
    // of the value cell.
    EXPECT_EQ(name->Refusal(), SilvaroText(L"IDS_PROPERTY_OBJECT_GONE"));
    EXPECT_EQ(view->ItemOf(0x80000000u)->toolTip(1).toStdWString(), SilvaroText(L"IDS_PROPERTY_OBJECT_GONE"));
    // The items after the picture have moved up by one, so every remaining one is checked for the
    // name.
    for (const auto& entry : Window().items)
        EXPECT_NE(std::wstring(entry->object->GetName()), L"Ghost");
    // The panel may hold no object at all by now, and a null pointer can't be made into a string,
    // hence the empty text in its place.
    EXPECT_NE(std::wstring(Panel().Core().Current() ? Panel().Core().Current()->GetName() : L""), L"Ghost");
}

// The text editors behind the content rows: while one is open, each change made in it
// shows at once in the panel's row of that value, as the grid draws it.
TEST_F(PanelInEditorTest, TheRowsFollowAnOpenEditorControlByControl)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());
    panel->Dialog()->OnEditorCommand(EditorCommands::kProperty);
    QApplication::processEvents();

    // Setting the text from code makes Qt send textChanged but not textEdited, which stands for
    // typing. The signal is sent by hand so that the dialog takes it for the user's work.
    const auto type = [](QWidget& dialog, const char* name, const char* text) {
        auto* box = dialog.findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setText(QLatin1String(text));
        emit box->textEdited(box->text());
    };
    // The same holds for a list: setCurrentIndex does not send activated, which Qt keeps for a
    // choice made by the user.
    const auto choose = [](QWidget& dialog, const char* name, int index) {
        auto* list = dialog.findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(list, nullptr) << name;
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    // Both editors are told to choose index 3 in their effect lists, so the rows must show the
    // text of entry 3 of this table.
    const std::wstring effect3 = SilvaroText(EffectModeTable[3].key);
    struct Shown {
        uint32_t row;
        std::wstring text;
    };
    struct Case {
        const char* kind;
        size_t item;
        const wchar_t* contentKey;  // the label of the row whose button opens the editor
        std::function<void(QWidget&)> inEditor;
        // Each entry is a row id and the text expected in it; 0x4000 is row 16384, the alignment
        // of the single-line text.
        std::vector<Shown> rows;  // what the rows show while the editor is still open
    };
    const Case cases[] = {
        {"text", 0, L"IDS_TEXT_EDITCONTENT",
         [&](QWidget& dialog) {
             type(dialog, "stayTime", "77");
             dialog.findChild<QCheckBox*>(QStringLiteral("outEnable"))->setChecked(true);
             choose(dialog, "outEffect", 3);
         },
         {{64, L"77"}, {128, SilvaroText(L"IDS_TEXT_OUT_ENABLE")}, {256, effect3}}},
        {"single-line text", 6, L"IDS_LINETXT_EDITCONTENT",
         [&](QWidget& dialog) {
             type(dialog, "speed", "250");
             choose(dialog, "align", 2);
             choose(dialog, "playMode", 1);
             choose(dialog, "inEffect", 3);
         },
         {{4, L"250"}, {0x4000, SilvaroText(L"IDS_LINETXT_BOTTOM_SHOW")}, {2, SilvaroText(L"IDS_LINETXT_COMMAND")},
          {32, effect3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Select(Item(c.item));
        propgrid::PropertyGridView* view = Panel().View();
        view->Flush();
        // The texts before the editor opens are kept to prove that each row really changes; a row
        // that showed the expected text from the start would prove nothing.
        std::vector<std::wstring> before;
        for (const Shown& row : c.rows) {
            ASSERT_NE(view->ItemOf(row.row), nullptr) << "row " << row.row;
            before.push_back(view->ItemOf(row.row)->text(1).toStdWString());
        }
        // The row is found by its label, as no id is given for it. The search has to be recursive
        // because the rows lie below their groups.
        const QList<QTreeWidgetItem*> content =
            view->Tree()->findItems(QString::fromStdWString(SilvaroText(c.contentKey)), Qt::MatchExactly | Qt::MatchRecursive, 0);
        ASSERT_EQ(content.size(), 1);
        // The button sits in the last column as a widget of its own; the cast gives null when
        // something else is there.
        auto* button = qobject_cast<QAbstractButton*>(view->Tree()->itemWidget(content.front(), view->Tree()->columnCount() - 1));
        ASSERT_NE(button, nullptr);

        // The user works in the editor; the rows are read before it closes.
        std::vector<std::wstring> whileOpen;
        ASSERT_TRUE(PressAndWork(*button, [&](QWidget& dialog) {
            c.inEditor(dialog);
            // First the change has to reach the panel, then the flush draws it. Reading without
            // either could return the old text.
            QApplication::processEvents();
            view->Flush();
            for (const Shown& row : c.rows) {
                QTreeWidgetItem* item = view->ItemOf(row.row);
                // A row that has vanished still adds an entry, so the two lists stay in step and
                // the failure names the right row.
                whileOpen.push_back(item ? item->text(1).toStdWString() : L"(no row)");
            }
            EXPECT_TRUE(dialog.isVisible()) << "the editor is still open";
            // Closes the dialog without accepting it, which ends the modal loop and lets
            // PressAndWork return.
            static_cast<QDialog&>(dialog).reject();
        }));
        ASSERT_EQ(whileOpen.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_NE(before[i], c.rows[i].text) << "row " << c.rows[i].row << " changes";
            EXPECT_EQ(whileOpen[i], c.rows[i].text) << "row " << c.rows[i].row << " while the editor is open";
        }
    }
}

// The programme's schedule dialogs behind its schedule row: what OK stores is a change
// of the solution, so that closing asks before it is lost; Cancel changes nothing.
TEST_F(PanelInEditorTest, WhatAScheduleDialogStoresIsAChangeTheCloseQuestionKeeps)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    const std::wstring path = WriteSolution();
    constexpr uint32_t kPlayModeRow = 1, kScheduleRow = 2;

    struct Case {
        const char* name;
        const wchar_t* playMode;  // chosen in the play mode row first
        std::function<void(QWidget&)> inDialog;  // the user's work in the dialog
        const char* button;
        // Empty for a case whose dialog is left without OK; the loop reads that as "nothing may
        // have changed".
        std::function<bool(IProgramProperty&)> stored;  // read from the file saved afterwards
    };
    const Case cases[] = {
        {"a timed task added", L"IDS_PROGRAM_PLAY_TIMES",
         [](QWidget& dialog) {
             // All seven boxes are set one by one, so the defaults of the dialog don't matter.
             // Index 2 is Wednesday, which makes index 0 Monday.
             dialog.findChild<QTimeEdit*>(QStringLiteral("time"))->setTime(QTime(7, 45));
             for (int day = 0; day < 7; ++day)  // Wednesday only
                 dialog.findChild<QCheckBox*>(QStringLiteral("day%1").arg(day))->setChecked(day == 2);
             // Adding only puts the task into the dialog's list; OK is what stores it, as the
             // third case shows by adding a task and leaving with "exit".
             dialog.findChild<QPushButton*>(QStringLiteral("add"))->click();
         },
         "ok",
         [](IProgramProperty& program) {
             ITimeRecordset* tasks = program.GetTimeRecordset();
             // A programme without a schedule has no recordset, and an empty one has no first
             // record; both give null and thereby false.
             const tagPlayTimeInfo* task = tasks && tasks->MoveFirst() ? tasks->GetData() : nullptr;
             return task && task->time == PlayClock{7, 45} && task->weekdays == WEEKDAY_WEDNESDAY;
         }},
        {"an insert interval", L"IDS_PROGRAM_PLAY_AUTOINSERT",
         [](QWidget& dialog) {
             dialog.findChild<QLineEdit*>(QStringLiteral("minutes"))->setText(QStringLiteral("7"));
             dialog.findChild<QComboBox*>(QStringLiteral("windowMode"))->setCurrentIndex(0);
         },
         "ok",
         [](IProgramProperty& program) {
             // The setting may be missing altogether, so it is tested before its minutes are read.
             return program.GetInsertSetting() && program.GetInsertSetting()->minutes == 7;
         }},
        {"a timed task added and the dialog left", L"IDS_PROGRAM_PLAY_TIMES",
         [](QWidget& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("add"))->click(); }, "exit", nullptr},
        {"an insert interval cancelled", L"IDS_PROGRAM_PLAY_AUTOINSERT",
         [](QWidget& dialog) { dialog.findChild<QLineEdit*>(QStringLiteral("minutes"))->setText(QStringLiteral("9")); },
         "cancel", nullptr},
    };
    // All cases work on the same file, so what one case saves is there when the next one opens it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.saveAnswers = {SaveChoice::Discard};  // a change the row before left
        Open(path);
        IProperty* programme = Context().screens.at(0)->programs.at(0)->object.get();
        Select(programme);
        Edit(kPlayModeRow, SilvaroText(c.playMode));
        // Choosing the play mode is a change itself. Once it is saved, the solution counts as
        // unchanged, and the check after the dialog sees the dialog's effect alone.
        ASSERT_EQ(control->Save(), 0) << "the play mode is saved: the schedule alone is what follows";
        ASSERT_FALSE(control->IsModified());

        // The schedule row's button, and in its dialog what the user does.
        Panel().View()->Flush();
        auto* button = qobject_cast<QAbstractButton*>(Panel().View()->ButtonOf(kScheduleRow));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(PressAndWork(*button, [&](QWidget& dialog) {
            c.inDialog(dialog);
            dialog.findChild<QPushButton*>(QLatin1String(c.button))->click();
        }));

        // A solution counts as changed in just the two cases that end with OK.
        EXPECT_EQ(control->IsModified(), c.stored != nullptr);
        const int asked = prompts.saveQuestions;
        // Cancel is scripted for the other two cases as well: if the question came up there
        // against expectation, closing would fail with -1 and not return 0.
        prompts.saveAnswers = {SaveChoice::Cancel};
        if (c.stored) {
            EXPECT_EQ(control->CloseSolution(), -1) << "the question was asked and Cancel keeps the schedule";
            EXPECT_EQ(prompts.saveQuestions, asked + 1);
            // After the cancelled close the solution is still open and still changed, so a second
            // attempt with another answer is possible.
            prompts.saveAnswers = {SaveChoice::Save};
            ASSERT_EQ(control->CloseSolution(), 0) << "Yes saves it";
            Open(path);
            // The programme is looked up again after the reopening, so the schedule checked comes
            // from the file and not from the object the dialog worked on.
            auto* reopened = dynamic_cast<IProgramProperty*>(Context().screens.at(0)->programs.at(0)->object.get());
            ASSERT_NE(reopened, nullptr);
            EXPECT_TRUE(c.stored(*reopened)) << "the schedule is in the file";
        } else {
            EXPECT_EQ(control->CloseSolution(), 0);
            EXPECT_EQ(prompts.saveQuestions, asked) << "nothing changed: no question";
        }
    }
}

}  // namespace
