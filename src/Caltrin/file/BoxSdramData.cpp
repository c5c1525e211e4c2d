#include "Caltrin/file/BoxSdramData.h"

#include "common/SupportHelpers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

namespace caltrin {
namespace {

// The module and plug values of the card data that the box records do not name
// as such, and the record fields they are read from. Kept in one place: the
// accessors below read exactly these fields.
constexpr SdramFieldChoice kSdramFieldChoices[] = {
    {"module scan value", "PlacedModuleRecord::valueB"},
    {"module group letter code", "PlacedModuleRecord::valueF"},
    {"module first data mask", "PlacedModuleRecord::valueG"},
    {"module second data mask", "PlacedModuleRecord::valueJ"},
    {"module chain values", "PlacedModuleRecord::execOrder"},
    {"module border codes", "PlacedModuleRecord::mode1, mode2, mode3"},
    {"module link code", "0"},
    {"plug signal kind code", "HubPin::first"},
    {"plug signal output number", "HubPin::second (above 63: no output)"},
    {"plug own field", "HubPlugEntry::valueA"},
    {"module table looked-up values", "0"},
    {"module type name", "PlacedModuleRecord::identity"},
    {"module data mask byte", "low byte of PlacedModuleRecord::valueG"},
    {"module signal table", "0"},
    {"module data words", "none"},
    {"module line groups", "one per chain value, without point values"},
    {"type entry chain value divisor", "BoxLayout::ScanValue, else the scan divisor"},
    {"page count running address", "advances by each module type's data"},
};

// The module type entries behind the image: one per distinct type name, each with
// its 512-byte block and its data, one after the other from the end of the image.
constexpr uint32_t kBlockBytes = 512;  // a multiple of 128, so each entry starts on a unit
constexpr size_t kMaxLineGroups = 24;  // 96-byte tables of four bytes per group

constexpr uint8_t kNoOutput = 64;
constexpr uint8_t kChainSignal = 15;

uint16_t ScanValue(const PlacedModuleRecord& m) { return static_cast<uint16_t>(m.valueB); }
uint32_t GroupLetter(const PlacedModuleRecord& m) { return static_cast<uint32_t>(m.valueF); }
uint32_t FirstMask(const PlacedModuleRecord& m) { return static_cast<uint32_t>(m.valueG); }
uint32_t SecondMask(const PlacedModuleRecord& m) { return static_cast<uint32_t>(m.valueJ); }
std::array<int, 3> BorderCodes(const PlacedModuleRecord& m) { return {m.mode1, m.mode2, m.mode3}; }
uint16_t LinkCode(const PlacedModuleRecord&) { return 0; }
uint8_t SignalKind(const HubPin& pin) { return pin.first; }
uint8_t SignalOutput(const HubPin& pin) { return pin.second < kNoOutput ? pin.second : kNoOutput; }
uint16_t PlugField(const HubPlugEntry& hub) { return static_cast<uint16_t>(hub.valueA); }

bool InUse(const HubPlugEntry& hub) { return hub.firstModule != 0; }
// The line groups of a module type entry: one per chain value (signal line).
size_t LineGroups(const PlacedModuleRecord& m) { return m.execOrder.size(); }

void PutBe16(uint8_t* at, uint32_t v)
{
    at[0] = static_cast<uint8_t>(v >> 8);
    at[1] = static_cast<uint8_t>(v);
}

void PutBe32(uint8_t* at, uint32_t v)
{
    PutBe16(at, v >> 16);
    PutBe16(at + 2, v);
}

void SetBe32(SdramTemplate& sdram, int tag, uint32_t v)
{
    uint8_t b[4];
    PutBe32(b, v);
    sdram.SetField(tag, 4, b);
}

uint32_t RoundUp32(uint32_t v) { return (v + 31) / 32 * 32; }

const PlacedModuleRecord* Largest(const BoxLayout& layout, bool byX)
{
    const PlacedModuleRecord* best = nullptr;
    for (const PlacedModuleRecord& m : layout.Modules())
        if (!best || (byX ? m.x > best->x : m.y > best->y))
            best = &m;
    return best;
}

// The plug's chain sums, largest first: the modules' chain values added position
// by position (a module with another number of values adds nothing).
std::vector<uint32_t> SortedSums(const BoxLayout& layout, const HubPlugEntry& hub)
{
    std::vector<uint32_t> sums;
    for (int32_t number : hub.chain) {
        const PlacedModuleRecord* m = layout.FindModule(number);
        if (!m)
            continue;
        if (sums.empty())
            sums.assign(m->execOrder.begin(), m->execOrder.end());
        else if (sums.size() == m->execOrder.size())
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += m->execOrder[i];
    }
    std::sort(sums.begin(), sums.end(), std::greater<>());
    return sums;
}

// The scan divisor: the first non-zero scan value of a chain module of a plug in
// use; 1 when there is none, so a box without scan values divides by nothing.
uint32_t ScanDivisor(const BoxLayout& layout)
{
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        if (!InUse(hub))
            continue;
        for (int32_t number : hub.chain)
            if (const PlacedModuleRecord* m = layout.FindModule(number); m && ScanValue(*m) != 0)
                return ScanValue(*m);
    }
    return 1;
}

bool HasBorder(const BoxLayout& layout, std::initializer_list<int> codes)
{
    const PlacedModuleRecord* right = Largest(layout, true);
    if (!right)
        return false;
    for (int code : BorderCodes(*right))
        if (std::find(codes.begin(), codes.end(), code) != codes.end())
            return true;
    return false;
}

bool OneModuleType(const BoxLayout& layout) { return layout.ModuleTypes().size() == 1 && !layout.Modules().empty(); }

uint32_t RoundUp(uint32_t v, uint32_t unit) { return (v + unit - 1) / unit * unit; }

// The distinct module types by their type name, each taken from its first placed
// module, in list order.
std::vector<const PlacedModuleRecord*> DistinctTypes(const BoxLayout& layout)
{
    std::vector<const PlacedModuleRecord*> types;
    for (const PlacedModuleRecord& m : layout.Modules())
        if (std::none_of(types.begin(), types.end(),
                         [&m](const PlacedModuleRecord* t) { return t->identity == m.identity; }))
            types.push_back(&m);
    return types;
}

// The entry of one module type whose data start at byte `start` of the card data,
// its 512-byte block with the module's sizes, plugs, letter, mask, scan rows and
// the per-line table; `end` receives the byte after its data.
//
// The modules bring no data words and no point values of their signal lines (see
// kSdramFieldChoices): the sum of the words' second bytes (offset 36) and their
// count (380) stay 0, the entry's data are its block alone, and every line group
// counts no points and starts right behind the block.
SdramEntry TypeEntry(const PlacedModuleRecord& m, uint32_t start, uint32_t divisor, uint32_t& end)
{
    SdramEntry entry;
    entry.startUnit = static_cast<uint16_t>(start / 128);
    uint8_t* b = entry.block.data();
    const std::string ansi = WideToAnsi(m.name.c_str());
    std::memcpy(b, ansi.data(), std::min<size_t>(ansi.size(), 23));
    PutBe16(b + 24, m.height);
    PutBe16(b + 26, m.width);
    PutBe16(b + 28, static_cast<uint16_t>(m.inX));
    PutBe16(b + 30, static_cast<uint16_t>(m.inY));
    PutBe16(b + 32, static_cast<uint16_t>(m.outX));
    PutBe16(b + 34, static_cast<uint16_t>(m.outY));
    PutBe16(b + 38, kBlockBytes / 128);  // the data's length in 128-byte units
    b[43] = static_cast<uint8_t>(GroupLetter(m) + 65);
    b[56] = 1;
    b[59] = static_cast<uint8_t>(FirstMask(m));
    b[61] = static_cast<uint8_t>(ScanValue(m));
    b[63] = static_cast<uint8_t>(LinkCode(m));
    for (size_t g = 0; g < LineGroups(m); ++g) {
        PutBe16(b + 128 + 4 * g, 0);                   // points
        PutBe16(b + 130 + 4 * g, kBlockBytes / 128);   // start, from the data's start
        PutBe16(b + 258 + 4 * g, m.execOrder[g] / divisor);
        SdramSubBlock group;
        group.startUnit = (start + kBlockBytes) / 128;
        entry.subBlocks.push_back(group);
    }
    std::memcpy(b + 384, m.identity.data(), m.identity.size());
    end = start + kBlockBytes;
    return entry;
}

// The entries of every module type, from the end of the image on; `end` receives
// the byte after the last one's data.
std::vector<SdramEntry> TypeEntries(const BoxLayout& layout, uint32_t& end)
{
    const uint32_t divisor = layout.ScanValue() != 0 ? layout.ScanValue() : ScanDivisor(layout);
    std::vector<SdramEntry> entries;
    end = static_cast<uint32_t>(SdramTemplate::kImageBytes);
    for (const PlacedModuleRecord* m : DistinctTypes(layout))
        entries.push_back(TypeEntry(*m, end, divisor, end));
    return entries;
}

}  // namespace

