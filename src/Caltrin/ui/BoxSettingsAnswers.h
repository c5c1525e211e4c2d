#pragma once
// The box designer's answers to the box settings page: the box built from the page's
// record (notification 7), a box file opened and described in the record (9), the
// open box's scan rows (24), and the box laid out along the record's plug
// connections (25). The page's display values are kept here; they
// go into the open box's header as well.
//
// A box made from a record is handed to the panel (`showNew`), which shows it as a
// new, unsaved box; a failed build leaves the open box as it was.

#include "Caltrin/model/BoxDocument.h"
#include "Caltrin/model/BoxSettingsRecord.h"
#include "Caltrin/model/DisplayParameterSettings.h"

#include <functional>
#include <string>

namespace caltrin {

class CanvasView;

class BoxSettingsAnswers {
public:
    struct Panel {
        std::function<bool()> hasBox;                   // a box is open
        std::function<const CanvasView&()> view;        // the canvas's zoom for the placement
        std::function<void(BoxDocument)> showNew;       // shows a box made here
        std::function<bool(const std::wstring&)> open;  // opens a box file as the panel's Open does
        std::function<std::wstring()> boardCatalogue;   // the module folder's CMBConfig.xml
    };

    BoxSettingsAnswers(BoxDocument& doc, Panel panel) : m_doc(doc), m_panel(std::move(panel)) {}

    // Notification 7: as 25, with the module grid of the record's numbers and
    // connection mode, then the record's out fields from the box; -1 when no box
    // exists after it.
    int BuildFromRecord(BoxSettingsRecord* record);
    // Notification 9: opens the record's box file as Open does (unsaved work is
    // offered for saving first) and fills the record with the box's settings; 0, or
    // -1 when the file was not opened (the open box then stays).
    int LoadIntoRecord(BoxSettingsRecord* record);
    // Notification 24: the scan rows of the open box; 0 without a box.
    int ScanCount() const;
    // Notification 25: the record's display values into the box; unless its base
    // parameters are fixed, a new box named by the record with its HUB file and the
    // module file laid out along the plug connections. 0 when applied, 1 when the
    // board catalogue cannot be read, 2 when the HUB file cannot, 3 for a plug the
    // HUB board lacks, else the module placement's code; the box stays on failure.
    int ApplyConnectionLayout(const BoxSettingsRecord* record);

    // The display values the box settings page gave the box last.
    const BoxDisplayValues& DisplayValues() const { return m_display; }

private:
    // Reads the board catalogue and takes the record's display values: 0, -1 without
    // a record, 1 when the catalogue cannot be read.
    int TakeRecord(const BoxSettingsRecord* record, BoardRecord& board);
    void TakeDisplayValues(const BoxSettingsRecord& record);
    // A new box of the record's name and HUB file whose modules `place` lays out;
    // shown when both succeed (0), else 2 or the placement's code and the box stays.
    int RebuildFromRecord(const BoxSettingsRecord& record, const BoardRecord& board,
                          const std::function<int(BoxLayout&, int zoom, float quarterZoom)>& place);

    BoxDocument& m_doc;
    Panel m_panel;
    BoxDisplayValues m_display;
};

}  // namespace caltrin
