#pragma once
// Replaces the open solution with a new one: offers to save a new or modified
// solution first (a save that fails or is cancelled keeps the open solution and
// stops), takes the new solution's fields from the new-solution dialog (or a
// default solution without it), closes the open solution with its players,
// presentations, histories and clipboard, and enters the new solution in the tree
// with the screens the dialog brought.

#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/editor/INewSolutionDialog.h"

class SolutionTreeOps;

// Asked before a new or modified solution is replaced: offers to save it (with a
// new name for a default solution) and saves it. False stops the replacement: the
// operator cancelled, or the solution could not be saved.
class ISolutionReplaceGuard {
public:
    virtual bool MayReplaceSolution() = 0;

protected:
    ~ISolutionReplaceGuard() = default;
};

class NewSolutionMaker {
public:
    static constexpr int kWithDialog = 0;
    static constexpr int kDefaultSolution = 1;

    NewSolutionMaker(EditorContext& context, INewSolutionDialog* dialog, ISolutionReplaceGuard& guard,
                     SolutionTreeOps& ops)
        : m_context(context), m_dialog(dialog), m_guard(guard), m_ops(ops)
    {
    }

    // 0 on success, -1 when cancelled or failed (the open solution is kept).
    int PromptAndNewSolution(int mode);
    // Closes the open solution: every entry, player and tree node, the item
    // preview, the clipboard and the presentations; nothing when none is open.
    void CloseSolution();

private:
    EditorContext& m_context;
    INewSolutionDialog* m_dialog;
    ISolutionReplaceGuard& m_guard;
    SolutionTreeOps& m_ops;
};
