#pragma once
// What the new-box page offers and checks: the display choices of the plug-in's
// Config.xml, every controller board of the board catalogue, and the checks that
// the page's entries pass before a box is made from them.
//
//   Config.xml  main / FrameGHz / Item (frame rate)   OutputGrayLevel / Item
//               FlushGHz@id (frame rate) / Item (refresh rate)
//               OutputShiftGHz / Item@val (the last such element counts)

#include "Caltrin/model/BoxRecords.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace caltrin {

struct DisplayChoices {
    std::vector<std::pair<std::wstring, uint16_t>> frameRates;  // text, number
    std::map<uint16_t, std::vector<std::wstring>> refreshRates; // by frame rate
    std::vector<std::wstring> greyLevels;
    std::vector<std::pair<std::wstring, std::wstring>> shifts;  // text, val
};

// The page's entries; -1 for a list without a selection.
struct NewBoxEntries {
    std::wstring name;
    std::vector<HubRecord> hubs;  // of the chosen HUB file
    std::wstring boardName;       // the chosen catalogue name ("" for none)
    int lockIndex = 0;
    int frameRate = -1, greyLevel = -1, refreshRate = -1;
    std::wstring shiftVal;        // "" for no selection
};

// The page's result for the panel.
struct NewBoxParameters {
    uint16_t boxLock = 0, frameRate = 60, outputGreyLevel = 1, refreshFrequency = 120, outputShift = 120;
    std::wstring boxName;
    BoardRecord board;
    std::wstring hubFile;
    std::vector<HubRecord> hubs;
};

class NewBoxSettings {
public:
    // Empty lists for a missing or unreadable file.
    static DisplayChoices ReadDisplayChoices(const std::wstring& path);
    // Every MCB of the catalogue in file order; reading stops at a board with a
    // missing element (the boards before it stay). False when the file is unreadable.
    static bool ReadBoards(const std::wstring& path, std::vector<BoardRecord>& boards);
    // The first message of the checks, in the page's order, or "" when the entries
    // pass; then `out` holds the result (the board is the first of that name).
    static std::wstring Check(const NewBoxEntries& entries, const std::vector<BoardRecord>& boards,
                              NewBoxParameters& out);
};

}  // namespace caltrin
