/*
 * Keeps the open solution in one EditorContext that the editor's helpers share, so what one of
 * them changes is seen by the others without being passed on. Requests go on to a helper or to the
 * screen players; what is decided here is which reported property changes count as edits, who is
 * told of them and when the document is marked modified. Load reads the stored settings after
 * construction, and destruction takes the screens down while the helpers still exist.
 */
#include "Dunmoray/editor/LayoutEditor.h"

#include "common/IShowProperty.h"

#include "Dunmoray/editor/EntryRemover.h"
#include "common/AnnodelIds.h"

namespace {

// A change reported for an object of the open solution is an edit of it; the objects
// of a screen's text-notification layer are the editor's own, not the solution's.
void MarkChanged(EditorContext& context, const IProperty* object)
{
    if (object->GetId() != PROPERTY_TEMPORARY_ID)
        context.MarkModified();
}

}  // namespace

LayoutEditor::LayoutEditor(IEditorServices& services, IEditorPrompts& prompts, IConfigFilebase* config,
                           IVelmoraScreenMan* players)
    : m_volume(config),
      m_recent(config),
      m_document(m_context, prompts, m_recent),
      m_playback(m_context, m_volume),
      m_placement(m_context, config)
{
    // Members are built in declaration order, m_context first, so the references the helpers hold
    // are valid. The services and players are filled in only here, after the helpers' constructors
    // have run, so those constructors cannot use them.
    m_context.services = &services;
    m_context.players = players;
}

LayoutEditor::~LayoutEditor()
{
    // The players go bottom-up with their entries; the tree and the explorer view
    // may already be gone.
    m_context.tree = nullptr;
    m_context.explorer = nullptr;
    EntryRemover remover(m_context);
    // The loop relies on DeleteScreen taking the entry out of the list; if the entry stayed,
    // back() would give the same screen again without end.
    while (!m_context.screens.empty())
        remover.DeleteScreen(*m_context.screens.back());
}

void LayoutEditor::Load()
{
    m_volume.Load();
    m_recent.Read();
    m_placement.Load();
}

int LayoutEditor::NewSolution(int mode)
{
    // The maker lives for this one call, with m_document as the guard that asks about unsaved
    // changes.
    return NewSolutionMaker(m_context, m_newSolutionDialog, m_document, m_treeOps).PromptAndNewSolution(mode);
}

// Screens without a player are skipped, and the result is 0 when no player was asked. With the
// current screen at -1 and two players answering 1 and 2, the result is 3.
int LayoutEditor::ForwardProgramStep(int code)
{
    int answer = 0;
    const int current = m_playback.CurrentScreen();
    for (size_t i = 0; i < m_context.screens.size(); ++i)
        if ((current == -1 || static_cast<int>(i) == current) && m_context.screens[i]->player)
            answer |= m_context.screens[i]->player->OnNotify(code, 0, 0);
    return answer;
}

void LayoutEditor::OnApplicationClosing()
{
    if (!m_context.playing)
        return;
    m_playback.Stop();
    m_volume.SetVolume(m_volume.Volume());
    m_volume.SetMute(m_volume.Mute());
}

bool LayoutEditor::IsObjectSelected() const
{
    if (!m_context.solution || !m_context.tree)
        return false;
    IProperty* selected = m_context.tree->GetSelected();
    return selected && selected != m_context.solution.get();
}

bool LayoutEditor::IsModified() const
{
    return m_context.solution &&
           (m_context.documentState == DOCUMENT_NEW || m_context.documentState == DOCUMENT_MODIFIED);
}

// Answers 0 even when the request is ignored, as it is while a solution is loading.
int LayoutEditor::SelectObject(IProperty* object)
{
    if (m_context.loading || !m_context.tree || !object)
        return 0;
    m_context.tree->Select(object);
    return 0;
}

// Stored edits are handled before the playing check, so they mark the document during playback
// too. Other changes get -1 while playing or loading, or without an object or info. A negative
// detail is what makes the views refresh their texts.
int LayoutEditor::OnPropertyChanged(IProperty* object, PropertyChangeInfo* info)
{
    // An edit the property panel stored without asking: the solution has changed.
    if (info && info->origin == PROPERTY_CHANGE_STORED && object) {
        if (!m_context.loading) {
            if (info->detail < 0) {
                if (m_context.tree)
                    m_context.tree->UpdateItemText(object);
                if (m_context.services)
                    m_context.services->RefreshExplorerView();
            }
            MarkChanged(m_context, object);
        }
        return 0;
    }
    if (m_context.playing || m_context.loading || !object || !info)
        return -1;
    const int type = object->GetType();
    if (info->origin == 0) {
        IPlayerMgr* player = type <= PROPERTY_PROGRAM_WINDOW ? PlaybackControl::ObjectPlayer(object) : nullptr;
        if (type >= PROPERTY_SCREEN && type <= PROPERTY_PROGRAM_WINDOW) {
            if (info->detail < 0) {
                if (m_context.tree)
                    m_context.tree->UpdateItemText(object);
                if (m_context.services)
                    m_context.services->RefreshExplorerView();
            }
            // A change the player refuses is undone by the sender: nothing changed.
            const int answer = player ? player->OnNotify(info->notification, 0, reinterpret_cast<LPARAM>(info)) : 0;
            if (answer == 0)
                MarkChanged(m_context, object);
            return answer;
        }
        if (info->detail < 0 && m_context.services)
            m_context.services->RefreshExplorerView();
        MarkChanged(m_context, object);
        return 0;
    }
    // The panel is updated only when the object is the current one and has an owner; the document
    // is marked in either case.
    if (info->origin == 1 && object == m_context.current && type >= PROPERTY_SCREEN &&
        type <= PROPERTY_PROGRAM_WINDOW && object->GetOwner() && m_context.services)
        m_context.services->UpdateProperty(object, info->detail);
    // A screen player window moved or resized its object.
    MarkChanged(m_context, object);
    return 0;
}

int LayoutEditor::OnLineTextChanged(IProperty*) { return -1; }

intptr_t LayoutEditor::GetPlayerWindow(IProperty* object)
{
    IPlayerMgr* player = PlaybackControl::ObjectPlayer(object);
    return player ? reinterpret_cast<intptr_t>(player->GetHwnd()) : 0;
}

void LayoutEditor::GetFileVersion(int& major, int& minor, int& build)
{
    const SolutionFileVersion& version = m_document.FileVersion();
    major = version.major;
    minor = version.minor;
    build = version.build;
}
