#include "common/design/lib/RecordReads.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace design {

MCBRecord ReadMCB(DesignStream& in, SocketOrder sockets)
{
    MCBRecord mcb;
    mcb.strName = in.Text();
    mcb.sParam1 = in.I16();
    mcb.sParam2 = in.I16();
    mcb.lParam3 = in.I32();
    mcb.sParam4 = in.I16();
    mcb.usSocketCount = in.U16();
    in.RequireItems(mcb.usSocketCount, kMinSocketBytes);
    mcb.lstSockets = in.Items<MCBSocketRecord>(mcb.usSocketCount, [&in, sockets] {
        MCBSocketRecord socket;
        if (sockets == SocketOrder::NameFirst) {
            socket.strName = in.Text();
            socket.ulValue = in.U32();
        } else {
            socket.ulValue = in.U32();
            socket.strName = in.Text();
        }
        return socket;
    });
    return mcb;
}

ModuleDataRecord ReadModule(DesignStream& in, ModuleBytesAt bytes)
{
    ModuleDataRecord m;
    m.strName = in.Text();
    m.sParam1 = in.I16();
    m.sParam2 = in.I16();
    m.sParam3 = in.I16();
    m.sParam4 = in.I16();
    m.lParam5 = in.I32();
    if (bytes == ModuleBytesAt::AfterParam5)
        m.lstBytes = in.ByteList();
    m.lParam6 = in.I32();
    m.lParam7 = in.I32();
    m.sParam8 = in.I16();
    m.sParam9 = in.I16();
    m.sParam10 = in.I16();
    m.sParam11 = in.I16();
    m.lParam12 = in.I32();
    m.sParam13 = in.I16();
    m.lParam14 = in.I32();
    m.lParam15 = in.I32();
    m.sParam16 = in.I16();
    m.sParam17 = in.I16();
    m.sParam18 = in.I16();
    m.sParam19 = in.I16();
    m.sParam20 = in.I16();
    m.strText1 = in.Text();
    m.sParam21 = in.I16();
    m.strText2 = in.Text();
    m.lstWords = in.WordList();
    m.sParam22 = in.I16();
    m.sParam23 = in.I16();
    m.sParam24 = in.I16();
    in.Bytes(m.byExtra);
    if (bytes == ModuleBytesAt::End)
        m.lstBytes = in.ByteList();
    return m;
}

namespace {

int16_t I16At(const uint8_t* b) { return static_cast<int16_t>(b[0] | b[1] << 8); }

int32_t I32At(const uint8_t* b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// The LED's eleven 16-bit values lie in the record as in the file, and so does the
// 32-bit value behind the flags: on a little-endian machine they are copied as they
// are instead of taken field by field.
static_assert(std::is_standard_layout_v<LEDRecord> && std::is_trivially_copyable_v<LEDRecord>);
static_assert(offsetof(LEDRecord, sParam1) == 0 && offsetof(LEDRecord, sParam11) == 20 &&
              offsetof(LEDRecord, byParam12) == 22);

#if defined(__SSE2__)
static_assert(sizeof(LEDRecord) == 32 && offsetof(LEDRecord, byParam14) == 24 && offsetof(LEDRecord, lParam15) == 28);

// Decodes one LED (eleven 16-bit values, three flag bytes, one 32-bit value) straight
// into `led` with two 16-byte stores: the record is 32 bytes, and a layout holds
// thousands of them one after the other. The first store is the file's first 16
// bytes; the second is built from the file's bytes 13 to 28 moved into place (values
// 9 to 11, the flags made 0 or 1, three zero bytes of padding, the 32-bit value).
// No byte outside the file's 29 is read.
void DecodeLEDInto(const uint8_t* b, LEDRecord& led)
{
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 13));
    const __m128i values = _mm_srli_si128(back, 3);  // bytes 16 to 28 from byte 0 on
    const __m128i keepValues = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i flagOnes = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0);
    const __m128i flags = _mm_andnot_si128(_mm_cmpeq_epi8(values, _mm_setzero_si128()), flagOnes);
    const __m128i last = _mm_slli_si128(_mm_srli_si128(back, 12), 12);  // bytes 25 to 28 at 12 to 15
    const __m128i tail = _mm_or_si128(_mm_or_si128(_mm_and_si128(values, keepValues), flags), last);
    auto* out = reinterpret_cast<unsigned char*>(&led);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), front);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), tail);
}
#else
// Decodes one LED (eleven 16-bit values, three flag bytes, one 32-bit value) straight
// into `led`: a record built aside and then copied into its list would cost a stalled
// wide load of bytes just stored narrow, for each of thousands of records.
void DecodeLEDInto(const uint8_t* b, LEDRecord& led)
{
    if constexpr (std::endian::native == std::endian::little) {
        auto* out = reinterpret_cast<unsigned char*>(&led);
        std::memcpy(out, b, 22);
        std::memcpy(out + offsetof(LEDRecord, lParam15), b + 25, 4);
    } else {
        led.sParam1 = I16At(b);
        led.sParam2 = I16At(b + 2);
        led.sParam3 = I16At(b + 4);
        led.sParam4 = I16At(b + 6);
        led.sParam5 = I16At(b + 8);
        led.sParam6 = I16At(b + 10);
        led.sParam7 = I16At(b + 12);
        led.sParam8 = I16At(b + 14);
        led.sParam9 = I16At(b + 16);
        led.sParam10 = I16At(b + 18);
        led.sParam11 = I16At(b + 20);
        led.lParam15 = I32At(b + 25);
    }
    led.byParam12 = b[22] != 0 ? 1 : 0;
    led.byParam13 = b[23] != 0 ? 1 : 0;
    led.byParam14 = b[24] != 0 ? 1 : 0;
}
#endif

}  // namespace

