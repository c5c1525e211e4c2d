#pragma once
// Which items of the main window's system menu are enabled and checked, from the
// window's state. Greyed means not enabled.
//
//   disabled window        every item greyed (always on top still shows its check)
//   always on top          enabled, checked while the window stays on top
//   show / hide players    both greyed while playing; otherwise the one that would do
//                          nothing is greyed (show while shown, hide while hidden)
//   restore                enabled when the window is maximised or minimised
//   maximise               greyed when maximised or while playing
//   minimise               greyed when minimised

namespace ostrelle {

struct SystemMenuFlags {
    bool topMost = false;
    bool disabled = false;
    bool playing = false;
    bool playerWindowsHidden = false;
    bool minimised = false;
    bool maximised = false;
};

struct SystemMenuItemState {
    bool enabled = false;
    bool checked = false;
    friend bool operator==(const SystemMenuItemState&, const SystemMenuItemState&) = default;
};

class SystemMenuRules {
public:
    explicit SystemMenuRules(const SystemMenuFlags& flags) : m_flags(flags) {}

    // The state of one of the six system-menu commands; an id that is not one of
    // them answers enabled and unchecked.
    SystemMenuItemState State(int id) const;

private:
    bool Enabled(int id) const;

    SystemMenuFlags m_flags;
};

}  // namespace ostrelle
