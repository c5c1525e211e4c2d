#pragma once
// What the property panel asks of the world outside its rows, behind one interface so
// that the rows and their handlers run without windows in the tests:
//  - the choosers behind the colour, font and file buttons;
//  - the editor dialogs behind the button rows (rich text, single-line text, the
//    programme's schedules and background music, the clock's time difference, the
//    countdown's arrival time): OpenEditor answers true when a dialog ran and closed,
//    so that the panel refreshes the rows; false when there is none for that row. The
//    programme's dialogs (its two schedules, its music list) and the time-difference
//    and arrival-time dialogs answer true only when closed with OK (Cancel changes
//    nothing, so the rows stay as they are and the solution is not changed).

#include "platform/Types.h"
#include "platform/WinRecords.h"

#include <optional>
#include <string>

class IProperty;

namespace silvaro {

enum class EditorKind {
    RichText,        // a text item's content
    LineText,        // a single-line text item's content
    TimingSchedule,  // a programme in play mode "Timing"
    InsertSchedule,  // a programme in play mode "Insert"
    BackgroundMusic, // a programme's music list
    TimeDifference,  // a clock
    ArriveTime,      // a countdown
};

class IPanelServices {
public:
    virtual std::optional<COLORREF> ChooseColour(COLORREF initial) = 0;
    virtual std::optional<LOGFONTW> ChooseFont(const LOGFONTW& initial) = 0;
    // `filter` in the stored form "Text(*.a;*.b)|*.a;*.b||".
    virtual std::optional<std::wstring> ChooseFile(const std::wstring& filter) = 0;
    virtual bool OpenEditor(EditorKind kind, IProperty* object) = 0;

protected:
    ~IPanelServices() = default;
};

}  // namespace silvaro
