#pragma once
// The editor's add-file commands: each lets the operator choose files of one kind
// and adds every chosen file to the selected programme window, in the order the
// dialog lists them; a file that cannot be added does not stop the others. The
// video-input command adds one video input without a dialog. Then the quick page of
// each new item opens in turn, in the order they were added.

#include "Dunmoray/editor/EditorContext.h"

class AddFileCommands {
public:
    static constexpr int kOfficeFiles = 32772;
    static constexpr int kPictureFiles = 32778;
    static constexpr int kMediaFiles = 32779;
    static constexpr int kTextFiles = 32780;
    static constexpr int kVideoInput = 32781;
    static constexpr int kFlashFiles = 32782;

    explicit AddFileCommands(EditorContext& context) : m_context(context) {}

    // True when the id is one of the commands above.
    static bool Handles(int command);
    // The number of items added; -1 for an id that is not an add-file command.
    int Run(int command);

private:
    EditorContext& m_context;
};
