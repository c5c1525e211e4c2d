// The quick settings run by the player's solution editor, as a user meets them: one
// item of each kind is added to a programme window, every object's quick page is
// opened (the context-menu command for the containers, a double-click for the
// items), two values are set on each page, the solution is saved and opened again,
// and the values are there.

#include "EbbrelTexts.h"
#include "EditorFakes.h"
#include "EditorTestDoubles.h"
#include "ModelTestEnvironment.h"

#include "Dunmoray/editor/EditorCommands.h"
#include "Dunmoray/editor/ItemAdder.h"
#include "Dunmoray/editor/EntryRemover.h"
#include "Dunmoray/model/CaptureDeviceCatalog.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/ui/DunmorayImpl.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/InPlaceEditEx.h"
#include "Ebbrel/EbbrelImpl.h"
#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickSettingDlg.h"
#include "common/editors/MusicListDlg.h"
#include "common/editors/TimingSettingDlg.h"
#include "common/AnnodelIds.h"
#include "common/property/ICalTimeProperty.h"
#include "common/property/IDateTimeProperty.h"
#include "common/property/IFlashProperty.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/ITextProperty.h"
#include "common/property/IVideoInputProperty.h"
#include "platform/WindowHandle.h"
#include "support/LanguageFileTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ebbrel::CEbbrelImpl;
using ebbrel::CQuickSettingDlg;

// Runs the real editor and quick-setting plug-ins against one host, with a fake engine behind the
// player's screen interface. Each test first calls Create on the editor plug-in, then sets panel
// and its prompts, and then calls Open(), which needs panel and fills tree. The accessors and
// QuickSet() work only after that.
class QuickInEditorTest : public ::testing::Test {
protected:
    QuickInEditorTest()
    {
        LoadEbbrelTexts(environment.Language());
        // Gives the catalog exactly one capture device, so the tests do not depend on the cameras
        // of the machine they run on.
        CCaptureDeviceCatalog::SetEnumerator([] { return std::vector<std::wstring>{L"USB Camera"}; });
        environment.Host().Register(&playerPlugin);
        environment.Host().Register(editorPlugin.get());
        environment.Host().Register(quickPlugin.get());
        // Both plug-ins get their host before the editor is asked for its interface below.
        editorPlugin->SetHost(&environment.Host());
        quickPlugin->SetHost(&environment.Host());
        void* out = nullptr;
        EXPECT_TRUE(editorPlugin->QueryInterface(IID_LAYOUT_CONTROL, &out));
        // Goes through IBaseInterface because a void pointer carries no type; a direct cast to the
        // derived interface could give a wrong address.
        control = static_cast<ILayoutControlInterface*>(static_cast<IBaseInterface*>(out));
        // The same 900 by 600 that the tests pass to Create().
        frameWindow.resize(900, 600);
        frameWindow.show();
    }
    ~QuickInEditorTest() override
    {
        // The enumerator is static and outlives the fixture, so it is replaced by an empty one to
        // keep the camera out of later tests.
        CCaptureDeviceCatalog::SetEnumerator([] { return std::vector<std::wstring>(); });
        // The editor is destroyed while both plug-ins are still registered. Unregistering asks
        // each plug-in for its class id, so it has to come before the plug-ins are released.
        editorPlugin->Destroy();
        environment.Host().Unregister(editorPlugin->GetClsid());
        environment.Host().Unregister(quickPlugin->GetClsid());
        // release() takes the pointer out of the unique_ptr, so that the plug-in ends through its
        // own Release() and is not deleted by the smart pointer too.
        editorPlugin.release()->Release();
        quickPlugin.release()->Release();
    }

    // "Hall" with one programme of one window and no items yet.
    std::wstring WriteSolution()
    {
        // The names given here, and the single programme and window, are what the accessors below
        // rely on when they take index 0 at each level.
        SolutionContent content;
        AddOneWindowScreen(content, L"Hall", L"Morning", L"Left");
        content.screens.back().programs.back().program->SetEndMode(0);
        const std::wstring path = (environment.Folder() / L"Hall.slw").wstring();
        EXPECT_TRUE(CSolutionFile::Save(path, content, SolutionFileVersion{1, 6, 8}));
        return path;
    }

