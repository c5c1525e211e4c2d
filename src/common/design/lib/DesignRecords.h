#pragma once
// The value records of the design files: a physical screen's line boards and logic
// screens, the boxes placed on a screen and the box designs embedded in the files.
// Most numeric fields carry what the design tools wrote; they are named by their
// place in the record (sParamN 16 bits, lParamN 32 bits, byParamN 8 bits).
//
// Loaded data is immutable and shared: a data object holds its records through a
// shared pointer, and every recordset it hands out shares the same records (and the
// byte blocks inside them). A recordset therefore stays valid after the data object
// is reloaded or released; nothing is copied per query.

#include "common/design/DesignRecordsets.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace design {

// A byte block read from a file (template image, picture, value block). Null: none.
using Block = std::shared_ptr<const std::vector<uint8_t>>;

inline uint32_t BlockLength(const Block& block) { return block ? static_cast<uint32_t>(block->size()) : 0; }

// The 24-character name buffers: 23 characters and the terminator.
using NameBuffer = std::array<wchar_t, 24>;

struct MCBSocketRecord {
    std::wstring strName;
    uint32_t ulValue = 0;
    bool operator==(const MCBSocketRecord&) const = default;
};

// A receiving-card description.
struct MCBRecord {
    std::wstring strName;
    int16_t sParam1 = 0;
    int16_t sParam2 = 0;
    int32_t lParam3 = 0;
    int16_t sParam4 = 0;
    uint16_t usSocketCount = 0;
    std::vector<MCBSocketRecord> lstSockets;
    bool operator==(const MCBRecord&) const = default;
};

// One entry of a HUB's pin table.
struct PlnnRecord {
    uint8_t byParam1 = 0xFF;
    uint8_t byParam2 = 0x40;
    int16_t sParam3 = 0;
};

// One module placed on a HUB board.
struct ModuleDataRecord {
    std::wstring strName;
    int16_t sParam1 = 0, sParam2 = 0, sParam3 = 0, sParam4 = 0;
    int32_t lParam5 = 0;
    std::vector<uint8_t> lstBytes;  // usByteCount entries
    int32_t lParam6 = 0, lParam7 = 0;
    int16_t sParam8 = 0, sParam9 = 0, sParam10 = 0, sParam11 = 0;
    int32_t lParam12 = 0;
    int16_t sParam13 = 0;
    int32_t lParam14 = 0, lParam15 = 0;
    int16_t sParam16 = 0, sParam17 = 0, sParam18 = 255, sParam19 = 0, sParam20 = 0;
    std::wstring strText1;
    int16_t sParam21 = 0;
    std::wstring strText2;
    std::vector<uint32_t> lstWords;  // 16-bit values, zero-extended
    int16_t sParam22 = 0, sParam23 = 0, sParam24 = 0;
    std::array<uint8_t, 64> byExtra{};
};

struct HUBRecord {
    uint16_t usPlnnCount = 0;
    std::vector<PlnnRecord> lstPlnn;
    int16_t sParam1 = 0;
    int32_t lParam2 = 0;
    int32_t lParam3 = 0;
    std::vector<ModuleDataRecord> lstModules;
};

// One execution point of a module layout.
struct ExecPointRecord {
    int16_t sParam1 = 0, sParam2 = 0, sParam3 = 0;
    int32_t lParam4 = 0;
    int16_t sParam5 = 0, sParam6 = 0, sParam7 = 0, sParam8 = 0, sParam9 = 0;
    int16_t sFurther = 0;  // module files only; no getter serves it
};

struct LEDRecord {
    int16_t sParam1 = 0, sParam2 = 0, sParam3 = 0, sParam4 = 0, sParam5 = 0, sParam6 = 0;
    int16_t sParam7 = 0, sParam8 = 0, sParam9 = 0, sParam10 = 0, sParam11 = 0;
    uint8_t byParam12 = 0, byParam13 = 0, byParam14 = 0;  // flags, 0 or 1
    int32_t lParam15 = 0;
};

// The allocator of a list of trivially copyable records that its reader writes whole
// right after growing it (the LEDs of a module layout, thousands at a time): records
// made without a value (by resize, emplace_back() or a count alone) are left as the
// allocation gives them, for the reader to write over, instead of being zero-filled
// first; records made from a value (a copy, push_back) are constructed as usual.
template <typename T>
struct WrittenOverAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = WrittenOverAllocator<U>;
    };
    WrittenOverAllocator() = default;
    template <typename U>
    WrittenOverAllocator(const WrittenOverAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U*) noexcept
    {
        static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        std::construct_at(at, std::forward<Args>(args)...);
    }
};

// All the LEDs of a module layout's entries. Records are made without a value only
// where they are then written whole; anywhere else they are made from one.
using LEDList = std::vector<LEDRecord, WrittenOverAllocator<LEDRecord>>;