LEDRecord ReadLED(DesignStream& in)
{
    // One read of the whole record (eleven 16-bit values, three flag bytes, one
    // 32-bit value), then the fields out of it: a layout holds thousands of them.
    std::array<uint8_t, kLEDBytes> b;
    in.Bytes(b);
    LEDRecord led;
    DecodeLEDInto(b.data(), led);
    return led;
}

namespace {

// The fixed part of one layout entry (numbers, flags) into `layout`; gives the count
// of its LEDs.
inline uint16_t DecodeLayoutInto(const uint8_t* b, bool twoFlags, LayoutRecord& layout)
{
    layout.lParam1 = I32At(b);
    layout.lParam2 = I32At(b + 4);
    layout.sParam3 = I16At(b + 8);
    layout.sParam4 = I16At(b + 10);
    layout.byParam5 = b[12] != 0 ? 1 : 0;
    if (twoFlags)
        layout.byParam6 = b[13] != 0 ? 1 : 0;
    return static_cast<uint16_t>(I16At(b + (twoFlags ? 14 : 13)));
}

// Decodes the `count` LEDs at `records` into `out`, which overlaps nothing else the
// reader holds (so the loop keeps its state in registers across the wide stores).
void DecodeLEDs(const uint8_t* __restrict records, size_t count, LEDRecord* __restrict out)
{
    for (size_t l = 0; l < count; ++l)
        DecodeLEDInto(records + l * kLEDBytes, out[l]);
}

// The entries of one layout list as they are read. All the entries' LEDs go into one
// list, made with the first LED; each entry's run shares it from the start (runs hold
// positions, so the list may grow), and the runs are counted once, when the list is
// done (see LEDRunMaker).
class LayoutListReader {
public:
    LayoutListReader(uint16_t count, bool twoFlags) : m_count(count), m_twoFlags(twoFlags)
    {
        m_layouts.reserve(count);
    }

    size_t EntryBytes() const { return MinLayoutBytes(m_twoFlags); }
    bool Done() const { return m_layouts.size() == m_count; }
    uint16_t LEDCount(const uint8_t* entry) const
    {
        return static_cast<uint16_t>(I16At(entry + (m_twoFlags ? 14 : 13)));
    }

    // The entries that lie whole in `ready` (what is left of the file from its start
    // on is `remaining`), decoded where they lie; gives the bytes they take.
    //
    // An entry's size depends on its LED count, so finding entry after entry would
    // make each wait for the count of the one before. Instead the entries are taken in
    // runs of the same count: from an entry on, those that follow at its size are
    // checked for the same count (loads that do not wait for one another), and the
    // whole run is then decoded at a fixed stride, its entries and LEDs grown once.
    size_t AddReady(std::span<const uint8_t> ready, uint64_t remaining)
    {
        const size_t entryBytes = EntryBytes();
        const uint8_t* const begin = ready.data();
        const uint8_t* at = begin;
        size_t left = ready.size();
        while (!Done() && left >= entryBytes) {
            const uint16_t ledCount = LEDCount(at);
            const size_t stride = entryBytes + size_t{ledCount} * kLEDBytes;
            const size_t most = std::min<size_t>(m_count - m_layouts.size(), left / stride);
            size_t run = 0;
            while (run < most && LEDCount(at + run * stride) == ledCount)
                ++run;
            if (run == 0)
                break;  // the entry does not lie whole
            AddRun(at, run, ledCount, remaining - static_cast<uint64_t>(at - begin) - entryBytes);
            at += run * stride;
            left -= run * stride;
        }
        return static_cast<size_t>(at - begin);
    }

    // One entry: its fixed part at `entry`, its LEDs at `records`; `remaining` is what
    // is left of the file from the LEDs on.
    void Add(const uint8_t* entry, const uint8_t* records, uint64_t remaining)
    {
        const size_t first = m_layouts.size();
        m_layouts.resize(first + 1);
        const uint16_t ledCount = DecodeLayoutInto(entry, m_twoFlags, m_layouts[first]);
        if (ledCount > 0)
            AddLEDs(m_layouts.data() + first, records, 1, 0, ledCount, remaining);
    }

