#pragma once
// The receiving-card connection chart of one screen, without its window: a grid of
// H x V places, each a receiving card on port P0 or P1 or an empty place, numbered
// per port in the order the network cable runs through them. The chart numbers the
// cards by one of eight cable layouts or by clicks, changes the port, size and
// number of chosen places, and checks the numbering into the two port lists that
// exporting and sending take.
//
// Places are addressed as (row, column), both from 1, as on the grid below its
// header row and column.

#include "Vesperon/model/ReceivingCardCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesperon {

struct ChartPlace {
    int row = 0;
    int column = 0;
    bool operator==(const ChartPlace&) const = default;
};

// The chart's default box driver: the box every card carries unless it has its own.
struct ChartDefaultBox {
    std::wstring path;
    std::wstring name;
    int32_t width = 0;
    int32_t height = 0;
    std::shared_ptr<const design::BoxDesignRecord> design;  // null until one is loaded
};

// A box driver of its own that cards carry; `index` is its place in the list.
struct BoxDriverEntry {
    std::string designKey;
    int32_t index = 0;
    std::wstring path;
};

// How cards back each other up when the screen is exported (none, one card, two on
// the same port, two on different ports).
enum class BackupMode { None = 0, SingleCard = 1, DualSamePort = 2, DualDifferentPorts = 3 };

class ConnectionChart {
public:
    static constexpr int kMaxVertical = 2048;
    static constexpr int kMaxNumber = 4096;
    static constexpr size_t kMaxCardsPerPort = 239;
    static constexpr int kLayoutCount = 8;

    // The results of Validate, as the user is told them.
    enum Validation : int {
        kValid = 0,
        kNoDefaultBox = 1,
        kTooSmall = 2,
        kP0OffsetFailed = 3,
        kP1OffsetFailed = 4,
        kMissingPlace = 5,
        kCardCount = 6,
        kP0Order = 7,
        kP1Order = 8,
    };

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }

    // The place's record, or null outside the chart or where none was made.
    ReceivingCardCell* At(ChartPlace place);
    const ReceivingCardCell* At(ChartPlace place) const;

    // New sizes: places beyond them are dropped with their own boxes; every place
    // without a record gets one on `newCardPort` (number 1, or 0 on an empty place)
    // with the default box's size. Existing places stay as they are.
    void Resize(int columns, int rows, uint16_t newCardPort);

    // Makes `box` (read from `path`) the default box; cards with the default box take
    // its size where theirs differs.
    void SetDefaultBox(const std::wstring& path, std::shared_ptr<const design::BoxDesignRecord> box);
    const ChartDefaultBox& DefaultBox() const { return m_defaultBox; }

    // Numbers the cards of `port` 1, 2, ... in the order of `layout` (0 to 7); other
    // places keep their numbers.
    void ApplyConnectionLayout(uint16_t port, int layout);
    // The places of `layout` in the order it visits them, for cards of `port`.
    std::vector<ChartPlace> LayoutOrder(uint16_t port, int layout) const;

    // Click numbering: switched on, every mark is cleared and the next click number
    // is `startNumber` (1 when it is 0).
    void SetClickNumbering(bool on, int startNumber);
    bool ClickNumbering() const { return m_clickNumbering; }
    // A click on `place`: a card not yet marked takes the next click number. True
    // when it did.
    bool Click(ChartPlace place);

    // Width or height for the chosen places: an empty place takes any value, a card
    // one from 1 to its box's size. False when a card refused the value (it keeps its
    // own; those that took it keep theirs).
    bool SetWidth(const std::vector<ChartPlace>& places, int32_t value);
    bool SetHeight(const std::vector<ChartPlace>& places, int32_t value);
    // The number of a card (not an empty place), 0 to 4096. True when it changed.
    bool SetNumber(ChartPlace place, int number);
    // The port of the chosen places (see the rules in the source).
    void SetPort(const std::vector<ChartPlace>& places, uint16_t port);

    // The box driver of the chosen cards (empty places are skipped): a box whose
    // design key is the default box's turns them back to default cards; another gives
    // them `box` as their own, with the entry of `designKey` in the box driver list,
    // added with `path` when there is none. The cards take the box's size. The places
    // that changed.
    std::vector<ChartPlace> ChangeBoxDriver(const std::vector<ChartPlace>& places,
                                            std::shared_ptr<const design::BoxDesignRecord> box,
                                            const std::string& designKey, const std::wstring& path);
    // The box driver entry of `designKey`, or null.
    const BoxDriverEntry* FindBoxDriver(const std::string& designKey) const;
    // Each mode's command switches it on, or off when it is on.
    void ToggleBackupMode(BackupMode mode);
    BackupMode Backup() const { return m_backup; }

    // Checks the chart and fills the port lists sorted by number, each card with its
    // offsets; with `wrap` negative offsets are stored as the cards take them.
    int Validate(bool wrap);
    const std::vector<ReceivingCardCell>& PortList(uint16_t port) const { return port == kPortP1 ? m_p1 : m_p0; }

    std::vector<BoxDriverEntry>& BoxDrivers() { return m_boxDrivers; }
    const std::vector<BoxDriverEntry>& BoxDrivers() const { return m_boxDrivers; }

    // The name, width and height of the box a card carries (its own or the default).
    std::wstring BoxName(const ReceivingCardCell& cell) const;
    int32_t BoxWidth(const ReceivingCardCell& cell) const;
    int32_t BoxHeight(const ReceivingCardCell& cell) const;

    // An optional "-" and digits only; "" and "-" give 0; anything else nothing.
    static std::optional<int32_t> ParseSignedInteger(std::wstring_view text);

private:
    size_t Index(ChartPlace place) const;
    bool Inside(ChartPlace place) const;
    bool SetSize(const std::vector<ChartPlace>& places, int32_t value, bool width);
    bool ComputeCardOffset(ChartPlace place, bool wrap, ReceivingCardCell& card) const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::optional<ReceivingCardCell>> m_places;  // row by row
    ChartDefaultBox m_defaultBox;
    bool m_clickNumbering = false;
    int m_nextClickNumber = 1;
    BackupMode m_backup = BackupMode::None;
    std::vector<ReceivingCardCell> m_p0;
    std::vector<ReceivingCardCell> m_p1;
    std::vector<BoxDriverEntry> m_boxDrivers;
};

}  // namespace vesperon
