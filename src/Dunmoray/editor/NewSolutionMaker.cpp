/*
 * Runs every step that can stop the replacement before the first one that touches the open
 * solution: the save question, then the dialog's fields, and only then the close. After that the
 * new solution is built, entered in the tree and announced, and the screens are added last.
 */
#include "Dunmoray/editor/NewSolutionMaker.h"

#include "Dunmoray/editor/SolutionCloser.h"
#include "Dunmoray/editor/SolutionTreeOps.h"
#include "common/OstrelleIds.h"

void NewSolutionMaker::CloseSolution()
{
    if (!m_context.solution)
        return;
    SolutionCloser(m_context).Close();
}

int NewSolutionMaker::PromptAndNewSolution(int mode)
{
    using namespace ostrelle;
    IEditorServices* services = m_context.services;
    if (!m_dialog || !services)
        return -1;
    if (m_context.solution &&
        (m_context.documentState == DOCUMENT_NEW || m_context.documentState == DOCUMENT_MODIFIED) &&
        !m_guard.MayReplaceSolution())
        return -1;  // cancelled, or the changes could not be saved: keep them open
    NewSolutionFields fields;
    if (mode == kDefaultSolution) {
        if (!m_dialog->PrepareDefault(fields))
            return -1;
    } else if (!m_dialog->Run(fields)) {
        return -1;
    }
    m_context.defaultSolution = mode == kDefaultSolution;
    m_context.history.Clear();
    // Taken before the close, because by the time it is used the pointer already holds the new
    // solution.
    const bool closed = m_context.solution != nullptr;
    CloseSolution();

    m_context.solution = std::make_unique<CSolutionPropertyImpl>();
    CSolutionPropertyImpl* solution = m_context.solution.get();
    solution->SetName(fields.name.c_str());
    solution->SetFolder(fields.location);
    solution->SetDriverFilePath(fields.driverFile);
    solution->SetDriverWindowMode(fields.driverWindowMode);
    if (m_context.tree)
        m_context.tree->AppendToSelected(solution);
    m_context.Notify({NTF_PLAY_STATE, NTF_BACK_STATE, NTF_FORWARD_STATE, NTF_UP_STATE, NTF_EXPLORER_STATE,
                      NTF_PROPERTY_STATE, NTF_CONTENT_STATE, NTF_SOLUTION_CREATED, NTF_SOLUTION_LOADED});
    if (closed)
        services->ShowProperty(solution);
    if (mode != kDefaultSolution && !fields.screens.empty())
        m_ops.CreateScreensFromRects(fields.screens);
    // Set after the screens are created, so the state is DOCUMENT_NEW whatever adding them did to
    // it. LayoutEditor::IsModified counts that as unsaved.
    m_context.documentState = DOCUMENT_NEW;
    return 0;
}