    void Open(const std::wstring& path)
    {
        // Returns 0 on success. A failed assertion leaves only this helper, so tree may then still
        // be null or belong to the earlier state.
        ASSERT_EQ(control->OpenSolutionFile(path.c_str()), 0);
        tree = panel->Dialog()->Tree();
        ASSERT_NE(tree, nullptr);
        QApplication::processEvents();
    }

    // These accessors walk from the context on each call, so after another Open() they give the
    // new objects. A pointer taken from them earlier must not be used after that; at() throws if
    // an entry is absent.
    EditorContext& Context() { return panel->Dialog()->Editor().Context(); }
    ScreenEntry& Screen() { return *Context().screens.at(0); }
    WindowEntry& Window() { return *Screen().programs.at(0)->windows.at(0); }
    IProperty* Item(size_t index) { return Window().items.at(index)->object.get(); }

    // Opens the object's quick page as a user does and, while it runs, lets `set` act
    // on the page; then the user leaves with Exit.
    void QuickSet(IProperty* object, const std::function<void(QWidget*)>& set)
    {
        bool ran = false;
        // Queued before the command below, which blocks while the dialog runs; the callback fires
        // inside the dialog's loop. It may capture locals by reference because QuickSet() does not
        // return before the dialog has ended.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<CQuickSettingDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "the quick-setting dialog runs";
            ASSERT_NE(dialog->Page(), nullptr);
            ran = true;
            set(dialog->Page());
            dialog->ExitButton()->click();
        });
        if (IsItemPropertyType(object->GetType())) {
            panel->Dialog()->OnQuickSetting(object);  // a double-click in the explorer view
        } else {
            // The command carries no object, so the container has to be selected in the tree
            // first; for items the object is passed directly.
            ASSERT_EQ(tree->SelectObject(object), 1);
            panel->Dialog()->OnEditorCommand(EditorCommands::kQuickSetting);
        }
        // Stays false when the command opened no quick dialog or a dialog without a page, so a
        // test cannot pass without its page having been used.
        EXPECT_TRUE(ran);
    }

    static void Type(QWidget* page, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(ebbrel::FindControl(page, id));
        ASSERT_NE(edit, nullptr) << "edit " << id;
        // Sets the text without any focus events, so the page has to take the value from the text
        // change itself.
        edit->setText(text);
    }
    static void Choose(QWidget* page, int id, int position)
    {
        auto* list = qobject_cast<QComboBox*>(ebbrel::FindControl(page, id));
        ASSERT_NE(list, nullptr) << "list " << id;
        list->setCurrentIndex(position);
        // activated comes only from a user's choice, not from setCurrentIndex, so it is emitted
        // here.
        emit list->activated(position);
    }
    static void Click(QWidget* page, int id)
    {
        auto* button = qobject_cast<QAbstractButton*>(ebbrel::FindControl(page, id));
        ASSERT_NE(button, nullptr) << "button " << id;
        button->click();
    }

    // The order matters for destruction, which runs backwards: players refers to engine,
    // playerPlugin to players, and the environment with its host outlives them all. control, panel
    // and tree only point at objects owned by the editor.
    ModelTestEnvironment environment;
    FakeEngine engine;
    FakeScreenMan players{engine};
    ServicePlugin playerPlugin{CLSID_ANNODEL, IID_VELMORA_SCREEN_MAN, &players};
    std::unique_ptr<CDunmorayImpl> editorPlugin = std::make_unique<CDunmorayImpl>();
    std::unique_ptr<CEbbrelImpl> quickPlugin = std::make_unique<CEbbrelImpl>();
    ILayoutControlInterface* control = nullptr;
    QWidget frameWindow;
    ScriptedPrompts prompts;
    CLayoutMainPanelDlg* panel = nullptr;
    dunmoray::CDockSolutionTreeCtrl* tree = nullptr;
};

