#pragma once
// The property panel without its window: the grid's rows, the object they show, the
// dispatch of show, refresh and edit to the row set of the object's kind, and the
// button handlers. The panel window (CPropertyPanel) puts a grid view over it.
//
// The object shown is not owned: whoever deletes it first calls SetCurrent (the
// editor does, with null, before it deletes the object shown); an edit that arrives
// afterwards is refused in its row and changes nothing.

#include "Silvaro/PanelServices.h"
#include "common/widgets/PropertyGridModel.h"

#include <string>

class IProperty;

namespace silvaro {

// What a row's button does; kept in the row's tag.
enum class ButtonRole : int {
    None = 0,
    Colour,     // the colour chooser, then the row is edited with the colour
    Font,       // the font chooser, then the row is edited with the font
    ImageFile,  // the file chooser of a screen's background image
    ItemFile,   // the file chooser of an item's file: path, name, rows refreshed
    RichText,
    LineText,
    TimeSetting,
    Music,
    TimeDifference,  // a clock's time difference through its dialog
    ArriveTime,      // a countdown's arrival time through its dialog
};

class PanelCore {
public:
    explicit PanelCore(IPanelServices& services);
    PanelCore(const PanelCore&) = delete;
    PanelCore& operator=(const PanelCore&) = delete;

    propgrid::PropertyGridModel& Grid() { return m_grid; }
    IPanelServices& Services() { return m_services; }
    IProperty* Current() const { return m_current; }

    // IShowProperty
    bool ShowProperty(IProperty* object, int mask);
    void SetCurrent(IProperty* object);
    bool UpdateProperty(IProperty* object, int mask);

    // For the row sets.
    // The text of a key of module "Silvaro" in the active language (empty when none).
    static std::wstring Text(const wchar_t* key);
    // Offers an edit of `object` for consent: {origin, notification, row id, 0, 0}
    // passed to its OnNotify; answers the object's answer (0 accepts).
    static int Consult(IProperty* object, int notification, int rowId);
    // Tells the editor that an edit not offered for consent was stored.
    static void ReportStored(IProperty* object, int rowId);
    // Notification 4106 to the editor, sent or posted.
    static void NotifyEditor(bool post);
    // Shows the refusal text of `key` in the row (and a trace line).
    void Refuse(propgrid::PropertyRow& row, const wchar_t* key);
    // Puts a value back into a row after a refusal and shows why.
    void Restore(propgrid::PropertyRow& row, const propgrid::RowValue& value, const wchar_t* key);
    // True while the rows of one object are refreshed with another object of the
    // same kind (a change of selection, not a change of the object).
    bool Switching() const { return m_switching; }
    // Sets the Name row from the object's name.
    void ShowName(IProperty* object);
    // Writes a trace line of the panel at level 3.
    static void Trace(const char* text);

    // The grid's callbacks.
    void OnEdited(propgrid::PropertyRow& row);
    void OnButton(propgrid::PropertyRow& row);

private:
    void OnItemFileButton(IProperty* item);

    IPanelServices& m_services;
    propgrid::PropertyGridModel m_grid;
    IProperty* m_current = nullptr;
    int m_currentType = -1;
    int m_currentLayout = 0;
    bool m_switching = false;
};

// The item's name becomes the part of `path` after its last '/' or '\'; a path
// without either changes nothing.
void NameFromFilePath(PanelCore& panel, IProperty* item, const std::wstring& path);

}  // namespace silvaro
