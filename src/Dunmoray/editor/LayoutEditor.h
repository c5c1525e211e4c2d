#pragma once
// The solution editor without its face: the open solution with its players and the
// operations the control interface calls, wired to the tree, the explorer view,
// the player service, the settings and the main frame through seams. The editor
// dialog CLayoutMainDlg owns one and gives it the dialog's services and prompts;
// tests give it fakes.

#include "Dunmoray/editor/ClipboardCommands.h"
#include "Dunmoray/editor/EditorCommands.h"
#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/editor/IEditorPrompts.h"
#include "Dunmoray/editor/ObjectDeleter.h"
#include "Dunmoray/editor/ObjectReorderer.h"
#include "Dunmoray/editor/PlaybackControl.h"
#include "Dunmoray/editor/PlayerPlacement.h"
#include "Dunmoray/editor/RecentSolutions.h"
#include "Dunmoray/editor/SelectionHistory.h"
#include "Dunmoray/editor/SolutionDocument.h"
#include "Dunmoray/editor/SolutionTreeOps.h"
#include "Dunmoray/editor/VolumeStore.h"

class IConfigFilebase;

class LayoutEditor final : public IPropertyNotify {
public:
    LayoutEditor(IEditorServices& services, IEditorPrompts& prompts, IConfigFilebase* config,
                 IVelmoraScreenMan* players);
    ~LayoutEditor();
    LayoutEditor(const LayoutEditor&) = delete;
    LayoutEditor& operator=(const LayoutEditor&) = delete;

    // Reads the volume, the recent solutions and the background-play setting.
    void Load();

    void SetTree(ISolutionTreeMgr* tree) { m_context.tree = tree; }
    void SetExplorer(IEditorExplorer* explorer) { m_context.explorer = explorer; }

    EditorContext& Context() { return m_context; }
    const EditorContext& Context() const { return m_context; }
    SolutionDocument& Document() { return m_document; }
    PlaybackControl& Playback() { return m_playback; }
    PlayerPlacement& Placement() { return m_placement; }
    SolutionTreeOps& TreeOps() { return m_treeOps; }
    SelectionHistory& History() { return m_history; }
    ClipboardCommands& Clipboard() { return m_clipboard; }
    ObjectDeleter& Deleter() { return m_deleter; }
    ObjectReorderer& Reorderer() { return m_reorderer; }
    VolumeStore& Volume() { return m_volume; }
    EditorCommands& Commands() { return m_commands; }

    // The new-solution dialog (its owner keeps it).
    void SetNewSolutionDialog(INewSolutionDialog* dialog) { m_newSolutionDialog = dialog; }
    // NewSolutionMaker's kWithDialog or kDefaultSolution; 0, or -1 when cancelled,
    // when the save question stopped it or without a new-solution dialog.
    int NewSolution(int mode);

    // Forwards 20484 and 20485 to the screen player the play controls act on (all
    // for -1); the answers OR-ed.
    int ForwardProgramStep(int code);
    // Application closing: stops playback and stores the volume and mute flag.
    void OnApplicationClosing();

    bool IsObjectSelected() const;
    bool IsModified() const;

    // IPropertyNotify
    int SelectObject(IProperty* object) override;
    int OnPropertyChanged(IProperty* object, PropertyChangeInfo* info) override;
    int OnLineTextChanged(IProperty* object) override;
    intptr_t GetPlayerWindow(IProperty* object) override;
    void GetFileVersion(int& major, int& minor, int& build) override;

private:
    EditorContext m_context;
    VolumeStore m_volume;
    RecentSolutions m_recent;
    SolutionDocument m_document;
    PlaybackControl m_playback;
    PlayerPlacement m_placement;
    SolutionTreeOps m_treeOps{m_context};
    SelectionHistory m_history{m_context};
    ClipboardCommands m_clipboard{m_context};
    ObjectDeleter m_deleter{m_context};
    ObjectReorderer m_reorderer{m_context};
    EditorCommands m_commands{*this};
    INewSolutionDialog* m_newSolutionDialog = nullptr;
};