// Goes through the whole round: add nine items, note the starting flags, set values page by page,
// save, open the saved file and compare. The values differ from page to page, so one stored in the
// wrong object would show.
TEST_F(QuickInEditorTest, EveryKindIsSetOnItsQuickPageAndTheValuesAreSaved)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    // Questions the editor would put to the user go to scripted prompts instead of a dialog that
    // would wait for an answer.
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());

    // One item of each kind, added to the window as the editor adds them.
    const int kinds[] = {PROPERTY_TEXT,        PROPERTY_FLASH,      PROPERTY_OFFICE,    PROPERTY_MEDIA,
                         PROPERTY_PICTURE,     PROPERTY_VIDEO_INPUT, PROPERTY_LINE_TEXT, PROPERTY_DATE_TIME,
                         PROPERTY_CAL_TIME};
    for (int kind : kinds) {
        // The window is selected again before each addition, so every item lands in it whatever
        // the last addition left selected.
        ASSERT_EQ(tree->SelectObject(Window().object.get()), 1);
        // Only the office item is given a path; no such file is created by the test.
        const wchar_t* path = kind == PROPERTY_OFFICE ? L"/documents/menu.docx" : nullptr;
        ASSERT_TRUE(ItemAdder(Context()).AddItem(path, kind)) << "kind " << kind;
    }
    ASSERT_EQ(Window().items.size(), 9u);

    const auto* text = dynamic_cast<ITextProperty*>(Item(0));
    const auto* media = dynamic_cast<IMediaProperty*>(Item(3));
    const auto* clock = dynamic_cast<IDateTimeProperty*>(Item(7));
    const auto* countdown = dynamic_cast<ICalTimeProperty*>(Item(8));
    // Checks the four casts together before the flags are read through them.
    ASSERT_TRUE(text && media && clock && countdown);
    // A click toggles a check box, so the value expected later is the opposite of the one the
    // object has now. If mute starts as false, true is expected. This keeps the test independent
    // of the defaults, but it has to be read before any page is opened.
    const bool textTransparent = !text->GetBkTransparent();
    const bool mute = !media->GetMute();
    const bool clockTransparent = !clock->GetBkTransparent();
    const bool showDay = !countdown->GetShowDay();
    const bool locked = !Window().object->IsLocked();

    // Each page gets its values in one run and is left with Exit, so the checks at the end also
    // show that Exit keeps what was set.
    QuickSet(Screen().object.get(), [](QWidget* page) {
        Type(page, ebbrel::quickid::kScreenWidth, QStringLiteral("640"));
        Type(page, ebbrel::quickid::kScreenBorderWidth, QStringLiteral("3"));
    });
    // The programme, like the screen and the window, is reached through the tree and the command;
    // the items further down take the direct route.
    QuickSet(Screen().programs.at(0)->object.get(), [](QWidget* page) {
        Type(page, ebbrel::quickid::kEndNumber, QStringLiteral("7"));
        Choose(page, ebbrel::quickid::kPlayMode, 2);
    });
    QuickSet(Window().object.get(), [](QWidget* page) {
        Type(page, ebbrel::quickid::kWindowBorderWidth, QStringLiteral("4"));
        Click(page, ebbrel::quickid::kWindowLock);
    });
    QuickSet(Item(0), [](QWidget* page) {
        Type(page, ebbrel::quickid::kStayTime, QStringLiteral("77"));
        Click(page, ebbrel::quickid::kTransparent);
    });
    QuickSet(Item(1), [](QWidget* page) {
        Type(page, ebbrel::quickid::kName, QStringLiteral("Intro"));
        Type(page, ebbrel::quickid::kEndNumber, QStringLiteral("9"));
    });
    QuickSet(Item(2), [](QWidget* page) {
        Type(page, ebbrel::quickid::kInTime, QStringLiteral("33"));
        Type(page, ebbrel::quickid::kStayTime, QStringLiteral("44"));
    });
    // The style list's position 3 is read back below as aspect ratio 3, so for this list position
    // and value agree.
    QuickSet(Item(3), [](QWidget* page) {
        Click(page, ebbrel::quickid::kMute);
        Choose(page, ebbrel::quickid::kStyle, 3);
    });
    QuickSet(Item(4), [](QWidget* page) {
        Type(page, ebbrel::quickid::kOutTime, QStringLiteral("30"));
        Choose(page, ebbrel::quickid::kInEffect, 7);
    });
    // Position 5 is the sixth entry of the channel list; the check after loading expects channel
    // 6.
    QuickSet(Item(5), [](QWidget* page) {
        Choose(page, ebbrel::quickid::kVideoChannel, 5);
        Type(page, ebbrel::quickid::kEndNumber, QStringLiteral("6"));
    });
    QuickSet(Item(6), [](QWidget* page) {
        Type(page, ebbrel::quickid::kName, QStringLiteral("Ticker"));
        Type(page, ebbrel::quickid::kSpeed, QStringLiteral("250"));
    });
    QuickSet(Item(7), [](QWidget* page) {
        Type(page, ebbrel::quickid::kClockLabel, QStringLiteral("Lobby"));
        Click(page, ebbrel::quickid::kTransparent);
    });
    QuickSet(Item(8), [](QWidget* page) {
        Type(page, ebbrel::quickid::kShowText, QStringLiteral("Opening"));
        Click(page, ebbrel::quickid::kShowDay);
    });
    EXPECT_NE(Context().documentState, DOCUMENT_SAVED) << "the quick settings count as changes";

    ASSERT_EQ(control->Save(), 0);
    // The path is built from the solution's own name and the program folder, not taken from the
    // file opened at the start, so the check also covers where Save() puts the file.
    const std::wstring saved = (environment.Folder() / (std::wstring(Context().solution->GetName()) + L".slw")).wstring();
    ASSERT_TRUE(std::filesystem::exists(saved)) << std::filesystem::path(saved);

    // Opened again: the objects are new, the values are the ones set.
    Open(saved);
    // Everything is fetched again, since the pointers taken before belong to the solution that was
    // open earlier. The three casts are checked before use.
    auto* screen = dynamic_cast<IScreenProperty*>(Screen().object.get());
    auto* program = dynamic_cast<IProgramProperty*>(Screen().programs.at(0)->object.get());
    auto* window = dynamic_cast<IProgramWndProperty*>(Window().object.get());
    ASSERT_TRUE(screen && program && window);
    ASSERT_EQ(Window().items.size(), 9u);
    EXPECT_EQ(screen->GetWidth(), 640);
    EXPECT_EQ(screen->GetBorderWidth(), 3);
    EXPECT_EQ(program->GetEndInfo(), 7);
    EXPECT_EQ(program->GetPlayMode(), 2);
    EXPECT_EQ(window->GetBorderWidth(), 4);
    // Compared with the flipped value noted before the click, as are the transparency, mute and
    // day flags below.
    EXPECT_EQ(window->IsLocked(), locked);
    EXPECT_EQ(dynamic_cast<ITextProperty*>(Item(0))->GetStayTime(), 77);
    EXPECT_EQ(dynamic_cast<ITextProperty*>(Item(0))->GetBkTransparent(), textTransparent);
    int info = 0;
    EXPECT_EQ(std::wstring(Item(1)->GetName()), L"Intro");
    // The end value comes back through a pointer, which is followed at once; the argument has to
    // be passed but its content is not checked.
    EXPECT_EQ(*dynamic_cast<IFlashProperty*>(Item(1))->GetEndInfo(&info), 9);
    EXPECT_EQ(dynamic_cast<IOfficeProperty*>(Item(2))->GetInTime(), 33);
    EXPECT_EQ(dynamic_cast<IOfficeProperty*>(Item(2))->GetStayTime(), 44);
    EXPECT_EQ(dynamic_cast<IMediaProperty*>(Item(3))->GetMute(), mute);
    EXPECT_EQ(dynamic_cast<IMediaProperty*>(Item(3))->GetAspectRatio(), 3);
    EXPECT_EQ(dynamic_cast<IPictureProperty*>(Item(4))->GetOutTime(), 30);
    EXPECT_EQ(dynamic_cast<IPictureProperty*>(Item(4))->GetInEffect(), 7);
    // Channels count from one and list positions from zero: the position 5 chosen above becomes
    // channel 6.
    EXPECT_EQ(dynamic_cast<IVideoInputProperty*>(Item(5))->GetChannel(), 6);
    EXPECT_EQ(*dynamic_cast<IVideoInputProperty*>(Item(5))->GetEndInfo(&info), 6);
    EXPECT_EQ(std::wstring(Item(6)->GetName()), L"Ticker");
    EXPECT_EQ(dynamic_cast<ILineTXTProperty*>(Item(6))->GetSpeed(), 250);
    EXPECT_EQ(std::wstring(dynamic_cast<IDateTimeProperty*>(Item(7))->GetClockLabel()), L"Lobby");
    EXPECT_EQ(dynamic_cast<IDateTimeProperty*>(Item(7))->GetBkTransparent(), clockTransparent);
    EXPECT_EQ(std::wstring(dynamic_cast<ICalTimeProperty*>(Item(8))->GetShowText()), L"Opening");
    EXPECT_EQ(dynamic_cast<ICalTimeProperty*>(Item(8))->GetShowDay(), showDay);
}

