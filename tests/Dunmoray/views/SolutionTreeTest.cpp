/*
 * Drives the solution tree control through its public calls and checks the nodes, the calls to the
 * notify receiver and the messages on the notification bus. The fixture creates the tree on a
 * plain parent widget, with the language texts and the bus already registered, and gives it a
 * receiver that records what it is told. Most tests then append the solution as root, hang screens
 * or programs below it and act on them. The nodes are found again through the object pointers, so
 * the objects have to stay alive while the tree refers to them.
 */
#include "Dunmoray/views/DockSolutionTreeCtrl.h"

#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "FakeObject.h"
#include "ViewsTestEnvironment.h"
#include "support/SilentNotifyService.h"
#include "common/OstrelleIds.h"
#include "platform/WindowHandle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace dunmoray;

namespace {

// Writes down the calls of the tree in the order they arrive, so that a test can compare whole
// sequences and notice an extra call as well as a missing one.
class TreeReceiver final : public ISolutionTreeNotify {
public:
    std::vector<std::string> calls;
    std::vector<IProperty*> objects;
    std::wstring lastLabel;

    void OnSelChanged(IProperty* o) override { Record("SelChanged", o); }
    void OnContextMenu(IProperty* o, int, int) override { Record("ContextMenu", o); }
    void OnCopy(IProperty* o) override { Record("Copy", o); }
    void OnCut(IProperty* o) override { Record("Cut", o); }
    void OnPaste() override { Record("Paste", nullptr); }
    void OnMoveUp(IProperty* o) override { Record("MoveUp", o); }
    void OnMoveDown(IProperty* o) override { Record("MoveDown", o); }
    void OnDelete(IProperty* o) override { Record("Delete", o); }
    int OnRename(IProperty* o, const wchar_t* label) override
    {
        Record("Rename", o);
        // Copied into a string of its own, so a test can read the label after the call has
        // returned.
        lastLabel = label;
        return 0;
    }

private:
    // Adds to both lists, with null for Paste, which has no object. Some tests clear just the
    // calls, so the indexes of the two lists need not match later; objects.back() still belongs to
    // the latest call.
    void Record(const char* call, IProperty* o)
    {
        calls.push_back(call);
        objects.push_back(o);
    }
};

// The notification bus: records what is sent to whom.
class RecordingBus final : public SilentNotifyService {
public:
    std::vector<std::pair<std::string, int>> sent;
    // Keeps the target and the message number; the two message parameters are dropped, so no test
    // here can check them.
    int Send(const char* target, int msg, WPARAM, LPARAM) override
    {
        sent.emplace_back(target, msg);
        return 0;
    }
};

class SolutionTreeTest : public ::testing::Test {
protected:
    SolutionTreeTest()
    {
        env.SetText(L"Dunmoray", L"IDS_LAYOUT_TREE_FORMAT_PLAYSOLUTION", L"Play solution '%s'(%d project)");
        env.SetText(L"Dunmoray", L"IDS_LAYOUT_SCREENMANAGER_NAME", L"Explorer");
        // The bus and the texts are registered before Create, so they are there for whatever the
        // tree looks up while it is being set up.
        env.Serve(CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &bus);
        env.Host().SetMainPluginClsid("A6A9BD42-E555-4a95-BD0D-20A61812A875");
        parent.resize(300, 400);
        // The result is kept for SetUp to check, because a fatal gtest assertion cannot be used in
        // a constructor.
        created = tree.Create(platform::ToHandle(&parent), 0, 0, 200, 300);
        tree.SetNotify(&receiver);
        solution.SetName(L"Show");
        solution.SetScreenCount(2);
    }

    // Reads the direct children from top to bottom; deeper levels are not visited.
    std::vector<std::wstring> Texts(QTreeWidgetItem* parent) const
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts.push_back(parent->child(i)->text(0).toStdWString());
        return texts;
    }

    void SetUp() override { ASSERT_EQ(created, 0); }

    // Built first and destroyed last, so the texts and registered services are in place for as
    // long as the tree and its parent widget exist.
    ViewsTestEnvironment env;
    RecordingBus bus;
    int created = -1;
    QWidget parent;
    CDockSolutionTreeCtrl tree;
    TreeReceiver receiver;
    CSolutionPropertyImpl solution;
    FakeObject screenA {PROPERTY_SCREEN, L"Screen[1]"};
    FakeObject screenB {PROPERTY_SCREEN, L"Screen[2]"};
    FakeObject program {PROPERTY_PROGRAM, L"Program[1]"};
    FakeObject window {PROPERTY_PROGRAM_WINDOW, L"Window[1]"};
    FakeObject text {PROPERTY_TEXT, L"notes.txt"};
};

