#pragma once
// The editor's operations that build the solution's structure from the tree: the
// reaction to a new tree selection, creating a screen, programme or programme
// window below the selection with its generated name and player, screens from a
// list of rectangles, moving screens to given positions and adding a list of files
// to the first programme window.

#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/editor/FileKindClassifier.h"
#include "platform/Types.h"

#include <string>
#include <vector>

class SolutionTreeOps {
public:
    explicit SolutionTreeOps(EditorContext& context);

    // The tree's selection changed: the object becomes the current object and,
    // unless a history step selected it, the newest entry of the back history.
    int OnTreeSelectionChanged(IProperty* object);

    // Below the tree's selection: a screen under the solution, a programme under a
    // screen, a programme window under a programme; a programme window offers the
    // add-file menu. 0, or -1 with nothing changed.
    int CreateChildObject();

    // One screen per rectangle (left, top, right, bottom); 0, or -1 when a screen
    // player cannot be made (the screens made before stay).
    int CreateScreensFromRects(const std::vector<RECT>& rectangles);

    // One point per screen, in screen order; a position the screen refuses is put
    // back. -1, moving nothing, when the counts differ or while playing or loading.
    int ApplyScreenPositions(const std::vector<POINT>& points);

    // Adds every file whose extension names an item kind to the last programme
    // window of the first programme of the first screen, creating that programme
    // and window when missing. -1 without a solution or a screen.
    int AddFilesFromList(const std::vector<std::wstring>& paths);

    // The first screen's first programme with a programme window, made when
    // missing; null when it cannot be made.
    ProgramEntry* EnsureDefaultStructure();

private:
    ScreenEntry* NewScreen(const std::wstring& name, const RECT* area);
    ProgramEntry* NewProgram(ScreenEntry& screen);
    WindowEntry* NewWindow(ProgramEntry& program, const IScreenProperty* clampTo);
    void ScreensChanged();

    EditorContext& m_context;
    FileKindClassifier m_kinds;
};
