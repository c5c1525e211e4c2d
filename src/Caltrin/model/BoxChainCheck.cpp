/*
 * Checks the module chains of a layout and derives figures from its modules. CheckChains goes over
 * the HUB plugs in three passes: it matches the modules with their plug and chain head, computes
 * each plug's load value, then compares that value with LoadLimit. Its results go into the layout
 * itself, as the scan value, the load values and the error marks. ChainLoadBlocks uses the same
 * ChainSums helper but only reads the layout. The remaining figures come from the front of the
 * module list, whether or not that module is on a chain.
 */
#include "Caltrin/model/BoxChainCheck.h"

#include "common/SupportHelpers.h"

#include <algorithm>
#include <vector>

namespace caltrin {
namespace {

// Sums the modules' values position by position; a module with another number of
// values adds nothing. Each value is divided by `divisor` first (1: undivided).
std::vector<uint32_t> ChainSums(const BoxLayout& layout, const HubPlugEntry& hub, uint32_t divisor)
{
    std::vector<uint32_t> sums;
    for (int32_t number : hub.chain) {
        const PlacedModuleRecord* m = layout.FindModule(number);
        if (!m)
            continue;
        // While the sums are empty, the next module found sets their length, so a leading module
        // without values does not fix it at 0.
        if (sums.empty()) {
            // Each value loses its own remainder: two values of 31 with divisor 16 add up to 2,
            // while ChainLoadBlocks divides the finished sum and gets 62 / 16 = 3.
            for (uint16_t v : m->execOrder)
                sums.push_back(v / divisor);
        } else if (sums.size() == m->execOrder.size()) {
            for (size_t i = 0; i < sums.size(); ++i)
                sums[i] += m->execOrder[i] / divisor;
        }
    }
    return sums;
}

// 33 becomes 64, while 32 and 0 stay as they are.
uint32_t RoundUp32(uint32_t v) { return (v + 31) / 32 * 32; }

const PlacedModuleRecord* FirstModule(const BoxLayout& layout)
{
    return layout.Modules().empty() ? nullptr : &layout.Modules().front();
}

}  // namespace

std::wstring BoxChainCheck::Message(uint16_t kind)
{
    switch (kind) {
    case PlugSignal: return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_CHECK_PLUGSIGNAL", L"插头信号不一致");
    case DriverType: return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_CHECK_DRIVERTYPE", L"驱动类型不一致");
    case ScanRows: return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_CHECK_SCANROWS", L"扫描行不一致");
    case LoadRange: return GetModuleLanguageTextOr(L"Caltrin", L"IDS_BOX_CHECK_LOADRANGE", L"此行模块超过待载范围");
    default: return L"";
    }
}

uint32_t BoxChainCheck::LoadLimit(int valueB)
{
    static constexpr uint32_t kLimits[] = {4096, 2720, 2048, 1632, 1344, 1152, 1024, 896,
                                           800,  736,  672,  608,  576,  544,  512};
    // The table starts at 2 scan rows: 2 gives 4096 and 16 gives 512, the last entry. Other
    // values, 1 among them, give 8192.
    return valueB >= 2 && valueB <= 16 ? kLimits[valueB - 2] : 8192;
}

bool BoxChainCheck::CheckChains(BoxLayout& layout, uint16_t* failed)
{
    auto fail = [failed](uint16_t kind) {
        if (failed)
            *failed = kind;
        return false;
    };
    if (failed)
        *failed = NoError;
    // Every checked chain overwrites this, so the box gets the scan rows of the last one, or 0
    // when no plug has a chain.
    int32_t lastB = 0;
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        if (hub.firstModule == 0 || hub.chain.empty())
            continue;
        const PlacedModuleRecord* first = layout.FindModule(hub.chain.front());
        if (!first)
            continue;
        const int32_t g = first->valueG, j = first->valueJ, b = first->valueB;
        for (int32_t number : hub.chain) {
            PlacedModuleRecord* m = layout.FindModule(number);
            if (!m)
                continue;
            // The order of the tests decides which kind is reported: a module that differs in both
            // signal and scan rows counts as PlugSignal. Testing b for 0 makes even the chain's
            // first module fail, which keeps a zero divisor out of the next pass.
            uint16_t kind = NoError;
            if (m->socketChecksum != hub.plugValue)
                kind = PlugSignal;
            else if (m->valueG != g || m->valueJ != j)
                kind = DriverType;
            else if (b == 0 || m->valueB != b)
                kind = ScanRows;
            if (kind != NoError) {
                m->checkError = kind;
                // Leaving here skips the later passes, so the scan value and the load values stay
                // as they were before the call.
                return fail(kind);
            }
        }
        lastB = b;
    }
    layout.SetScanValue(static_cast<uint16_t>(lastB));
    for (HubPlugEntry& hub : layout.HubPlugs()) {
        if (hub.firstModule == 0 || hub.chain.empty())
            continue;
        const PlacedModuleRecord* first = layout.FindModule(hub.chain.front());
        // The first pass refused a chain whose scan rows are 0.
        std::vector<uint32_t> sums = ChainSums(layout, hub, static_cast<uint32_t>(first->valueB));
        // A chain whose modules carry no values keeps its former load value, and the last pass
        // tests that one.
        if (!sums.empty())
            hub.loadValue = static_cast<uint16_t>(RoundUp32(*std::max_element(sums.begin(), sums.end())));
    }
    // A pass of its own, so that every load value is stored before the first one out of range ends
    // the check.
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        if (hub.firstModule == 0 || hub.chain.empty())
            continue;
        const PlacedModuleRecord* first = layout.FindModule(hub.chain.front());
        // With 16 scan rows a load of 512 passes and 544 fails. Rounded loads are multiples of 32,
        // so one below 32 is 0.
        if (hub.loadValue < 32 || hub.loadValue > LoadLimit(first->valueB)) {
            for (int32_t number : hub.chain)
                if (PlacedModuleRecord* m = layout.FindModule(number))
                    m->checkError = LoadRange;
            return fail(LoadRange);
        }
    }
    return true;
}

