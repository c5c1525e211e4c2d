#pragma once
// The cell design of a module: the smallest repeating unit of the module, one pixel,
// drawn as a square of 256 x 256 design pixels that stands for a physical square of
// the cell size (tenths of a millimetre). The user places lamps of the lamp library
// on it (their size in tenths of a millimetre becomes design pixels by the cell
// size), moves, deletes and selects them, joins LEDs of one colour into parallel
// groups and gives the cell a background picture. This class holds all of that apart
// from the dialog that shows it; the dialog turns mouse and keys into the calls below.
//
// A lamp file is read once into the lamp image cache (in order of first use); each
// LED names its cache entry. OK (Commit) renumbers the LEDs, drops the cache entries
// no LED uses any more and points the LEDs at the new numbers.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tesmara {

// One lamp of the lamp library: its picture file (a name in the lamp folder), its
// size in tenths of a millimetre, its colour (0 red, 1 green, 2 blue) and attribute.
struct CellLamp {
    std::wstring fileName;
    int32_t xLen = 0, yLen = 0;
    int32_t rgbType = 0;
    int32_t controlAttribute = -1;
};

struct CellLedRecord {
    uint16_t width = 0, height = 0;            // 0.1 mm
    uint16_t pixelWidth = 0, pixelHeight = 0;  // design pixels
    uint16_t index = 0;                        // place in the cell
    uint16_t colourType = 0;                   // 0 red, 1 green, 2 blue
    uint16_t x = 0, y = 0;                     // left and top edge in design pixels
    uint16_t group = 0;                        // parallel group, 0 none
    uint16_t controlAttribute = 0;
    uint16_t cacheIndex = 0;  // entry of the lamp image cache
    uint8_t created = 0, selected = 0, labelShown = 0;
    std::wstring fileName;
    int32_t reserved = -1;
    bool operator==(const CellLedRecord&) const = default;
};

struct LampCacheEntry {
    uint16_t kind = 1;
    uint16_t index = 0;
    std::string bytes;  // the whole lamp file
    std::wstring fileName;
    bool operator==(const LampCacheEntry&) const = default;
};

struct CellBackgroundRecord {
    uint16_t kind = 0;
    uint16_t id = 0xFFFF;
    std::string bytes;      // the whole picture file
    std::wstring fileName;  // without folder
    bool operator==(const CellBackgroundRecord&) const = default;
};

class CellModel {
public:
    static constexpr int kDesignPixels = 256;
    static constexpr uint16_t kMinCellSize = 10, kMaxCellSize = 1000;
    static constexpr uint16_t kInitialCellSize = 100, kDefaultDesignCellSize = 80;
    static constexpr const wchar_t* kDefaultBackgroundName = L"moduledesign_bkground.bmp";

    // What an operation tells the user; the dialog shows the text of it.
    enum class Message {
        None,
        CellSizeRange,   // "Cell Size in 1.0~100.0(mm)"
        CheckCellSize,   // "please check cell size."
        ChooseCell,      // "please choose a cell."
        ChooseLight,     // "please choose a light."
        LampMissing,     // the lamp file's path, then "\" does not exist."
        SelectLed,       // "Please select a LED."
        MergeTooFew,     // "Parallel LED is than the sum of the one."
        MergeColours,    // "Parallel LED must be the same color type."
        SeparateNone,    // "Paiallel LED is than the sum of the zero."
        EmptyCell,       // "Invalid The first of Cell."
        OpenFailed       // "open failed"
    };
    struct Outcome {
        Message message = Message::None;
        std::wstring path;  // the file a LampMissing message names
        bool operator==(const Outcome&) const = default;
    };
    enum class Direction { Up, Down, Left, Right };

    // The library is walked anew whenever it is needed (empty: no library);
    // `lampFolder` holds the lamp pictures (of `lampFolders` the first that has a
    // lamp's picture), `defaultBackground` is the module designer's default cell
    // picture.
    using LampLibrary = std::function<std::vector<CellLamp>()>;
    CellModel(LampLibrary library, std::filesystem::path lampFolder, std::filesystem::path defaultBackground);
    CellModel(LampLibrary library, std::vector<std::filesystem::path> lampFolders,
              std::filesystem::path defaultBackground);

    // trunc(tenths / cellSize x 256): a length in tenths of a millimetre in design pixels.
    static uint16_t ToPixels(uint32_t tenths, uint16_t cellSize);