const SdramFieldChoice* BoxSdramData::FieldChoices(size_t* count)
{
    if (count)
        *count = std::size(kSdramFieldChoices);
    return kSdramFieldChoices;
}

uint16_t BoxSdramData::BoxWidth(const BoxLayout& layout)
{
    const PlacedModuleRecord* m = Largest(layout, true);
    return m ? static_cast<uint16_t>(m->x + m->width) : 0;
}

uint16_t BoxSdramData::BoxHeight(const BoxLayout& layout)
{
    const PlacedModuleRecord* m = Largest(layout, false);
    return m ? static_cast<uint16_t>(m->y + m->height) : 0;
}

bool BoxSdramData::HasExtraColumn(const BoxLayout& layout) { return HasBorder(layout, {1, 2, 6, 7, 8}); }
bool BoxSdramData::HasExtraRow(const BoxLayout& layout) { return HasBorder(layout, {3, 4, 6, 7, 8}); }

uint16_t BoxSdramData::SingleModuleWidth(const BoxLayout& layout)
{
    return OneModuleType(layout) ? layout.Modules().front().width : 0;
}

uint16_t BoxSdramData::SingleModuleHeight(const BoxLayout& layout)
{
    return OneModuleType(layout) ? layout.Modules().front().height : 0;
}