    std::vector<LayoutRecord> Take() { return std::move(m_layouts); }

private:
    // `run` entries of `ledCount` LEDs each, `stride` bytes apart from `at`.
    void AddRun(const uint8_t* at, size_t run, uint16_t ledCount, uint64_t remaining)
    {
        const size_t first = m_layouts.size();
        m_layouts.resize(first + run);
        LayoutRecord* layouts = m_layouts.data() + first;
        const size_t entryBytes = EntryBytes();
        const size_t stride = entryBytes + size_t{ledCount} * kLEDBytes;
        for (size_t e = 0; e < run; ++e)
            DecodeLayoutInto(at + e * stride, m_twoFlags, layouts[e]);
        if (ledCount > 0)
            AddLEDs(layouts, at + entryBytes, run, stride, ledCount, remaining);
    }

    // The LEDs of the `run` entries at `layouts`, `ledCount` each, theirs at `records`
    // and then `stride` bytes apart: the list grows once for them, and each entry
    // gets its run of it. The grown records are not zero-filled first (see LEDList):
    // each is written whole here.
    void AddLEDs(LayoutRecord* layouts, const uint8_t* records, size_t run, size_t stride, uint16_t ledCount,
                 uint64_t remaining)
    {
        if (!m_runs)
            MakeList(static_cast<size_t>(layouts - m_layouts.data()), ledCount, remaining);
        LEDList& leds = *m_leds;
        const size_t first = leds.size();
        leds.resize(first + run * ledCount);
        LEDRecord* out = leds.data() + first;
        for (size_t e = 0; e < run; ++e) {
            layouts[e].lstLEDs = m_runs->Run(first + e * ledCount, ledCount);
            DecodeLEDs(records + e * stride, ledCount, out + e * ledCount);
        }
    }

    // The list of all the LEDs, made when the first `ledCount` LEDs come, with entry
    // `entry`: the entries of a layout mostly hold as many LEDs each as the first that
    // has any, so it has room for as many for every entry from there on (never more
    // than the `remaining` bytes of the file could hold).
    void MakeList(size_t entry, uint16_t ledCount, uint64_t remaining)
    {
        auto all = std::make_shared<LEDList>();
        const uint64_t guess = static_cast<uint64_t>(m_count - entry) * ledCount;
        all->reserve(static_cast<size_t>(std::max<uint64_t>(ledCount, std::min(guess, remaining / kLEDBytes))));
        m_leds = all.get();
        m_runs.emplace(std::move(all));
    }

    uint16_t m_count;
    bool m_twoFlags;
    std::vector<LayoutRecord> m_layouts;
    LEDList* m_leds = nullptr;
    // Destroyed first: the runs are counted before the entries could be.
    std::optional<LEDRunMaker> m_runs;
};

}  // namespace

std::vector<LayoutRecord> ReadLayoutList(DesignStream& in, bool twoFlags)
{
    const uint16_t count = in.Count(MinLayoutBytes(twoFlags));
    LayoutListReader list(count, twoFlags);
    const size_t entryBytes = list.EntryBytes();
    while (!list.Done()) {
        // The entries that lie ready whole, decoded where they lie without a read
        // each: checking that an entry fits what lies ready is checking it against
        // the rest of the file.
        in.InPlace(list.AddReady(in.Ready(), in.Remaining()));
        if (list.Done())
            break;
        // An entry that does not lie ready whole: its fixed part, then its LEDs, each
        // read on (or refused where the file ends) as the stream reads. The fixed
        // part is copied aside, as the read of the LEDs may move the stream's bytes.
        std::array<uint8_t, MinLayoutBytes(true)> entry{};
        std::copy_n(in.InPlace(entryBytes), entryBytes, entry.begin());
        const uint16_t ledCount = list.LEDCount(entry.data());
        in.RequireItems(ledCount, kLEDBytes);
        const uint64_t behind = in.Remaining();
        list.Add(entry.data(), in.InPlace(size_t{ledCount} * kLEDBytes), behind);
    }
    return list.Take();
}

