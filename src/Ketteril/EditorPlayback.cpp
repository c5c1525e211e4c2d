#include "Ketteril/EditorPlayback.h"

#include "common/SupportHelpers.h"

namespace ketteril {

namespace {

// The editor's interface gets its table of operations with the editor plug-in;
// until it declares IsPlaying there is nothing to ask, and the editor counts as not
// playing (as when it is not loaded).
template <typename Editor>
bool AskIsPlaying(Editor* editor)
{
    if constexpr (requires { editor->IsPlaying(); })
        return editor->IsPlaying();
    else
        return false;
}

}  // namespace

bool IsEditorPlaying()
{
    ILayoutControlInterface* editor = GetLayoutControlInterface();
    if (!editor)
        return false;
    const bool playing = AskIsPlaying(editor);
    editor->Release();
    return playing;
}

}  // namespace ketteril