    // Empties the design (LEDs, clipboard, cache, background, selection state):
    // cell 1 current, cell size 100.
    void Reset();
    // Reads the default background into the background record; false when it
    // cannot be read (the record then stays empty).
    bool LoadDefaultBackground();
    // The default cell of a module pixel with these colours (one per LED): reset,
    // default background, cell size 80 and one LED per colour with the last lamp of
    // its colour in the library, at fixed places (none for more than four); false
    // when a lamp file cannot be read (that LED is left out).
    bool LoadCellDesign(const std::vector<uint16_t>& colours);
    // LED positions: every LED outside a parallel group counts one, every group one.
    uint32_t CountInvalidCells() const;

    // The library's lamp names of one colour, in library order.
    std::vector<std::wstring> LampNames(int colourType) const;
    // The first lamp of the colour with this name.
    std::optional<CellLamp> FindLamp(int colourType, const std::wstring& name) const;

    // The text of the cell-size field: a number from 1.0 to 100.0 (of its first nine
    // characters) becomes the cell size in tenths, truncated; the LEDs keep their place
    // and physical size and get new pixel sizes.
    Outcome SetCellSizeText(const std::wstring& text);
    // Appends the named lamp of the colour at (0, 0) and clears every selection.
    Outcome AddLamp(int colourType, const std::wstring& chosen);

    // The mouse on the cell, in design pixels from the cell's top left corner. A
    // press selects (Ctrl toggles) the first LED under the point; a drag moves the
    // pressed LED or the whole selection; a release on one of several selected LEDs
    // that did not move selects that LED alone. False when the point is outside the cell.
    bool Press(int x, int y, bool ctrl);
    bool Drag(int x, int y);
    void Release(int x, int y);
    void ClearSelection();
    // The arrow keys: every selected LED one pixel, none when any is at the edge.
    bool Nudge(Direction direction);

    // Deletes the selected LEDs; parallel groups left with one LED dissolve and the
    // rest are numbered 1, 2, ... again.
    Outcome DeleteSelected();
    Outcome MergeSelected();
    Outcome SeparateSelected();
    // Shows or hides the labels of every LED (the show-information flag).
    void ToggleLabels();
    bool LabelsShown() const { return m_showInfo; }

    void CopyCell();
    // Replaces the cell by the copied one; nothing when nothing was copied.
    bool PasteCell();

    // The cell picture: the whole file and its name (without folder).
    void SetBackground(std::string bytes, const std::wstring& fileName);

    // OK: the LEDs renumbered and the cache compacted; EmptyCell for an empty cell.
    Outcome Commit();

    uint16_t CellSize() const { return m_cellSize; }
    int CurrentCell() const { return m_currentCell; }
    const std::vector<CellLedRecord>& Leds() const { return m_leds; }
    const std::vector<LampCacheEntry>& Cache() const { return m_cache; }
    const CellBackgroundRecord& Background() const { return m_background; }
    size_t SelectedCount() const;
    // The LED the information fields describe: the first selected one after a press
    // that hit an LED.
    const CellLedRecord* InfoLed() const;
    const std::filesystem::path& LampFolder() const { return m_lampFolders.front(); }

private:
    // The cache entry of a lamp file, read on first use; none when the file cannot be read.
    std::optional<uint16_t> CacheLamp(const std::wstring& fileName);
    CellLedRecord MakeLed(const CellLamp& lamp, uint16_t colourType, uint16_t cacheIndex) const;
    bool Hits(const CellLedRecord& led, int x, int y) const;
    // Groups of the unselected LEDs: single members leave, the rest numbered 1, 2, ...
    // by their old numbers; the number of groups left.
    uint16_t RebuildGroupsOfUnselected();
    void SetLabels(bool shown);

    LampLibrary m_library;
    std::vector<std::filesystem::path> m_lampFolders;  // never empty
    std::filesystem::path m_defaultBackground;

    uint16_t m_cellSize = kInitialCellSize;
    int m_currentCell = 0;
    std::vector<CellLedRecord> m_leds;
    std::optional<std::vector<CellLedRecord>> m_clipboard;
    std::vector<LampCacheEntry> m_cache;
    CellBackgroundRecord m_background;
    bool m_showInfo = false;

    // The mouse: the pressed LED, the last position, the press hit an LED, the press
    // hit one of several selected LEDs, the selection was dragged since.
    size_t m_currentLed = 0;
    int m_lastX = 0, m_lastY = 0;
    bool m_hit = false;
    bool m_pressedOnSelected = false;
    bool m_moved = false;
};

}  // namespace tesmara
