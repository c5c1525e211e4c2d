/*
 * Runs the life of the open solution file and keeps documentState, defaultSolution and the recent
 * list in step with it. Every way of opening goes through ConfirmReplace and then Load, which
 * parses the file, builds its entries apart from the open ones, drops the old content and only
 * then puts the new list in place. Save and SaveAs both go through Write and change state only
 * once it succeeds. The builder and remover work on the context's own screen list and tree, so the
 * helpers that use them swap those out and must put them back before they return.
 */
#include "Dunmoray/editor/SolutionDocument.h"

#include "Dunmoray/editor/EntryBuilder.h"
#include "Dunmoray/editor/EntryRemover.h"
#include "Dunmoray/editor/SolutionCloser.h"
#include "Dunmoray/editor/SolutionContentBridge.h"
#include "Dunmoray/editor/SolutionTreeOps.h"
#include "Dunmoray/model/SolutionContent.h"
#include "Dunmoray/model/SolutionFile.h"
#include "common/OstrelleIds.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/property/IOfficeProperty.h"
#include "platform/AtomicFile.h"
#include "platform/Utf8Codec.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cwctype>
#include <filesystem>

namespace {

// The notifications after a solution was opened, in the order the frame expects.
constexpr std::initializer_list<int> kOpenedNotifications = {16389, 16388, 16390, 16397, 16398,
                                                             16384, 16385, 16387, 16396};

// Compares the last four characters in lower case, so "Show.SLW" passes and "show.slwx" fails. The
// length check comes first because size() - 4 would wrap round on a shorter path.
bool EndsWithSlw(const std::wstring& path)
{
    if (path.size() < 4)
        return false;
    std::wstring tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](wchar_t c) { return std::towlower(c); });
    return tail == L".slw";
}

std::wstring FilePathOf(const CSolutionPropertyImpl& solution) { return solution.GetFilePath(); }

bool IsPresentation(const IProperty* item)
{
    const auto* office = item && item->GetType() == PROPERTY_OFFICE ? dynamic_cast<const IOfficeProperty*>(item)
                                                                      : nullptr;
    return office && office->GetDocumentType() == OFFICE_POWERPOINT;
}

// Raises loading for one scope, so that every return in it lowers the flag again. It sets false
// rather than the earlier value, so such scopes must not be nested.
class LoadingFlag {
public:
    explicit LoadingFlag(EditorContext& context) : m_context(context) { m_context.loading = true; }
    ~LoadingFlag() { m_context.loading = false; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    EditorContext& m_context;
};

}  // namespace

