/*
 * Drives the new-solution dialog through its widgets and reads the outcome from its getters, the
 * user settings, the folders on disk and the collected messages. Most tests call InitDialog first,
 * which fills the fields and the location list, then set widgets and call TryAccept; the
 * unnamed-solution calls work without it. The dialog gets the documents folder and its message
 * output as callbacks of the fixture, so a test can change the folder's availability and count
 * refusals. Driver files come from a map inside a service plug-in, which also counts the readers
 * it hands out and those released.
 */
#include "Dunmoray/views/NewScreenSolution.h"

#include "ViewsTestEnvironment.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/SupportHelpers.h"
#include "support/FakePhysicsScreenData.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using dunmoray::CNewScreenSolution;
using namespace fake_pdt;

namespace {

// The physical-screen data plug-in: a new reader per query.
class ScreenDataPlugin final : public PluginBase<IBasePlugins> {
public:
    // Keyed by the path typed in the driver field, such as /two.PDT. A path without an entry, such
    // as /missing.PDT, plays the file that does not load.
    std::map<std::wstring, FakeDriverFile> files;
    // Handed to each new reader together with the files, so the total outlives the readers and can
    // be compared with queries at the end.
    int releases = 0;
    int queries = 0;

    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_PHYSICS_SCREEN_DATA; }
    bool QueryInterface(int iid, void** out) override
    {
        if (iid != IID_PHYSICS_SCREEN_DATA)
            return false;
        // Counted after the id check, so a request for another interface does not upset the
        // comparison with releases.
        ++queries;
        *out = static_cast<IBaseInterface*>(new FakeScreenData(files, releases));
        return true;
    }
};

// Declaration order matters here: env comes first because documents is computed from its folder,
// and dialog comes last, so that everything its callbacks reach is built before it and destroyed
// after it.
class NewScreenSolutionTest : public ::testing::Test {
protected:
    // The documents callback returns a path that ends in a slash, while the projects subfolder
    // starts with one. The comparisons with Projects() therefore also require that the dialog
    // joins the two without doubling the slash.
    NewScreenSolutionTest()
        : documents(env.Folder() / "Documents"),
          dialog(nullptr, [this] { return documentsKnown ? documents.wstring() + L"/" : std::wstring(); },
                 [this](const std::wstring& text) { messages.push_back(text); })
    {
        // Only the documents folder is made here. The projects folder below it is left to the
        // dialog, whose creation of it is checked when it opens.
        std::filesystem::create_directories(documents);
        // The dialog member is already constructed when these texts are set, so the tests depend
        // on the dialog reading them later, when it opens, checks a name or prepares the unnamed
        // solution.
        env.SetText(L"Dunmoray", L"IDS_LAYOUT_DLG_INPUTNAME", L"Name");
        env.SetText(L"Dunmoray", L"IDS_LAYOUT_DLG_LAWLESSCHAR", L"The name cannot contain:");
        env.SetText(L"Dunmoray", L"IDS_LAYOUT_UNNAME_PLAY", L"Unnamed");
        env.Host().Register(&screenData);
    }

    std::wstring Projects() const { return (documents / "VELMORA/Projects").wstring(); }

    ViewsTestEnvironment env;
    ScreenDataPlugin screenData;
    std::filesystem::path documents;
    // Read by the callback at each call, so clearing it affects the dialog that is already built:
    // the documents path is then empty.
    bool documentsKnown = true;
    std::vector<std::wstring> messages;
    CNewScreenSolution dialog;
};