// Several files chosen at once in the add-file dialogs, or dropped together on the
// explorer view, become items in the order given, and each item's quick page opens in
// turn: the user sees the first file's page, leaves it, then the next one's.
TEST_F(QuickInEditorTest, SeveralFilesChosenOrDroppedOpenTheirQuickPagesInTurn)
{
    // The editor's shipped English texts: the file kinds come from their filters.
    for (const auto& [key, text] :
         testsupport::ReadLanguageFileTexts(LEDSUITE_SHIPPED_PLAYER_DATA "/Modules/Dunmoray/Dunmoray_en-us.lang"))
        environment.Language().texts[key] = text;
    // The texts are already in the language service at this point, so the editor finds them
    // however early it reads them.
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());
    const QString folder = QString::fromStdString(environment.Folder().string());
    for (const char* name : {"poster.png", "banner.png", "clip.mp4"}) {
        QFile file(folder + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte is enough, because the checks look at the file names alone.
        file.write("x");
    }
    // The cases below pick by index: mid(0, 2) gives the poster and the banner, files[2] the clip.
    const QStringList files{QStringLiteral("poster.png"), QStringLiteral("banner.png"), QStringLiteral("clip.mp4")};

    // The user: picks the files in a file dialog, and on each quick page notes the name
    // it shows and leaves it with Exit.
    std::vector<std::wstring> pages;
    QStringList picked;
    // A repeating timer plays the user, because several dialogs follow one another and their
    // number differs by case. Every 10 milliseconds it looks at whichever modal dialog is active
    // and deals with that one.
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Inside this branch files names the dialog and hides the list of the same name. The
        // children are looked up by the object names of Qt's own file dialog, so a native dialog
        // would not offer them.
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->setDirectory(folder);
            QStringList quoted;
            for (const QString& name : picked)
                quoted << u'"' + name + u'"';
            // Several names are given as quoted words with spaces between, such as "poster.png"
            // "banner.png", the form in which the dialog's name field accepts more than one file.
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(quoted.join(u' '));
            files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
        } else if (auto* quick = dynamic_cast<CQuickSettingDlg*>(modal); quick && quick->isVisible()) {
            auto* name = qobject_cast<QLineEdit*>(ebbrel::FindControl(quick->Page(), ebbrel::quickid::kName));
            // A page without a name edit still adds an entry, so it shows up as a wrong name and
            // not as a page that never opened.
            pages.push_back(name ? name->text().toStdWString() : L"(no name)");
            quick->ExitButton()->click();
        }
    });
    user.start(10);

    const auto drop = [&](const QStringList& names) {
        // The data lives on the stack of this call, so the view has to take the paths out while it
        // handles the drop and cannot keep the pointer.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(folder + u'/' + name);
        data.setUrls(urls);
        // The files are dragged onto the view (it takes them) and let go there.
        QWidget* explorer = panel->Dialog()->Explorer();
        // A drop is normally delivered only to a widget that accepted the drag first, so the enter
        // event is sent and checked before the drop.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(explorer, &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the view takes files";
        QDropEvent event(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(explorer, &event);
        EXPECT_TRUE(event.isAccepted());
    };
    // The drop case lists no files to pick because no file dialog appears. It hands over the clip
    // before the banner, the reverse of their order in files and of the alphabet, so sorting the
    // names anywhere would fail the case.
    const struct {
        const char* how;
        std::function<void()> add;
        QStringList files;
        std::vector<std::wstring> names;  // the pages seen, in turn
    } cases[] = {
        {"the picture command's dialog", [&] { panel->Dialog()->OnEditorCommand(10006); }, files.mid(0, 2),
         {L"poster.png", L"banner.png"}},
        {"the all-files dialog", [&] { panel->Dialog()->OnEditorCommand(CLayoutMainDlg::kAddAnyFiles); }, files,
         {L"poster.png", L"banner.png", L"clip.mp4"}},
        {"a drop on the explorer view", [&] { drop({files[2], files[1]}); }, {}, {L"clip.mp4", L"banner.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Empties the window from the front, relying on each call to shorten the list; otherwise
        // this loop would not end.
        while (!Window().items.empty())
            EntryRemover(Context()).DeleteItem(*Window().items.front());
        // Deleting may have changed the selection, and the new items are meant for this window.
        ASSERT_EQ(tree->SelectObject(Window().object.get()), 1);
        QApplication::processEvents();
        // Cleared and refilled before add(), because the timer may already act while add() is
        // still running.
        pages.clear();
        picked = c.files;
        c.add();
        // Pages may still be waiting to open when add() returns, so events are processed until as
        // many names as expected are noted, or for ten seconds at most.
        QElapsedTimer waited;
        waited.start();
        while (pages.size() < c.names.size() && waited.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(pages, c.names);
        // Has to hold before the loop below, which uses the expected count to index the items.
        ASSERT_EQ(Window().items.size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(std::wstring(Item(i)->GetName()), c.names[i]) << "item " << i;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no page is left open";
    }
}

TEST_F(QuickInEditorTest, DeletingTheObjectOfAnOpenPageClosesIt)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());
    ASSERT_EQ(tree->SelectObject(Window().object.get()), 1);
    // A null path adds a picture that has no file yet.
    ASSERT_TRUE(ItemAdder(Context()).AddItem(nullptr, PROPERTY_PICTURE));
    // Valid only until the callback below deletes the item; afterwards the test does not use it
    // again.
    IProperty* picture = Item(0);

    bool closed = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CQuickSettingDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The editor deletes the item while its page is open (a command that arrives
        // from elsewhere): the page lets go of it and the dialog ends.
        EntryRemover(Context()).DeleteItem(*Window().items.at(0));
        // Read directly after the deletion, within the same callback, so the dialog has to close
        // during DeleteItem() and not at some later event.
        closed = !dialog->isVisible();
        // Without this way out, a dialog that stayed open would keep the modal run, and with it
        // the test, from ending.
        if (!closed)
            dialog->ExitButton()->click();
    });
    // Blocks until the dialog has ended, so the callback has finished before the checks.
    panel->Dialog()->OnQuickSetting(picture);
    EXPECT_TRUE(Window().items.empty()) << "the item was deleted";
    EXPECT_TRUE(closed) << "the dialog closed on its own";
}

TEST_F(QuickInEditorTest, TheProgrammeButtonsOpenTheSharedScheduleAndMusicDialogs)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());
    std::vector<std::string> opened;
    // Notes which dialog runs over the quick page, and closes it.
    const auto closeNext = [&opened] {
        // Has to be queued before the click that opens a dialog, since that click does not return
        // until the dialog closes. The callback then runs inside the new dialog's loop, on top of
        // the quick page.
        QTimer::singleShot(0, [&opened] {
            QWidget* modal = QApplication::activeModalWidget();
            if (dynamic_cast<editors::CTimingSetting*>(modal))
                opened.push_back("timing");
            else if (dynamic_cast<editors::CMusicListDlg*>(modal))
                opened.push_back("music");
            // The quick dialog is left alone: if a click opened nothing, the page stays usable and
            // the list simply lacks an entry.
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && !dynamic_cast<CQuickSettingDlg*>(dialog))
                dialog->reject();
        });
    };
    QuickSet(Screen().programs.at(0)->object.get(), [&](QWidget* page) {
        // Mode 1 is timed play, chosen before the schedule button is used.
        Choose(page, ebbrel::quickid::kPlayMode, 1);
        closeNext();
        Click(page, ebbrel::quickid::kSchedule);
        // Each callback serves one dialog, so the second click needs its own.
        closeNext();
        Click(page, ebbrel::quickid::kConfigure);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"timing", "music"}));
}

