/*
 * Empties the editor in a fixed order: with the loading flag up, the views and shared pointers let
 * go first, then the screens are deleted from the last to the first, then the presentations close;
 * Close runs this before it destroys the solution object.
 */
#include "Dunmoray/editor/SolutionCloser.h"

#include "Dunmoray/editor/EntryRemover.h"
#include "common/content/ISlideShowPlayInterface.h"

#include <utility>

void SolutionCloser::DropContent()
{
    // What the views report while they let go (a tree losing its selection) is not
    // an edit and selects nothing.
    const bool wasLoading = std::exchange(m_context.loading, true);
    if (m_context.explorer)
        m_context.explorer->ForgetObjects();
    if (m_context.tree)
        m_context.tree->Clear();
    m_context.history.Clear();
    m_context.clipboard.Clear();
    m_context.preview = nullptr;
    m_context.current = nullptr;
    if (m_context.players)
        m_context.players->SetSelectedPlayer(nullptr);

    ISolutionTreeMgr* tree = std::exchange(m_context.tree, nullptr);  // cleared as a whole
    EntryRemover remover(m_context);
    while (!m_context.screens.empty())
        remover.DeleteScreen(*m_context.screens.back());
    m_context.tree = tree;
    if (ISlideShowPlayInterface* slides = m_context.services ? m_context.services->SlideShow() : nullptr) {
        slides->CloseAllPresentations();
        slides->ClearPresentations();
        slides->Release();
    }
    // The earlier value comes back, not false: SolutionDocument::Load calls this with loading
    // already true and still has work to do under it.
    m_context.loading = wasLoading;
}

void SolutionCloser::Close()
{
    DropContent();
    if (m_context.services && m_context.solution)
        m_context.services->ForgetProperty(m_context.solution.get());
    m_context.solution.reset();
}
