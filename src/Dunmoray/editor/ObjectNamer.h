#pragma once
// Generated names of new screens, programmes and programme windows: a language text
// followed by "[%d]" with a counter. Counters only grow, so deleting objects leaves
// gaps; the screen counter never gives a number at or below the screen count.

#include "Dunmoray/editor/EditorContext.h"

#include <string>

class ObjectNamer {
public:
    explicit ObjectNamer(EditorContext& context) : m_context(context) {}

    std::wstring NextScreenName();
    std::wstring NextProgramName(ScreenEntry& screen);
    std::wstring NextWindowName(ProgramEntry& program);

    static std::wstring Compose(const std::wstring& text, int counter);

private:
    std::wstring Text(const wchar_t* key) const;

    EditorContext& m_context;
};