// What a quick page changes of an object of a saved solution, the schedule its
// programme page opens included, is a change that closing asks about; leaving the
// page untouched changes nothing.
TEST_F(QuickInEditorTest, WhatTheQuickPagesChangeMakesTheCloseQuestionAppear)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    const std::wstring path = WriteSolution();
    // Looked up when called and not stored as a pointer, because every row opens the solution
    // again and gets new objects.
    const auto programme = [this]() -> IProperty* { return Screen().programs.at(0)->object.get(); };
    struct Case {
        const char* name;
        std::function<IProperty*()> object;
        std::function<void(QWidget*)> set;
        bool changed;
    };
    const Case cases[] = {
        {"a screen's width", [this]() -> IProperty* { return Screen().object.get(); },
         [](QWidget* page) { Type(page, ebbrel::quickid::kScreenWidth, QStringLiteral("640")); }, true},
        {"a timed task of the programme", programme,
         [](QWidget* page) {
             Choose(page, ebbrel::quickid::kPlayMode, 1);  // timed play
             // A third level of modal loops: the timing dialog runs over the quick page, which
             // runs inside QuickSet(). The callback adds a task and confirms, which lets the click
             // on the schedule button return.
             QTimer::singleShot(0, [] {
                 auto* timing = dynamic_cast<editors::CTimingSetting*>(QApplication::activeModalWidget());
                 ASSERT_NE(timing, nullptr);
                 timing->findChild<QPushButton*>(QStringLiteral("add"))->click();
                 timing->findChild<QPushButton*>(QStringLiteral("ok"))->click();
             });
             Click(page, ebbrel::quickid::kSchedule);
         },
         true},
        {"the programme's page left as it was", programme, [](QWidget*) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open(), because a changed solution is still open from the second row on: the
        // row before cancelled its closing. The file itself is never saved here, so every row
        // starts from the same content.
        prompts.saveAnswers = {SaveChoice::Discard};  // what the row before changed
        Open(path);
        ASSERT_FALSE(control->IsModified());
        QuickSet(c.object(), c.set);
        EXPECT_EQ(control->IsModified(), c.changed);
        // The counter runs through all rows, so only its growth during this row's CloseSolution()
        // is compared.
        const int asked = prompts.saveQuestions;
        prompts.saveAnswers = {SaveChoice::Cancel};
        // After a change the question appears, Cancel answers it and the call gives -1. Without a
        // change it closes with 0 and asks nothing, so the Cancel stays unused.
        EXPECT_EQ(control->CloseSolution(), c.changed ? -1 : 0);
        EXPECT_EQ(prompts.saveQuestions, asked + (c.changed ? 1 : 0));
    }
}

