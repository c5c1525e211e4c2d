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
#include <cstdint>
#include <memory>
#include <span>
#include <string>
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

// The LEDs of one layout entry. The entries of a module layout keep all their LEDs
// in one shared list, each entry a run of it: a layout of thousands of entries costs
// one allocation instead of one per entry. Copies share the list.
class LEDRun {
public:
    using List = std::shared_ptr<const std::vector<LEDRecord>>;

    LEDRun() = default;
    // `count` records of `all` from `first` on; the caller keeps them inside `all`.
    LEDRun(List all, size_t first, size_t count) : m_all(std::move(all)), m_first(first), m_count(count) {}

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    size_t First() const { return m_first; }
    std::span<const LEDRecord> Span() const
    {
        return m_all ? std::span<const LEDRecord>(*m_all).subspan(m_first, m_count) : std::span<const LEDRecord>();
    }
    const LEDRecord& operator[](size_t i) const { return (*m_all)[m_first + i]; }
    // The whole list the run lies in (keeps the run's records alive).
    const List& Owner() const { return m_all; }

private:
    List m_all;
    size_t m_first = 0;
    size_t m_count = 0;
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