TEST_F(NewScreenSolutionTest, NameCheck)
{
    // Spaces and accented letters pass. The refused names cover the nine characters that Windows
    // forbids in file names, then #, % and &.
    struct Case {
        const wchar_t* name;
        bool valid;
    } cases[] = {
        {L"Show", true},    {L"My show 2", true}, {L"Café", true},    {L"a\\b", false}, {L"a/b", false},
        {L"a:b", false},    {L"a*b", false},      {L"a?b", false},    {L"a\"b", false}, {L"a<b", false},
        {L"a>b", false},    {L"a|b", false},      {L"Hall #1", false}, {L"50%", false},  {L"A&B", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNewScreenSolution::IsValidName(c.name), c.valid) << QString::fromWCharArray(c.name).toStdString();
    // The character list follows the language's text directly, without a space between, and each
    // character has a space after it, the last one included.
    EXPECT_EQ(CNewScreenSolution::InvalidNameMessage(), L"The name cannot contain:\\ / : * ? \" < > | # % & ");
}

TEST_F(NewScreenSolutionTest, OpeningFillsTheFieldsAndTheLocations)
{
    const auto last = env.Folder() / "last";
    std::filesystem::create_directories(last);
    // Must be stored before InitDialog, which builds the location list from it: the last path
    // first, the projects folder second.
    env.Config().user[{L"Solution", L"LastSolutionPath"}] = last.wstring();
    dialog.InitDialog();
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Name"));
    EXPECT_EQ(dialog.FolderEdit()->text(), QStringLiteral("Name"));
    EXPECT_EQ(dialog.NameEdit()->maxLength(), 50);
    ASSERT_EQ(dialog.LocationBox()->count(), 2);
    EXPECT_EQ(dialog.LocationBox()->itemText(0).toStdWString(), last.wstring());
    EXPECT_EQ(dialog.LocationBox()->itemText(1).toStdWString(), Projects());
    EXPECT_TRUE(std::filesystem::is_directory(Projects())) << "the projects folder is created";
    EXPECT_TRUE(dialog.IsOkEnabled());

    // A last path that no longer exists is left out.
    env.Config().user[{L"Solution", L"LastSolutionPath"}] = (env.Folder() / "gone").wstring();
    dialog.InitDialog();
    // The same dialog is opened a second time, so a count of one also shows that the list is
    // rebuilt. Adding to the two old entries would give three.
    EXPECT_EQ(dialog.LocationBox()->count(), 1);
}

TEST_F(NewScreenSolutionTest, OkButtonRule)
{
    dialog.InitDialog();
    // OK needs a name, an existing location and, only when a folder is to be created, a folder
    // name. The last two rows differ in the box alone.
    struct Case {
        const char* name;
        QString solution, folder, location;
        bool createFolder, enabled;
    } cases[] = {
        {"all given", "A", "A", QString::fromStdWString(Projects()), true, true},
        {"empty name", "", "A", QString::fromStdWString(Projects()), true, false},
        {"missing location", "A", "A", "/no/such/folder", true, false},
        {"empty folder, creating one", "A", "", QString::fromStdWString(Projects()), true, false},
        {"empty folder, creating none", "A", "", QString::fromStdWString(Projects()), false, true},
    };
    for (const Case& c : cases) {
        dialog.CreateFolderBox()->setChecked(c.createFolder);
        dialog.NameEdit()->setText(c.solution);
        // Set after the name, because a name change can rewrite the folder field and would replace
        // the value of the row.
        dialog.FolderEdit()->setText(c.folder);
        dialog.LocationBox()->setEditText(c.location);
        EXPECT_EQ(dialog.IsOkEnabled(), c.enabled) << c.name;
        // Read-only stops typing but not setText, so the last row can still empty the field while
        // no folder is to be created.
        EXPECT_EQ(dialog.FolderEdit()->isReadOnly(), !c.createFolder) << c.name;
    }
}

TEST_F(NewScreenSolutionTest, TheFolderFollowsTheNameUntilTheUserTypesInIt)
{
    dialog.InitDialog();
    dialog.NameEdit()->setText("Lobby");
    EXPECT_EQ(dialog.FolderEdit()->text(), QStringLiteral("Lobby"));
    dialog.NameEdit()->setText("Lob#by");
    EXPECT_EQ(dialog.FolderEdit()->text(), QStringLiteral("Lobby")) << "an invalid name is not copied";
    // Clearing from code emits textChanged but not textEdited, so the dialog does not take it for
    // typing and the folder keeps following the name.
    dialog.FolderEdit()->clear();
    dialog.NameEdit()->setText("Lob#");
    EXPECT_EQ(dialog.FolderEdit()->text(), QStringLiteral("Name")) << "an emptied folder gets the default";

    emit dialog.FolderEdit()->textEdited(QStringLiteral("Own"));  // as the user's typing reports it
    dialog.FolderEdit()->setText("Own");
    // Hall is a valid name and would have been copied before. The textEdited signal above has
    // ended the following for good, so the typed folder stays.
    dialog.NameEdit()->setText("Hall");
    EXPECT_EQ(dialog.FolderEdit()->text(), QStringLiteral("Own"));
}

TEST_F(NewScreenSolutionTest, OkCreatesTheFolderAndRemembersTheLocation)
{
    // The folder box is not touched before the first acceptance, so the subfolder made there also
    // shows that the box starts out checked.
    dialog.InitDialog();
    dialog.NameEdit()->setText("Lobby");
    ASSERT_TRUE(dialog.TryAccept());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(dialog.SolutionName(), L"Lobby");
    EXPECT_EQ(dialog.FolderName(), L"Lobby");
    EXPECT_EQ(dialog.SolutionPath(), Projects() + L"/Lobby");
    EXPECT_TRUE(std::filesystem::is_directory(Projects() + L"/Lobby"));
    // The chosen location is remembered, not the new solution's own folder; otherwise the next
    // solution would be offered a place inside this one.
    EXPECT_EQ((env.Config().user[{L"Solution", L"LastSolutionPath"}]), Projects());
    EXPECT_EQ(dialog.TakeScreenRects(), nullptr) << "no driver file";

    dialog.CreateFolderBox()->setChecked(false);
    dialog.NameEdit()->setText("Plain");
    ASSERT_TRUE(dialog.TryAccept());
    // Without a folder of its own the solution lies directly in the location, so the path has no
    // part taken from the name.
    EXPECT_EQ(dialog.SolutionPath(), Projects());
}

TEST_F(NewScreenSolutionTest, RefusedNamesAndFoldersKeepTheDialogOpen)
{
    dialog.InitDialog();
    // Each row has one fault only, which is why exactly one message is expected. The names . and
    // .. contain none of the listed characters, yet as path parts they mean the location itself
    // and its parent, so they have to be refused separately.
    const struct {
        const char* name;
        QString solution, folder;
    } cases[] = {
        {"name with #", "Hall #1", "Hall"},
        {"folder with a colon", "Hall", "a:b"},
        {"folder ..", "Hall", ".."},
        {"folder .", "Hall", "."},
    };
    for (const auto& c : cases) {
        messages.clear();
        dialog.NameEdit()->setText(c.solution);
        emit dialog.FolderEdit()->textEdited(c.folder);
        dialog.FolderEdit()->setText(c.folder);
        EXPECT_FALSE(dialog.TryAccept()) << c.name;
        EXPECT_EQ(messages.size(), 1u) << c.name;
    }
    // Uses count because reading with the index operator would itself create the entry.
    EXPECT_FALSE((env.Config().user.count({L"Solution", L"LastSolutionPath"}))) << "nothing stored";
}

TEST_F(NewScreenSolutionTest, ANameAndPlaceOfAnExistingSolutionAreRefused)
{
    env.SetText(L"Dunmoray", L"IDS_LAYOUT_DLG_SOLUTIONEXISTS", L"A solution of this name already exists there:");
    // "Lobby" in its own folder and "Plain" beside the folders already have files.
    std::filesystem::create_directories(Projects() + L"/Lobby");
    std::ofstream(std::filesystem::path(Projects() + L"/Lobby/Lobby.slw")) << "older";
    std::ofstream(std::filesystem::path(Projects() + L"/Plain.slw")) << "older";
    dialog.InitDialog();
    // The file looked for is the location, then the folder if one is created, then the name with
    // .slw. In the third row that is Lobby.slw directly in the projects folder, which does not
    // exist, so the folder named Lobby does not stand in the way.
    const struct {
        const char* name;
        QString solution;
        bool createFolder;
        std::wstring existing;  // the file that refuses, or empty
    } cases[] = {
        {"in its own folder", "Lobby", true, Projects() + L"/Lobby/Lobby.slw"},
        {"beside the folders", "Plain", false, Projects() + L"/Plain.slw"},
        {"the folder's name without a folder", "Lobby", false, L""},
        {"another name", "Foyer", true, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        dialog.CreateFolderBox()->setChecked(c.createFolder);
        dialog.NameEdit()->setText(c.solution);
        const bool accepted = dialog.TryAccept();
        EXPECT_EQ(accepted, c.existing.empty());
        if (accepted) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(dialog.SolutionName(), c.solution.toStdWString());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], L"A solution of this name already exists there:\n" + c.existing);
        // The refused rows come first, so no earlier acceptance can have left the same name in the
        // dialog.
        EXPECT_NE(dialog.SolutionName(), c.solution.toStdWString()) << "the results are not taken";
    }
    // Peeks at the first character of the text "older". An emptied file would give end of file
    // instead.
    EXPECT_EQ(std::ifstream(std::filesystem::path(Projects() + L"/Lobby/Lobby.slw")).rdbuf()->sgetc(), 'o')
        << "the older file is untouched";
}

