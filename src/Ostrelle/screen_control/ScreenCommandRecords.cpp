/*
 * Turns the values of a dialog into request blocks ready for the command pipe. Each encoder starts
 * from a zeroed block that carries its command code and then fills in only its own fields, so
 * unused bytes and path terminators are zero without further work. Nothing is sent here, and
 * brightness codes, modes and switch values go in as given, with no range check.
 */
#include "Ostrelle/screen_control/ScreenCommandRecords.h"

#include <algorithm>
#include <cstring>

namespace ostrelle {

using namespace halvernpipe;

namespace {

PipeBlock Block(uint32_t code)
{
    PipeBlock block(kBlockSize, 0);
    PutU32(block.data(), 0, code);
    return block;
}

void PutKey(PipeBlock& block, size_t at, const DeviceId& id) { std::copy(id.begin(), id.end(), block.begin() + static_cast<std::ptrdiff_t>(at)); }

// False (and nothing written) when the text with its terminator does not fit.
bool PutPath(PipeBlock& block, size_t at, size_t size, const std::string& text)
{
    // A 260-byte field takes at most 259 characters. A zero inside the text is refused too, since
    // a reader would stop there and see a shorter path.
    if (text.size() + 1 > size || text.find('\0') != std::string::npos)
        return false;
    // The terminator is not copied: it is the zero already in the block, so the field must not
    // have been written before.
    std::memcpy(block.data() + at, text.data(), text.size());
    return true;
}

}  // namespace

ScreenOffsets OffsetsOf(const DeviceStatusEntry& entry)
{
    return {entry.offsets[0], entry.offsets[1], entry.offsets[2], entry.offsets[3], entry.offsets[4]};
}

PipeBlock EncodeSetBrightness(bool all, const DeviceId& id, const BrightnessCodes& codes)
{
    PipeBlock block = Block(PIPE_CMD_SET_BRIGHTNESS);
    block[brightness::kAllAt] = all ? 1 : 0;
    // With `all` the id is ignored and the key stays zero.
    if (!all)
        PutKey(block, brightness::kKeyAt, id);
    for (size_t i = 0; i < 3; ++i)
        PutU16(block.data(), brightness::kCodesAt[i], codes[i]);
    return block;
}

PipeBlock EncodeSetOffsets(const DeviceId& id, const ScreenOffsets& o)
{
    PipeBlock block = Block(PIPE_CMD_SET_OFFSETS);
    PutKey(block, offsets::kKeyAt, id);
    const uint16_t values[5] = {o.p0x, o.p0y, o.p1x, o.p1y, o.row};
    // The values lie two bytes apart: the row, at index 4, goes 8 bytes after the first one.
    for (size_t i = 0; i < 5; ++i)
        PutU16(block.data(), offsets::kValuesAt + 2 * i, values[i]);
    block[offsets::kAllAt] = 0;
    return block;
}

PipeBlock EncodeScreenPower(const DeviceId& id, uint32_t value, bool all)
{
    PipeBlock block = Block(PIPE_CMD_AUTO_POWER);
    // Unlike the brightness request, the key is written even when `all` is set.
    PutKey(block, autopower::kKeyAt, id);
    PutU32(block.data(), autopower::kCommandAt, value);
    PutU32(block.data(), autopower::kAllAt, all ? 1 : 0);
    return block;
}

std::optional<PipeBlock> EncodeDriverAssociation(const DeviceId& id, const std::string& ansiPath, bool on)
{
    PipeBlock block = Block(PIPE_CMD_SWITCH_DEVICE_DRIVER);
    PutKey(block, devicedriver::kKeyAt, id);
    // The path must fit even when `on` is false. An empty path is accepted and leaves the field
    // zero.
    if (!PutPath(block, devicedriver::kPathAt, devicedriver::kPathSize, ansiPath))
        return std::nullopt;
    block[devicedriver::kFlagAt] = on ? 1 : 0;
    return block;
}

PipeBlock EncodeBoxCorrection(const DeviceId& id, bool on, const std::string& ansiPort0, const std::string& ansiPort1)
{
    PipeBlock block = Block(PIPE_CMD_BOX_DISPLAY_AND_SN);
    PutKey(block, boxdisplay::kKeyAt, id);
    PutU32(block.data(), boxdisplay::kValueAt, on ? 1 : 0);
    PutU32(block.data(), boxdisplay::kAllAt, 0);
    // PutPath would accept an empty path, so that case is ruled out first. The valid word is set
    // only once the path is in the block; each port is decided on its own and a refused path still
    // leaves a request to send.
    if (!ansiPort0.empty() && PutPath(block, boxdisplay::kPathMAt, boxdisplay::kPathSize, ansiPort0))
        PutU32(block.data(), boxdisplay::kFlagMAt, 1);
    if (!ansiPort1.empty() && PutPath(block, boxdisplay::kPathSAt, boxdisplay::kPathSize, ansiPort1))
        PutU32(block.data(), boxdisplay::kFlagSAt, 1);
    return block;
}

PipeBlock EncodeBreakLineMode(const DeviceId& id, uint8_t mode)
{
    PipeBlock block = Block(PIPE_CMD_SET_DISCONNECT_LINE);
    block[disconnectline::kAllAt] = 0;
    PutKey(block, disconnectline::kKeyAt, id);
    block[disconnectline::kValueAt] = mode;
    return block;
}

PipeBlock EncodeFixedBrightness(bool on, const BrightnessCodes& codes)
{
    // Both commands carry the codes; only the command code tells on from off.
    PipeBlock block = Block(on ? PIPE_CMD_FIXED_LUM_ON : PIPE_CMD_FIXED_LUM_OFF);
    for (size_t i = 0; i < 3; ++i)
        PutU16(block.data(), fixedlum::kRgbAt[i], codes[i]);
    return block;
}

PipeBlock EncodeTimedBrightness(bool on) { return Block(on ? PIPE_CMD_TIMER_LUM_ON : PIPE_CMD_TIMER_LUM_OFF); }

}  // namespace ostrelle
