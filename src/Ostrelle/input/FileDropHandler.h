#pragma once
// Files dropped on the main window while it shows no solution: a solution file
// opens it; driver files make a new solution with one screen per driven area;
// content files make a new solution (with the driver files' screens, or with one
// screen) that plays them.

#include "Ostrelle/input/DroppedFileClassifier.h"

#include <string>
#include <vector>

class ILayoutControlInterface;
class IPhysicsScreenDataInterface;

namespace ostrelle {

class IDropActions {
public:
    // The editor's interface (released by the handler), or null.
    virtual ILayoutControlInterface* AcquireEditor() = 0;
    // A new reader of driver files (released by the handler), or null.
    virtual IPhysicsScreenDataInterface* AcquireScreenData() = 0;
    // One area per logic screen (the user setting PlayParameter/DriverWindowMode
    // exists with a value other than "true") rather than one per file.
    virtual bool AreasPerLogicScreen() = 0;
    // The editor now shows a solution: the frame marks it and rehosts the editor.
    virtual void EditorShown() = 0;

protected:
    ~IDropActions() = default;
};

struct DropPlace {
    int clientWidth = 0;
    int clientHeight = 0;
    int x = 0;  // the cursor in client coordinates
    int y = 0;
    bool showLayout = false;
};

struct DropResult {
    bool accepted = false;      // the drop was taken (place and state allowed it)
    bool editorCalled = false;  // an editor operation ran
    int openResult = 0;         // OpenSolutionFile's answer when a solution was dropped
};

DropResult HandleDroppedFiles(const std::vector<std::wstring>& files, const DropPlace& place,
                              const DroppedFileClassifier& classifier, IDropActions& actions);

}  // namespace ostrelle