TEST_F(NewScreenSolutionTest, ScreenRectanglesFromTheDriverFile)
{
    // The expected values are left, top, right and bottom. With one screen for the whole file the
    // result is the box around both logic screens: {0, 0, 64, 32} and {100, 0, 152, 16} give {0,
    // 0, 152, 32}.
    screenData.files[L"/two.PDT"] = {{FakeLogicScreen {0, 0, {{0, 0, 64, 32}}},
                                      FakeLogicScreen {100, 0, {{2000, 0, 100, 16}}}}};
    struct Case {
        const char* name;
        const wchar_t* mode;  // null: no setting
        std::vector<RECT> rects;
    } cases[] = {
        {"no setting: one screen", nullptr, {{0, 0, 152, 32}}},
        {"true: one screen", L"true", {{0, 0, 152, 32}}},
        {"True: one per logic screen", L"True", {{0, 0, 64, 32}, {100, 0, 152, 16}}},
        {"false: one per logic screen", L"false", {{0, 0, 64, 32}, {100, 0, 152, 16}}},
    };
    for (const Case& c : cases) {
        // The row with a null mode needs the key to be absent, not empty, so it is erased before a
        // row's own text is stored.
        env.Config().user.erase({L"PlayParameter", L"DriverWindowMode"});
        if (c.mode)
            env.Config().user[{L"PlayParameter", L"DriverWindowMode"}] = c.mode;
        dialog.InitDialog();
        dialog.DriverBox()->setChecked(true);
        dialog.DriverPathEdit()->setText("/two.PDT");
        // The default name is accepted in every row although its folder exists from the first one
        // on: only a solution file refuses a name, and accepting does not write one.
        ASSERT_TRUE(dialog.TryAccept()) << c.name;
        // The list passes to the caller, who has to release it; the dialog gives it up, so a
        // second call returns null.
        IDataIteratorInterface<RECT>* rects = dialog.TakeScreenRects();
        ASSERT_NE(rects, nullptr) << c.name;
        std::vector<RECT> got;
        for (bool more = rects->MoveFirst(); more; more = rects->MoveNext())
            got.push_back(rects->GetData());
        rects->Release();
        EXPECT_EQ(got, c.rects) << c.name;
        EXPECT_EQ(dialog.TakeScreenRects(), nullptr) << c.name << ": handed over once";
    }
    EXPECT_EQ(screenData.releases, screenData.queries) << "every reader released";

    // A file that does not load gives no rectangles; the solution is still made.
    dialog.DriverPathEdit()->setText("/missing.PDT");
    EXPECT_TRUE(dialog.TryAccept());
    EXPECT_EQ(dialog.TakeScreenRects(), nullptr);
    // Without the box the driver file is not read.
    const int queries = screenData.queries;
    dialog.DriverBox()->setChecked(false);
    // This path has an entry in the map, so an unchanged query count can only come from the
    // unchecked box.
    dialog.DriverPathEdit()->setText("/two.PDT");
    EXPECT_TRUE(dialog.TryAccept());
    EXPECT_EQ(screenData.queries, queries);
}

