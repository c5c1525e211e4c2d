// The editor plug-in as the main frame drives it: its queries, every slot of the
// control interface before the editor has a window, and a solution opened, played
// and closed with the notifications a frame receives.

#include "EditorFakes.h"
#include "EditorTestDoubles.h"
#include "ModelTestEnvironment.h"

#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/ui/DunmorayImpl.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/EditorViewServices.h"
#include "common/AnnodelIds.h"
#include "common/IDockBarCtrlBase.h"
#include "platform/WindowHandle.h"
#include "support/SilentNotifyService.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

// The notification service: what the editor sends to the frame.
class FrameRecorder final : public SilentNotifyService {
public:
    // Message numbers in the order they were sent. The recorder doesn't clear them itself, so a
    // test that checks one stretch clears the list first.
    std::vector<int> toFrame;

    // Keeps the message number and drops both parameters, so a test can check which messages came
    // and in what order, but not their arguments. Messages for other targets are answered with 0
    // like the rest and leave no record.
    int Send(const char* target, int msg, WPARAM, LPARAM) override
    {
        // The null check has to come first, because building a std::string from a null pointer is
        // undefined.
        if (target && std::string(target) == "frame")
            toFrame.push_back(msg);
        return 0;
    }
};

// Holds an editor plug-in that has its host and services but no window yet. Each test decides when
// to call Create, and the control interface is already fetched by then.
class ControlInterfaceTest : public ::testing::Test {
protected:
    // The services are registered before the plug-in gets its host, so they are there from the
    // first moment it can look for them.
    ControlInterfaceTest()
    {
        environment.Host().Register(&notifyPlugin);
        environment.Host().Register(&playerPlugin);
        environment.Host().SetMainPluginClsid("frame");
        plugin->SetHost(&environment.Host());
        void* out = nullptr;
        // EXPECT is used here because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(plugin->QueryInterface(IID_LAYOUT_CONTROL, &out));
        // A void pointer carries no type, so it is first read as the IBaseInterface it was handed
        // out as. The second cast can then adjust the address to the derived interface.
        control = static_cast<ILayoutControlInterface*>(static_cast<IBaseInterface*>(out));
    }
    // Runs after each test, whether the window was never made, is still open or was already
    // destroyed, so Destroy has to cope with all three. The unique_ptr gives up the plug-in before
    // Release, or it would delete the same object a second time. This body runs before the members
    // are destroyed, so the services and the frame window still exist while the editor shuts down.
    ~ControlInterfaceTest() override
    {
        plugin->Destroy();
        plugin.release()->Release();
    }

    // One screen with one programme, one window and one picture.
    std::wstring WriteSolution(const wchar_t* name)
    {
        SolutionContent content;
        // The references taken here and below stay valid because each vector gets a single
        // element. A second emplace_back on the same vector could move the first element and leave
        // its reference dangling.
        SolutionScreenNode& screen = content.screens.emplace_back();
        screen.screen = std::make_unique<CScreenPropertyImpl>();
        SolutionProgramNode& program = screen.programs.emplace_back();
        program.program = std::make_unique<CProgramPropertyImpl>();
        SolutionWindowNode& window = program.windows.emplace_back();
        window.window = std::make_unique<CProgramWndPropertyImpl>();
        window.items.push_back(std::make_unique<CPicturePropertyImpl>());
        const std::wstring path = (environment.Folder() / name).wstring();
        EXPECT_TRUE(CSolutionFile::Save(path, content, SolutionFileVersion{1, 6, 8}));
        return path;
    }

    // Members are destroyed in reverse order, so each object is declared after those it points to:
    // the service plug-ins after their services, and the players after the engine.
    ModelTestEnvironment environment;
    FrameRecorder frame;
    ServicePlugin notifyPlugin{CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &frame};
    // Collects what the fake players are told to do, and on which threads notifications arrive.
    FakeEngine engine;
    FakeScreenMan players{engine};
    ServicePlugin playerPlugin{CLSID_ANNODEL, IID_VELMORA_SCREEN_MAN, &players};
    std::unique_ptr<CDunmorayImpl> plugin = std::make_unique<CDunmorayImpl>();
    // Points into the plug-in and is not released separately, so it must not be used after the
    // plug-in's Release.
    ILayoutControlInterface* control = nullptr;
    QWidget frameWindow;
};

