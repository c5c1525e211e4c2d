/*
 * Copies the editor's playing state before the release, since the interface is not used after it.
 */
#include "Ketteril/EditorPlayback.h"

#include "common/SupportHelpers.h"

namespace ketteril {

bool IsEditorPlaying()
{
    ILayoutControlInterface* editor = GetLayoutControlInterface();
    if (!editor)
        return false;
    const bool playing = editor->IsPlaying47();
    editor->Release();
    return playing;
}

}  // namespace ketteril