TEST_F(NewScreenSolutionTest, TheEditorTakesTheResults)
{
    screenData.files[L"/one.PDT"] = {{FakeLogicScreen {0, 0, {{0, 0, 64, 32}}}}};
    dialog.InitDialog();
    dialog.NameEdit()->setText("Hall");
    dialog.DriverBox()->setChecked(true);
    dialog.DriverPathEdit()->setText("/one.PDT");
    ASSERT_TRUE(dialog.TryAccept());
    NewSolutionFields fields;
    // Takes the rectangles out of the dialog as well, which leaves nothing for TakeScreenRects
    // afterwards.
    dialog.TakeResults(fields);
    EXPECT_EQ(fields.name, L"Hall");
    EXPECT_EQ(fields.location, Projects() + L"/Hall");
    EXPECT_EQ(fields.driverFile, L"/one.PDT");
    EXPECT_TRUE(fields.driverWindowMode);
    EXPECT_EQ(fields.screens, (std::vector<RECT> {{0, 0, 64, 32}}));
    EXPECT_EQ(dialog.TakeScreenRects(), nullptr) << "handed over";

    NewSolutionFields unnamed;
    // Runs on the dialog that has just produced Hall. The driver box is still checked and its file
    // still loads, yet the unnamed solution gets no screens and no folder of its own.
    ASSERT_TRUE(dialog.PrepareDefault(unnamed));
    EXPECT_EQ(unnamed.name, L"Unnamed");
    EXPECT_EQ(unnamed.location, Projects());
    EXPECT_TRUE(unnamed.screens.empty());
    EXPECT_TRUE(dialog.IsUnnamed());
}

