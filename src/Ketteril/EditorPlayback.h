#pragma once
// Whether the solution editor is playing a solution; the language cannot be changed
// during playback.

namespace ketteril {

// Asks the solution editor (ILayoutControlInterface) and releases it again. False
// when the editor is not loaded.
bool IsEditorPlaying();

}  // namespace ketteril
