/*
 * Copies a card's written pages into a CardState, writes that to a file as one string, and puts
 * the pages of such a file back into a card. Capturing and saving are separate steps, so the slow
 * file work runs on a copy and needs no access to the card. Loading checks the magic and the
 * length before it touches the card.
 */
#include "common/usb/sim/CardStateFile.h"

#include "platform/AtomicFile.h"

#include <cstring>

namespace sim {
namespace {

constexpr char kMagic[8] = {'L', 'E', 'D', 'S', 'I', 'M', 'C', '1'};
constexpr size_t kPageRecord = 1 + 4 + SparseMemory::kPageSize;

void PutU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at)
{
    uint32_t value = 0;
    // The cast to uint8_t keeps a char above 0x7F from being sign-extended over the higher bytes.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(in[at + static_cast<size_t>(i)]);
    return value;
}

}  // namespace

CardState CaptureCardState(SimulatedSendingCard& card)
{
    CardState state;
    // The outer call fixes the area, the inner one receives each page and copies its bytes into a
    // new entry.
    auto take = [&state](bool memory) {
        return [&state, memory](uint32_t address, const uint8_t* bytes) {
            CardState::Page& page = state.pages.emplace_back();
            page.memory = memory;
            page.address = address;
            std::memcpy(page.bytes.data(), bytes, page.bytes.size());
        };
    };
    card.Flash().Cells().ForEachPage(take(false));
    card.Memory().ForEachPage(take(true));
    return state;
}

bool SaveCardState(const CardState& state, const std::filesystem::path& path, std::string* error)
{
    std::string out(kMagic, sizeof kMagic);
    out.reserve(out.size() + 4 + state.pages.size() * kPageRecord);
    PutU32(out, static_cast<uint32_t>(state.pages.size()));
    for (const CardState::Page& page : state.pages) {
        out.push_back(page.memory ? 1 : 0);
        PutU32(out, page.address);
        out.append(reinterpret_cast<const char*>(page.bytes.data()), page.bytes.size());
    }
    return platform::WriteFileAtomically(path, out, error);
}

bool LoadCardState(const std::filesystem::path& path, SimulatedSendingCard& card)
{
    std::string in;
    if (!platform::ReadWholeFile(path, in) || in.size() < sizeof kMagic + 4 ||
        std::memcmp(in.data(), kMagic, sizeof kMagic) != 0)
        return false;
    const uint32_t count = GetU32(in, sizeof kMagic);
    // Dividing the length rather than multiplying the count cannot overflow, so even a count of
    // 0xFFFFFFFF is compared correctly. Bytes behind the last counted page are ignored.
    if ((in.size() - sizeof kMagic - 4) / kPageRecord < count)
        return false;
    size_t at = sizeof kMagic + 4;
    for (uint32_t i = 0; i < count; ++i, at += kPageRecord) {
        const bool memory = in[at] != 0;
        const uint32_t address = GetU32(in, at + 1);
        // The page bytes follow the area byte and the four address bytes, hence 5.
        const auto* bytes = reinterpret_cast<const uint8_t*>(in.data() + at + 5);
        if (memory)
            card.Memory().Write(address, bytes, SparseMemory::kPageSize);
        else
            card.Flash().RestoreCells(address, bytes, SparseMemory::kPageSize);
    }
    return true;
}

}  // namespace sim