TEST_F(NewScreenSolutionTest, UnnamedSolutionFallbacks)
{
    ASSERT_TRUE(dialog.PrepareUnnamedSolution());
    EXPECT_EQ(dialog.SolutionName(), L"Unnamed");
    EXPECT_FALSE(dialog.CreateFolder());
    EXPECT_EQ(dialog.SolutionPath(), Projects());

    // With an empty documents path the solution goes into the program folder itself, without the
    // projects subfolder and with the slash kept at the end.
    documentsKnown = false;
    dialog.PrepareUnnamedSolution();
    EXPECT_EQ(dialog.SolutionPath(), env.Folder().wstring() + L"/") << "the program folder";
}

TEST_F(NewScreenSolutionTest, ProjectsSubfolderFromTheRunInfoFile)
{
    env.Config().ini[{L"Project", L"path"}] = L"\\Shows\\All";
    // Built after the entry is set, while the fixture's dialog was built before it. Their
    // different results show that the subfolder is settled at construction; backslashes from the
    // file become slashes.
    CNewScreenSolution other(nullptr, [this] { return documents.wstring() + L"/"; }, [](const std::wstring&) {});
    EXPECT_EQ(other.ProjectsSubfolder(), L"/Shows/All");
    EXPECT_EQ(dialog.ProjectsSubfolder(), L"/VELMORA/Projects");
}

}  // namespace

// The driver file's Browse button opens the file dialog with the language's filter:
// "Large screen driver file (.PDT)|*.PDT||" shows as its name with its pattern.
TEST_F(NewScreenSolutionTest, TheDriverFileIsChosenWithTheLanguagesFilter)
{
    env.SetText(L"Dunmoray", L"IDS_LAYOUT_DLG_LEDDRIVERFILE", L"Large screen driver file (.PDT)|*.PDT||");
    env.SetText(L"Dunmoray", L"IDS_LAYOUT_DLG_OPENFILE", L"Select large screen driver file");
    // Hides the fixture's dialog of the same name and is built with the default callbacks.
    CNewScreenSolution dialog;
    QStringList filters;
    QString title;
    // Queued before the click, because click does not return while the file dialog is open. The
    // timer fires inside that dialog's event loop, notes its filter and title and closes it;
    // without the reject the test would hang.
    QTimer::singleShot(0, [&] {
        if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filters = files->nameFilters();
            title = files->windowTitle();
            files->reject();
        }
    });
    // The button is found by its control id, so the search does not depend on its caption.
    QPushButton* browse = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->property(kControlIdProperty).toInt() == 3)
            browse = button;
    ASSERT_NE(browse, nullptr);
    browse->click();
    EXPECT_EQ(filters, QStringList{QStringLiteral("Large screen driver file (.PDT) (*.PDT)")});
    EXPECT_EQ(title, QStringLiteral("Select large screen driver file"));
}