TEST_F(SolutionTreeTest, InsertingObjectsByKind)
{
    ASSERT_TRUE(tree.AppendObject(nullptr, &solution));
    QTreeWidgetItem* root = tree.ItemOf(&solution);
    ASSERT_NE(root, nullptr);
    // The root's label is the language format filled with the solution's name and screen count,
    // here "Show" and 2.
    EXPECT_EQ(root->text(0), QStringLiteral("Play solution 'Show'(2 project)"));
    EXPECT_EQ(tree.GetSelectedObject(), &solution) << "the solution's node is selected";

    ASSERT_TRUE(tree.AppendObject(&solution, &screenB));
    // A null predecessor puts the new node last, not first: Screen[1] ends up below Screen[2].
    ASSERT_TRUE(tree.InsertObjectAfter(&solution, nullptr, &screenA));
    EXPECT_EQ(Texts(root), (std::vector<std::wstring> {L"Screen[2]", L"Screen[1]"}));
    ASSERT_TRUE(tree.InsertObjectAfter(&solution, &screenB, &program));
    EXPECT_EQ(Texts(root), (std::vector<std::wstring> {L"Screen[2]", L"Program[1]", L"Screen[1]"}));
    EXPECT_TRUE(root->isExpanded());

    // Items are not in the tree: true, nothing added.
    const int before = root->childCount();
    EXPECT_TRUE(tree.AppendObject(&screenA, &text));
    EXPECT_EQ(text.GetId(), 0);
    EXPECT_EQ(root->childCount(), before);
    EXPECT_EQ(tree.ItemOf(&screenA)->childCount(), 0);

    // The siblings are now Screen[2], Program[1], Screen[1]. The neighbour calls walk this order
    // and give null past either end.
    EXPECT_EQ(tree.GetNextObject(&screenB), &program);
    EXPECT_EQ(tree.GetPreviousObject(&screenB), nullptr);
    EXPECT_EQ(tree.GetNextObject(&screenA), nullptr);
    ASSERT_EQ(tree.RemoveObjectItem(&program), 1);
    EXPECT_EQ(Texts(root), (std::vector<std::wstring> {L"Screen[2]", L"Screen[1]"}));
    FakeObject stranger(PROPERTY_SCREEN, L"none");
    EXPECT_EQ(tree.RemoveObjectItem(&stranger), 0) << "no node";
    tree.DeleteAllItems();
    EXPECT_EQ(tree.Tree()->topLevelItemCount(), 0);
}

TEST_F(SolutionTreeTest, SelectionsReachTheEditorAndTheFrame)
{
    tree.AppendObject(nullptr, &solution);
    tree.AppendObject(&solution, &screenA);
    // Drops what the appends recorded, so the counts below belong to SelectObject alone.
    receiver.calls.clear();
    bus.sent.clear();
    EXPECT_EQ(tree.SelectObject(&screenA), 1);
    EXPECT_EQ(receiver.calls, (std::vector<std::string> {"SelChanged"}));
    EXPECT_EQ(receiver.objects.back(), &screenA);
    ASSERT_EQ(bus.sent.size(), 1u);
    // The message is addressed to the main plug-in, under the class id that the fixture set on the
    // host.
    EXPECT_EQ(bus.sent[0].first, "A6A9BD42-E555-4a95-BD0D-20A61812A875");
    EXPECT_EQ(bus.sent[0].second, ostrelle::NTF_TREE_SELECTION_STATE);
    EXPECT_EQ(tree.GetSelectedParentObject(), &solution);
    // The editor's seam answers the same.
    ISolutionTreeMgr& seam = tree;
    EXPECT_EQ(seam.GetSelected(), &screenA);
    EXPECT_EQ(seam.GetSelectedParent(), &solution);
}

TEST_F(SolutionTreeTest, RenamingTheSolutionAndOtherNodes)
{
    tree.AppendObject(nullptr, &solution);
    tree.AppendObject(&solution, &screenA);
    QTreeWidgetItem* root = tree.ItemOf(&solution);
    EXPECT_EQ(tree.EditTextOf(root), QStringLiteral("Show")) << "the bare name is edited";
    // For the solution the typed text becomes the bare name and the node's label is built anew
    // around it. The receiver gets that full label, not the typed "Lobby"; for a screen, further
    // down, it gets the text as typed.
    ASSERT_TRUE(tree.EndLabelEdit(root, QStringLiteral("Lobby")));
    EXPECT_EQ(std::wstring(solution.GetName()), L"Lobby");
    EXPECT_EQ(root->text(0), QStringLiteral("Play solution 'Lobby'(2 project)"));
    EXPECT_EQ(receiver.lastLabel, L"Play solution 'Lobby'(2 project)");
    EXPECT_EQ(tree.EditTextOf(root), QStringLiteral("Lobby"));

    receiver.calls.clear();
    EXPECT_FALSE(tree.EndLabelEdit(root, QString())) << "an empty text is discarded";
    EXPECT_EQ(root->text(0), QStringLiteral("Play solution 'Lobby'(2 project)"));
    EXPECT_TRUE(receiver.calls.empty());

    QTreeWidgetItem* screen = tree.ItemOf(&screenA);
    EXPECT_EQ(tree.EditTextOf(screen), QStringLiteral("Screen[1]"));
    ASSERT_TRUE(tree.EndLabelEdit(screen, QStringLiteral("Front")));
    EXPECT_EQ(screen->text(0), QStringLiteral("Front"));
    EXPECT_EQ(receiver.lastLabel, L"Front");

    solution.SetScreenCount(5);
    // The false is no sign of failure: the next line finds the label rebuilt with the new count of
    // 5.
    EXPECT_FALSE(tree.UpdateObjectLabel(&solution)) << "always false";
    EXPECT_EQ(root->text(0), QStringLiteral("Play solution 'Lobby'(5 project)"));
}