// Runs without Create: the queries have to work before the editor has a window.
TEST_F(ControlInterfaceTest, TheControlInterfaceAndTheSinkAreOnePanel)
{
    void* sink = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    // Both are compared as IBaseInterface pointers, since two interfaces of one object may have
    // different addresses.
    EXPECT_EQ(static_cast<IBaseInterface*>(sink), static_cast<IBaseInterface*>(control));
    // Starts as a non-null value, so the check for null proves that the failed query cleared it.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(0x1234, &other));
    EXPECT_EQ(other, nullptr);
    void* page = nullptr;
    void* again = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &page));
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &again));
    EXPECT_EQ(page, again) << "one play-settings page";
    void* bar = nullptr;
    EXPECT_TRUE(plugin->QueryInterface(IID_DOCK_BAR, &bar));
    EXPECT_NE(bar, nullptr);
    EXPECT_EQ(plugin->GetKind(), PLUGIN_KIND_UI);
    EXPECT_STREQ(plugin->GetClsid(), CLSID_LAYOUT_CONTROL);
}

// Runs the whole table twice on the same plug-in, with one Create and Destroy in between, so that
// the second pass would notice state left behind by a closed window.
TEST_F(ControlInterfaceTest, EverySlotRefusesWithoutTheEditorWindowBeforeCreateAndAfterDestroy)
{
    RECT rect{};
    // The number only labels a failure. Methods with a number in their name carry one more than
    // their slot: Reserved14 is slot 13 and HasSolution65 is slot 64.
    struct Slot {
        int number;
        std::function<intptr_t(ILayoutControlInterface&)> call;
        // The answer expected without a window. An intptr_t holds int, bool and pointer results
        // alike, so false and a null pointer both compare as 0.
        intptr_t off;
    };
    const std::vector<Slot> table = {
        {3, [](auto& c) { return c.NewSolution(); }, 0},
        {4, [](auto& c) { return c.NewSolutionWithScreen(); }, -1},
        {5, [](auto& c) { return c.CreateScreensFromRects(nullptr); }, -1},
        {6, [](auto& c) { return c.UpdateScreenPositions(nullptr); }, 0},
        {7, [](auto& c) { return c.OpenSolutionFile(L"/x.slw"); }, -1},
        {8, [](auto& c) { return c.OpenSolutionDialog(); }, -1},
        {9, [](auto& c) { return c.CloseSolution(); }, -1},
        {10, [](auto& c) { return c.Save(); }, -1},
        {11, [](auto& c) { return c.SaveAs(); }, -1},
        {12, [](auto& c) { return c.OpenRecentSolution(0); }, -1},
        {13, [](auto& c) { return c.Reserved14(); }, 0},
        {14, [](auto& c) { return c.Play(); }, -1},
        {15, [](auto& c) { return c.Pause(); }, -1},
        {16, [](auto& c) { return c.Stop(); }, -1},
        {17, [](auto& c) { return c.Preview(nullptr); }, -1},
        {18, [](auto& c) { return c.Reserved19(); }, 0},
        {19, [](auto& c) { return c.AddChild(); }, -1},
        {20, [](auto& c) { return c.AddFiles(nullptr); }, -1},
        {21, [](auto& c) { return c.DeleteSelection(); }, -1},
        {22, [](auto& c) { return c.Cut(); }, -1},
        {23, [](auto& c) { return c.Copy(); }, -1},
        {24, [](auto& c) { return c.Paste(); }, -1},
        {25, [](auto& c) { return c.MoveForward(); }, -1},
        {26, [](auto& c) { return c.MoveBackward(); }, -1},
        {27, [](auto& c) { return c.Reserved28(); }, 0},
        {28, [](auto& c) { return c.SelectParent(); }, 0},
        {29, [](auto& c) { return c.CanGoBack(); }, false},
        {30, [](auto& c) { return c.CanGoForward(); }, false},
        {31, [](auto& c) { return c.CanGoUp(); }, false},
        {32, [](auto& c) { return c.GoBack(); }, -1},
        {33, [](auto& c) { return c.ShowBackMenu(0, 0); }, -1},
        {34, [](auto& c) { return c.GoForward(); }, -1},
        {35, [](auto& c) { return c.ShowForwardMenu(0, 0); }, -1},
        {36, [](auto& c) { return c.IsExplorerShown(); }, false},
        {37, [](auto& c) { return c.IsPropertyPanelShown(); }, false},
        {38, [](auto& c) { return c.ToggleExplorer(); }, -1},
        {39, [](auto& c) { return c.TogglePropertyPanel(); }, -1},
        {40, [](auto& c) { return c.CanPlay(); }, false},
        {41, [](auto& c) { return c.IsRunning(); }, false},
        {42, [](auto& c) { return c.CanPreview(); }, false},
        {43, [](auto& c) { return c.IsPlaying44(); }, false},
        {44, [](auto& c) { return c.IsPlaying45(); }, false},
        {45, [](auto& c) { return c.IsPlaying46(); }, false},
        {46, [](auto& c) { return c.IsPlaying47(); }, false},
        {47, [](auto& c) { return c.IsPlaying(); }, false},
        {48, [](auto& c) { return c.IsPaused(); }, false},
        {49, [](auto& c) { return c.ShowScreenMenu(0, 0); }, -1},
        {50, [](auto& c) { return c.GetCurrentScreenIndex(); }, -1},
        {51, [](auto& c) { return reinterpret_cast<intptr_t>(c.GetScreenName(-1)); }, 0},
        {52, [](auto& c) { return reinterpret_cast<intptr_t>(c.GetPlayList()); }, 0},
        {53, [](auto& c) { return c.IsEditorReady(); }, false},
        {54, [](auto& c) { return c.GetVolume(); }, 0},
        {55, [](auto& c) { return c.GetMute(); }, false},
        {58, [](auto& c) { return c.GetMoveState(); }, 0},
        {59, [](auto& c) { return c.GetLockState(); }, 0},
        {60, [](auto& c) { return c.CanPaste(); }, false},
        {61, [](auto& c) { return c.GetCopyState(); }, 0},
        {62, [](auto& c) { return c.CanDelete(); }, false},
        {63, [](auto& c) { return c.HasSolution(); }, false},
        {64, [](auto& c) { return c.HasSolution65(); }, false},
        {65, [](auto& c) { return c.IsModified(); }, false},
        {66, [](auto& c) { return c.ShowPlayerWindows(true); }, false},
        {67, [](auto& c) { return c.ToggleBackgroundPlay(); }, false},
        {68, [](auto& c) { return c.GetBackgroundPlay(); }, false},
        {69, [&rect](auto& c) { return c.GetSecondaryMonitorRect(&rect); }, false},
        {70, [](auto& c) { return c.GetScreenPlayerCount(); }, 0},
        {71, [](auto& c) { return c.ShowScreenNotify(-1, nullptr); }, false},
        {72, [](auto& c) { return c.StopScreenNotify(-1); }, false},
    };
    for (const char* when : {"before Create", "after Destroy"}) {
        for (const Slot& slot : table)
            EXPECT_EQ(slot.call(*control), slot.off) << "slot " << slot.number << " " << when;
        // The setters are not in the table because no result of theirs is compared. They must do
        // nothing without a window, which the volume check after Create confirms for SetVolume.
        control->SetVolume(10);
        control->SetMute(true);
        EXPECT_EQ(control->OnNotify(NOTIFY_NEXT_PROGRAM, 0, 0), 0);
        if (std::string(when) == "before Create") {
            // Create reports success with 1, unlike the commands of the control interface, which
            // report it with 0.
            ASSERT_EQ(plugin->Create(platform::ToHandle(&frameWindow), 0, 0, 400, 300), 1);
            EXPECT_TRUE(control->IsEditorReady());
            // 125 is what a new editor starts with. Had the earlier SetVolume(10) been remembered,
            // this would be 10.
            EXPECT_EQ(control->GetVolume(), 125) << "SetVolume before Create changed nothing";
            plugin->Destroy();
        }
    }
    // Neither the refused calls nor the short life of the window may have reached a player.
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(ControlInterfaceTest, TheFrameOpensPlaysAndClosesASolution)
{
    // The editor empties the image cache when it is made, but for dot entries.
    const std::filesystem::path temp = environment.User().Cache() / "temp";
    std::filesystem::create_directories(temp / "pages");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before Create runs.
    std::ofstream(temp / "old.tmp") << "x";
    std::ofstream(temp / ".keep") << "x";
    ASSERT_EQ(plugin->Create(platform::ToHandle(&frameWindow), 0, 0, 400, 300), 1);
    EXPECT_FALSE(std::filesystem::exists(temp / "old.tmp"));
    EXPECT_FALSE(std::filesystem::exists(temp / "pages"));
    EXPECT_TRUE(std::filesystem::exists(temp / ".keep"));

    ASSERT_EQ(plugin->Create(platform::ToHandle(&frameWindow), 5, 5, 300, 200), 1) << "a second Create moves";
    // The interface pointer is the main panel itself, which lets the test look at the widgets
    // behind it.
    auto* panel = static_cast<CLayoutMainPanelDlg*>(control);
    EXPECT_EQ(panel->Window()->geometry(), QRect(5, 5, 300, 200));
    // The frame window is never shown, so isVisible would be false throughout. isVisibleTo asks
    // whether the dialog would appear if its panel did.
    EXPECT_FALSE(panel->Dialog()->isVisibleTo(panel->Window())) << "hidden until a solution is open";
    // Stands in for the message boxes and has to be set before the failing open below, which
    // reports its error through it.
    ScriptedPrompts prompts;
    panel->Dialog()->SetPrompts(&prompts);

    EXPECT_EQ(control->OpenSolutionFile((environment.Folder() / "missing.slw").wstring().c_str()), -1);
    EXPECT_EQ(prompts.cannotOpen.size(), 1u) << "the operator is told";
    EXPECT_FALSE(panel->Dialog()->isVisibleTo(panel->Window()));
    EXPECT_EQ(control->SaveAs(), -1) << "no solution";

    const std::wstring path = WriteSolution(L"Lobby.slw");
    // Drops what Create and the failed open sent, so the list starts with this open.
    frame.toFrame.clear();
    ASSERT_EQ(control->OpenSolutionFile(path.c_str()), 0);
    EXPECT_TRUE(panel->Dialog()->isVisibleTo(panel->Window()));
    // The selection of the solution comes first, then what the open tells.
    const std::vector<int> opened = {16389, 16388, 16390, 16397, 16398, 16384, 16385, 16387, 16396};
    // Further messages may come before the expected ones, so only the tail is compared: with 12
    // recorded, the last 9 count. The size check must stop the test first, or the subtraction
    // below would step before the start of the vector.
    ASSERT_GE(frame.toFrame.size(), opened.size());
    EXPECT_EQ(std::vector<int>(frame.toFrame.end() - static_cast<long>(opened.size()), frame.toFrame.end()), opened);
    EXPECT_TRUE(control->HasSolution());
    EXPECT_TRUE(control->HasSolution65());
    EXPECT_FALSE(control->IsModified());
    EXPECT_EQ(control->GetScreenPlayerCount(), 1);
    EXPECT_TRUE(control->CanPlay());

    ASSERT_EQ(control->Play(), 0);
    for (bool playing : {control->IsPlaying44(), control->IsPlaying45(), control->IsPlaying46(),
                         control->IsPlaying47(), control->IsPlaying()})
        EXPECT_TRUE(playing);
    EXPECT_TRUE(control->IsRunning());
    // CanPlay means that Play would have something to do: false while running, true again once
    // paused.
    EXPECT_FALSE(control->CanPlay()) << "not while running";
    EXPECT_EQ(control->GetCurrentScreenIndex(), -1);
    IPlayListIteratorInterface* list = control->GetPlayList();
    ASSERT_NE(list, nullptr);
    // With a window the list exists but is empty, whereas without one GetPlayList returns null.
    EXPECT_EQ(list->GetCount(), 0) << "the fake item players report state 0";
    // The caller owns the list it was given and has to release it.
    list->Release();
    ASSERT_EQ(control->Pause(), 0);
    EXPECT_TRUE(control->IsPaused());
    EXPECT_TRUE(control->CanPlay());
    ASSERT_EQ(control->Stop(), 0);
    EXPECT_FALSE(control->IsPlaying());
    // A second Stop has nothing to stop and is refused.
    EXPECT_EQ(control->Stop(), -1);

    // The frame opens a text-notification manager for the open screens only.
    EXPECT_EQ(control->OnNotify(20482, 0, 0), 0);
    EXPECT_EQ(plugin->Views()->OpenNotifyManagers(), 1);

    ASSERT_EQ(control->CloseSolution(), 0);
    EXPECT_FALSE(control->HasSolution());
    EXPECT_EQ(control->OnNotify(20482, 0, 0), 0);
    // The manager opened earlier outlives the solution. The count stays at 1 because closing the
    // solution did not close it and the second request added none.
    EXPECT_EQ(plugin->Views()->OpenNotifyManagers(), 1) << "no screens: no second manager";
    EXPECT_EQ(control->OnNotify(5, 0, 0), 0);
    // No event loop runs in this test, so deletions posted with deleteLater wait until this call
    // delivers them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // closed managers delete themselves
    EXPECT_EQ(plugin->Views()->OpenNotifyManagers(), 0) << "closing the application closes them";
    EXPECT_FALSE(panel->Dialog()->isVisibleTo(panel->Window()));
    EXPECT_EQ(control->CloseSolution(), -1);
}

TEST_F(ControlInterfaceTest, NotificationsFromAnotherThreadAreHandledOnThePanelsThread)
{
    ASSERT_EQ(plugin->Create(platform::ToHandle(&frameWindow), 0, 0, 400, 300), 1);
    ASSERT_EQ(control->OpenSolutionFile(WriteSolution(L"Show.slw").c_str()), 0);
    // Opening the solution may already have reached the engine, so both records start afresh here.
    engine.notifyThreads.clear();
    engine.calls.clear();

    // Starts at -1, so that a 0 afterwards proves the call returned and wrote its answer.
    int answer = -1;
    std::thread bus([this, &answer] { answer = control->OnNotify(NOTIFY_NEXT_PROGRAM, 0, 0); });
    // The panel's thread blocks here and handles no events. OnNotify therefore has to queue the
    // work and return at once; if it waited for the panel's thread, both would hang.
    bus.join();
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(engine.calls.empty()) << "nothing ran on the bus's thread";

    // Delivers the queued notification on this thread, which is the one that made the panel.
    QCoreApplication::processEvents();
    ASSERT_EQ(engine.notifyThreads.size(), 1u);
    EXPECT_EQ(engine.notifyThreads.front(), std::this_thread::get_id());
    ASSERT_EQ(engine.calls.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the entry open.
    EXPECT_EQ(engine.calls.front().rfind("notify 20485 0", 0), 0u) << engine.calls.front();

    // On the panel's own thread the answer comes back at once.
    EXPECT_EQ(control->OnNotify(NOTIFY_PREVIOUS_PROGRAM, 0, 0), 0);
    // The second entry is there without another processEvents, so the call ran directly and was
    // not queued.
    EXPECT_EQ(engine.calls.size(), 2u);
}

}  // namespace