std::wstring BoxSdramData::SingleModuleName(const BoxLayout& layout)
{
    return OneModuleType(layout) ? layout.Modules().front().name : std::wstring();
}

uint16_t BoxSdramData::MaxChainValue(const BoxLayout& layout)
{
    uint32_t result = 0;
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        if (!InUse(hub))
            continue;
        const std::vector<uint32_t> sums = SortedSums(layout, hub);
        if (!sums.empty())
            result = std::max(result, sums.front());
    }
    return static_cast<uint16_t>(RoundUp32(result));
}

int BoxSdramData::SizeClass(const BoxLayout& layout)
{
    const uint32_t w = RoundUp32(BoxWidth(layout) + (HasExtraColumn(layout) ? 1u : 0u));
    const uint32_t h = BoxHeight(layout) + (HasExtraRow(layout) ? 1u : 0u);
    if (w <= 128 && h <= 1024)
        return 4;
    if (w <= 256 && h <= 512)
        return 8;
    if (w <= 512 && h <= 256)
        return 16;
    if (w <= 1024 && h <= 128)
        return 32;
    if (w <= 2048 && h <= 64)
        return 64;
    return 0;
}

std::wstring BoxSdramData::Check(const BoxLayout& layout)
{
    if (SizeClass(layout) == 0)
        return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_SDRAM_BOXTOOLARGE", L"箱体太大, 接收卡的存储放不下.");
    if (layout.HubPlugs().size() > kMaxPlugs)
        return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_SDRAM_TOOMANYPLUGS", L"HUB插头太多, 接收卡的存储放不下.");
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        if (!InUse(hub))
            continue;
        if (hub.chain.size() > kMaxChain)
            return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_SDRAM_TOOMANYMODULES",
                                               L"一个HUB插头上的模块太多, 接收卡的存储放不下.");
        const auto signals = std::count_if(hub.pins.begin(), hub.pins.end(), [](const HubPin& pin) {
            return SignalKind(pin) == kChainSignal && SignalOutput(pin) != kNoOutput;
        });
        if (static_cast<size_t>(signals) > kMaxSignals)
            return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_SDRAM_TOOMANYSIGNALS",
                                               L"一个HUB插头上的信号太多, 接收卡的存储放不下.");
    }
    for (const PlacedModuleRecord& m : layout.Modules())
        if (LineGroups(m) > kMaxLineGroups)
            return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_SDRAM_TOOMANYLINES", L"模块的信号线太多, 接收卡的存储放不下.");
    uint32_t end = 0;
    TypeEntries(layout, end);
    if (RoundUp(end, 4096) > SdramTemplate::kMaxPaddedBody)
        return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_SDRAM_TOOMUCHDATA", L"箱体的模块数据太多, 接收卡的存储放不下.");
    return {};
}