// The LEDs of one layout entry. The entries of a module layout keep all their LEDs
// in one shared list, each entry a run of it: a layout of thousands of entries costs
// one allocation instead of one per entry. Copies share the list. The runs count
// their holders of the list themselves, so that a reader handing out thousands of
// runs of one list counts them all at once (LEDRunMaker) instead of taking one
// atomic step per run.
class LEDRun {
public:
    using List = std::shared_ptr<const LEDList>;

    LEDRun() = default;
    // `count` records of `all` from `first` on; the caller keeps them inside `all`.
    LEDRun(List all, size_t first, size_t count);
    LEDRun(const LEDRun& other) noexcept : m_holders(other.m_holders), m_first(other.m_first), m_count(other.m_count)
    {
        if (m_holders != nullptr)
            m_holders->count.fetch_add(1, std::memory_order_relaxed);
    }
    LEDRun(LEDRun&& other) noexcept
        : m_holders(std::exchange(other.m_holders, nullptr)),
          m_first(std::exchange(other.m_first, 0)),
          m_count(std::exchange(other.m_count, 0))
    {
    }
    LEDRun& operator=(const LEDRun& other) noexcept
    {
        LEDRun copy(other);
        Swap(copy);
        return *this;
    }
    LEDRun& operator=(LEDRun&& other) noexcept
    {
        LEDRun taken(std::move(other));
        Swap(taken);
        return *this;
    }
    ~LEDRun() { Drop(m_holders); }

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    size_t First() const { return m_first; }
    std::span<const LEDRecord> Span() const
    {
        return m_holders != nullptr ? std::span<const LEDRecord>(*m_holders->list).subspan(m_first, m_count)
                                    : std::span<const LEDRecord>();
    }
    const LEDRecord& operator[](size_t i) const { return (*m_holders->list)[m_first + i]; }
    // The whole list the run lies in (keeps the run's records alive); null for an
    // empty run that shares none.
    const List& Owner() const;

private:
    friend class LEDRunMaker;
    // The list and the number of runs that hold it (modulo 2^64: a maker holds it with
    // a bias it settles when done, see LEDRunMaker).
    struct Holders {
        std::atomic<size_t> count;
        List list;
    };

    LEDRun(Holders* holders, size_t first, size_t count) : m_holders(holders), m_first(first), m_count(count) {}
    void Swap(LEDRun& other) noexcept
    {
        std::swap(m_holders, other.m_holders);
        std::swap(m_first, other.m_first);
        std::swap(m_count, other.m_count);
    }
    static void Drop(Holders* holders) noexcept
    {
        if (holders != nullptr && holders->count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete holders;
    }

    Holders* m_holders = nullptr;
    size_t m_first = 0;
    size_t m_count = 0;
};

// Hands out runs of one list without a counted step per run: the maker holds the
// list with a bias far above any number of runs, counts the runs it makes in a plain
// number, and settles both with one step when it is destroyed (also when a load
// unwinds). A run copied or destroyed meanwhile counts as usual; the count reaches
// zero only once the maker has settled and the last run is gone.
class LEDRunMaker {
public:
    explicit LEDRunMaker(LEDRun::List list);
    LEDRunMaker(const LEDRunMaker&) = delete;
    LEDRunMaker& operator=(const LEDRunMaker&) = delete;
    ~LEDRunMaker();

    const LEDRun::List& List() const { return m_holders->list; }
    LEDRun Run(size_t first, size_t count)
    {
        ++m_made;
        return LEDRun(m_holders, first, count);
    }

private:
    static constexpr size_t kBias = size_t{1} << (sizeof(size_t) * 8 - 2);

    LEDRun::Holders* m_holders;
    size_t m_made = 0;
};

struct LayoutRecord {
    int32_t lParam1 = 0;
    int32_t lParam2 = 0;
    int16_t sParam3 = 0;
    int16_t sParam4 = 0;
    uint8_t byParam5 = 0;  // flag
    uint8_t byParam6 = 0;  // flag; not in a physical-screen file
    LEDRun lstLEDs;
};

// A picture or data block with a name.
struct BitmapRecord {
    int16_t sParam1 = 0;
    int16_t sParam2 = 0;
    Block pData;
    std::wstring strName;