namespace {

// An execution point's values lie in the record as in the file but for the padding
// before the 32-bit value: on a little-endian machine they are copied in three runs.
static_assert(std::is_standard_layout_v<ExecPointRecord> && std::is_trivially_copyable_v<ExecPointRecord>);
static_assert(offsetof(ExecPointRecord, sParam1) == 0 && offsetof(ExecPointRecord, sParam3) == 4 &&
              offsetof(ExecPointRecord, lParam4) == 8 && offsetof(ExecPointRecord, sParam5) == 12 &&
              offsetof(ExecPointRecord, sParam9) == 20);

#if defined(__SSE2__)
static_assert(sizeof(ExecPointRecord) == 24 && offsetof(ExecPointRecord, sFurther) == 22);

// One execution point (three 16-bit values, one 32-bit value, five 16-bit values),
// decoded straight into `p` with one 16-byte and one 8-byte store (see DecodeLEDInto):
// the file's first six bytes, two of padding, the file's bytes 6 to 13; then its bytes
// 14 to 19 and the two bytes of sFurther, zero. No byte outside the file's 20 is read.
void DecodeExecPointInto(const uint8_t* b, ExecPointRecord& p)
{
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const __m128i firstSix = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i lastEight = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i head =
        _mm_or_si128(_mm_and_si128(front, firstSix), _mm_and_si128(_mm_slli_si128(front, 2), lastEight));
    uint64_t tail = 0;
    std::memcpy(&tail, b + 12, 8);
    tail >>= 16;  // bytes 14 to 19, then two zero bytes
    auto* out = reinterpret_cast<unsigned char*>(&p);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), head);
    std::memcpy(out + 16, &tail, 8);
}
#else
// One execution point (three 16-bit values, one 32-bit value, five 16-bit values),
// decoded straight into `p` (see DecodeLEDInto).
void DecodeExecPointInto(const uint8_t* b, ExecPointRecord& p)
{
    if constexpr (std::endian::native == std::endian::little) {
        auto* out = reinterpret_cast<unsigned char*>(&p);
        std::memcpy(out, b, 6);
        std::memcpy(out + offsetof(ExecPointRecord, lParam4), b + 6, 4);
        std::memcpy(out + offsetof(ExecPointRecord, sParam5), b + 10, 10);
    } else {
        p.sParam1 = I16At(b);
        p.sParam2 = I16At(b + 2);
        p.sParam3 = I16At(b + 4);
        p.lParam4 = I32At(b + 6);
        p.sParam5 = I16At(b + 10);
        p.sParam6 = I16At(b + 12);
        p.sParam7 = I16At(b + 14);
        p.sParam8 = I16At(b + 16);
        p.sParam9 = I16At(b + 18);
    }
}
#endif

// Decodes the `count` execution points at `records` into `out` (see DecodeLEDs).
void DecodeExecPoints(const uint8_t* __restrict records, size_t count, ExecPointRecord* __restrict out)
{
    for (size_t i = 0; i < count; ++i)
        DecodeExecPointInto(records + i * kExecPointBytes, out[i]);
}

}  // namespace

ExecPointRecord ReadExecPoint(DesignStream& in)
{
    std::array<uint8_t, kExecPointBytes> b;
    in.Bytes(b);
    ExecPointRecord p;
    DecodeExecPointInto(b.data(), p);
    return p;
}

std::vector<ExecPointRecord> ReadExecPointList(DesignStream& in)
{
    // A module layout holds thousands, one after the other: the count is checked
    // against the rest of the file, then all of them are decoded where they lie.
    const uint16_t count = in.Count(kExecPointBytes);
    const uint8_t* records = in.InPlace(size_t{count} * kExecPointBytes);
    std::vector<ExecPointRecord> points(count);
    DecodeExecPoints(records, count, points.data());
    return points;
}

void ReadModulePosList(DesignStream& in, std::vector<ModulePosRecord>& list)
{
    // Each: a 32-bit value, then four 16-bit values; decoded where they lie.
    const uint16_t count = in.Count(kModulePosBytes);
    const uint8_t* records = in.InPlace(size_t{count} * kModulePosBytes);
    list.clear();
    list.reserve(count);
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* b = records + size_t{i} * kModulePosBytes;
        ModulePosRecord& pos = list.emplace_back();
        pos.lParam5 = I32At(b);
        pos.sParam1 = I16At(b + 4);
        pos.sParam2 = I16At(b + 6);
        pos.sParam3 = I16At(b + 8);
        pos.sParam4 = I16At(b + 10);
    }
}

BitmapRecord ReadBitmap(DesignStream& in, BitmapOrder order)
{
    BitmapRecord bitmap;
    bitmap.sParam1 = in.I16();
    bitmap.sParam2 = in.I16();
    if (order == BitmapOrder::NameFirst) {
        bitmap.strName = in.Text();
        bitmap.pData = in.LengthAndBlock();
    } else {
        bitmap.pData = in.LengthAndBlock();
        bitmap.strName = in.Text();
    }
    return bitmap;
}

PointVerifyRecord ReadPointVerify(DesignStream& in)
{
    PointVerifyRecord pv;
    pv.lParam2 = in.I32();
    pv.lParam3 = in.I32();
    pv.lParam1 = in.I32();
    in.Bytes(pv.byBlockA);
    in.Bytes(pv.byBlockB);
    return pv;
}

}  // namespace design