uint16_t BoxChainCheck::ChainLoadBlocks(const BoxLayout& layout)
{
    // The first non-zero valueB met on any chain stays the divisor for all plugs after it.
    uint32_t b = 0, a = 0;
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        if (hub.firstModule == 0)
            continue;
        for (int32_t number : hub.chain)
            if (const PlacedModuleRecord* m = layout.FindModule(number); m && b == 0)
                b = static_cast<uint16_t>(m->valueB);
        const std::vector<uint32_t> sums = ChainSums(layout, hub, 1);
        if (!sums.empty() && b != 0)
            a = std::max(a, *std::max_element(sums.begin(), sums.end()) / b);
    }
    // A largest sum of 1000 over 16 scan rows gives 62, and (62 + 31) / 32 makes that 2 blocks.
    return static_cast<uint16_t>((a + 31) / 32);
}

int BoxChainCheck::FirstModuleLetter(const BoxLayout& layout)
{
    const PlacedModuleRecord* m = FirstModule(layout);
    // A valueF of 0 gives 65, the character code of 'A', and 2 gives 'C'.
    return m ? m->valueF + 65 : -1;
}

int BoxChainCheck::TestFirstModuleValueJ(const BoxLayout& layout)
{
    const PlacedModuleRecord* m = FirstModule(layout);
    if (!m)
        return 1;
    const uint32_t v = static_cast<uint32_t>(m->valueJ);
    const uint32_t high = (v >> 12) & 0xF;
    // The result is 0 only when bit 0 is set and bits 12 to 15 hold neither 0xA nor 0x5: 0x1001
    // gives 0, while 0xA001 and 0x1000 give 1.
    return (high != 0xA && high != 0x5 && (v & 1) == 1) ? 0 : 1;
}

int BoxChainCheck::FirstModuleValueGJ(const BoxLayout& layout)
{
    const PlacedModuleRecord* m = FirstModule(layout);
    if (!m)
        return 0;
    // With valueB 1 the bits of valueJ are left out; otherwise 0x10 and 0x01 merge into 0x11.
    return m->valueB == 1 ? m->valueG : (m->valueG | m->valueJ);
}

}  // namespace caltrin