// Adding a text from the window's add-file menu opens the new item's quick page at
// once; what is set there is in the item.
TEST_F(QuickInEditorTest, ANewItemOpensItsQuickPage)
{
    ASSERT_EQ(editorPlugin->Create(platform::ToHandle(&frameWindow), 0, 0, 900, 600), 1);
    panel = static_cast<CLayoutMainPanelDlg*>(control);
    panel->Dialog()->SetPrompts(&prompts);
    Open(WriteSolution());
    ASSERT_EQ(tree->SelectObject(Window().object.get()), 1);

    IProperty* shown = nullptr;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CQuickSettingDlg*>(QApplication::activeModalWidget());
        // Leaving here keeps shown at null, and the comparison with the new item then fails.
        if (!dialog || !dialog->Page())
            return;
        shown = dialog->Page()->Object();
        Type(dialog->Page(), ebbrel::quickid::kStayTime, QStringLiteral("55"));
        dialog->ExitButton()->click();
    });
    // No events are processed after this call, so the page must have opened and closed, and 55
    // must have been stored, by the time it returns.
    panel->Dialog()->OnEditorCommand(10010);
    // Checked first, so that Item(0) below exists.
    ASSERT_EQ(Window().items.size(), 1u);
    EXPECT_EQ(shown, Item(0)) << "the quick page of the new text";
    const auto* text = dynamic_cast<ITextProperty*>(Item(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetStayTime(), 55);
}

}  // namespace
