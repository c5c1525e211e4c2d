// The editor's solution files: save, save as, the four opens, close and the recent
// list, with the failures that must keep what was open.

#include "EditorFixture.h"
#include "EditorTestDoubles.h"

#include "Dunmoray/editor/EntryBuilder.h"
#include "Dunmoray/editor/SolutionDocument.h"
#include "Dunmoray/model/PicturePropertyImpl.h"

#include <algorithm>
#include <csignal>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>

#include <sys/resource.h>

namespace {

// The order is part of the expectation. The open test compares this list with the tail of what was
// sent, as rebuilding the entries may send notifications of its own first.
const std::vector<int> kOpened = {16389, 16388, 16390, 16397, 16398, 16384, 16385, 16387, 16396};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so two missing files would compare equal.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The new-solution dialog: always confirms with the given name in the test's folder.
class FixedNewSolution final : public INewSolutionDialog {
public:
    NewSolutionFields fields;
    bool Run(NewSolutionFields& out) override
    {
        out = fields;
        return true;
    }
    // The default solution gets the same fields, so both ways of making a solution end up in the
    // test's folder.
    bool PrepareDefault(NewSolutionFields& out) override { return Run(out); }
};

class SolutionDocumentTest : public EditorFixture {
protected:
    // Points the solution at the temporary folder, so a plain save lands there as Show.slw.
    SolutionDocumentTest()
    {
        // A fixed version keeps the written files independent of the program's own, and the byte
        // comparisons depend on that.
        document.writeVersion = [] { return SolutionFileVersion{1, 6, 8}; };
        solution->SetFolder(Folder());
    }

    std::wstring Folder() const { return environment.Folder().wstring(); }

    // A new solution as the control interface makes one, with this document asking
    // before the open one is replaced.
    int NewSolution(const wchar_t* name, bool defaultSolution)
    {
        // The dialog answers with these fields, so they have to be set before the maker runs. The
        // maker is given this test's document, and a changed solution therefore consumes one of
        // the prompts' save answers.
        newSolution.fields.name = name;
        newSolution.fields.location = Folder();
        return NewSolutionMaker(context, &newSolution, document, ops)
            .PromptAndNewSolution(defaultSolution ? NewSolutionMaker::kDefaultSolution : NewSolutionMaker::kWithDialog);
    }
    std::wstring PathOf(const wchar_t* name) const { return (environment.Folder() / name).wstring(); }

    // A solution file with `screens` screens, each with one programme, one window
    // and one picture, written through a second editor so this one keeps its own.
    std::wstring WriteFile(const wchar_t* name, int screens, bool pictures = true)
    {
        // The order of these locals matters: the context is destroyed before the screen players
        // and the engine that its entries use.
        FakeEngine otherEngine;
        FakeScreenMan otherPlayers{otherEngine};
        EditorContext other;
        other.players = &otherPlayers;
        // The services are shared with the test's own editor, so a test that checks notifications
        // should clear them after writing its files.
        other.services = &services;
        other.solution = std::make_unique<CSolutionPropertyImpl>();
        other.solution->SetName(name);
        other.solution->SetFolder(Folder());
        ScriptedPrompts otherPrompts;
        // A separate list without settings keeps the written file out of the recent list under
        // test.
        RecentSolutions otherRecent(nullptr);
        SolutionDocument writer(other, otherPrompts, otherRecent);
        writer.writeVersion = document.writeVersion;
        EntryBuilder builder(other);
        for (int s = 0; s < screens; ++s) {
            ScreenEntry* screen = builder.AddScreen(std::make_unique<CScreenPropertyImpl>());
            ProgramEntry* program = builder.AddProgram(*screen, std::make_unique<CProgramPropertyImpl>());
            WindowEntry* window = builder.AddWindow(*program, std::make_unique<CProgramWndPropertyImpl>());
            // Without pictures the file ends with the item count of its last window, which the
            // test with unknown item kinds relies on.
            if (pictures)
                builder.AddItem(*window, std::make_unique<CPicturePropertyImpl>());
        }
        // The fatal kind of check cannot be used in a function that returns a value, so a failed
        // save is reported here and the test goes on.
        EXPECT_EQ(writer.Save(), 0);
        return PathOf((std::wstring(name) + L".slw").c_str());
    }

