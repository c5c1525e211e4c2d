#pragma once
// What the quick-setting pages ask of the world outside the page: the choosers
// behind the colour, font and file buttons and the editor dialogs behind the
// programme's schedule and music buttons. Behind one interface, so that the pages
// run in the tests with choosers that answer at once.

#include "platform/Types.h"
#include "platform/WinRecords.h"

#include <optional>
#include <string>

class IProperty;
class QWidget;

namespace ebbrel {

enum class QuickEditor {
    TimingSchedule,   // a programme in play mode "Timing"
    InsertSchedule,   // a programme in play mode "Insert"
    BackgroundMusic,  // a programme's music list
    RichText,         // a text item's contents
};

class IQuickServices {
public:
    virtual std::optional<COLORREF> ChooseColour(QWidget* parent, COLORREF initial) = 0;
    virtual std::optional<LOGFONTW> ChooseFont(QWidget* parent, const LOGFONTW& initial) = 0;
    // `filter` in the stored form "Text(*.a;*.b)|*.a;*.b||"; `initial` may be empty.
    virtual std::optional<std::wstring> ChooseFile(QWidget* parent, const std::wstring& filter,
                                                   const std::wstring& initial) = 0;
    // Runs the editor dialog modally on the object; false when there is none.
    virtual bool OpenEditor(QWidget* parent, QuickEditor kind, IProperty* object) = 0;
    // Opens a file with the desktop's program for it; false when it cannot.
    virtual bool OpenWithDesktop(const std::wstring& path) = 0;

protected:
    ~IQuickServices() = default;
};

}  // namespace ebbrel
