#include "Halvern/startup/ImageCommandData.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLargestSegment = 15;
constexpr int kFallbackSegment = 3;

bool SizeFits(int32_t units, int s)
{
    const int32_t rest = units % s;
    return rest == 0 || 3 * rest >= s;
}

std::vector<int32_t> SegmentsOf(int32_t units, int s)
{
    std::vector<int32_t> segments(static_cast<size_t>(units / s), s);
    if (units % s != 0)
        segments.push_back(units % s);
    return segments;
}

void CollectUnits(const ImageWindowList& list, std::vector<int32_t>& units)
{
    const size_t count = std::min<size_t>(list.RecordCount(), ImageWindowList::kMaxWindows);
    for (size_t i = 0; i < count; ++i) {
        const int32_t u = ImageCommandData::WidthUnits(list.windows[i].width);
        if (u > 0)
            units.push_back(u);
    }
}

bool SplitFits(const ImageWindowList& list, int s)
{
    const size_t count = std::min<size_t>(list.RecordCount(), ImageWindowList::kMaxWindows);
    for (size_t i = 0; i < count; ++i) {
        if (SegmentsOf(ImageCommandData::WidthUnits(list.windows[i].width), s).size() > ImageCommandData::kSegmentSlots)
            return false;
    }
    return true;
}

void BuildImageRecord(uint8_t* record, const ImageWindowList::Window& window, int s, uint8_t portValue, bool flag)
{
    const uint16_t first = static_cast<uint16_t>(window.x);
    const uint16_t second = static_cast<uint16_t>(window.y);
    const uint32_t third = static_cast<uint32_t>(window.fourth);
    const std::vector<int32_t> segments = SegmentsOf(ImageCommandData::WidthUnits(window.width), s);
    uint32_t position = first;
    uint32_t total = 0;
    for (size_t j = 0; j < segments.size(); ++j) {
        uint8_t* slot = record + 4 * j;
        halvern::PutLe16(slot, second);
        halvern::PutLe16(slot + 2, static_cast<uint16_t>((position & 0x7FF) | (static_cast<uint32_t>(segments[j]) << 11)));
        position += static_cast<uint32_t>(segments[j]) * 32;
        total += static_cast<uint32_t>(segments[j]) * 32;
    }
    record[44] = static_cast<uint8_t>(third);
    record[45] = static_cast<uint8_t>(((third >> 8) & 0xFF) + 8 * segments.size());
    record[46] = 0x55;
    record[47] = 0x55;
    uint8_t* header = record + 48;
    header[0] = 0x98;
    header[1] = ImageCommandData::kImageService;
    header[2] = flag ? static_cast<uint8_t>(portValue - 128) : portValue;
    header[3] = 0xFF;
    halvern::PutBe16(header + 4, second);
    halvern::PutBe16(header + 6, first);
    halvern::PutBe16(header + 8, static_cast<uint16_t>(total));
    header[10] = flag ? static_cast<uint8_t>(portValue - 64) : static_cast<uint8_t>(portValue + 64);
    header[11] = 0xF0;
    header[12] = 0;
    header[13] = 0;
    unsigned sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += header[i];
    halvern::PutBe16(header + 14, static_cast<uint16_t>(sum));
}

void FillBuffer(const ImageWindowList& list, ImageCommandData::Buffer& buffer, int s, uint8_t portValue)
{
    buffer.fill(0);
    const size_t count = std::min<size_t>(list.RecordCount(), ImageWindowList::kMaxWindows);
    for (size_t i = 0; i < count; ++i)
        BuildImageRecord(buffer.data() + ImageCommandData::kRecordSize * i, list.windows[i], s, portValue, list.Flag());
    buffer[ImageCommandData::kCountOffset] = static_cast<uint8_t>(count);
    halvern::PutLe16(buffer.data() + ImageCommandData::kCrcOffset, Crc16Ccitt(buffer.data(), ImageCommandData::kCrcOffset));
}

}  // namespace

int32_t ImageWindowList::AdjustWidth(int32_t width)
{
    int32_t v = width - 1;
    if (v % 32 != 0)
        v = v + 32 - (v % 32);
    return v + 1;
}

bool ImageWindowList::From(const LineBoardPixels& board, ImageWindowList& list)
{
    list = ImageWindowList{};
    if (board.windows.size() > kMaxWindows)
        return false;
    list.word0 = static_cast<uint32_t>(board.windows.size()) + (board.byParam1 == 0 ? 128u : 0u);
    for (size_t i = 0; i < board.windows.size(); ++i) {
        const ValidPixelWindow& w = board.windows[i];
        list.windows[i] = {w.x, w.y, AdjustWidth(w.width), w.fourth};
    }
    return true;
}

int ImageCommandData::ChooseSegmentSize(const ImageWindowList& port0, const ImageWindowList& port1)
{
    std::vector<int32_t> units;
    CollectUnits(port0, units);
    CollectUnits(port1, units);
    if (units.empty())
        return kLargestSegment;
    if (std::all_of(units.begin(), units.end(), [&](int32_t u) { return u == units.front(); })) {
        for (int s = kLargestSegment; s >= 1; --s) {
            if (SizeFits(units.front(), s))
                return s;
        }
        return kFallbackSegment;
    }
    for (int s = kLargestSegment; s >= 1; --s) {
        bool all = true;
        for (int32_t u : units) {
            if (u / s > 10)
                return s;
            all = all && SizeFits(u, s);
        }
        if (all)
            return s;
    }
    return kFallbackSegment;
}

int ImageCommandData::Build(const ImageWindowList& port0, Buffer& buffer0, const ImageWindowList& port1, Buffer& buffer1,
                            const std::array<uint8_t, 2>& portValue)
{
    buffer0.fill(0);
    buffer1.fill(0);
    for (int s = ChooseSegmentSize(port0, port1); s <= kLargestSegment; ++s) {
        if (!SplitFits(port0, s) || !SplitFits(port1, s))
            continue;
        FillBuffer(port0, buffer0, s, portValue[0]);
        FillBuffer(port1, buffer1, s, portValue[1]);
        return 0;
    }
    return kFailed;
}