    uint32_t DataLength() const { return BlockLength(pData); }
};

struct ModuleLayoutRecord {
    std::array<uint8_t, 64> byHeader{};
    std::vector<ExecPointRecord> lstExecPoints;
    std::vector<LayoutRecord> lstLayouts;
    std::vector<BitmapRecord> lstBitmaps;
    BitmapRecord bitmapA;
    BitmapRecord bitmapB;
};

struct PointVerifyRecord {
    std::array<uint8_t, 24> byBlockA{};
    int32_t lParam1 = 0;
    std::array<uint8_t, 64> byBlockB{};
    int32_t lParam2 = 0;
    int32_t lParam3 = 0;
};

// One box design (a box driver file, or its copy inside a screen file).
struct BoxDesignRecord {
    int32_t lParam1 = 0, lParam2 = 0, lParam3 = 0;
    MCBRecord mcb;
    int16_t sParam4 = 0, sParam5 = 0, sParam6 = 0, sParam7 = 0, sParam8 = 0;
    NameBuffer wszName{};
    std::vector<HUBRecord> lstHUBs;
    std::vector<ModuleLayoutRecord> lstModuleLayouts;
    bool bIsValue = false;
    uint32_t ulValue = 0;
    Block pBlockData;  // when bIsValue is clear
    int32_t lParam9 = 0, lParam10 = 0, lParam11 = 0, lParam12 = 0, lParam13 = 0, lParam14 = 0;
    Block pExtraData;
    Block pSDRAMTemplateData;  // the receiving card's SDRAM template
    std::array<uint32_t, 1024> ulRegisterTable{};
    uint16_t usRegisterCount = 0;
    float fParamValue = 0.0f;
    std::array<uint8_t, 8192> byParamBlock{};
    std::vector<PointVerifyRecord> lstPointVerify;
    std::array<uint8_t, 64> byTrailer{};
};

struct ModulePosRecord {
    int16_t sParam1 = 0, sParam2 = 0, sParam3 = 0, sParam4 = 0;
    int32_t lParam5 = 0;
};

// One box placed on a logic screen or a large screen. The fields that no file
// carries keep the defaults below.
struct ScreenBoxItem {
    std::wstring strName;
    int32_t lParam1 = 0;
    int32_t lParam2 = 0;
    int32_t lParam3 = 0;
    int16_t sX = 0, sY = 0, sWidth = 0, sHeight = 0;
    std::vector<ModulePosRecord> lstModulePos;
    int16_t sParam4 = 0, sParam5 = 0, sParam6 = 0, sParam7 = 0;
    uint8_t byFlag = 0;
    int16_t sKind = 2;
    uint32_t ulColour1 = 0xD7FF;
    uint32_t ulColour2 = 0x919294;
    std::array<uint8_t, 64> byBlock{};
};

struct LogicScreenLineRecord {
    std::vector<PointRecord> lstPoints;
    std::vector<PointRecord> lstPoints2;  // never filled by the readers
    int32_t lParam1 = 0;
    int32_t lParam2 = 0;
    int16_t sParam3 = 0;
    int32_t lParam4 = 0;
    int16_t sParam5 = 0;
    std::array<uint8_t, 18> byTail{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255};
};

// One logic screen of a line board.
struct LogicScreenRecord {
    int16_t sKind = 2;
    uint32_t ulColour1 = 0x919294;
    uint32_t ulParam2 = 0;
    uint32_t ulColour2 = 0xD7FF;
    int32_t lX = 0, lY = 0;  // where the screen's picture stands on the output
    int32_t lParam7 = 0, lParam8 = 0;
    std::vector<ScreenBoxItem> lstBoxes;
    std::vector<LogicScreenLineRecord> lstLines;
    int32_t lParam9 = 0;
    int16_t sParam10 = 0, sParam11 = 0, sParam12 = 0;
    int32_t lParam13 = 0;
    int32_t lParam14 = 0;
    int16_t sParam15 = 0, sParam16 = 0, sParam17 = 0, sParam18 = 0;
    int16_t sParam19 = 0, sParam20 = 0, sParam21 = 0, sParam22 = 0;
    int32_t lParam23 = 0, lParam24 = 0, lParam25 = 0;
    std::wstring strName;
    MCBRecord mcb;
    std::array<uint8_t, 64> byBlock{};
};

using LogicScreenRef = std::shared_ptr<const LogicScreenRecord>;

struct ValidPixelRecord {
    int32_t lParam1 = 0, lParam2 = 0, lParam3 = 0, lParam4 = 0;
};

// One line board of a physical screen.
struct ScreenSectionRecord {
    uint8_t byParam1 = 0;
    int16_t sParam2 = 0;
    int32_t lParam3 = 0;
    std::vector<LogicScreenRef> lstLogicScreens;
    std::vector<uint32_t> lstWords;  // 16-bit values, zero-extended
    std::vector<ValidPixelRecord> lstValidPixels;
    int32_t lParam4 = 0;
    int32_t lParam5 = 0;
};

// Copies `text` into a 24-character buffer: at most 23 characters and a terminator.
NameBuffer ToNameBuffer(const std::wstring& text);

}  // namespace design