uint16_t BoxSdramData::Build(const BoxLayout& layout, SdramTemplate& sdram)
{
    // A box without modules has no card data: the template keeps its zeros.
    if (layout.Modules().empty() || !Check(layout).empty())
        return 0;
    const auto& modules = layout.Modules();
    const auto& hubs = layout.HubPlugs();
    const PlacedModuleRecord* first = modules.empty() ? nullptr : &modules.front();

    std::set<std::wstring> names;
    for (const PlacedModuleRecord& m : modules)
        names.insert(m.name);
    SetBe32(sdram, 4, static_cast<uint32_t>(names.size()));

    const auto inUse = static_cast<uint32_t>(std::count_if(hubs.begin(), hubs.end(), InUse));
    SetBe32(sdram, 11, (first ? ScanValue(*first) : 0u) << 16 | inUse);
    SetBe32(sdram, 12, (first ? GroupLetter(*first) : 0u) + 65);

    uint8_t mask[16] = {};
    if (first)
        PutBe32(mask, ScanValue(*first) == 1 ? FirstMask(*first) : FirstMask(*first) | SecondMask(*first));
    sdram.SetField(13, sizeof mask, mask);

    uint32_t signals = 0;
    uint32_t masks[2] = {};
    for (const HubPlugEntry& hub : hubs) {
        if (!InUse(hub))
            continue;
        for (const HubPin& pin : hub.pins) {
            const uint8_t n = SignalOutput(pin);
            if (n == kNoOutput)
                continue;
            ++signals;
            masks[n / 32] |= 1u << (n % 32);
        }
    }
    SetBe32(sdram, 14, signals);
    uint8_t maskBytes[8];
    PutBe32(maskBytes, masks[0]);
    PutBe32(maskBytes + 4, masks[1]);
    sdram.SetField(15, sizeof maskBytes, maskBytes);

    // The output pairs: two plugs in use per slot, stored least significant byte first.
    std::array<uint32_t, 16> slots{};
    size_t k = 0;
    for (const HubPlugEntry& hub : hubs) {
        if (!InUse(hub))
            continue;
        const PlacedModuleRecord* head = hub.chain.empty() ? nullptr : layout.FindModule(hub.chain.front());
        const uint32_t count = static_cast<uint32_t>(hub.chain.size()) & 0xFF;
        const uint32_t link = head ? LinkCode(*head) : 0;
        slots[k / 2] += k % 2 == 0 ? (count << 24) + (link << 16) : (count << 8) + link;
        ++k;
    }
    uint8_t pairBytes[64];
    for (size_t s = 0; s < slots.size(); ++s)
        for (int b = 0; b < 4; ++b)
            pairBytes[s * 4 + b] = static_cast<uint8_t>(slots[s] >> (8 * b));
    sdram.SetField(16, sizeof pairBytes, pairBytes);

    std::vector<uint8_t> nameBlock(65536, 0);
    for (size_t i = 0; i < hubs.size(); ++i) {
        for (size_t j = 0; j < hubs[i].chain.size(); ++j) {
            const PlacedModuleRecord* m = layout.FindModule(hubs[i].chain[j]);
            if (!m)
                continue;
            const std::string ansi = WideToAnsi(m->name.c_str());
            std::memcpy(nameBlock.data() + i * 2048 + j * 32, ansi.data(), std::min<size_t>(ansi.size(), 31));
        }
    }
    sdram.SetField(19, static_cast<uint32_t>(nameBlock.size()), nameBlock.data());

    const uint32_t scan = ScanDivisor(layout);
    uint32_t rows = 0;
    std::vector<std::vector<uint32_t>> sums(hubs.size());
    for (size_t i = 0; i < hubs.size(); ++i) {
        if (!InUse(hubs[i]))
            continue;
        sums[i] = SortedSums(layout, hubs[i]);
        if (!sums[i].empty())
            rows = std::max(rows, sums[i].front() / scan);
    }
    rows = RoundUp32(rows);
    const uint32_t chainHeight = scan * rows;

    uint8_t remaining[128] = {}, chainRows[128] = {};
    std::vector<uint8_t> table(36864, 0);
    for (size_t i = 0; i < hubs.size(); ++i) {
        const HubPlugEntry& hub = hubs[i];
        if (!InUse(hub))
            continue;
        uint8_t* plugRow = table.data() + i * 128;
        size_t s = 0, withOutput = 0;
        for (const HubPin& pin : hub.pins) {
            if (SignalKind(pin) != kChainSignal)
                continue;
            const uint32_t sum = s < sums[i].size() ? sums[i][s] / scan : 0;
            ++s;
            const uint8_t n = SignalOutput(pin);
            if (n == kNoOutput)
                continue;
            PutBe16(remaining + 2 * n, rows - sum);
            PutBe16(chainRows + 2 * n, sum);
            PutBe16(plugRow + 4 * withOutput, chainHeight / scan - sum);
            plugRow[4 * withOutput + 3] = n;
            ++withOutput;
        }
        const PlacedModuleRecord* last = hub.chain.empty() ? nullptr : layout.FindModule(hub.chain.back());
        plugRow[125] = static_cast<uint8_t>(last ? LinkCode(*last) : 0);
        plugRow[127] = static_cast<uint8_t>(PlugField(hub));
        uint8_t* moduleRows = table.data() + 4096 + i * 1024;
        for (size_t m = 0; m < hub.chain.size(); ++m) {
            if (const PlacedModuleRecord* module = layout.FindModule(hub.chain[m])) {
                PutBe16(moduleRows + 8 * m, static_cast<uint16_t>(module->y));
                PutBe16(moduleRows + 8 * m + 2, static_cast<uint16_t>(module->x));
            }
        }
    }
    sdram.SetField(17, sizeof remaining, remaining);
    sdram.SetField(18, sizeof chainRows, chainRows);
    sdram.SetField(20, static_cast<uint32_t>(table.size()), table.data());
    SetBe32(sdram, 10, (rows / 32) << 16 | static_cast<uint32_t>(SizeClass(layout)));

    // The module type entries and the totals: the data brought to whole pages of
    // 4096 (the filler), the section length with the page of block checks behind
    // them, and the page counts.
    uint32_t end = 0;
    std::vector<SdramEntry> entries = TypeEntries(layout, end);
    const uint32_t filler = RoundUp(end, 4096) - end;
    sdram.SetField(23, sizeof filler, &filler);
    sdram.SetField(99, end + filler + 4096, nullptr);
    // The first page count runs from the card address 0xFC000 over the data of every
    // module type: six pages and as many more as those data fill.
    const uint32_t running = end - static_cast<uint32_t>(SdramTemplate::kImageBytes);
    SetBe32(sdram, 9, (RoundUp(running, 4096) / 4096 + 6) << 16 | ((end + filler) / 4096 + 1));
    const auto count = static_cast<uint16_t>(entries.size());
    sdram.SetField(21, sizeof count, &count);
    for (uint16_t i = 0; i < count; ++i)
        sdram.SetField(22, i, &entries[i]);
    return static_cast<uint16_t>(chainHeight);
}

}  // namespace caltrin
