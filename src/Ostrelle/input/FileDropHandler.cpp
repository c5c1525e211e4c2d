/*
 * Turns one drop into calls on the editor. The place is tested first, then the names are sorted
 * into three groups, and the groups choose one of three paths: a solution, content alone, or
 * driver files with optional content. Each path acquires the editor for itself and releases it
 * before returning, and EditorShown follows only an editor operation that answered 0.
 */
#include "Ostrelle/input/FileDropHandler.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/ScreenAreaReader.h"
#include "common/DataIterator.h"
#include "common/ILayoutControlInterface.h"
#include "common/IPhysicsScreenDataInterface.h"

namespace ostrelle {

namespace {

// The compact bar of the playing window is 95 high; below 131 no editor area exists.
constexpr int kMinimumDropHeight = 131;
// The longest name a dropped file may have; a longer one is left out whole (cut
// short it would name another file, or none).
constexpr size_t kMostDroppedName = 260;

// With a client of 800 by 600 the accepted points run from x 4 to 795 and from y 62 to 530; right
// and bottom are exclusive. At a height of exactly 131 the area would have no rows, hence the
// "<=".
bool Accepts(const DropPlace& place)
{
    if (place.clientHeight <= kMinimumDropHeight || place.showLayout)
        return false;
    // The area of the hosted editor window: from (4, 62), W - 8 wide and H - 131 high.
    const int right = kEditorLeft + place.clientWidth - kEditorWidthLess;
    const int bottom = kEditorTop + place.clientHeight - kEditorHeightLess;
    return place.x >= kEditorLeft && place.x < right && place.y >= kEditorTop && place.y < bottom;
}

// AddFiles with an iterator over the content file names.
void AddContent(ILayoutControlInterface& editor, const std::vector<std::wstring>& content)
{
    // The array holds bare pointers into the strings of `content`, so that vector must stay alive
    // and unchanged until AddFiles has returned.
    std::vector<const wchar_t*> names;
    names.reserve(content.size());
    for (const std::wstring& name : content)
        names.push_back(name.c_str());
    auto* iterator = CDataIterator<const wchar_t*>::Create(std::move(names));
    if (!iterator)
        return;
    editor.AddFiles(iterator);
    iterator->Release();
}

}  // namespace

DropResult HandleDroppedFiles(const std::vector<std::wstring>& files, const DropPlace& place,
                              const DroppedFileClassifier& classifier, IDropActions& actions)
{
    DropResult result;
    if (!Accepts(place))
        return result;
    result.accepted = true;

    std::vector<std::wstring> solutions, drivers, content;
    for (const std::wstring& file : files) {
        if (file.size() > kMostDroppedName)
            continue;
        switch (classifier.Classify(file)) {
        case DroppedFileKind::Solution:
            solutions.push_back(file);
            break;
        case DroppedFileKind::DriverFile:
            drivers.push_back(file);
            break;
        case DroppedFileKind::Content:
            content.push_back(file);
            break;
        case DroppedFileKind::Other:
            break;
        }
    }

    // A solution wins over everything else in the drop: only the first one is opened, and further
    // solutions, driver files and content are ignored.
    if (!solutions.empty()) {
        ILayoutControlInterface* editor = actions.AcquireEditor();
        if (!editor)
            return result;
        result.editorCalled = true;
        // An openResult of 0 means success only together with editorCalled, because 0 is also its
        // value when no editor was acquired.
        result.openResult = editor->OpenSolutionFile(solutions.front().c_str());
        if (result.openResult == 0)
            actions.EditorShown();
        editor->Release();
        return result;
    }

    if (drivers.empty()) {
        if (content.empty())
            return result;
        ILayoutControlInterface* editor = actions.AcquireEditor();
        if (!editor)
            return result;
        result.editorCalled = true;
        // The content goes in only after the new solution exists and the frame has been told of
        // it; if the solution could not be made, the files are not added.
        if (editor->NewSolutionWithScreen() == 0) {
            actions.EditorShown();
            AddContent(*editor, content);
        }
        editor->Release();
        return result;
    }

    // The areas of all driver files collect in this one list, in the order of the drop. A file for
    // which no reader is available adds nothing and does not stop the others.
    std::vector<RECT> areas;
    const bool perScreen = actions.AreasPerLogicScreen();
    for (const std::wstring& driver : drivers) {
        IPhysicsScreenDataInterface* reader = actions.AcquireScreenData();
        if (!reader)
            continue;
        AppendDriverFileAreas(*reader, driver, perScreen, areas);
        reader->Release();
    }
    ILayoutControlInterface* editor = actions.AcquireEditor();
    if (!editor)
        return result;
    // The list is moved into the iterator, so `areas` must not be read after this.
    auto* rects = CDataIterator<RECT>::Create(std::move(areas));
    if (rects) {
        result.editorCalled = true;
        if (editor->CreateScreensFromRects(rects) == 0) {
            actions.EditorShown();
            // The content needs the screens just created, so it is added only when
            // CreateScreensFromRects answered 0.
            if (!content.empty())
                AddContent(*editor, content);
        }
        rects->Release();
    }
    editor->Release();
    return result;
}

}  // namespace ostrelle
