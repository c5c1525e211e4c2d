/*
 * Builds default names from counters that live with the parent: the context for screens, the
 * screen's entry for programmes and the programme's entry for windows, so numbering starts anew in
 * each parent.
 */
#include "Dunmoray/editor/ObjectNamer.h"

std::wstring ObjectNamer::Compose(const std::wstring& text, int counter)
{
    return text + L"[" + std::to_wstring(counter) + L"]";
}

std::wstring ObjectNamer::Text(const wchar_t* key) const
{
    return m_context.services ? m_context.services->Text(key) : std::wstring();
}

std::wstring ObjectNamer::NextScreenName()
{
    // With the counter at 1 and three screens open, the step to 2 is raised to 4; with the counter
    // at 5 the name gets 6.
    const int screens = static_cast<int>(m_context.screens.size());
    if (++m_context.screenNameCounter <= screens)
        m_context.screenNameCounter = screens + 1;
    return Compose(Text(L"IDS_LAYOUT_SCREENNAME"), m_context.screenNameCounter);
}

std::wstring ObjectNamer::NextProgramName(ScreenEntry& screen)
{
    return Compose(Text(L"IDS_LAYOUT_PROGRAMNAME"), ++screen.programNameCounter);
}

std::wstring ObjectNamer::NextWindowName(ProgramEntry& program)
{
    return Compose(Text(L"IDS_LAYOUT_PROGRAMWNDNAME"), ++program.windowNameCounter);
}