    // Everything the editor shows of the open solution, for before/after checks.
    std::tuple<std::wstring, std::wstring, size_t, int, std::vector<IVelmoraScreenMgr*>> Snapshot() const
    {
        // The addresses of the players are compared, so a solution that was closed and rebuilt
        // with equal contents would still count as changed.
        std::vector<IVelmoraScreenMgr*> screenPlayers;
        for (const auto& screen : context.screens)
            screenPlayers.push_back(screen->player);
        // A closed editor gives empty strings here, so a snapshot can be taken without a solution
        // too.
        return {context.solution ? context.solution->GetName() : L"", context.solution ? context.solution->GetFolder() : L"",
                context.screens.size(), context.documentState, screenPlayers};
    }

    // Everything the document refers to is declared before it, and so is still alive when the
    // document is destroyed.
    FixedNewSolution newSolution;
    ScriptedPrompts prompts;
    MemorySettings settings;
    RecentSolutions recent{&settings};
    SolutionDocument document{context, prompts, recent};
};

TEST_F(SolutionDocumentTest, SaveAndOpenRebuildEntriesPlayersTreeAndNotifyTheFrameInOrder)
{
    IProperty* window = NewWindowOnNewScreen();
    ASSERT_NE(NewItem(window, L"/pictures/a.png", PROPERTY_PICTURE), nullptr);
    ASSERT_EQ(document.Save(), 0);
    const std::wstring path = PathOf(L"Show.slw");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(context.documentState, DOCUMENT_SAVED);
    ASSERT_FALSE(recent.Entries().empty());
    EXPECT_EQ(recent.Entries().front(), path);
    // The newest path is stored under the first key at the time of the save, not when the program
    // ends.
    EXPECT_EQ((settings.user[{L"CurrentProject", L"Temp1"}]), path);

    ASSERT_EQ(document.Close(), 0);
    EXPECT_EQ(context.solution, nullptr);
    EXPECT_TRUE(context.screens.empty());
    // Without an open solution there is nothing to close, and that is reported as -1.
    EXPECT_EQ(document.Close(), -1) << "closing twice";

    TakeNotifications();
    ASSERT_EQ(document.OpenFile(path), 0);
    ASSERT_NE(context.solution, nullptr);
    EXPECT_EQ(std::wstring(context.solution->GetName()), L"Show");
    EXPECT_EQ(context.solution->GetFolder(), Folder());
    // The count is rebuilt from the one screen in the file.
    EXPECT_EQ(context.solution->GetSolutionValue(), 1);
    ASSERT_EQ(context.screens.size(), 1u);
    const ScreenEntry& screen = *context.screens[0];
    ASSERT_EQ(screen.programs.size(), 1u);
    ASSERT_EQ(screen.programs[0]->windows.size(), 1u);
    ASSERT_EQ(screen.programs[0]->windows[0]->items.size(), 1u);
    // The picture has a player again, so the open reaches down to the items and does not stop at
    // the windows.
    EXPECT_NE(screen.programs[0]->windows[0]->items[0]->player, nullptr);
    EXPECT_EQ(tree.ChildrenOf(context.solution.get()).size(), 1u);
    EXPECT_EQ(tree.ChildrenOf(screen.object.get()).size(), 1u);
    EXPECT_EQ(document.FileVersion(), (SolutionFileVersion{1, 6, 8}));
    EXPECT_EQ(context.documentState, DOCUMENT_OPENED);
    const std::vector<int> sent = TakeNotifications();
    // Guards the subtraction below, which would otherwise reach before the start of the list.
    ASSERT_GE(sent.size(), kOpened.size());
    EXPECT_EQ(std::vector<int>(sent.end() - static_cast<long>(kOpened.size()), sent.end()), kOpened);
}

TEST_F(SolutionDocumentTest, TheSaveQuestionBeforeAnOpenStopsItWhenCancelledOrWhenTheSaveFails)
{
    // Written before the loop through a separate editor, so each row tries to open the same
    // two-screen file.
    const std::wstring other = WriteFile(L"Other", 2);
    NewWindowOnNewScreen();
    struct Case {
        const char* name;
        SaveChoice answer;
        bool defaultSolution;  // its save asks for a file name, which the test cancels
        bool opens;
    };
    const Case cases[] = {
        {"cancel", SaveChoice::Cancel, false, false},
        {"save-as cancelled", SaveChoice::Save, true, false},
        {"saved", SaveChoice::Save, false, true},
        {"not saved", SaveChoice::Discard, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the new solution replace what the previous row left open, in case that counts as
        // changed.
        prompts.saveAnswers = {SaveChoice::Discard};
        ASSERT_EQ(NewSolution(L"Show", c.defaultSolution), 0);
        // The added window makes the solution worth asking about when the file is opened.
        NewWindowOnNewScreen();
        // Assigning replaces the whole queue, so an answer the setup did not use cannot leak into
        // the open.
        prompts.saveAnswers = {c.answer};
        const auto before = Snapshot();
        // For the default solution the save answer leads to a file dialog. No path is queued for
        // it, so the dialog counts as cancelled, the save fails and the open stops.
        EXPECT_EQ(document.OpenFile(other), c.opens ? 0 : -1);
        if (c.opens) {
            EXPECT_EQ(std::wstring(context.solution->GetName()), L"Other");
            EXPECT_EQ(context.screens.size(), 2u);
        } else {
            EXPECT_EQ(Snapshot(), before);
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(L"Show.slw"))) << "the 'saved' case wrote the file";
}

TEST_F(SolutionDocumentTest, AFileThatCannotBeReadKeepsWhatWasOpen)
{
    IProperty* window = NewWindowOnNewScreen();
    NewItem(window, L"/a.png", PROPERTY_PICTURE);
    ASSERT_EQ(document.Save(), 0);
    const std::wstring good = WriteFile(L"Good", 3);
    const std::string goodBytes = ReadBytes(good);
    const std::wstring truncated = PathOf(L"Truncated.slw");
    // The temporary stream closes at the end of this statement, so the half file is complete on
    // disk before it is opened.
    std::ofstream(std::filesystem::path(truncated), std::ios::binary) << goodBytes.substr(0, goodBytes.size() / 2);
    // A file whose only window ends with its item count: that count becomes 1 and
    // an item of an unknown kind follows.
    auto withItemKind = [this](const wchar_t* name, int32_t kind) {
        std::string bytes = ReadBytes(WriteFile(name, 1, false));
        // The last four bytes are the count of 0 items. They give way to six numbers: a count of
        // 1, the kind and four zeros, which makes the file 20 bytes longer.
        bytes.resize(bytes.size() - 4);
        const int32_t tail[] = {1, kind, 0, 0, 0, 0};
        bytes.append(reinterpret_cast<const char*>(tail), sizeof tail);
        const std::wstring path = PathOf((std::wstring(name) + L".slw").c_str());
        std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << bytes;
        return path;
    };
    struct Case {
        const char* name;
        std::wstring path;
        bool parseMessage;
    };
    // A path that cannot be opened as a file and a file with bad contents are told to the operator
    // differently, and each row expects exactly one of the two messages.
    const Case cases[] = {
        {"missing", PathOf(L"Missing.slw"), false},
        {"a folder", Folder(), false},
        {"truncated", truncated, true},
        {"item kind 3", withItemKind(L"Kind3", 3), true},
        {"item kind 13", withItemKind(L"Kind13", 13), true},
    };
    // A saved solution needs no question, so each open goes straight to reading the file.
    context.documentState = DOCUMENT_SAVED;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Snapshot();
        // The prompts keep counting across the rows, so the checks look at the difference made by
        // one open.
        const int failures = prompts.parseFailures;
        const size_t cannot = prompts.cannotOpen.size();
        // The log is emptied so that a destroyed player found afterwards must come from this open.
        engine.log.clear();
        EXPECT_EQ(document.OpenFile(c.path), -1);
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(engine.log.empty()) << "no player of the open solution was destroyed";
        EXPECT_EQ(prompts.parseFailures - failures, c.parseMessage ? 1 : 0);
        EXPECT_EQ(prompts.cannotOpen.size() - cannot, c.parseMessage ? 0u : 1u);
    }

    // A player that cannot be made fails the read; the players made for it go.
    engine.refuse["item"] = 1;
    engine.log.clear();
    const auto before = Snapshot();
    EXPECT_EQ(document.OpenFile(good), -1);
    EXPECT_EQ(Snapshot(), before);
    // Three rows of the table and this open make four.
    EXPECT_EQ(prompts.parseFailures, 4);
    EXPECT_FALSE(engine.log.empty()) << "the players made for the failed read were destroyed";
}

TEST_F(SolutionDocumentTest, SaveAsRenamesTheSolutionAndLaterSavesGoToThatFile)
{
    // The change makes the editor ask before the new solution replaces this one.
    NewWindowOnNewScreen();
    ASSERT_EQ(NewSolution(L"Unnamed", true), -1) << "the question is cancelled by default";
    prompts.saveAnswers = {SaveChoice::Discard};
    ASSERT_EQ(NewSolution(L"Unnamed", true), 0);
    NewWindowOnNewScreen();
    // Remembered because a cancelled dialog must not make the solution look saved.
    const int state = context.documentState;

    EXPECT_EQ(document.SaveAs(), -1) << "cancelled dialog";
    EXPECT_EQ(std::wstring(context.solution->GetName()), L"Unnamed");
    EXPECT_EQ(context.documentState, state);

    const std::filesystem::path shows = environment.Folder() / "shows";
    std::filesystem::create_directories(shows);
    // The operator does choose a path this time, so the failure comes from writing, not from the
    // dialog.
    prompts.chosenPaths = {(environment.Folder() / "absent" / "X.slw").wstring()};
    EXPECT_EQ(document.SaveAs(), -1) << "a folder that does not exist";
    // The solution takes the new name and folder after a successful write, not when the path is
    // chosen.
    EXPECT_EQ(std::wstring(context.solution->GetName()), L"Unnamed");
    EXPECT_TRUE(document.IsDefaultSolution());

    const std::wstring lobby = (shows / "Lobby.slw").wstring();
    prompts.chosenPaths = {lobby};
    ASSERT_EQ(document.Save(), 0) << "a default solution's save asks for a name";
    // Name and folder are both derived from the chosen path: the file name without its extension,
    // and the folder that holds it.
    EXPECT_EQ(std::wstring(context.solution->GetName()), L"Lobby");
    EXPECT_EQ(context.solution->GetFolder(), shows.wstring());
    EXPECT_EQ(recent.Entries().front(), lobby);
    EXPECT_EQ(context.documentState, DOCUMENT_SAVED);
    // From here on a plain save has a file to go to, which is why the next one opens no dialog.
    EXPECT_FALSE(document.IsDefaultSolution());

    const int dialogs = prompts.fileDialogs;
    NewWindowOnNewScreen();
    // Read before the second save, so that the growth of the file shows the added screen was
    // written to it.
    const std::string first = ReadBytes(lobby);
    ASSERT_EQ(document.Save(), 0);
    EXPECT_EQ(prompts.fileDialogs, dialogs) << "no dialog for a plain save";
    EXPECT_GT(ReadBytes(lobby).size(), first.size()) << "the second screen reached the same file";
}

TEST_F(SolutionDocumentTest, ARenamedSolutionAsksBeforeItReplacesAnotherFileAndRefusesANameOutsideItsFolder)
{
    // The solutions in a folder of the test's own folder, which is where "../" leads.
    const std::filesystem::path shows = environment.Folder() / "shows";
    std::filesystem::create_directories(shows);
    const std::wstring other = (shows / "Other.slw").wstring();
    const std::wstring hall = (shows / "Hall.slw").wstring();
    // The helper writes to the test's own folder, so the files are moved to where the solutions of
    // this test live.
    std::filesystem::rename(WriteFile(L"Other", 3), other);
    std::filesystem::rename(WriteFile(L"Hall", 1), hall);
    // Kept so that an overwritten file shows up even when its size and name stay the same.
    const std::string otherBytes = ReadBytes(other);
    prompts.saveAnswers = {SaveChoice::Discard};
    ASSERT_EQ(document.OpenFile(hall), 0);
    ASSERT_EQ(document.Save(), 0);
    EXPECT_TRUE(prompts.replaceQuestions.empty()) << "its own file is written without a question";

    // Names that are no file name in the solution's folder: refused, nothing written.
    const std::filesystem::path outside = environment.Folder() / "Escaped.slw";
    ASSERT_FALSE(std::filesystem::exists(outside));
    // The names would lead to the parent folder, lead to a subfolder, make a hidden file, or be
    // empty. The renamed solution is not closed between the rows, so each one starts from the same
    // open file.
    for (const wchar_t* name : {L"../Escaped", L"sub/Inner", L".hidden", L""}) {
        SCOPED_TRACE(std::filesystem::path(name).string());
        context.solution->SetName(name);
        const std::string hallBytes = ReadBytes(hall);
        EXPECT_EQ(document.Save(), -1);
        ASSERT_FALSE(prompts.refusedNames.empty());
        // The operator is shown the name exactly as it was given.
        EXPECT_EQ(prompts.refusedNames.back(), name);
        EXPECT_FALSE(std::filesystem::exists(outside));
        EXPECT_EQ(ReadBytes(hall), hallBytes);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(shows))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    // Listing the whole folder also catches leftovers with unexpected names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Hall.slw", "Other.slw"}));
    EXPECT_TRUE(prompts.replaceQuestions.empty());

    // A rename onto another solution's name asks first; No keeps that file.
    context.solution->SetName(L"Other");
    // No answer is queued for the replace question, and that counts as No.
    EXPECT_EQ(document.Save(), -1);
    EXPECT_EQ(prompts.replaceQuestions, std::vector<std::wstring>{other});
    EXPECT_EQ(ReadBytes(other), otherBytes);

    // Yes replaces it, and the file written is the solution's own from then on.
    prompts.replaceAnswers = {true};
    // The answer allows the write, and the bytes checked next must then differ from the
    // three-screen file.
    ASSERT_EQ(document.Save(), 0);
    EXPECT_EQ(prompts.replaceQuestions.size(), 2u);
    EXPECT_NE(ReadBytes(other), otherBytes);
    NewWindowOnNewScreen();
    ASSERT_EQ(document.Save(), 0);
    EXPECT_EQ(prompts.replaceQuestions.size(), 2u) << "no question for the file it was saved to";
    ASSERT_EQ(document.Close(), 0);
    ASSERT_EQ(document.OpenFile(other), 0);
    // Hall had one screen and one was added, which gives two. The replaced file had three, so the
    // number tells which solution the file holds now.
    EXPECT_EQ(context.screens.size(), 2u) << "the renamed solution, with the screen added after";
    EXPECT_EQ(recent.Entries().front(), other);
}

TEST_F(SolutionDocumentTest, DroppedFilesOpenOnlyForTheSolutionExtensionAndBringTheEditorForward)
{
    const std::wstring path = WriteFile(L"Drop", 1);
    // The same contents under an extension in capitals, since the check of the extension ignores
    // case.
    const std::wstring upper = PathOf(L"DROP2.SLW");
    std::filesystem::copy_file(path, upper);
    // The solution extension occurs in this name but does not end it, so the drop has to be
    // refused.
    const std::wstring backup = PathOf(L"Drop.slw.bak");
    std::filesystem::copy_file(path, backup);
    context.documentState = DOCUMENT_SAVED;

    TakeNotifications();
    EXPECT_EQ(document.OpenDropped(backup), -1);
    EXPECT_TRUE(TakeNotifications().empty());
    // The refusal comes before the save question, so the operator is not bothered for a file that
    // will not be opened.
    EXPECT_EQ(prompts.saveQuestions, 0);

    ASSERT_EQ(document.OpenDropped(upper), 0);
    // The name is taken from the file that was opened; the copy was written as Drop.
    EXPECT_EQ(std::wstring(context.solution->GetName()), L"DROP2");
    const std::vector<int> sent = TakeNotifications();
    ASSERT_FALSE(sent.empty());
    // This notification follows those of the open itself, so the frame hears of the new solution
    // first.
    EXPECT_EQ(sent.back(), 16401);
}

TEST_F(SolutionDocumentTest, CloseAsksAsAnOpenDoesAndKeepsTheSolutionWhenCancelledOrTheSaveFails)
{
    struct Case {
        const char* name;
        int state;
        bool defaultSolution;  // its save asks for a file name, which the test cancels
        std::deque<SaveChoice> answers;
        bool asks;
        bool closes;
    };
    // The document state decides whether a question is asked: new and modified ask, opened and
    // saved do not. The answer then decides whether the solution closes.
    const Case cases[] = {
        {"new, cancelled", DOCUMENT_NEW, false, {SaveChoice::Cancel}, true, false},
        {"modified, cancelled", DOCUMENT_MODIFIED, false, {SaveChoice::Cancel}, true, false},
        {"save-as cancelled", DOCUMENT_NEW, true, {SaveChoice::Save}, true, false},
        {"not saved", DOCUMENT_MODIFIED, false, {SaveChoice::Discard}, true, true},
        {"saved", DOCUMENT_MODIFIED, false, {SaveChoice::Save}, true, true},
        {"opened and unchanged", DOCUMENT_OPENED, false, {}, false, true},
        {"just saved", DOCUMENT_SAVED, false, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of an earlier row, so the last check of the loop shows whether this row
        // wrote one.
        std::filesystem::remove(PathOf(L"Show.slw"));
        // A row that was cancelled leaves its solution open, and this answer lets the next row
        // replace it.
        prompts.saveAnswers = {SaveChoice::Discard};
        ASSERT_EQ(NewSolution(L"Show", c.defaultSolution), 0);
        NewWindowOnNewScreen();
        // Set after the window is added, because that change sets a state of its own.
        context.documentState = c.state;
        prompts.saveAnswers = c.answers;
        // Taken after the new solution was made, so a question asked during the setup is not
        // counted.
        const int questions = prompts.saveQuestions;
        const auto before = Snapshot();
        EXPECT_EQ(document.Close(), c.closes ? 0 : -1);
        EXPECT_EQ(prompts.saveQuestions - questions, c.asks ? 1 : 0);
        if (c.closes) {
            EXPECT_EQ(context.solution, nullptr);
            EXPECT_TRUE(context.screens.empty());
            EXPECT_EQ(context.documentState, DOCUMENT_NONE);
        } else {
            EXPECT_EQ(Snapshot(), before) << "the solution stays open as it was";
        }
        // The file exists after the saved row alone; neither discarding nor an unchanged close
        // writes one.
        EXPECT_EQ(std::filesystem::is_regular_file(PathOf(L"Show.slw")), std::string(c.name) == "saved");
    }

    // A save that fails keeps the solution open: its changes are still unsaved.
    prompts.saveAnswers = {SaveChoice::Discard};
    ASSERT_EQ(NewSolution(L"Show", false), 0);
    NewWindowOnNewScreen();
    // The folder does not exist, so the save is attempted and fails although the operator agreed
    // to it.
    context.solution->SetFolder((environment.Folder() / "gone").wstring());
    prompts.saveAnswers = {SaveChoice::Save};
    EXPECT_EQ(document.Close(), -1);
    EXPECT_NE(context.solution, nullptr);
    EXPECT_EQ(context.screens.size(), 1u);
    EXPECT_EQ(prompts.saveFailures.size(), 1u);
}

TEST_F(SolutionDocumentTest, SavesOfAnUnchangedSolutionWriteTheSameBytesWithTheScreensOwnIdentities)
{
    for (int s = 0; s < 2; ++s)
        NewItem(NewWindowOnNewScreen(), L"/pictures/a.png", PROPERTY_PICTURE);
    // Copied as strings, because the screens they come from are destroyed when the solution is
    // closed.
    std::vector<std::wstring> identities;
    for (const auto& screen : context.screens)
        identities.emplace_back(screen->object->GetIdentity());
    ASSERT_EQ(document.Save(), 0);
    const std::wstring path = PathOf(L"Show.slw");
    const std::string first = ReadBytes(path);
    ASSERT_EQ(document.Save(), 0);
    // Equal bytes mean that a save puts nothing in the file that changes from one save to the
    // next, such as a newly made identity.
    EXPECT_EQ(ReadBytes(path), first) << "a second save of the same solution";

    // The file holds the screens' own identities: a reopened solution has them.
    ASSERT_EQ(document.Close(), 0);
    ASSERT_EQ(document.OpenFile(path), 0);
    ASSERT_EQ(context.screens.size(), 2u);
    for (size_t i = 0; i < identities.size(); ++i)
        EXPECT_EQ(std::wstring(context.screens[i]->object->GetIdentity()), identities[i]) << "screen " << i;
    ASSERT_EQ(document.Save(), 0);
    // Covers the load as well: whatever it lost or reordered would show up as different bytes.
    EXPECT_EQ(ReadBytes(path), first) << "save, close, open, save";
}

// Makes the writes of this process fail past `bytes` bytes, as a full disk does
// (the signal that would end the process is ignored while it lives).
class FileSizeLimit {
public:
    // Lowers just the soft limit. The hard one stays, so the destructor can raise the limit again
    // without special rights.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Ignored before the limit takes effect, because the signal's default action ends the
        // process. With it ignored, a write past the limit returns an error that the save can
        // report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse order, so the limit is never in force without the signal being
    // ignored.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the old limit a second time, possibly while another object still needs
    // its own.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(SolutionDocumentTest, AFailedSaveTellsTheFileAndTheReasonAndKeepsTheFile)
{
    IProperty* window = NewWindowOnNewScreen();
    NewItem(window, L"/pictures/a.png", PROPERTY_PICTURE);
    ASSERT_EQ(document.Save(), 0);
    const std::wstring path = PathOf(L"Show.slw");
    const std::string saved = ReadBytes(path);
    // An item is added after the save, so the failing saves below have something new to write and
    // the state has to stay modified.
    NewItem(window, L"/pictures/b.png", PROPERTY_PICTURE);
    ASSERT_EQ(context.documentState, DOCUMENT_MODIFIED);

    // The two functions are separate because the first sets up the target and names it, while the
    // second starts what must hold only during the save itself.
    struct Case {
        const char* name;
        std::function<std::wstring()> prepare;  // the path the save goes to
        std::function<void()> during;           // what holds while it saves
        const char* reason;                     // in the reason shown
    };
    // Declared outside the table so that a row can create the limit and the loop can end it at a
    // chosen point.
    std::unique_ptr<FileSizeLimit> limit;
    // The reasons are parts of the system's own error texts. The last one leaves out its first
    // letter, so it matches whether the word begins with a capital or not.
    const std::vector<Case> cases = {
        {"disk full", [&] { return path; }, [&] { limit = std::make_unique<FileSizeLimit>(16); }, "large"},
        {"folder gone",
         [&] {
             context.solution->SetFolder((environment.Folder() / "gone").wstring());
             return (environment.Folder() / "gone" / "Show.slw").wstring();
         },
         [] {}, "No such file"},
        {"a folder of that name",
         [&] {
             const std::filesystem::path folder = environment.Folder() / "taken";
             // A folder takes the place of the target file, so the save cannot put a file there.
             std::filesystem::create_directories(folder / "Show.slw");
             context.solution->SetFolder(folder.wstring());
             return (folder / "Show.slw").wstring();
         },
         [] {}, "rectory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring target = c.prepare();
        prompts.saveFailures.clear();
        c.during();
        const int result = document.Save();
        // The limit is lifted before anything is checked, because it covers the whole process and
        // would also cut off the test's own output. This is why the result is kept in a variable.
        limit.reset();
        EXPECT_EQ(result, -1);
        ASSERT_EQ(prompts.saveFailures.size(), 1u);
        EXPECT_EQ(prompts.saveFailures[0].first, target);
        EXPECT_NE(prompts.saveFailures[0].second.find(c.reason), std::string::npos) << prompts.saveFailures[0].second;
        EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED) << "still unsaved";
        // Two of the rows move the solution to another folder, so the next row starts from the
        // usual one again.
        context.solution->SetFolder(Folder());
    }
    // The row with the size limit saves to this very file, and its failed write must not shorten
    // or replace it.
    EXPECT_EQ(ReadBytes(path), saved) << "the file keeps what it had";
    // The failed save must not remove the folder that stood in its way either.
    EXPECT_TRUE(std::filesystem::is_directory(environment.Folder() / "taken" / "Show.slw"));
}

TEST_F(SolutionDocumentTest, TheFileDialogStartsInTheSolutionsFolder)
{
    const std::filesystem::path shows = environment.Folder() / "shows";
    std::filesystem::create_directories(shows);
    solution->SetFolder(shows.wstring());
    EXPECT_EQ(document.SaveAs(), -1);
    // The solution is new, so the open asks first. No answer is queued, the question is cancelled
    // and no file dialog appears.
    EXPECT_EQ(document.OpenDialog(), -1) << "the new solution's question is cancelled";
    prompts.saveAnswers = {SaveChoice::Discard};
    EXPECT_EQ(document.OpenDialog(), -1);
    // Three calls give two entries: one from the save and one from the open whose question was
    // answered.
    EXPECT_EQ(prompts.dialogFolders, (std::vector<std::wstring>{shows.wstring(), shows.wstring()}));
}

TEST(RecentSolutionsTest, TheMostRecentComesFirstAndTheListHoldsFive)
{
    struct Case {
        const char* name;
        std::vector<std::wstring> before;
        std::wstring opened;
        std::vector<std::wstring> after;
    };
    // An opened path moves to the front and the others keep their order; a path already listed is
    // moved, not repeated. With five entries a sixth pushes out the last: a b c d e and then f
    // gives f a b c d.
    const Case cases[] = {
        {"already first", {L"a", L"b"}, L"a", {L"a", L"b"}},
        {"new in a short list", {L"a", L"b"}, L"c", {L"c", L"a", L"b"}},
        {"third moves to the front", {L"a", L"b", L"c", L"d"}, L"c", {L"c", L"a", L"b", L"d"}},
        {"sixth drops the oldest", {L"a", L"b", L"c", L"d", L"e"}, L"f", {L"f", L"a", L"b", L"c", L"d"}},
        {"case matters", {L"a"}, L"A", {L"A", L"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettings settings;
        // The keys are numbered from 1, so entry 0 is stored as Temp1.
        for (size_t i = 0; i < c.before.size(); ++i)
            settings.user[{L"CurrentProject", L"Temp" + std::to_wstring(i + 1)}] = c.before[i];
        RecentSolutions recent(&settings);
        recent.Read();
        EXPECT_EQ(recent.Entries(), c.before);
        recent.Update(c.opened);
        EXPECT_EQ(recent.Entries(), c.after);
        // A second list on the same settings reads what the first one wrote, so the check covers
        // the stored form and not just the list in memory.
        RecentSolutions reread(&settings);
        reread.Read();
        EXPECT_EQ(reread.Entries(), c.after) << "written back";
    }
    // Temp2 is missing, so the entry stored under Temp3 is not reached.
    MemorySettings gap;
    gap.user[{L"CurrentProject", L"Temp1"}] = L"a";
    gap.user[{L"CurrentProject", L"Temp3"}] = L"c";
    RecentSolutions recent(&gap);
    recent.Read();
    EXPECT_EQ(recent.Entries(), std::vector<std::wstring>{L"a"}) << "reading stops at the first missing key";
}

}  // namespace
