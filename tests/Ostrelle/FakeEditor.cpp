/*
 * Each override here first appends its entry to calls and then answers from a field the test can
 * set, or with a fixed 0 for Preview and AddFiles. Arguments worth checking are kept in separate
 * fields instead of in the entry, except for the index of a recent solution. Because queries are
 * recorded too, the list also shows how often the caller polled the state.
 */
#include "FakeEditor.h"

#include <algorithm>

int FakeEditor::Count(const std::string& name) const
{
    // Matches whole entries only: after OpenRecentSolution(2) the list holds
    // "OpenRecentSolution:2", so counting "OpenRecentSolution" gives 0.
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

int FakeEditor::NewSolutionWithScreen()
{
    calls.push_back("NewSolutionWithScreen"); return newResult;
}

int FakeEditor::CreateScreensFromRects(IDataIteratorInterface<RECT>* rects)
{
    calls.push_back("CreateScreensFromRects"); if (rects && rects->MoveFirst()) do { createdRects.push_back(rects->GetData()); } while (rects->MoveNext()); return createResult;
}

int FakeEditor::OpenSolutionFile(const wchar_t* path)
{
    // A null path is stored as an empty string, since a std::wstring must not be assigned from a
    // null pointer.
    calls.push_back("OpenSolutionFile"); openedPath = path ? path : L""; return openResult;
}

int FakeEditor::Save()
{
    calls.push_back("Save"); return saveResult;
}

int FakeEditor::OpenRecentSolution(int index)
{
    calls.push_back("OpenRecentSolution:" + std::to_string(index)); return recentResult;
}

int FakeEditor::Preview(IProperty* object)
{
    // Only the pointer is kept, for comparison by identity; nothing here extends the object's
    // life.
    calls.push_back("Preview"); previewed = object; return 0;
}

int FakeEditor::AddFiles(IDataIteratorInterface<const wchar_t*>* files)
{
    // Each name is copied into a std::wstring, so the results remain readable after the caller's
    // buffers are gone.
    calls.push_back("AddFiles"); if (files && files->MoveFirst()) do { addedFiles.push_back(files->GetData()); } while (files->MoveNext()); return 0;
}

bool FakeEditor::CanGoBack()
{
    calls.push_back("CanGoBack"); return canGoBack;
}

bool FakeEditor::CanGoForward()
{
    calls.push_back("CanGoForward"); return canGoForward;
}

bool FakeEditor::CanGoUp()
{
    calls.push_back("CanGoUp"); return canGoUp;
}

bool FakeEditor::IsExplorerShown()
{
    calls.push_back("IsExplorerShown"); return explorerShown;
}

bool FakeEditor::IsPropertyPanelShown()
{
    calls.push_back("IsPropertyPanelShown"); return propertyShown;
}

bool FakeEditor::CanPlay()
{
    calls.push_back("CanPlay"); return canPlay;
}

bool FakeEditor::CanPreview()
{
    calls.push_back("CanPreview"); return canPreview;
}

bool FakeEditor::IsPlaying()
{
    calls.push_back("IsPlaying"); return playing;
}

bool FakeEditor::IsPaused()
{
    calls.push_back("IsPaused"); return paused;
}

int FakeEditor::GetCurrentScreenIndex()
{
    calls.push_back("GetCurrentScreenIndex"); return screenIndex;
}

const wchar_t* FakeEditor::GetScreenName(int index)
{
    (void)index; calls.push_back("GetScreenName"); return hasScreenName ? m_screenName.c_str() : nullptr;
}

bool FakeEditor::HasSolution()
{
    calls.push_back("HasSolution"); return hasSolution;
}

bool FakeEditor::IsModified()
{
    calls.push_back("IsModified"); return modified;
}