TEST_F(SolutionTreeTest, F2EditsTheLabelInTheTree)
{
    parent.show();
    tree.AppendObject(nullptr, &solution);
    tree.HandleKey(Qt::Key_F2, Qt::NoModifier);
    // Qt's item views make the open editor a child of the viewport, so it is found there and not
    // on the tree itself.
    auto* editor = tree.Tree()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Show")) << "the bare name";
    editor->setText(QStringLiteral("Gallery"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();  // the view commits the edit from its event loop
    EXPECT_EQ(std::wstring(solution.GetName()), L"Gallery");
    EXPECT_EQ(tree.ItemOf(&solution)->text(0), QStringLiteral("Play solution 'Gallery'(2 project)"));
    EXPECT_EQ(receiver.calls.back(), "Rename");
}

TEST_F(SolutionTreeTest, Keys)
{
    tree.AppendObject(nullptr, &solution);
    tree.AppendObject(&solution, &screenA);
    tree.SelectObject(&screenA);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> calls;
    } cases[] = {
        {Qt::Key_Up, ctrl, {"MoveUp"}},
        {Qt::Key_Down, ctrl, {"MoveDown"}},
        {Qt::Key_C, ctrl, {"Copy"}},
        {Qt::Key_X, ctrl, {"Cut"}},
        {Qt::Key_V, ctrl, {"Paste"}},
        {Qt::Key_Delete, Qt::NoModifier, {"Delete"}},
        {Qt::Key_C, ctrl | Qt::ShiftModifier, {}},
        {Qt::Key_Delete, Qt::ShiftModifier, {}},
    };
    // The modifiers have to match exactly: Ctrl+C copies, while Ctrl+Shift+C and Shift+Delete
    // reach the receiver with no call at all.
    for (const Case& c : cases) {
        receiver.calls.clear();
        tree.HandleKey(c.key, c.modifiers);
        EXPECT_EQ(receiver.calls, c.calls) << c.key;
    }
    tree.DeleteAllItems();
    receiver.calls.clear();
    tree.HandleKey(Qt::Key_C, ctrl);
    EXPECT_TRUE(receiver.calls.empty()) << "nothing selected";
}

TEST_F(SolutionTreeTest, RightClickOnEmptySpaceDoesNothing)
{
    tree.AppendObject(nullptr, &solution);
    parent.show();
    receiver.calls.clear();
    // The tree is 200 by 300 and holds a single row at the top, so this point lies below it. The
    // click neither opens a menu nor takes the selection from the solution.
    tree.HandleRightClick(QPoint(150, 280));
    EXPECT_TRUE(receiver.calls.empty());
    EXPECT_EQ(tree.GetSelectedObject(), &solution);
}

TEST_F(SolutionTreeTest, DockBarAndWindowlessAnswers)
{
    EXPECT_EQ(std::wstring(tree.GetTitle()), L"Explorer");
    EXPECT_EQ(tree.GetPanelId(), 4096);
    EXPECT_TRUE(tree.GetFlag());
    EXPECT_TRUE(tree.SetFlag(false));
    EXPECT_FALSE(tree.GetFlag());
    EXPECT_EQ(tree.GetIconPath(), nullptr) << "no icon file";
    EXPECT_EQ(CDockSolutionTreeCtrl::Current(), &tree);

    // Create has not been called on this one, so it has no tree to work on. The calls have to
    // answer with false or null in that state, and Create itself gives -1 for a null parent.
    CDockSolutionTreeCtrl windowless;
    EXPECT_FALSE(windowless.AppendObject(nullptr, &solution));
    EXPECT_EQ(windowless.GetSelectedObject(), nullptr);
    EXPECT_FALSE(windowless.SelectItem(1));
    EXPECT_EQ(windowless.Create(nullptr, 0, 0, 1, 1), -1);
}

}  // namespace