bool SolutionDocument::ConfirmReplace()
{
    // Only a new or modified solution is asked about; with no solution, or one just opened or
    // saved, the answer is yes at once.
    if (m_context.documentState != DOCUMENT_NEW && m_context.documentState != DOCUMENT_MODIFIED)
        return true;
    switch (m_prompts.AskSaveChanges()) {
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Save:
        // A failed or cancelled save keeps the solution: its changes would be lost.
        return Save() == 0;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

int SolutionDocument::OpenFile(const std::wstring& path) { return Open(path, false); }

int SolutionDocument::OpenDropped(const std::wstring& path)
{
    if (!EndsWithSlw(path))
        return -1;
    return Open(path, true);
}

int SolutionDocument::OpenDialog()
{
    // Asks before the file is chosen, and calls Load rather than Open below so that the question
    // is not put twice.
    if (!ConfirmReplace())
        return -1;
    const std::wstring path = m_prompts.ChooseSolutionFile(true, StartFolder());
    if (path.empty())
        return -1;
    return Load(path) ? 0 : -1;
}

int SolutionDocument::OpenRecent(int index)
{
    const auto& entries = m_recent.Entries();
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return -1;
    // Takes a copy before Open runs: a save during the question and the load itself both update
    // the recent list, so the index could by then mean another file.
    const std::wstring path = entries[static_cast<size_t>(index)];
    return Open(path, false);
}

int SolutionDocument::Open(const std::wstring& path, bool dropped)
{
    if (!ConfirmReplace())
        return -1;
    if (!Load(path))
        return -1;
    if (dropped)
        m_context.Notify({ostrelle::NTF_SOLUTION_OPENED});
    return 0;
}

bool SolutionDocument::Load(const std::wstring& path)
{
    const QFileInfo info(QString::fromStdWString(path));
    if (!info.isFile() || !info.isReadable()) {
        // A file that cannot be read at all is a failure the operator hears of; the
        // open solution stays.
        m_prompts.ShowCannotOpen(path);
        return false;
    }
    SolutionContent content;
    SolutionFileVersion version;
    std::string error;
    ScreenList built;
    {
        // Lowered at the end of this block, before the selection below: OnTreeSelectionChanged
        // does not take a new current object while loading is true.
        const LoadingFlag loading(m_context);
        if (!CSolutionFile::Load(path, content, version, &error)) {
            m_context.Trace(2, "open " + info.fileName().toStdString() + ": " + error);
            m_prompts.ShowParseFailed(path, error);
            return false;
        }
        if (!BuildEntries(content, built)) {
            // No player for an object: nothing of the file is kept.
            DestroyEntries(built);
            m_prompts.ShowParseFailed(path, "an object of the file has no player");
            return false;
        }
        // From here on there is no way back: the file has been parsed and every object has its
        // player, so the old content may go.
        SolutionCloser(m_context).DropContent();
        m_fileVersion = version;
        // DropContent leaves the solution object alone, so an open one is reused with the new
        // path; one is made only when there is none, as after Close.
        if (!m_context.solution)
            m_context.solution = std::make_unique<CSolutionPropertyImpl>();
        m_context.solution->SetFile(path);
        m_context.screens = std::move(built);
        m_context.screenNameCounter = static_cast<int>(m_context.screens.size());
        m_context.solution->SetScreenCount(static_cast<int>(m_context.screens.size()));
        FillTree();
    }
    if (m_context.tree)
        m_context.tree->Select(m_context.solution.get());
    // Called directly because the tree may be missing. If Select has already reported the
    // solution, it is current by now and gets no second history entry.
    SolutionTreeOps(m_context).OnTreeSelectionChanged(m_context.solution.get());
    m_recent.Update(FilePathOf(*m_context.solution));
    m_context.Notify(kOpenedNotifications);
    m_context.defaultSolution = false;
    if (m_context.services)
        m_context.services->RefreshExplorerView();
    m_context.documentState = DOCUMENT_OPENED;
    OpenPresentations();
    if (m_context.services)
        m_context.services->RefreshPlayerOrder();
    return true;
}

bool SolutionDocument::BuildEntries(SolutionContent& content, ScreenList& built)
{
    // The builder enters objects into the context's screen list and tree; for the
    // read the context's list is swapped for the new one and the tree left out, so
    // the open solution is not touched until the whole file has its players.
    std::swap(m_context.screens, built);
    ISolutionTreeMgr* tree = m_context.tree;
    m_context.tree = nullptr;
    EntryBuilder builder(m_context);
    // Failure leaves the nested loops through this flag instead of a return, because the swapped
    // list and tree must be restored on either outcome. On failure built holds the entries made so
    // far, for DestroyEntries.
    bool ok = true;
    for (SolutionScreenNode& screenNode : content.screens) {
        ScreenEntry* screen = builder.AddScreen(std::move(screenNode.screen));
        if (!screen) {
            ok = false;
            break;
        }
        for (SolutionProgramNode& programNode : screenNode.programs) {
            ProgramEntry* program = builder.AddProgram(*screen, std::move(programNode.program));
            if (!program) {
                ok = false;
                break;
            }
            for (SolutionWindowNode& windowNode : programNode.windows) {
                WindowEntry* window = builder.AddWindow(*program, std::move(windowNode.window));
                if (!window) {
                    ok = false;
                    break;
                }
                for (std::unique_ptr<IProperty>& item : windowNode.items)
                    if (!builder.AddItem(*window, std::move(item))) {
                        ok = false;
                        break;
                    }
                if (!ok)
                    break;
            }
            if (!ok)
                break;
        }
        if (!ok)
            break;
    }
    m_context.tree = tree;
    std::swap(m_context.screens, built);
    return ok;
}

// Parents go in before their children, since AppendChild is given the parent's object. Items get
// no node: one screen with two programmes of one window each makes 1 + 1 + 2 + 2 = 6 nodes.
void SolutionDocument::FillTree()
{
    ISolutionTreeMgr* tree = m_context.tree;
    if (!tree)
        return;
    IProperty* solution = m_context.solution.get();
    tree->AppendToSelected(solution);
    for (const auto& screen : m_context.screens) {
        if (screen->player)
            screen->player->SetZOrder(0);
        tree->AppendChild(solution, screen->object.get());
        for (const auto& program : screen->programs) {
            tree->AppendChild(screen->object.get(), program->object.get());
            for (const auto& window : program->windows)
                tree->AppendChild(program->object.get(), window->object.get());
        }
    }
}

void SolutionDocument::OpenPresentations()
{
    ISlideShowPlayInterface* slides = m_context.services ? m_context.services->SlideShow() : nullptr;
    if (!slides)
        return;
    slides->CloseAllPresentations();
    for (const auto& screen : m_context.screens)
        for (const auto& program : screen->programs)
            for (const auto& window : program->windows)
                for (const auto& item : window->items)
                    if (IsPresentation(item->object.get()))
                        slides->Open(item->object.get());
    slides->Release();
}

// Swaps the rejected entries into the context because the remover works on the list there. The
// open screens wait in entries meanwhile, and with the tree hidden their nodes stay.
void SolutionDocument::DestroyEntries(ScreenList& entries)
{
    std::swap(m_context.screens, entries);
    ISolutionTreeMgr* tree = m_context.tree;
    m_context.tree = nullptr;
    EntryRemover remover(m_context);
    while (!m_context.screens.empty())
        remover.DeleteScreen(*m_context.screens.back());
    m_context.tree = tree;
    std::swap(m_context.screens, entries);
}

int SolutionDocument::Save()
{
    if (!m_context.solution)
        return -1;
    // A default solution always goes through the file dialog; SaveAs clears the flag, so later
    // saves write straight to the file.
    if (m_context.defaultSolution)
        return SaveAs();
    const std::wstring path = FilePathOf(*m_context.solution);
    // The paths differ after a rename: a solution read from old.slw and now named new is written
    // to new.slw in the same folder, which may already be another file.
    if (path != m_context.solution->OwnFilePath() && !MayWriteRenamed(path))
        return -1;
    if (!Write(path))
        return -1;
    m_context.defaultSolution = false;
    m_recent.Update(path);
    // A renamed solution's file is the one written from now on.
    m_context.solution->SetFile(path);
    m_context.documentState = DOCUMENT_SAVED;
    return 0;
}

bool SolutionDocument::MayWriteRenamed(const std::wstring& path)
{
    const std::wstring name = m_context.solution->GetName();
    if (name.empty() || name.front() == L'.' || name.find(L'/') != std::wstring::npos) {
        m_prompts.ShowNameRefused(name);
        return false;
    }
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // taken.
    const bool taken = std::filesystem::exists(std::filesystem::symlink_status(platform::NativePath(path), error));
    return !taken || m_prompts.AskReplaceFile(path);
}

int SolutionDocument::SaveAs()
{
    if (!m_context.solution)
        return -1;
    const std::wstring path = m_prompts.ChooseSolutionFile(false, StartFolder());
    if (path.empty() || !Write(path))
        return -1;
    m_context.defaultSolution = false;
    m_recent.Update(path);
    // The file chosen is the solution's file from now on, named as it was typed.
    m_context.solution->SetFile(path);
    // The new file may change the solution's name, so the text of its tree node is brought up to
    // date.
    if (m_context.tree)
        m_context.tree->UpdateItemText(m_context.solution.get());
    m_context.documentState = DOCUMENT_SAVED;
    return 0;
}

bool SolutionDocument::Write(const std::wstring& path)
{
    const SolutionFileVersion version = writeVersion ? writeVersion() : CSolutionFile::ProgramVersion();
    std::string error;
    const std::filesystem::path native = platform::NativePath(path);
    // A file made read-only keeps what it holds; what a killed save of it left goes.
    bool ok = platform::MayReplaceFile(native, &error);
    if (ok) {
        // Runs only once the file may be replaced, so a save refused above removes nothing from
        // the folder.
        platform::RemoveStaleTempFiles(native);
        // The objects themselves are written: a screen keeps its identity from save to save.
        ok = CSolutionFile::Save(path, SolutionContentBridge(m_context).View(), version, &error);
    }
    if (!ok) {
        m_context.Trace(2, "save failed: " + error);
        m_prompts.ShowSaveFailed(path, error);
    }
    return ok;
}

std::wstring SolutionDocument::StartFolder() const
{
    return m_context.solution ? m_context.solution->GetFolder() : std::wstring();
}

int SolutionDocument::Close()
{
    if (!m_context.solution || !ConfirmReplace())
        return -1;
    m_context.defaultSolution = false;
    SolutionCloser(m_context).Close();
    // In this state ConfirmReplace no longer asks, so the next open goes straight on.
    m_context.documentState = DOCUMENT_NONE;
    return 0;
}
